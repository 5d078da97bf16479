#pragma once
// The stored unlock of one eye skin (entity "EyeStatus", id the skin id).
#include "systems/player/SkinStatus.h"

namespace systems {

class EyeStatus : public SkinStatus {
 public:
  static const PrefsSchema& Schema() {
    static const PrefsSchema schema = SchemaOf<EyeStatus>("EyeStatus");
    return schema;
  }
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }
};

}  // namespace systems
