// The application-leaving call reaches every started, active component once.
#include "view/World.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

struct Listener : Component {
    int heard = 0;
    void OnApplicationLeaving() override { ++heard; }
};

TEST(ApplicationLeaving, ReachesStartedActiveComponentsOnly) {
    World world;
    Listener& started = world.Create("Started")->AddComponent<Listener>();
    Node& hiddenNode = *world.Create("Hidden");
    Listener& hidden = hiddenNode.AddComponent<Listener>();
    Listener& disabled = world.Create("Disabled")->AddComponent<Listener>();
    disabled.enabled = false;
    hiddenNode.SetActive(false);
    world.Frame(0.0f);
    Listener& late = world.Create("Late")->AddComponent<Listener>(); // not started yet

    world.ApplicationLeaving();
    EXPECT_EQ(started.heard, 1);
    EXPECT_EQ(hidden.heard, 0);
    EXPECT_EQ(disabled.heard, 0);
    EXPECT_EQ(late.heard, 0);

    // Started while hidden never: shown again later, it starts and hears the next call.
    hiddenNode.SetActive(true);
    world.Frame(0.0f);
    world.ApplicationLeaving();
    EXPECT_EQ(started.heard, 2);
    EXPECT_EQ(hidden.heard, 1);
    EXPECT_EQ(late.heard, 1);
}

} // namespace
} // namespace akk
