#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace qm {

struct SequenceRun;

// A timed routine written as a C++20 coroutine. It starts suspended; Behaviour::StartSequence
// runs it, and `co_await` of another Sequence runs that one to its end before going on.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoroutineHandle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(CoroutineHandle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    CoroutineHandle Coroutine() const { return handle_; }

    // Awaiting a sequence from another sequence.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
    void await_resume() const;

private:
    CoroutineHandle handle_;
};

// What a behaviour gets back from StartSequence: it can tell whether the run still goes on.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRun> run) : run_(std::move(run)) {}
    bool IsRunning() const;
    std::shared_ptr<SequenceRun> Run() const { return run_.lock(); }

private:
    std::weak_ptr<SequenceRun> run_;
};

}  // namespace qm
