/*
 * Looks up a group's records by id or position, and checks the group for repeated ids and null
 * entries.
 */
#include "systems/data/DataGroup.h"

#include <set>

#include "platform/engine/core/Error.h"
#include "systems/data/QueryByID.h"

namespace systems {

// The scan continues past a match, so one null entry anywhere makes every id lookup throw.
QueryableData* DataGroup::operator[](const std::string& id) const { return QueryByID<QueryableData>(data, id); }

QueryableData* DataGroup::operator[](std::size_t index) const {
  if (index >= data.size()) {
    throw engine::Error("DataGroup " + title + ": index " + std::to_string(index) + " is out of range (" +
                        std::to_string(data.size()) + " entries)");
  }
  return data[index].Get();
}

bool DataGroup::dataHaveRepeatId() const {
  std::set<std::string> seen;
  for (const auto& entry : data) {
    // insert reports false for an id already seen; null entries are skipped, so two of them are
    // not a repeat.
    if (entry && !seen.insert(entry->GetID()).second) return true;
  }
  return false;
}

bool DataGroup::dataHaveNull() const {
  for (const auto& entry : data) {
    if (!entry) return true;
  }
  return false;
}

}  // namespace systems
