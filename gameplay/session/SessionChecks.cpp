#include "gameplay/session/SessionChecks.h"

#include <algorithm>
#include <set>

#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayerNameRules.h"

namespace gameplay {

bool SessionChecks::IsColour(systems::ColorType colour) {
  return colour == systems::ColorType::NoColor || systems::CharacterSkinData::IsTeamColour(colour);
}

CreatePlayerMessage SessionChecks::CheckCreatePlayer(const CreatePlayerMessage& message, const SessionLimits& limits) {
  CreatePlayerMessage checked = message;
  if (!IsColour(checked.colorType)) checked.colorType = systems::ColorType::NoColor;
  if (!InRange(checked.eye, limits.eyeCount)) checked.eye = 0;
  if (!InRange(checked.mouth, limits.mouthCount)) checked.mouth = 0;
  checked.displayName = systems::PlayerNameRules::Sanitize(message.displayName.value_or(""));
  if (message.skillStatuses) {
    std::vector<systems::SimpleSkillStatus> skills;
    std::set<systems::SkillType> seen;
    for (const systems::SimpleSkillStatus& status : *message.skillStatuses) {
      const std::optional<std::int32_t> levels = limits.skillLevels ? limits.skillLevels(status.type) : std::nullopt;
      if (!levels || !seen.insert(status.type).second) continue;
      skills.push_back({status.type, std::clamp(status.level, 0, std::max(*levels - 1, 0))});
    }
    checked.skillStatuses = std::move(skills);
  }
  return checked;
}

std::optional<ChangeSkinMessage> SessionChecks::CheckGuestSkin(const ChangeSkinMessage& message, int senderSeat,
                                                               systems::ColorType heldColour,
                                                               const SessionLimits& limits) {
  if (senderSeat < 0 || message.playerIndex != senderSeat) return std::nullopt;
  if (!InRange(message.eye, limits.eyeCount) || !InRange(message.mouth, limits.mouthCount)) return std::nullopt;
  ChangeSkinMessage checked = message;
  if (senderSeat != 0) {
    checked.color = heldColour;
  } else if (!IsColour(checked.color)) {
    return std::nullopt;
  }
  return checked;
}

bool SessionChecks::CheckHostSkin(const ChangeSkinMessage& message, const SessionLimits& limits) {
  return IsSeat(message.playerIndex) && IsColour(message.color) && InRange(message.eye, limits.eyeCount) &&
         InRange(message.mouth, limits.mouthCount);
}

bool SessionChecks::CheckHitGround(const HitGroundMessage& message) {
  const auto colour = static_cast<std::int32_t>(message.color);
  const auto layer = static_cast<std::int32_t>(message.layer);
  return colour >= -1 && colour <= 4 &&
         (layer == static_cast<std::int32_t>(systems::DyeLayer::Player) ||
          layer == static_cast<std::int32_t>(systems::DyeLayer::DyeObject) ||
          layer == static_cast<std::int32_t>(systems::DyeLayer::All));
}

}  // namespace gameplay
