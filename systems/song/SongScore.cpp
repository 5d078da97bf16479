/*
 * Describes how a song's best result is stored: one schema, built on the first call and shared
 * afterwards, binds id, rank and star.
 */
#include "systems/song/SongScore.h"

namespace systems {

const PrefsSchema& SongScore::Schema() {
  static const PrefsSchema schema = PrefsSchemaBuilder<SongScore>("SongScore")
                                        .Id("id", &SongScore::id)
                                        .Field("rank", &SongScore::rank)
                                        .Field("star", &SongScore::star)
                                        .Build();
  return schema;
}

}  // namespace systems
