#pragma once
// Loading the game's content (the build's content/data, or --content-dir) on the engine: its errors are
// printed, and murlo stops with exit code 4.
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"

namespace app {

class ContentSetup {
 public:
  using Printer = std::function<void(const std::string&)>;
  // An exit code when the content has errors.
  static std::optional<int> Load(const Options& options, const Printer& print);
};

}  // namespace app
