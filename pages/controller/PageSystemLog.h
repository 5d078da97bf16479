#pragma once
// The page framework's log: every line carries the framework's prefix.
#include <string_view>

namespace engine {
class Object;
}

namespace pages {

class PageSystemLog {
 public:
  static constexpr std::string_view pagesystemloghead = "<color=darkblue><b>[Page System]</b></color> ";

  static void Log(std::string_view message, const engine::Object* context = nullptr);
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
  static void LogError(std::string_view message, const engine::Object* context = nullptr);
};

}  // namespace pages
