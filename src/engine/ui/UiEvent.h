// A list of listeners that a control calls, in the order they were added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent final {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener present when the call began. A listener may add or remove
    // listeners; each runs from a copy, so clearing the list inside one is safe.
    void Invoke(Args... args) const {
        size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            Listener fn = listeners_[i];
            fn(args...);
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
