#pragma once
// Timed routines as C++20 coroutines: a routine runs at once up to its first
// wait and then resumes at frame boundaries:
//   co_await NextFrame{};     after the next frame's updates
//   co_await EndOfFrame{};    at the end of this frame (after rendering)
//   co_await Seconds{2.5f};   on the first frame at least that much later
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace akk {

class Scheduler;
class Component;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds };

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;        // for Seconds: the world time to resume at
        std::uint64_t waitedIn = 0; // frame (and phase) the wait began in

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    std::coroutine_handle<promise_type> release() {
        auto h = h_;
        h_ = {};
        return h;
    }

private:
    void reset() {
        if (h_)
            h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

// A started routine; stopping it destroys it (it never resumes).
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame : WaitAwaiter {
    NextFrame() : WaitAwaiter{WaitKind::NextFrame} {}
};
struct EndOfFrame : WaitAwaiter {
    EndOfFrame() : WaitAwaiter{WaitKind::EndOfFrame} {}
};
struct Seconds : WaitAwaiter {
    explicit Seconds(float s) : WaitAwaiter{WaitKind::Seconds, s} {}
};

class Scheduler {
public:
    ~Scheduler();

    // Runs the routine up to its first wait; an owner's routines stop with it.
    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool Running(RoutineHandle h) const;
    std::size_t count() const { return entries_.size(); }

    // Frame phases, called by the world.
    void BeginFrame(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
        phase_ = 0;
    }
    void ResumeTimed();      // next-frame and seconds waits
    void ResumeEndOfFrame(); // end-of-frame waits

    // Used by the awaiters.
    std::uint64_t stamp() const { return frame_ * 4 + phase_; }
    double time() const { return time_; }

private:
    struct Entry {
        std::coroutine_handle<Routine::promise_type> h;
        const Component* owner;
        std::uint64_t id;
        bool stopAfterResume = false; // stopped from inside its own body
    };
    void resumeWhere(bool endOfFrame);
    void run(std::uint64_t id); // resume one entry, then retire it if done or stopped
    void kill(Entry& e);
    void sweep();

    std::vector<std::uint64_t> runningStack_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    std::uint32_t phase_ = 0; // 0 before timed waits, 1 after them, 2 after end of frame
    double time_ = 0;
    bool resuming_ = false;
};

} // namespace akk
