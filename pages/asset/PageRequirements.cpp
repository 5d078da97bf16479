#include "pages/asset/PageRequirements.h"

namespace pages {
namespace {

std::vector<PageRequirements::Requirement>& List() {
  static std::vector<PageRequirements::Requirement> list;
  return list;
}

}  // namespace

void PageRequirements::RequirePage(const std::string& name, Kind kind) {
  List().push_back({Requirement::What::Page, name, kind, ""});
}

void PageRequirements::RequireItem(const std::string& view, const std::string& item) {
  List().push_back({Requirement::What::Item, view, Kind::FullPage, item});
}

void PageRequirements::RequireUniqueComponent(const std::string& page, const std::string& typeName) {
  List().push_back({Requirement::What::UniqueComponent, page, Kind::FullPage, typeName});
}

const std::vector<PageRequirements::Requirement>& PageRequirements::All() { return List(); }

void PageRequirements::ClearForTests() { List().clear(); }

}  // namespace pages
