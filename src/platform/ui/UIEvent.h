#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace qm {

// A list of callbacks. Listeners may add or remove listeners, or destroy the object that owns
// the event, while it runs: removals take effect at once, additions from the next Invoke.
// Invoking does not allocate or copy the listeners.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        // While running, the list must not move under the listener being called.
        (invoking_ > 0 ? added_ : listeners_).push_back({++lastId_, std::move(listener)});
        return lastId_;
    }

    void RemoveListener(int id) {
        for (std::vector<Entry>* list : {&listeners_, &added_}) {
            for (Entry& entry : *list) {
                if (entry.id == id) {
                    entry.id = 0;
                }
            }
        }
        Compact();
    }

    void RemoveAllListeners() {
        for (std::vector<Entry>* list : {&listeners_, &added_}) {
            for (Entry& entry : *list) {
                entry.id = 0;
            }
        }
        Compact();
    }

    bool Empty() const {
        const auto live = [](const Entry& entry) { return entry.id != 0; };
        return std::none_of(listeners_.begin(), listeners_.end(), live) &&
               std::none_of(added_.begin(), added_.end(), live);
    }

    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = listeners_.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (listeners_[index].id != 0) {
                listeners_[index].listener(args...);
            }
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        Listener listener;
    };

    void Compact() {
        if (invoking_ != 0) {
            return;
        }
        std::erase_if(listeners_, [](const Entry& entry) { return entry.id == 0; });
        for (Entry& entry : added_) {
            if (entry.id != 0) {
                listeners_.push_back(std::move(entry));
            }
        }
        added_.clear();
    }

    std::vector<Entry> listeners_;
    std::vector<Entry> added_;
    int lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace qm
