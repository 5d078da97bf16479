#pragma once
// A data asset that is a record with an id; each record class supplies GetID.
#include "platform/engine/asset/DataAsset.h"
#include "systems/data/IQueryableData.h"

namespace systems {

class QueryableData : public engine::DataAsset, public IQueryableData {
 protected:
  QueryableData() = default;
  QueryableData(const QueryableData&) = default;
};

}  // namespace systems
