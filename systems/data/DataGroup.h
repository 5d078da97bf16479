#pragma once
// A named group of records, looked up by id or by position. Its own id is its title.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "systems/data/QueryableData.h"

namespace systems {

class DataGroup : public engine::Cloneable<DataGroup, QueryableData> {
 public:
  std::string title;
  std::string description;
  std::vector<engine::Ref<QueryableData>> data;

  std::string GetID() const override { return title; }

  // In array order (a null or destroyed entry reads as null).
  auto begin() const { return data.begin(); }
  auto end() const { return data.end(); }
  std::size_t size() const { return data.size(); }

  // QueryByID over the group: none (with the lookup's error log) when no entry has the id.
  QueryableData* operator[](const std::string& id) const;
  // The entry at `index`; none for an entry that is not a record; throws engine::Error out of range.
  QueryableData* operator[](std::size_t index) const;

  bool dataHaveRepeatId() const;
  bool dataHaveNull() const;
};

}  // namespace systems
