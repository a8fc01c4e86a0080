#include "platform/Input.h"

namespace qm {

void Input::InjectKeyDown(Key key) {
    if (key == Key::Escape) {
        pendingEscape_ = true;
    }
}

void Input::BeginFrame() {
    frameEvents_.swap(pending_);
    pending_.clear();
    escapeDown_ = pendingEscape_;
    pendingEscape_ = false;
}

bool Input::KeyWentDown(Key key) const {
    return key == Key::Escape && escapeDown_;
}

}  // namespace qm
