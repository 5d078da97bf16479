#include "systems/player/SkinStatus.h"

namespace systems {

const PrefsSchema& SkinStatus::Schema() {
  static const PrefsSchema schema = SchemaOf<SkinStatus>("SkinStatus");
  return schema;
}

}  // namespace systems
