#pragma once

#include <memory>

namespace qm {

template <typename T>
class Handle;

// Base of everything a Handle may point at. The token turns false when the object is destroyed
// (even before it is freed at the end of the frame) and dies with the object.
class Trackable {
public:
    Trackable() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    bool IsDestroyed() const { return !*alive_; }

protected:
    void MarkDestroyed() { *alive_ = false; }

private:
    template <typename T>
    friend class Handle;
    std::shared_ptr<bool> alive_;
};

}  // namespace qm
