#pragma once
// A list of handlers that are called in subscription order, like a multicast delegate: a
// handler is removed by the id its subscription returned. Raising calls the handlers that were
// subscribed when it began, so handlers may subscribe or unsubscribe while it runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace KW {

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) {
    const Id id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  bool Remove(Id id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return true;
      }
    return false;
  }
  Id operator+=(Handler handler) { return Add(std::move(handler)); }
  void operator-=(Id id) { Remove(id); }

  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
      if (handler) handler(args...);
  }

  int Count() const { return static_cast<int>(handlers_.size()); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<Id, Handler>> handlers_;
  Id lastId_ = 0;
};

}  // namespace KW
