#pragma once
// What page data may bind to: handlers carry the page-handler tag (their group is the editor's
// group), and only types marked here may be made on "Generated_PageSystem" when no instance is live.
// Process-wide; code marks its types at start-up.
#include <typeindex>

namespace pages {

inline constexpr const char* kPageSystemEventTag = "PageSystemEvent";

class PageHandlerTypes {
 public:
  static void AllowAutoCreate(std::type_index type);
  template <class T>
  static void AllowAutoCreate() {
    AllowAutoCreate(std::type_index(typeid(T)));
  }
  static bool IsAutoCreateAllowed(std::type_index type);
};

}  // namespace pages
