/*
 * Interns names in one locked table, where an id is the name's position in the list plus one.
 */
#include "platform/render/core/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace render {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

Table& TheTable() {
  // Built on first use, so static initialisers elsewhere can already ask for ids.
  static Table table;
  return table;
}

}  // namespace

int ShaderProperty::Id(std::string_view name) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  // The first name gets 0 + 1 = 1. A known name keeps its entry and the new number is discarded.
  auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()) + 1);
  if (added) t.names.emplace_back(name);
  return it->second;
}

std::string ShaderProperty::Name(int id) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  if (id < 1 || id > static_cast<int>(t.names.size())) return {};
  // The copy is made under the lock, since a later Id call may move the strings.
  return t.names[static_cast<std::size_t>(id - 1)];
}

}  // namespace render
