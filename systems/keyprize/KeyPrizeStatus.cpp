#include "systems/keyprize/KeyPrizeStatus.h"

namespace systems {

const PrefsSchema& KeyPrizeStatus::Schema() {
  static const PrefsSchema schema = PrefsSchemaBuilder<KeyPrizeStatus>("KeyPrizeStatus")
                                        .Field("currentBigPrizeId", &KeyPrizeStatus::currentBigPrizeId)
                                        .Field("currentBestPrizePosition", &KeyPrizeStatus::currentBestPrizePosition)
                                        .Field("alreadyOpenedPrize", &KeyPrizeStatus::alreadyOpenedPrize)
                                        .Build();
  return schema;
}

}  // namespace systems
