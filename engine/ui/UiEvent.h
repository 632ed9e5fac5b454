#pragma once
// A list of listeners that a UI element raises (a button's click, a field's edit, a scroll
// view's move). Listeners added or removed while the event is raised take effect from the
// next raise; a listener that throws is logged and the others still run.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) Engine::Guarded(nullptr, [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine::ui
