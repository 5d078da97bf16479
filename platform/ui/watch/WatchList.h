#pragma once
// The value watches of one engine, polled once per frame with the next-frame routines. A watch lives
// while its owner does (active or not) and until it is disposed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace ui {

class WatchList {
 public:
  struct Watch {
    engine::Ref<engine::Object> owner;
    // Reads the value and calls back when it differs from the last one delivered.
    std::function<void()> poll;
    bool disposed = false;
  };

  std::shared_ptr<Watch> Add(engine::Object& owner, std::function<void()> poll);
  // One pass; failures of a getter or a callback are logged and the others still run.
  void Poll();
  std::size_t Count() const { return watches_.size(); }

 private:
  std::vector<std::shared_ptr<Watch>> watches_;
};

}  // namespace ui
