#pragma once
// Names of pages, states, items and unique components that code relies on; the page asset check
// reports each one the asset does not meet. Process-wide; code registers at start-up.
#include <string>
#include <vector>

namespace pages {

class PageRequirements {
 public:
  enum class Kind { FullPage, Overlay, State, BreakPoint };

  struct Requirement {
    enum class What { Page, Item, UniqueComponent } what = What::Page;
    std::string name;    // page or state (Page, Item), page (UniqueComponent)
    Kind kind = Kind::FullPage;
    std::string detail;  // item name, or the component's type name
  };

  static void RequirePage(const std::string& name, Kind kind);
  // `view` is a page or state name.
  static void RequireItem(const std::string& view, const std::string& item);
  static void RequireUniqueComponent(const std::string& page, const std::string& typeName);

  static const std::vector<Requirement>& All();
  // Tests only.
  static void ClearForTests();
};

}  // namespace pages
