#include "gameplay/ground/GroundBlockController.h"

#include <algorithm>
#include <string>

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/dye/DyeResetBall.h"
#include "gameplay/arena/presentation/AmbientController.h"
#include "gameplay/arena/zones/BounceForceTrigger.h"
#include "gameplay/arena/dye/DyeResetBox.h"
#include "gameplay/arena/items/BonusObjectSetting.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/ground/GroundCleanUpEffect.h"
#include "gameplay/ground/GroundColorTexture.h"
#include "gameplay/links/NullLiveRankLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/net/PlayerPoseGuard.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "systems/audio/AudioController.h"
#include "systems/player/PlayerSystem.h"
#include "utility/pool/PoolableObject.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {
namespace {

bool KnownLayer(systems::DyeLayer layer) {
  return layer == systems::DyeLayer::Player || layer == systems::DyeLayer::DyeObject || layer == systems::DyeLayer::All;
}

bool KnownColor(systems::ColorType color) {
  const int c = static_cast<int>(color);
  return c >= GroundGrid::kNoColor && c < GroundGrid::kColors;
}

void Dropped(const char* key, const std::string& why) {
  engine::Log::Limited(key, engine::LogLevel::Warning, "HitGroundMessage dropped: " + why);
}

}  // namespace

GroundBlockController::GroundBlockController()
    : liveRank(&NullLiveRankLink::Instance()), texture_(std::make_unique<GroundColorTexture>()) {}

GroundBlockController::GroundBlockController(const GroundBlockController& other)
    : Cloneable(other),
      block(other.block),
      blockLB(other.blockLB),
      blockRB(other.blockRB),
      blockLT(other.blockLT),
      blockRT(other.blockRT),
      root(other.root),
      combineMaterial(other.combineMaterial),
      wall(other.wall),
      wallBounceForce(other.wallBounceForce),
      offset(other.offset),
      groundBlockLayer(other.groundBlockLayer),
      groundCellLayer(other.groundCellLayer),
      cleanUpTime(other.cleanUpTime),
      useSphere(other.useSphere),
      sfxCleanUp(other.sfxCleanUp),
      resetBallTemplate(other.resetBallTemplate),
      resetBoxTemplate(other.resetBoxTemplate),
      energyBall(other.energyBall),
      bonusObjectSetting(other.bonusObjectSetting),
      cleanUpEffect(other.cleanUpEffect),
      guestScoreWait(other.guestScoreWait),
      standaloneMode(other.standaloneMode),
      texturePath(other.texturePath),
      forceTextureFill(other.forceTextureFill),
      liveRank(other.liveRank),
      texture_(std::make_unique<GroundColorTexture>()) {}

GroundBlockController::~GroundBlockController() = default;

void GroundBlockController::InjectMembers(framework::Injector& inject) {
  inject(playerSystem);
  inject(shaderProptiesController);
  inject(audioController);
  inject(mainGamePlayData);
  inject(runtimePlayerSystem);
  inject(ambientController);
}

void GroundBlockController::Init() {
  if (GroundCleanUpEffect* effect = Effect()) effect->InitGroundColorParticle();
}

GroundCleanUpEffect* GroundBlockController::Effect() {
  if (!cleanUpEffect) cleanUpEffect = GetComponent<GroundCleanUpEffect>();
  return cleanUpEffect.Get();
}

systems::ColorType GroundBlockController::SeatColor(int seat) const {
  PlayerController* player = runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetPlayer(seat) : nullptr;
  return player != nullptr ? static_cast<systems::ColorType>(player->skin_color) : systems::ColorType::NoColor;
}

void GroundBlockController::OnDestroyed() { lattice_.reset(); }

// Grid ------------------------------------------------------------------------------------------------

void GroundBlockController::GenerateOrReset(engine::Vec2Int range) {
  if (grid_.IsBuilt() && lastRange == range) {
    grid_.Clear();
  } else {
    DestroyGrid();
    grid_.Resize(range.x, range.y);
    lastRange = grid_.IsBuilt() ? range : engine::Vec2Int{0, 0};
    BuildCells(lastRange);
    MergeMeshes();
    MakeLattice();
    texture_->Generate(lastRange.x, lastRange.y, TextureUsesCompute(), useSphere, shaderProptiesController);
    if (ambientController != nullptr) ambientController->SetDiscoEffectRange(static_cast<float>(lastRange.x), static_cast<float>(lastRange.y));
  }
  // Pose samples of players in this arena take the wire's short form.
  if (net::NetWorld* world = net::NetWorld::Find(*GetNode().OwnerEngine())) {
    const PlayerPoseGuard::Box volume = PlayerPoseGuard::VolumeOf(lastRange);
    world->SetPoseBounds(net::PoseBounds::Around(volume.min, volume.max));
  }
  GenerateGround(lastRange);
}

void GroundBlockController::DestroyGrid() {
  lattice_.reset();
  if (engine::Transform* parent = root.Get()) {
    for (const auto& child : parent->GetNode().Children()) engine::Destroy(child.get());
  }
  for (const auto& b : blocks_) {
    if (GroundBlockView* view = b.Get()) engine::Destroy(&view->GetNode());
  }
  for (const auto& node : combinedMesh) {
    if (engine::Node* n = node.Get()) engine::Destroy(n);
  }
  combinedMesh.clear();
  blocks_.clear();
  cachedGroundBlockView_.clear();
}

void GroundBlockController::BuildCells(engine::Vec2Int range) {
  const int X = range.x, Y = range.y;
  blocks_.assign(static_cast<std::size_t>(X) * static_cast<std::size_t>(Y), nullptr);
  engine::Transform* parent = root.Get() != nullptr ? root.Get() : &GetTransform();
  for (int x = 0; x < X; ++x) {
    for (int y = 0; y < Y; ++y) {
      engine::Template* source = block.Get();
      if (x == 0 && y == 0)
        source = blockLB.Get();
      else if (x == X - 1 && y == 0)
        source = blockRB.Get();
      else if (x == 0 && y == Y - 1)
        source = blockLT.Get();
      else if (x == X - 1 && y == Y - 1)
        source = blockRT.Get();
      if (source == nullptr) source = block.Get();
      const engine::Vec3 position{offset.x + static_cast<float>(x - X / 2), offset.z,
                                  offset.y + static_cast<float>(y - Y / 2)};
      engine::Node* cell = nullptr;
      if (source != nullptr) {
        cell = engine::Instantiate(source->Root(), position, engine::Quat::Identity(), parent);
      } else {
        cell = engine::Node::Create("-1", parent);
        cell->GetTransform().SetPosition(position);
      }
      GroundBlockView* view = cell->GetComponent<GroundBlockView>();
      if (view == nullptr) view = cell->AddComponent<GroundBlockView>();
      cell->SetName(std::to_string(view->id));
      view->Init(x, y);
      blocks_[static_cast<std::size_t>(x + y * X)] = view;
    }
  }
}

void GroundBlockController::MergeMeshes() {
  std::vector<render::Mesh::MergeEntry> entries;
  int taken = 0;
  const int total = lastRange.x * lastRange.y;
  const auto flush = [&] {
    engine::Node* merged = engine::Node::Create("Combine_" + std::to_string(taken), &GetTransform());
    merged->SetLayer(groundBlockLayer);
    if (!entries.empty()) {
      auto* renderer = merged->AddComponent<render::MeshRenderer>();
      renderer->SetMesh(render::Mesh::Merge(entries, true));
      renderer->SetMaterial(combineMaterial);
      renderer->SetCastShadows(false);
      renderer->SetReceiveShadows(false);
      renderer->SetUseProbes(false);
    }
    combinedMesh.emplace_back(merged);
    entries.clear();
  };
  // Creation order: x outer, y inner.
  for (int x = 0; x < lastRange.x; ++x) {
    for (int y = 0; y < lastRange.y; ++y) {
      GroundBlockView* view = Block(x, y);
      engine::Node* tile = view != nullptr ? view->meshFilter.Get() : nullptr;
      if (tile != nullptr) {
        if (auto* renderer = tile->GetComponent<render::MeshRenderer>(); renderer != nullptr && renderer->Mesh()) {
          entries.push_back({renderer->Mesh(), 0, tile->GetTransform().LocalToWorldMatrix()});
        }
        tile->SetActive(false);
      }
      ++taken;
      if (taken % limitPerCombine == 0 || taken == total) flush();
    }
  }
}

void GroundBlockController::MakeLattice() {
  physics::PhysicsWorld* world = physics::PhysicsWorld::Of(*GetNode().OwnerEngine());
  if (world == nullptr || !grid_.IsBuilt()) return;
  physics::TriggerGridDef def;
  def.origin = {offset.x - static_cast<float>(lastRange.x / 2) - 0.5f, offset.z - 0.5f,
                offset.y - static_cast<float>(lastRange.y / 2) - 0.5f};
  def.countX = lastRange.x;
  def.countZ = lastRange.y;
  def.layer = groundCellLayer;
  def.tag = TagDefine::groundTag;
  lattice_ = std::make_unique<physics::TriggerGrid>(*world, def);
}

void GroundBlockController::GenerateGround(engine::Vec2Int range) {
  if (engine::Node* old = ground.Get()) engine::Destroy(old);
  engine::Node* node = engine::Node::Create("GroundCollider");
  node->SetLayer(groundBlockLayer);
  node->SetTag(TagDefine::groundTag);
  node->GetTransform().SetLocalScale({static_cast<float>(range.x), 1.0f, static_cast<float>(range.y)});
  node->GetTransform().SetPosition({0.0f, -0.3f, 0.0f});
  auto* box = node->AddComponent<physics::BoxCollider>();
  box->SetMaterial({0.0f, 0.0f});
  ground = node;
}

void GroundBlockController::GenerateWall(engine::Vec2Int range) {
  engine::Log::Error("GenerateWall", this);
  RemoveWall();
  const float hx = static_cast<float>(range.x / 2);
  const float hy = static_cast<float>(range.y / 2);
  const auto X = static_cast<float>(range.x);
  const auto Y = static_cast<float>(range.y);
  struct Side {
    engine::Vec3 position, scale, push;
  };
  const Side sides[] = {
      {{hx, -1.0f, 0.0f}, {1.0f, 10.0f, Y}, {-1.0f, 0.0f, 0.0f}},
      {{-hx, -1.0f, 0.0f}, {1.0f, 10.0f, Y}, {1.0f, 0.0f, 0.0f}},
      {{0.0f, -1.0f, hy}, {X, 10.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
      {{0.0f, -1.0f, -hy}, {X, 10.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
  };
  for (const Side& side : sides) {
    engine::Node* node = wall.Get() != nullptr
                             ? engine::Instantiate(wall->Root(), side.position, engine::Quat::Identity(), nullptr)
                             : engine::Node::Create("Wall");
    node->SetName(TagDefine::wall);
    node->GetTransform().SetPosition(side.position);
    node->GetTransform().SetLocalScale(side.scale);
    walls.emplace_back(node);
    wallPushes.push_back(side.push * wallBounceForce);
    if (auto* bounce = node->GetComponentInChildren<BounceForceTrigger>(true)) bounce->SetForceToAdd(side.push * wallBounceForce);
  }
  engine::Log::Error("GenerateWall Done", this);
}

void GroundBlockController::RemoveWall() {
  for (const auto& w : walls) {
    if (engine::Node* n = w.Get()) engine::Destroy(n);
  }
  walls.clear();
  wallPushes.clear();
}

// Painting --------------------------------------------------------------------------------------------

bool GroundBlockController::IsActiveHost() const {
  net::NetWorld* world = net::NetWorld::Find(*GetNode().OwnerEngine());
  return world != nullptr && world->Server().Active();
}

bool GroundBlockController::IsGuest() const {
  net::NetWorld* world = net::NetWorld::Find(*GetNode().OwnerEngine());
  return world != nullptr && world->Client().Active() && !world->Server().Active();
}

const systems::PlayModeData& GroundBlockController::CurrentMode() const {
  return playerSystem != nullptr ? playerSystem->CurrentPlayMode() : standaloneMode;
}

void GroundBlockController::HitGround(const physics::GridCell& cell, int playerIndex, systems::ColorType color,
                                      DyeLayer layer) {
  if (!IsActiveHost()) return;
  if (cell.grid == nullptr || cell.grid != lattice_.get()) return;
  SendHit(cell.i, cell.j, playerIndex, color, layer);
}

engine::TimerSlot& GroundBlockController::PaintTimer() {
  static engine::TimerSlot& slot = engine::TimerSlot::Named("ground.paint");
  return slot;
}

void GroundBlockController::SendHit(int x, int y, int playerIndex, systems::ColorType color, DyeLayer layer) {
  engine::ScopedTimer timer(PaintTimer());
  if (!grid_.Contains(x, y) || !KnownColor(color) || !KnownLayer(layer)) return;
  // Colourless players never erase.
  if (color == systems::ColorType::NoColor && layer == DyeLayer::Player) return;
  net::NetWorld::Find(*GetNode().OwnerEngine())->Server().SendToAll(HitGroundMessage{x, y, playerIndex, color, layer});
}

void GroundBlockController::HitGround(physics::Collider& other, int playerIndex, systems::ColorType color,
                                      DyeLayer layer) {
  if (!IsActiveHost()) return;
  engine::Node& node = other.GetNode();
  if (node.Name() == "StageGroundCollider") return;
  GroundBlockView* view = nullptr;
  auto it = cachedGroundBlockView_.find(other.GetInstanceID());
  if (it != cachedGroundBlockView_.end()) view = it->second.Get();
  if (view == nullptr) {
    view = node.GetComponent<GroundBlockView>();
    if (view == nullptr) {
      engine::Log::Limited("GroundBlockController.NotGround", engine::LogLevel::Warning,
                           node.Name() + " is not a ground but set to ground", &node);
      return;
    }
    cachedGroundBlockView_[other.GetInstanceID()] = view;
  }
  SendHit(view->x, view->y, playerIndex, color, layer);
}

void GroundBlockController::DoHitGroundImpl(int x, int y, int /*playerIndex*/, systems::ColorType color,
                                            DyeLayer layer) {
  engine::ScopedTimer timer(PaintTimer());
  if (!grid_.IsBuilt()) return Dropped("HitGround.NoGrid", "no grid");
  if (!grid_.Contains(x, y)) {
    return Dropped("HitGround.Outside", "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                            std::to_string(grid_.X()) + " x " + std::to_string(grid_.Y()) + " grid");
  }
  if (!KnownColor(color)) return Dropped("HitGround.Color", "colour " + std::to_string(static_cast<int>(color)));
  if (!KnownLayer(layer)) return Dropped("HitGround.Layer", "layer " + std::to_string(static_cast<int>(layer)));
  if ((static_cast<int>(CurrentMode().dyeLayer) & static_cast<int>(layer)) == 0) return;
  if (color == systems::ColorType::NoColor) {
    ResetBlock(x, y);
  } else if (grid_.Available(x, y)) {
    grid_.SetColor(x, y, static_cast<int>(color));
  }
  texture_->Flash(x, y);
}

void GroundBlockController::ResetBlock(int x, int y) {
  grid_.SetAvailable(x, y, true);
  grid_.SetColor(x, y, GroundGrid::kNoColor);
}

void GroundBlockController::SetBlockAvailable(int x, int y, bool status) { grid_.SetAvailable(x, y, status); }

bool GroundBlockController::CheckBlockAvailable(int x, int y) const { return grid_.Available(x, y); }

// Lookups ---------------------------------------------------------------------------------------------

GroundBlockView* GroundBlockController::Block(int x, int y) const {
  if (!grid_.Contains(x, y)) return nullptr;
  const std::size_t i = static_cast<std::size_t>(x + y * grid_.X());
  return i < blocks_.size() ? blocks_[i].Get() : nullptr;
}

GroundBlockView* GroundBlockController::GetRandomBlock() const {
  if (!grid_.IsBuilt()) return nullptr;
  engine::Random& random = GetNode().OwnerEngine()->GetRandom();
  const int x = random.Range(0, grid_.X());
  const int y = random.Range(0, grid_.Y());
  return Block(x, y);
}

GroundBlockView* GroundBlockController::GetNextBlock(const GroundBlockView* from, engine::Vec2Int vector) const {
  if (from == nullptr || !grid_.IsBuilt()) return nullptr;
  const int x = from->x + vector.x;
  const int y = from->y + vector.y;
  if (x >= grid_.X() || y >= grid_.Y()) return nullptr;
  return Block(std::max(x, 0), std::max(y, 0));
}

std::vector<GroundBlockView*> GroundBlockController::CellsInBox(engine::Vec3 center, engine::Vec3 halfExtents) const {
  std::vector<GroundBlockView*> out;
  if (!lattice_) return out;
  std::vector<physics::GridCell> cells;
  lattice_->QueryBox(center, halfExtents, engine::Quat::Identity(), cells);
  for (const physics::GridCell& c : cells) {
    if (GroundBlockView* view = Block(c.i, c.j)) out.push_back(view);
  }
  return out;
}

// Score -----------------------------------------------------------------------------------------------

void GroundBlockController::CalculateScore(bool reset) {
  if (!IsActiveHost() || !grid_.IsBuilt()) return;
  net::NetWorld::Find(*GetNode().OwnerEngine())->Server().SendToAll(groundScore.Count(grid_.CellsPerColor(), reset));
}

int GroundBlockController::TotalBlocks() const {
  const systems::BackgroundMusic* song =
      mainGamePlayData != nullptr && mainGamePlayData->currentSong ? &*mainGamePlayData->currentSong : nullptr;
  return TotalBlocks(song);
}

int GroundBlockController::TotalBlocks(const systems::BackgroundMusic* song) const {
  const int cells = lastRange.x * lastRange.y;
  if (CurrentMode().needCleanUp && song != nullptr && !song->cleanUpTiming.empty()) {
    return cells * (static_cast<int>(song->cleanUpTiming.size()) + 1);
  }
  return cells;
}

void GroundBlockController::OnPhysicsStep() {
  if (CurrentMode().needCleanUp || !grid_.IsBuilt() || !IsActiveHost()) return;
  if (auto message = groundScore.CountIfChanged(grid_.CellsPerColor())) {
    net::NetWorld::Find(*GetNode().OwnerEngine())->Server().SendToAll(*message);
  }
}

// Sweep -----------------------------------------------------------------------------------------------

engine::Node* GroundBlockController::SpawnOnServer(engine::Template* source, engine::Vec3 position) {
  if (source == nullptr || !IsActiveHost()) return nullptr;
  if (mainGamePlayData == nullptr) {
    // A controller on its own (benchmarks): a plain copy on this peer.
    return engine::Instantiate(source->Root(), position, engine::Quat::Identity(), nullptr);
  }
  auto* poolable = source->Root().GetComponent<utility::PoolableObject>();
  utility::PoolableObject* item = mainGamePlayData->GenerateItemOnServer(poolable, position, engine::Quat::Identity());
  return item != nullptr ? &item->GetNode() : nullptr;
}

void GroundBlockController::RecoverOnServer(engine::Node& object) {
  auto* poolable = object.GetComponent<utility::PoolableObject>();
  if (poolable == nullptr) return;
  if (NetworkObjectPool* pool = NetworkObjectPool::Instance()) {
    pool->Recovery(poolable);
  } else {
    poolable->RecoverSelf();
  }
}

int GroundBlockController::GenerateEnergy() {
  if (!IsActiveHost() || !grid_.IsBuilt() || bonusObjectSetting.Get() == nullptr) return 0;
  const GroundBlockView* current = GetRandomBlock();
  const std::vector<engine::Vec2Int> pattern = bonusObjectSetting->GetRandomEnergySetting();
  int placed = 0;
  for (std::size_t i = 0; i < pattern.size() && current != nullptr; ++i) {
    if (SpawnOnServer(energyBall.Get(), current->GetTransform().Position()) != nullptr) ++placed;
    current = GetNextBlock(current, pattern[i]);
  }
  return placed;
}

void GroundBlockController::CleanKeyGenerator() {
  for (engine::RoutineHandle& routine : KeyObjectGeneratorList) routine.Stop();
  for (const auto& key : KeyObjectList) {
    if (engine::Node* node = key.Get()) RecoverOnServer(*node);
  }
  KeyObjectGeneratorList.clear();
  KeyObjectList.clear();
}

engine::Routine GroundBlockController::CleanUp() {
  engine::Ref<GroundBlockController> self(this);
  if (audioController != nullptr && sfxCleanUp) audioController->PlaySFX(sfxCleanUp.Get());
  if (IsGuest()) {
    // The host counts before it sweeps; wait for that count, but not for a host that is gone.
    double waited = 0.0;
    while (!(groundScore.ServerScoreUpdataTime > lastScoreUpdateTime) && waited < guestScoreWait) {
      co_await engine::NextFrame{};
      if (self.Get() == nullptr) co_return;
      waited += GetNode().OwnerEngine()->deltaTime;
    }
    if (groundScore.ServerScoreUpdataTime > lastScoreUpdateTime) {
      lastScoreUpdateTime = groundScore.ServerScoreUpdataTime;
    } else {
      engine::Log::Warning("CleanUp: no score from the host after " + std::to_string(guestScoreWait) +
                               " s; sweeping with the counts at hand",
                           this);
    }
  }
  liveRank->PlayOneTime(false, cleanUpTime, 1.0f, true);
  liveRank->PlayGetPointParticle();
  engine::Log::Info("Do CleanUp", this);
  cleanUpRangeMax = static_cast<float>(std::max(lastRange.x, lastRange.y)) * 1.45f * 0.5f;
  if (IsActiveHost()) {
    if (useSphere) {
      engine::Node* node = SpawnOnServer(resetBallTemplate.Get(), {0.0f, 0.0f, 0.0f});
      if (auto* ball = node != nullptr ? node->GetComponent<DyeResetBall>() : nullptr) {
        if (ball->groundBlockController == nullptr) ball->groundBlockController = this;
        ball->Setup(0, systems::ColorType::NoColor);
        ball->StartReset(cleanUpRangeMax, cleanUpTime);
      }
    } else {
      const float h = static_cast<float>(lastRange.y / 2);
      const engine::Vec3 start{0.0f, -2.0f, h + 1.0f};
      engine::Node* node = SpawnOnServer(resetBoxTemplate.Get(), start);
      if (auto* box = node != nullptr ? node->GetComponent<DyeResetBox>() : nullptr) {
        if (box->groundBlockController == nullptr) box->groundBlockController = this;
        box->Setup(0, systems::ColorType::NoColor);
        box->StartReset(2.0f * static_cast<float>(lastRange.x), start, {0.0f, -2.0f, -h - 1.0f}, cleanUpTime);
      }
    }
  }
  if (GroundCleanUpEffect* effect = Effect()) {
    effect->PlayGroundColorParticle(useSphere, lastRange.x, lastRange.y, cleanUpTime, cleanUpRangeMax, *texture_,
                                    SeatColor(0), SeatColor(1));
  }
  co_await engine::WaitSeconds{cleanUpTime};
}

// Texture ---------------------------------------------------------------------------------------------

bool GroundBlockController::TextureUsesCompute() const {
  switch (texturePath) {
    case GroundTexturePath::Compute:
      return true;
    case GroundTexturePath::Processor:
      return false;
    case GroundTexturePath::Auto:
      break;
  }
  return render::RenderWorld::CurrentOrNull() != nullptr && render::ComputeSupport::Available();
}

bool GroundBlockController::TextureShouldFill() const {
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  if (application == nullptr || !application->isInGame) return false;
  if (forceTextureFill) return true;
  render::RenderWorld* render = render::RenderWorld::CurrentOrNull();
  return render != nullptr && render->Device().IsGpu();
}

void GroundBlockController::OnAfterFrame() {
  if (!TextureShouldFill()) return;
  const float dt = utility::GlobalTimer::deltaTime();
  if (texture_->UsesCompute()) {
    texture_->FillCompute(grid_, dt);
  } else {
    texture_->FillProcessor(grid_, GetNode().OwnerEngine()->frameCount, dt);
  }
}

}  // namespace gameplay
