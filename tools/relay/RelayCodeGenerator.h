#pragma once
// Room codes: a fixed sequence for tests ("AB12", "CD34", ...) or random codes for the process.
#include <functional>
#include <string>

namespace tools {

class RelayCodeGenerator {
 public:
  // "AB12", "CD34", "EF56", ... on each call of the returned function.
  static std::function<std::string()> Sequence();
  // 5 characters of A-Z and 2-9 without I and O.
  static std::function<std::string()> Random();
};

}  // namespace tools
