/*
 * Links nested coroutines: awaiting a child starts it, and its end resumes the parent or, for the
 * outermost one, marks the run finished. An exception waits in the child's promise until the
 * parent resumes and rethrows it.
 */
#include "platform/Sequence.h"

#include "platform/SequenceRun.h"

namespace qm {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        return promise.continuation;
    }
    if (promise.run != nullptr) {
        promise.run->finished = true;
    }
    // With no parent to go on to, control returns to whoever resumed the run.
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Sequence::await_suspend(CoroutineHandle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child shares its parent's run, so a wait inside it parks the whole nest.
    child.run = parent.promise().run;
    child.continuation = parent;
    return handle_;
}

void Sequence::await_resume() const {
    if (handle_ && handle_.promise().exception) {
        std::rethrow_exception(handle_.promise().exception);
    }
}

bool SequenceHandle::IsRunning() const {
    const std::shared_ptr<SequenceRun> run = run_.lock();
    return run && !run->finished && !run->stopRequested;
}

}  // namespace qm
