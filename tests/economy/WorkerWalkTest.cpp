// The walk of a new worker from the hall's entrance to the machine, the walk
// cycle of the walking figures, and the restored workers' delayed walks.
#include "economy/EconomyFixture.h"

#include <cmath>

namespace akk::testing {
namespace {

// Follows the pooled figures that walk from the entrance to a target, on simulated time.
// Running().Animate takes a free figure and moves it at 100 units per second; on arrival the
// target's alpha goes from 0 to 1 and the figure returns, inactive, to the entrance. Tests start
// walks directly, by hiring, or through the routines for restored workers, then advance the clock
// with Run or single frames. Walks share one pool of twelve figures, so its state decides whether
// there is a walk at all.
class Walk : public EconomyFixture {
protected:
    // A figure of our own to walk to, standing in the hall.
    PanelGroup& Target(Vector3 at) {
        Node& n = *world.Create("Target", &fm->_FactoryOverviewBackground->node());
        n.setPosition(at);
        PanelGroup& g = n.AddComponent<PanelGroup>();
        // Starts invisible, since the change to 1 is how the tests recognise an arrival.
        g.alpha = 0;
        return g;
    }
    // Gives the first active figure in pool order, or an empty handle if nobody walks. With
    // several walkers it does not tell whose figure it is, so call it while one walk is running.
    GameObject WalkingFigure() {
        for (const GameObject& f : Running().workers)
            if (f->activeSelf())
                return f;
        return {};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
};

TEST_F(Walk, FiguresWaitAtTheEntrance) {
    const WorkerRunning& r = Running();
    // The entrance is a fraction of a 1920 by 1080 area, about (1266.4, 700.5).
    EXPECT_EQ(r.startingPosition, (Vector3{1920 * 0.6596f, 1080 * 0.64861f, 0}));
    ASSERT_EQ(r.workers.Count(), 12);
    ASSERT_EQ(r.workersReversed.Count(), 12);
    for (std::int32_t i = 0; i < 12; ++i) {
        // The second list is the same pool backwards: entry 0 is figure 11, entry 11 is figure 0.
        EXPECT_EQ(r.workersReversed[i], r.workers[11 - i]);
        EXPECT_FALSE(r.workers[i]->activeSelf());
        EXPECT_EQ(r.workers[i]->position(), r.startingPosition);
    }
}

TEST_F(Walk, AWalkOf250UnitsLasts2Point5Seconds) {
    const Vector3 start = Running().startingPosition;
    // Offsets of 150 and 200 give a straight line of 250 units, as 150² + 200² = 250². At 100
    // units per second that is 2.5 s.
    PanelGroup& target = Target({start.x + 150, start.y - 200, 0});
    Running().Animate(target.node().position(), &target);
    const GameObject figure = WalkingFigure();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure, Running().workers[11]) << "the pool is used last figure first";
    // Steps of 0.25 s are exact in binary, so the frames add up without rounding and the arrival
    // falls on the tenth frame.
    Run(1.25f, 0.25f);
    EXPECT_NEAR(figure->position().x, start.x + 75, 0.01f) << "half way";
    EXPECT_NEAR(figure->position().y, start.y - 100, 0.01f);
    Run(1.0f, 0.25f);
    EXPECT_EQ(target.alpha, 0.0f) << "2.25 s: still walking";
    EXPECT_TRUE(figure->activeSelf());
    world.Frame(0.25f);
    EXPECT_EQ(target.alpha, 1.0f) << "2.5 s: arrived";
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_EQ(figure->position(), start) << "back at the entrance";
    // A finished walk must leave no tween behind that could still move the figure once it is back
    // in the pool.
    EXPECT_EQ(world.tweenCount(), 0u);
}

TEST_F(Walk, AHiredWorkerWalksToTheMachineAndAppearsThere) {
    auto machines = PlaceMachines({0});
    MaschinenElem& elem = ElemOf(machines[0]);
    world.Frame(0.0f); // the hall's layout puts the machine in its place
    // Distance divided by the walking speed of 100 units per second gives the expected duration.
    const float seconds = Distance(Running().startingPosition, elem._Worker->node().position()) / 100;
    // Keeps the run below, which stops 0.25 s before arrival, long enough to mean something.
    ASSERT_GT(seconds, 0.5f);
    InFrame([this] { fm->BuyWorker(); });
    EXPECT_EQ(ActiveWalkers(), 1);
    EXPECT_EQ(elem._Worker->alpha, 0.0f);
    EXPECT_EQ(elem._Worker2->alpha, 0.0f);
    Run(seconds - 0.25f);
    EXPECT_EQ(elem._Worker->alpha, 0.0f);
    Run(0.25f);
    EXPECT_EQ(elem._Worker->alpha, 1.0f) << "the first hired worker shows as _Worker";
    EXPECT_EQ(elem._Worker2->alpha, 0.0f);
    EXPECT_EQ(ActiveWalkers(), 0);

    InFrame([this] { fm->BuyWorker(); });
    // The duration was measured to _Worker, so the walk to _Worker2 gets a quarter of a second
    // more.
    Run(seconds + 0.25f);
    EXPECT_EQ(elem._Worker2->alpha, 1.0f) << "the second as _Worker2";
}

TEST_F(Walk, TheWalkCycleShowsOnePictureAfterTheOther) {
    PanelGroup& target = Target({100, 100, 0});
    Running().Animate(target.node().position(), &target);
    const GameObject figure = WalkingFigure();
    ASSERT_TRUE(figure);
    WorkerAnimation& cycle = *figure->GetComponent<WorkerAnimation>();
    ASSERT_EQ(cycle.frames.Count(), 4);
    EXPECT_TRUE(cycle.animating);
    // Collects every visible picture, not just the first, so comparing with a one-element list
    // also proves that the others are hidden.
    auto shown = [&] {
        std::vector<int> on;
        for (std::int32_t i = 0; i < cycle.frames.Count(); ++i)
            if (cycle.frames[i]->activeSelf())
                on.push_back(i);
        return on;
    };
    // The picture is checked before time moves on: 0 at the start, 1 after 0.125 s, and after
    // picture 3 the cycle wraps to 0.
    for (int step : {0, 1, 2, 3, 0, 1}) {
        EXPECT_EQ(shown(), std::vector<int>{step}) << "at " << world.time() << " s";
        world.Frame(0.125f);
    }
    cycle.StopAnimation();
    EXPECT_FALSE(cycle.animating);
    EXPECT_TRUE(shown().empty());
    world.Frame(0.125f);
    EXPECT_TRUE(shown().empty()) << "a stopped cycle touches no picture";
}

TEST_F(Walk, WhenEveryFigureIsOutTheWorkerShowsAtOnce) {
    std::vector<PanelGroup*> targets;
    for (int i = 0; i < 13; ++i)
        targets.push_back(&Target({100, 100 + 10.0f * static_cast<float>(i), 0}));
    // All thirteen walks start with no frame in between, so no figure can return in time for the
    // last target.
    for (PanelGroup* t : targets)
        Running().Animate(t->node().position(), t);
    EXPECT_EQ(ActiveWalkers(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(targets[static_cast<std::size_t>(i)]->alpha, 0.0f) << i;
    EXPECT_EQ(targets[12]->alpha, 1.0f);
}

TEST_F(Walk, NoWalkToAnInactiveFigure) {
    PanelGroup& target = Target({100, 100, 0});
    // The target is switched off before the call, so no figure may be spent on it and it must not
    // be revealed either.
    target.node().SetActive(false);
    Running().Animate({100, 100, 0}, &target);
    EXPECT_EQ(ActiveWalkers(), 0);
    EXPECT_EQ(target.alpha, 0.0f);
}

TEST_F(Walk, StoppingAllWorkersEndsTheWalks) {
    PanelGroup& a = Target({100, 100, 0});
    PanelGroup& b = Target({200, 100, 0});
    Running().Animate(a.node().position(), &a);
    Running().Animate(b.node().position(), &b);
    // The targets are roughly 1312 and 1224 units away, 13 and 12 seconds of walking, so both
    // figures are still on the way when stopped.
    Run(1.0f);
    Running().StopAllWorkers();
    EXPECT_EQ(ActiveWalkers(), 0);
    for (const GameObject& f : Running().workers)
        EXPECT_EQ(f->position(), Running().startingPosition);
    // A new walk takes a figure; the stopped walks never come back for it.
    PanelGroup& c = Target({Running().startingPosition.x, Running().startingPosition.y - 1000, 0});
    Running().Animate(c.node().position(), &c);
    // The new walk covers 1000 units in 10 s. Twenty seconds also pass the moments at which the
    // two stopped walks would have arrived.
    Run(20.0f);
    EXPECT_EQ(a.alpha, 0.0f);
    EXPECT_EQ(b.alpha, 0.0f);
    EXPECT_EQ(c.alpha, 1.0f);
}

TEST_F(Walk, AMachineSoldDuringTheWalkIsNotWaitedFor) {
    auto machines = PlaceMachines({0});
    InFrame([this] { fm->BuyWorker(); });
    ASSERT_EQ(ActiveWalkers(), 1);
    // The walk's target disappears with the machine while the figure is on its way; the walk must
    // still end and free its figure.
    InFrame([this, &machines] { world.Destroy(fm->ObjectByMachineInfo.at(machines[0])); });
    Run(30.0f);
    EXPECT_EQ(ActiveWalkers(), 0) << "the figure is put away all the same";
}

TEST_F(Walk, RestoredMachinesGetTheirWorkersAfterASecond) {
    auto machines = PlaceMachines({0, 1});
    MaschinenElem& one = ElemOf(machines[0]);
    MaschinenElem& two = ElemOf(machines[1]);
    world.StartRoutine(fm->Instantiate1Worker(&one), fm);
    world.StartRoutine(fm->Instantiate2Workers(&two), fm);
    // The delay is one second: 0.875 s is still too early, and the next 0.125 s completes it.
    Run(0.875f);
    EXPECT_EQ(ActiveWalkers(), 0);
    world.Frame(0.125f);
    EXPECT_EQ(ActiveWalkers(), 3);
    Run(30.0f);
    // Differs from hiring, where the first worker shows as _Worker: a single restored worker
    // appears as _Worker2.
    EXPECT_EQ(one._Worker2->alpha, 1.0f) << "one worker: _Worker2";
    EXPECT_EQ(one._Worker->alpha, 0.0f);
    EXPECT_EQ(two._Worker2->alpha, 1.0f) << "two workers: both";
    EXPECT_EQ(two._Worker->alpha, 1.0f);
}

TEST_F(Walk, ARestoredWorkerOfASoldMachineStaysAway) {
    auto machines = PlaceMachines({0});
    world.StartRoutine(fm->Instantiate1Worker(&ElemOf(machines[0])), fm);
    // The machine goes during the one-second delay, so the routine has to notice that before it
    // sends a figure.
    InFrame([this, &machines] { world.Destroy(fm->ObjectByMachineInfo.at(machines[0])); });
    Run(2.0f);
    EXPECT_EQ(ActiveWalkers(), 0);
}

} // namespace
} // namespace akk::testing
