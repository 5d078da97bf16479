#pragma once
// The stored unlock of one mouth skin (entity "MouthStatus", id the skin id).
#include "systems/player/SkinStatus.h"

namespace systems {

class MouthStatus : public SkinStatus {
 public:
  static const PrefsSchema& Schema() {
    static const PrefsSchema schema = SchemaOf<MouthStatus>("MouthStatus");
    return schema;
  }
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems
