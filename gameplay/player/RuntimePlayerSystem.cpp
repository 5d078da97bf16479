#include "gameplay/player/RuntimePlayerSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/links/IWelcomePlayerView.h"
#include "gameplay/links/NullWelcomePlayerView.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/look/PlayerCamera.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/rig/VirtualCamera.h"
#include "systems/links/ITeamPlayerPanelLink.h"
#include "systems/links/NullTeamPlayerPanelLink.h"
#include "systems/player/PlayerSystem.h"

namespace gameplay {
namespace {

constexpr std::array<systems::ColorType, 5> kTeamColours = {systems::ColorType::Yellow, systems::ColorType::Blue,
                                                            systems::ColorType::Green, systems::ColorType::Pink,
                                                            systems::ColorType::Purple};

void Remove(std::vector<systems::ColorType>& list, systems::ColorType colour) {
  list.erase(std::remove(list.begin(), list.end(), colour), list.end());
}

bool Contains(const std::vector<systems::ColorType>& list, systems::ColorType colour) {
  return std::find(list.begin(), list.end(), colour) != list.end();
}

}  // namespace

RuntimePlayerSystem::RuntimePlayerSystem()
    : teamPlayerPanel(&systems::NullTeamPlayerPanelLink::Instance()),
      welcomePlayerView(&NullWelcomePlayerView::Instance()) {}

RuntimePlayerSystem::RuntimePlayerSystem(const RuntimePlayerSystem& other)
    : Cloneable(other),
      generatePlayerRadius(other.generatePlayerRadius),
      offectScale(other.offectScale),
      teamPlayerPanel(&systems::NullTeamPlayerPanelLink::Instance()),
      welcomePlayerView(&NullWelcomePlayerView::Instance()) {}

void RuntimePlayerSystem::InjectMembers(framework::Injector& inject) {
  inject(playerSystem);
  inject(teamPlayerPanel);
  inject(welcomePlayerView);
}

PlayerCamera* RuntimePlayerSystem::GetPlayerCamera(PlayerController* player) {
  if (player == nullptr) return nullptr;
  const int seat = player->playerIndex.Get();
  PlayerCamera* camera = nullptr;
  if (auto found = playerCameras.find(seat); found != playerCameras.end()) camera = found->second.Get();
  if (camera == nullptr) {
    const engine::Template* source = playerSystem != nullptr ? playerSystem->CameraTemplate.Get() : nullptr;
    if (source == nullptr) {
      engine::Log::Limited("RuntimePlayerSystem.CameraTemplate", engine::LogLevel::Warning,
                           "No portrait camera template: the seat has no portrait", this);
      return nullptr;
    }
    engine::Node* made = engine::Instantiate(*source);
    made->SetName("Camera_" + std::to_string(seat));
    camera = made->GetComponent<PlayerCamera>();
    if (camera == nullptr) {
      engine::Log::Limited("RuntimePlayerSystem.CameraTemplate", engine::LogLevel::Warning,
                           "The portrait camera template has no PlayerCamera", this);
      engine::Destroy(made);
      return nullptr;
    }
    playerCameras[seat] = engine::Ref<PlayerCamera>(camera);
  }
  camera->SetTarget(player);
  return camera;
}

std::shared_ptr<render::RenderTarget> RuntimePlayerSystem::GetRenderTexture(PlayerController* player) {
  if (player == nullptr) return nullptr;
  std::shared_ptr<render::RenderTarget>& texture = playerRenderTextures[player->playerIndex.Get()];
  if (texture == nullptr) texture = std::make_shared<render::RenderTarget>(kPortraitSize, kPortraitSize, 16);
  return texture;
}

void RuntimePlayerSystem::OnCreate() {
  if (auto* application = framework::ApplicationController::Instance()) application->ResolveInjection(*this);
}

std::vector<std::pair<int, PlayerController*>> RuntimePlayerSystem::Live() const {
  std::vector<std::pair<int, PlayerController*>> out;
  out.reserve(players_.size());
  for (const auto& [seat, ref] : players_) {
    if (PlayerController* player = ref.Get()) out.emplace_back(seat, player);
  }
  return out;
}

void RuntimePlayerSystem::RegisterPlayer(int playerIndex, PlayerController* player) {
  auto it = std::find_if(players_.begin(), players_.end(), [&](const auto& e) { return e.first == playerIndex; });
  if (it != players_.end()) {
    it->second = engine::Ref<PlayerController>(player);
  } else {
    players_.emplace_back(playerIndex, engine::Ref<PlayerController>(player));
  }
  RefreshUI();
}

void RuntimePlayerSystem::UnRegisterPlayer(int playerIndex) {
  std::erase_if(players_, [&](const auto& e) { return e.first == playerIndex; });
  RefreshUI();
}

void RuntimePlayerSystem::RefreshUI() {
  teamPlayerPanel->RefreshPlayerListView();
  welcomePlayerView->RefreshView();
}

PlayerController* RuntimePlayerSystem::GetPlayer(int playerIndex) const {
  for (const auto& [seat, player] : Live()) {
    if (seat == playerIndex) return player;
  }
  return nullptr;
}

PlayerController* RuntimePlayerSystem::GetLocalPlayer() const {
  try {
    for (const auto& [seat, player] : Live()) {
      if (player->IsLocalPlayer() && !player->isAI) return player;
    }
  } catch (const std::exception& failure) {
    engine::Log::Exception(failure, this);
  }
  return nullptr;
}

int RuntimePlayerSystem::CurrentLocalPlayerIndex() const {
  for (const auto& [seat, player] : Live()) {
    if (player->IsLocalPlayer()) return seat;
  }
  return 0;
}

std::vector<PlayerController*> RuntimePlayerSystem::GetCurrentPlayers() const {
  std::vector<PlayerController*> out;
  for (const auto& [seat, player] : Live()) out.push_back(player);
  return out;
}

std::vector<PlayerController*> RuntimePlayerSystem::GetAIPlayers() const {
  std::vector<PlayerController*> out;
  for (const auto& [seat, player] : Live()) {
    if (player->isAI) out.push_back(player);
  }
  return out;
}

bool RuntimePlayerSystem::IsAllLoadingComplete() const {
  for (const auto& [seat, player] : Live()) {
    if (!player->loadingComplete.Get()) return false;
  }
  return true;
}

bool RuntimePlayerSystem::IsAllReady() const {
  for (const auto& [seat, player] : Live()) {
    if (player->IsLocalPlayer() && !player->isAI) continue;
    if (!player->ready.Get()) return false;
  }
  return true;
}

RuntimePlayerSystem::Groups RuntimePlayerSystem::GetPlayersGrouped(int count) const {
  const auto live = Live();
  const std::size_t take = count < 0 ? live.size() : std::min(live.size(), static_cast<std::size_t>(count));
  Groups grouped;
  for (std::size_t i = 0; i < take; ++i) {
    PlayerController* player = live[i].second;
    const ColorType colour = player->skin_color.Get();
    auto it = std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == colour; });
    if (it == grouped.end()) {
      grouped.emplace_back(colour, std::vector<PlayerController*>{player});
    } else {
      it->second.push_back(player);
    }
  }
  PlayerController* local = GetLocalPlayer();
  if (local == nullptr) return grouped;
  auto own = std::find_if(grouped.begin(), grouped.end(),
                          [&](const auto& g) { return g.first == local->skin_color.Get(); });
  if (own != grouped.end()) std::rotate(grouped.begin(), own, own + 1);
  return grouped;
}

std::vector<systems::ColorType> RuntimePlayerSystem::CurrentInUseColor() const {
  std::vector<ColorType> out;
  for (const auto& [seat, player] : Live()) {
    if (!player->isAI) out.push_back(player->skin_color.Get());
  }
  return out;
}

PlayerController* RuntimePlayerSystem::GetNearestPlayer(engine::Vec3 position) const {
  PlayerController* nearest = nullptr;
  float best = 0.0f;
  for (const auto& [seat, player] : Live()) {
    const float d = (player->GetTransform().Position() - position).Magnitude();
    if (nearest == nullptr || d < best) {
      nearest = player;
      best = d;
    }
  }
  return nearest;
}

int RuntimePlayerSystem::GetTeamIndexByColor(ColorType color) const {
  const auto ordered = GetOrderedLeftColor();
  auto it = std::find(ordered.begin(), ordered.end(), color);
  return it == ordered.end() ? 0 : static_cast<int>(it - ordered.begin());
}

bool RuntimePlayerSystem::IsTeamFull(ColorType color, const systems::PlayModeData& mode) const {
  int n = 0;
  for (const auto& [seat, player] : Live()) {
    if (player->skin_color.Get() == color) ++n;
  }
  return n >= mode.players;
}

systems::ColorType RuntimePlayerSystem::SeatZeroColor() const {
  PlayerController* seatZero = GetPlayer(0);
  if (seatZero == nullptr) throw engine::Error("RuntimePlayerSystem: no player in seat 0");
  return seatZero->skin_color.Get();
}

std::vector<systems::ColorType> RuntimePlayerSystem::GetLeftColor() const {
  std::vector<ColorType> left(kTeamColours.begin(), kTeamColours.end());
  Remove(left, SeatZeroColor());
  return left;
}

std::vector<systems::ColorType> RuntimePlayerSystem::GetOrderedLeftColor() const {
  const ColorType first = SeatZeroColor();
  const auto inUse = CurrentInUseColor();
  std::vector<ColorType> ordered(kTeamColours.begin(), kTeamColours.end());
  Remove(ordered, first);
  for (ColorType c : inUse) Remove(ordered, c);
  for (ColorType c : inUse) {
    if (c != first && !Contains(ordered, c)) ordered.insert(ordered.begin(), c);
  }
  ordered.insert(ordered.begin(), first);
  return ordered;
}

std::vector<systems::ColorType> RuntimePlayerSystem::GetComAvailableColors(const systems::PlayModeData& mode) const {
  std::vector<ColorType> out;
  for (ColorType c : GetOrderedLeftColor()) {
    if (!IsTeamFull(c, mode)) out.push_back(c);
  }
  return out;
}

engine::Vec3 RuntimePlayerSystem::GetPlayerInitPosition(float height, int indexInTeam, ColorType color,
                                                        int totalPlayer, int playerPerTeam) const {
  const int t = GetTeamIndexByColor(color);
  const int n = totalPlayer / playerPerTeam;
  const bool centred = playerPerTeam % 2 == 1;
  const int k = centred ? indexInTeam : indexInTeam + 1;
  int s = (k + 1) / 2;
  if (k % 2 == 0) s = -s;
  // Halves go to the even neighbour, as the default rounding mode does.
  const double d = std::nearbyint((centred ? 1.0 : 0.5) * offectScale * s);
  const double a = t * 2.0 * std::numbers::pi / n - std::numbers::pi / 2.0 - d * std::numbers::pi / 180.0;
  return {static_cast<float>(std::cos(a) * generatePlayerRadius), height,
          static_cast<float>(std::sin(a) * generatePlayerRadius)};
}

void RuntimePlayerSystem::SetFocusToLocalPlayer() {
  rig::VirtualCamera* camera = MainGamePlayData::RigCamera();
  if (camera == nullptr) return;
  PlayerController* local = GetLocalPlayer();
  engine::Transform* target = local != nullptr ? &local->GetTransform() : nullptr;
  camera->SetFollow(target);
  camera->SetLookAt(target);
}

void RuntimePlayerSystem::SetPlayerFocus(int playerIndex, bool setNoFocusIfNotFound) {
  rig::VirtualCamera* camera = MainGamePlayData::RigCamera();
  if (camera == nullptr) return;
  if (PlayerController* player = GetPlayer(playerIndex)) {
    camera->SetFollow(&player->GetTransform());
    camera->SetLookAt(&player->GetTransform());
  } else if (setNoFocusIfNotFound) {
    camera->SetFollow(nullptr);
    camera->SetLookAt(nullptr);
  }
}

PlayerController* RuntimePlayerSystem::FindRandomOutSideCameraPlayer() const {
  for (const auto& [seat, player] : Live()) {
    if (seat == 0) continue;
    if (!player->IsPlayerVisable()) return player;
  }
  return nullptr;
}

PlayerController* RuntimePlayerSystem::FindRandomPlayer() const {
  const auto live = Live();
  if (live.size() < 2) return nullptr;
  const int index = engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(live.size()) - 1);
  return live[static_cast<std::size_t>(index) + 1].second;
}

void RuntimePlayerSystem::DestoryAllPlayer() {
  for (const auto& [seat, player] : Live()) engine::Destroy(&player->GetNode());
  players_.clear();
}

}  // namespace gameplay
