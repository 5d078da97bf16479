#pragma once
// The checks of what guests and the host send, as small pure functions. Each answers the message to
// use (a well-formed one unchanged) or none for a drop.
#include <cstdint>
#include <functional>
#include <optional>

#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/HitGroundMessage.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/SkillType.h"

namespace gameplay {

struct SessionLimits {
  int eyeCount = 0;
  int mouthCount = 0;
  // The number of levels of a skill the host knows; none for an unknown skill.
  std::function<std::optional<std::int32_t>(systems::SkillType)> skillLevels;
};

class SessionChecks {
 public:
  static bool IsColour(systems::ColorType colour);
  static bool IsSeat(std::int32_t seat) { return seat >= 0 && seat <= 5; }
  static bool InRange(std::int32_t index, int count) { return index >= 0 && index < count; }

  // A guest's player request, made safe: an unknown colour is NoColor, a face out of range 0, the name
  // cleaned (null is ""), unknown and repeated skills dropped (the first kept) and levels clamped.
  static CreatePlayerMessage CheckCreatePlayer(const CreatePlayerMessage& message, const SessionLimits& limits);
  // A guest's skin change on the host: its own seat only, faces in range; seats other than 0 keep the
  // colour the host holds (`heldColour`).
  static std::optional<ChangeSkinMessage> CheckGuestSkin(const ChangeSkinMessage& message, int senderSeat,
                                                         systems::ColorType heldColour, const SessionLimits& limits);
  // A skin change from the host, as every peer checks it.
  static bool CheckHostSkin(const ChangeSkinMessage& message, const SessionLimits& limits);
  // A painted cell: colour -1 to 4, layer Player, DyeObject or All (the grid checks the cell).
  static bool CheckHitGround(const HitGroundMessage& message);
};

}  // namespace gameplay
