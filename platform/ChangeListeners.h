#pragma once
// The callbacks of those who show a model (a table, a view's filter) and want to know
// when it changed. A listener may remove itself or another while being told.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class ChangeListeners {
  public:
    using Listener = std::function<void()>;

    int add(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void notify() const {
        // By id: a listener's reaction may add or remove listeners, and one removed
        // before its turn is not called.
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& entry : listeners_)
            ids.push_back(entry.first);
        for (const int id : ids) {
            const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                            [id](const auto& entry) { return entry.first == id; });
            if (found != listeners_.end())
                found->second();
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
