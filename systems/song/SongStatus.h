#pragma once
// The stored unlock and played flags of one song (entity "SongStatus", id the song id).
#include <string>

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"
#include "systems/song/BackgroundMusic.h"

namespace systems {

class SongStatus : public PrefsEntity {
 public:
  std::string id;
  bool isUnlock = false;
  bool played = false;
  BackgroundMusic data;  // copied in at load, not stored

  bool IsUnlock() const { return isUnlock || data.directUnlock; }

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems
