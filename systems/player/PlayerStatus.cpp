/*
 * Gives a new profile a numbered default name and lists the members that are stored. The name is
 * drawn anew on each default construction, so it lasts only once the profile has been saved.
 */
#include "systems/player/PlayerStatus.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace systems {

PlayerStatus::PlayerStatus() {
  const int number = engine::CurrentEngine().GetRandom().Range(1000, 10000);
  playerName = "Murlo_" + std::to_string(number);
}

const PrefsSchema& PlayerStatus::Schema() {
  // The schema is built once, on the first call, and shared after that.
  static const PrefsSchema schema = PrefsSchemaBuilder<PlayerStatus>("PlayerStatus")
                                        .Field("playerName", &PlayerStatus::playerName)
                                        .Field("mouthId", &PlayerStatus::mouthId)
                                        .Field("eyeId", &PlayerStatus::eyeId)
                                        .Field("skillId", &PlayerStatus::skillId)
                                        .Field("color", &PlayerStatus::color)
                                        .Build();
  return schema;
}

}  // namespace systems
