#pragma once

#include <memory>

#include "platform/Trackable.h"

namespace qm {

// A reference that knows when its target is gone: Get() is null once the target is destroyed.
// Anything that lives across frames holds these, never raw pointers to objects or elements.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target) {  // NOLINT: implicit by design, like a pointer
        if (target != nullptr) {
            alive_ = static_cast<const Trackable*>(target)->alive_;
        }
    }

    T* Get() const {
        const std::shared_ptr<bool> alive = alive_.lock();
        return alive && *alive ? target_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<bool> alive_;
};

}  // namespace qm
