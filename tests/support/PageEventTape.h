#pragma once
// Records the controller's six events and a request's three callbacks as lines, in order:
// "OnViewPageChangeStart(Home>Store)", "OnStart", "OnViewPageChange(Store<Home)", ...
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Signal.h"

namespace pages {
class ViewControllerBase;
}

namespace testsupport {

class PageEventTape {
 public:
  explicit PageEventTape(pages::ViewControllerBase& controller);
  ~PageEventTape();

  std::function<void()> Callback(const std::string& name);
  const std::vector<std::string>& Lines() const { return lines_; }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }
  std::string Joined() const;

 private:
  pages::ViewControllerBase& controller_;
  std::vector<std::string> lines_;
  std::vector<engine::Connection> connections_;
};

}  // namespace testsupport
