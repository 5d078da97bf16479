#pragma once
// The lookup of one record by id in any sequence of records. No match logs the Part's error and
// answers none; a match of another class, two matches, or a null entry reached on the way throw
// engine::Error naming the id.
#include <string>
#include <string_view>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/TypeName.h"
#include "systems/data/IQueryableData.h"

namespace systems {

inline constexpr std::string_view kQueryNotFound =
    "QueryableData在查找id時，找到的結果為null，可能是id重複或資料本身為null";

namespace query_detail {

template <class P>
const IQueryableData* AsRecord(const P& entry) {
  if constexpr (requires { entry.Get(); }) {
    return entry.Get();
  } else if constexpr (std::is_pointer_v<P>) {
    return entry;
  } else {
    return &entry;
  }
}

}  // namespace query_detail

template <class T, class Sequence>
T* QueryByID(const Sequence& sequence, const std::string& id) {
  const IQueryableData* found = nullptr;
  for (const auto& entry : sequence) {
    const IQueryableData* record = query_detail::AsRecord(entry);
    if (record == nullptr) throw engine::Error("QueryByID(" + id + "): the group holds a null entry");
    if (record->GetID() != id) continue;
    if (found != nullptr) throw engine::Error("QueryByID(" + id + "): more than one entry has this id");
    found = record;
  }
  if (found == nullptr) {
    engine::Log::Error(kQueryNotFound);
    return nullptr;
  }
  auto* typed = dynamic_cast<T*>(const_cast<IQueryableData*>(found));
  if (typed == nullptr) {
    throw engine::Error("QueryByID(" + id + "): the entry is not a " + engine::PlainTypeName<T>());
  }
  return typed;
}

}  // namespace systems
