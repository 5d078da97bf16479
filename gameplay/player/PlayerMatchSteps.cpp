#include "gameplay/player/PlayerMatchSteps.h"

#include <cstdlib>

#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Ease.h"
#include "platform/indicator/IndicatorTarget.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/RichText.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayerNameRules.h"
#include "systems/player/PlayerSystem.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {

engine::Vec3 PlayerMatchSteps::LobbySpot(int seat) {
  const float at = static_cast<float>(seat) * 50.0f + 10000.0f;
  return {at, 50.0f, at};
}

void PlayerMatchSteps::PlaceAt(engine::Vec3 position) {
  PlayerController& p = Player();
  p.GetTransform().SetPosition(position);
  if (physics::RigidBody* body = p.Body()) body->SetPosition(position);
  if (auto* sync = p.GetComponent<net::PositionSync>()) sync->Teleport();
}

void PlayerMatchSteps::SetupPlayer() {
  PlayerController& p = Player();
  p.aiModule = nullptr;
  if (p.playerSystem != nullptr) p.aiModule = p.playerSystem->GetCurrentPlayMode().ai;
  p.currentEnergy = 0.0f;
  // The name goes into rich text: escaped, and through the same rules as a typed one.
  const std::string name = p.DisplayName.Get().value_or("");
  p.nameLabel = systems::CharacterSkinData::GetTextColorMaterial(p.skin_color.Get()) +
                ui::RichText::Escape(systems::PlayerNameRules::Sanitize(name));
  const int stars = p.backgroundMusicSystem != nullptr ? p.backgroundMusicSystem->GetAllStarCount() : 0;
  int rank = stars;
  if (!(p.IsLocalPlayer() && !p.isAI)) rank = std::abs(stars + engine::CurrentEngine().GetRandom().Range(-5, 6));
  if (rank > PlayerController::kMaxStarRank) rank = PlayerController::kMaxStarRank;
  p.starRank = rank;
  ShowLabels();
  p.RefreshSkin();
  if (auto* sender = p.GetComponent<TriggerSender>()) sender->id = p.playerIndex.Get();
  PlayerInLobby();
}

void PlayerMatchSteps::ShowLabels() {
  PlayerController& p = Player();
  if (ui::Label* name = p.labelName.Get()) name->SetText(p.nameLabel);
  if (ui::Label* stars = p.labelStarRank.Get()) stars->SetText(std::to_string(p.starRank.Get()));
  // The gradient's second colour marks the player: the "You" label, both arrows, the indicator.
  const engine::Color mark =
      p.playerSystem != nullptr ? p.playerSystem->SkinData().GetGradient(p.skin_color.Get()).Vertex2 : engine::Color::White();
  if (ui::Label* you = p.textYouHint.Get()) {
    you->SetText("You");
    you->SetColor(mark);
  }
  if (ui::Image* arrow = p.arrowInfo.Get()) arrow->SetColor(mark);
  if (ui::Image* arrow = p.arrowYouHint.Get()) arrow->SetColor(mark);
  if (indicator::IndicatorTarget* target = p.indicator.Get()) target->color = mark;
}

void PlayerMatchSteps::PlayerInLobby() {
  PlayerController& p = Player();
  if (p.IsOwnedHere()) {
    p.CmdSetIsFloating(false);
    p.CmdSetKinematic(true);
    p.CmdSetLoadingComplete(false);
    p.CmdSetReady(false);
  }
  PlaceAt(LobbySpot(p.playerIndex.Get()));
}

int PlayerMatchSteps::GetIndexInTeam(systems::ColorType color) const {
  const PlayerController& p = Player();
  if (p.runtimePlayerSystem == nullptr) return 0;
  for (const auto& group : p.runtimePlayerSystem->GetPlayersGrouped()) {
    if (group.first != color) continue;
    for (std::size_t i = 0; i < group.second.size(); ++i) {
      if (group.second[i] == &p) return static_cast<int>(i);
    }
    return 0;
  }
  engine::Log::Warning("No players of this colour in the registry: index 0 in the team", &p);
  return 0;
}

void PlayerMatchSteps::PlayerStandBy() {
  PlayerController& p = Player();
  if (p.IsOwnedHere()) {
    p.CmdBubbleEffect(true);
    p.CmdSetIsFloating(false);
    p.CmdSetKinematic(true);
  }
  p.ChangeUserInfo(false);
  p.ChangeYouHint(false);
  int total = 6;
  int perTeam = 1;
  if (p.playerSystem != nullptr) {
    const systems::PlayModeData mode = p.playerSystem->GetCurrentPlayMode();
    total = mode.totalPlayer();
    perTeam = mode.players;
  }
  if (p.runtimePlayerSystem != nullptr) {
    p.initPosition = p.runtimePlayerSystem->GetPlayerInitPosition(kStandByHeight, GetIndexInTeam(p.skin_color.Get()),
                                                                   p.skin_color.Get(), total, perTeam);
  }
  PlaceAt(p.initPosition);
}

void PlayerMatchSteps::FallThePlayer(float delay) {
  PlayerController& p = Player();
  tween::MoveY(p.GetTransform(), kDropHeight, 1.0)
      .Delay(delay)
      .SetEase(tween::Ease::OutBounce)
      .OnComplete([&p] {
        if (p.IsOwnedHere()) p.CmdSetLoadingComplete(true);
      });
}

void PlayerMatchSteps::CleanUpStart() {
  PlayerController& p = Player();
  if (p.IsOwnedHere()) {
    p.CmdSetIsFloating(true);
    p.CmdBubbleEffect(true);
    p.CmdSetKinematic(true);
  }
  tween::MoveX(p.GetTransform(), p.initPosition.x, 1.0);
  tween::MoveZ(p.GetTransform(), p.initPosition.z, 1.0);
  tween::MoveY(p.GetTransform(), p.initPosition.y - 10.0f, 1.0).SetEase(tween::Ease::InQuad);
  if (p.IsFlying || p.flyRoutine.Running()) {
    p.flyRoutine.Stop();
    p.IsFlying = false;
    p.pageLink->LeaveOverlayNoWait("SoildBG");
    p.pageLink->LeaveOverlayNoWait("DiedCountDown");
  }
}

void PlayerMatchSteps::CleanUpEnd() {
  PlayerController& p = Player();
  if (!p.IsOwnedHere()) return;
  p.CmdSetIsFloating(false);
  p.CmdBubbleEffect(false);
  p.CmdSetKinematic(false);
}

}  // namespace gameplay
