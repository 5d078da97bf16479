#pragma once
// The best result of one song in one play mode (entity "SongScore", id song id + "_" + mode id).
// A rank of -1 means not ranked yet; 0 is first place.
#include <cstdint>
#include <string>

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace systems {

class SongScore : public PrefsEntity {
 public:
  std::string id;
  std::int32_t rank = -1;
  std::int32_t star = 0;

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems
