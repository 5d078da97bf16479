#pragma once
// What loading content gives: the tables, and every error and warning line together.
#include <memory>
#include <string>
#include <vector>

#include "content/load/GameContent.h"

namespace content {

struct ContentLoadResult {
  std::shared_ptr<GameContent> content;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

  bool Ok() const { return errors.empty(); }
};

}  // namespace content
