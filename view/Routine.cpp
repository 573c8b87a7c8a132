/*
 * Keeps started coroutines in a list of entries and resumes each when the wait it last recorded
 * falls due. Start runs a routine to its first wait; await_suspend then writes the wait kind,
 * stamp and due time into the promise, which resumeWhere tests at the two resume points of a
 * frame. A coroutine frame may be destroyed while others are being resumed, but its entry is
 * erased only by sweep, once nothing is running, so indexes stay valid.
 */
#include "view/Routine.h"

#include <algorithm>

namespace akk {

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    // The stamp is frame * 4 + phase: a wait begun in frame 5 after the timed phase gets 21, and
    // dividing by 4 gives the frame back.
    p.waitedIn = p.scheduler->stamp();
    p.resumeAt = p.scheduler->time() + seconds;
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.h)
            e.h.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, const Component* owner) {
    auto h = routine.release();
    if (!h)
        return {};
    const std::uint64_t id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    // The entry must exist before run, which finds it by id, and so that the body can be stopped
    // from inside.
    entries_.push_back({h, owner, id});
    run(id);
    if (!resuming_ && runningStack_.empty())
        sweep();
    return {id};
}

void Scheduler::run(std::uint64_t id) {
    auto find = [&]() -> Entry* {
        for (auto& e : entries_)
            if (e.id == id)
                return &e;
        return nullptr;
    };
    Entry* e = find();
    if (!e || !e->h)
        return;
    auto h = e->h;
    runningStack_.push_back(id);
    h.resume();
    runningStack_.pop_back();
    e = find(); // the list may have grown meanwhile
    if (e && e->h && (e->stopAfterResume || e->h.done())) {
        e->h.destroy();
        e->h = {};
    }
}

void Scheduler::kill(Entry& e) {
    if (!e.h)
        return;
    if (std::find(runningStack_.begin(), runningStack_.end(), e.id) != runningStack_.end()) {
        e.stopAfterResume = true; // never destroy a frame that is executing
        return;
    }
    e.h.destroy();
    e.h = {};
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id)
            kill(e);
    if (!resuming_ && runningStack_.empty())
        sweep();
}

void Scheduler::StopAllOf(const Component* owner) {
    // Null marks routines without an owner; without this check they would all be stopped.
    if (!owner)
        return;
    for (auto& e : entries_)
        if (e.owner == owner)
            kill(e);
    if (!resuming_ && runningStack_.empty())
        sweep();
}

void Scheduler::StopAll() {
    for (auto& e : entries_)
        kill(e);
    if (!resuming_ && runningStack_.empty())
        sweep();
}

bool Scheduler::Running(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && e.h && !e.stopAfterResume; });
}

void Scheduler::ResumeTimed() {
    phase_ = 0;
    resumeWhere(false);
    phase_ = 1;
}

void Scheduler::ResumeEndOfFrame() {
    phase_ = 2;
    resumeWhere(true);
}

void Scheduler::resumeWhere(bool endOfFrame) {
    const bool outer = !resuming_;
    resuming_ = true;
    // Routines started while resuming wait for their own next turn: only the
    // entries present now are visited, in start order.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto h = entries_[i].h;
        if (!h || h.done() || entries_[i].stopAfterResume)
            continue;
        auto& p = h.promise();
        bool due = false;
        if (endOfFrame) {
            // A wait begun before phase 2 of this frame is due now. One begun during phase 2
            // carries an equal stamp and is held over, so a looping routine resumes once per
            // frame.
            due = p.wait == WaitKind::EndOfFrame && p.waitedIn < frame_ * 4 + 2;
        } else if (p.waitedIn / 4 < frame_) {
            due = p.wait == WaitKind::NextFrame || (p.wait == WaitKind::Seconds && time_ >= p.resumeAt);
        }
        if (!due)
            continue;
        // Cleared before the resume, since inside run the routine may record its next wait or be
        // destroyed.
        p.wait = WaitKind::None;
        run(entries_[i].id);
    }
    if (outer) {
        resuming_ = false;
        sweep();
    }
}

void Scheduler::sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.h; }),
                   entries_.end());
}

} // namespace akk
