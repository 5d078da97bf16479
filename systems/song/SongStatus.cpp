#include "systems/song/SongStatus.h"

namespace systems {

const PrefsSchema& SongStatus::Schema() {
  static const PrefsSchema schema = PrefsSchemaBuilder<SongStatus>("SongStatus")
                                        .Id("id", &SongStatus::id)
                                        .Field("isUnlock", &SongStatus::isUnlock)
                                        .Field("played", &SongStatus::played)
                                        .Build();
  return schema;
}

}  // namespace systems
