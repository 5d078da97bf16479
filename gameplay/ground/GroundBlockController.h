#pragma once
// The arena floor: the X x Y grid of cells built for each match, its painting through the host's
// broadcast, the per-colour score, the colour texture and the clean-up sweep. Cells are a trigger lattice
// answered by exact geometry, not physics objects. Painters report touches with HitGround on every peer;
// only the active host acts, and every peer applies the broadcast hit with DoHitGroundImpl.
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/ComponentLifeCycle.h"
#include "gameplay/ground/GroundGrid.h"
#include "gameplay/ground/GroundScore.h"
#include "gameplay/ground/GroundTexturePath.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/physics/GridCell.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/DyeLayer.h"
#include "systems/player/PlayModeData.h"
#include "systems/song/BackgroundMusic.h"

namespace engine {
struct TimerSlot;
class Node;
class Template;
class Transform;
}  // namespace engine

namespace physics {
class Collider;
class TriggerGrid;
}  // namespace physics

namespace render {
class Material;
}

namespace systems {
class AudioController;
class PlayerSystem;
}  // namespace systems

namespace gameplay {

class AmbientController;
class BonusObjectSetting;
class GroundBlockView;
class MainGamePlayData;
class RuntimePlayerSystem;
class GroundCleanUpEffect;
class GroundColorTexture;
class ILiveRankLink;
class ShaderProptiesController;

class GroundBlockController : public engine::Cloneable<GroundBlockController, framework::ComponentLifeCycle> {
 public:
  using DyeLayer = systems::DyeLayer;
  static constexpr int limitPerCombine = 500;

  GroundBlockController();
  // Copies the editor data only.
  GroundBlockController(const GroundBlockController& other);
  ~GroundBlockController() override;

  // Editor data
  engine::Ref<engine::Template> block, blockLB, blockRB, blockLT, blockRT;
  engine::Ref<engine::Transform> root;
  std::shared_ptr<render::Material> combineMaterial;
  engine::Ref<engine::Template> wall;
  float wallBounceForce = 0.0f;
  engine::Vec3 offset{0.5f, 0.5f, 1.0f};
  int groundBlockLayer = 0;  // the ground collider, merged meshes and walls
  int groundCellLayer = 0;   // the lattice
  float cleanUpTime = 2.0f;
  bool useSphere = true;
  systems::AudioClipRef sfxCleanUp;
  engine::Ref<engine::Template> resetBallTemplate, resetBoxTemplate;
  engine::Ref<engine::Template> energyBall;
  engine::Ref<BonusObjectSetting> bonusObjectSetting;
  // The sweep's colour particles; else the one on this node.
  engine::Ref<GroundCleanUpEffect> cleanUpEffect;
  // How long a guest waits for the host's count before a sweep, in game seconds.
  float guestScoreWait = 5.0f;
  // The mode read when there is no player system (a controller on its own, as in the benchmarks).
  systems::PlayModeData standaloneMode;
  // Per engine: Auto follows render::ComputeSupport::Available().
  GroundTexturePath texturePath = GroundTexturePath::Auto;
  // Fill the texture on the null back end too (tests and benchmarks).
  bool forceTextureFill = false;

  // Injected
  systems::PlayerSystem* playerSystem = nullptr;
  ShaderProptiesController* shaderProptiesController = nullptr;
  systems::AudioController* audioController = nullptr;
  MainGamePlayData* mainGamePlayData = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  AmbientController* ambientController = nullptr;
  // The live ranking bars; the screen plugs in the real ones.
  ILiveRankLink* liveRank;

  // State
  engine::Vec2Int lastRange;
  GroundScore groundScore;
  std::vector<engine::Ref<engine::Node>> combinedMesh;
  engine::Ref<engine::Node> ground;
  std::vector<engine::Ref<engine::Node>> walls;
  // Per wall, in the order of `walls`: wallBounceForce times the direction into the arena.
  std::vector<engine::Vec3> wallPushes;
  float cleanUpRangeMax = 0.0f;
  float lastScoreUpdateTime = -1.0f;

  void InjectMembers(framework::Injector& inject) override;
  void Init() override;
  void OnEnterLobby() override {}

  // The grid for a match: kept and cleared when the size is the same, otherwise rebuilt; the ground
  // collider is laid again either way.
  void GenerateOrReset(engine::Vec2Int range);
  void GenerateGround(engine::Vec2Int range);
  void GenerateWall(engine::Vec2Int range);
  void RemoveWall();

  // Painters, on every peer: only the active host sends, and only a hit it would apply.
  void HitGround(const physics::GridCell& cell, int playerIndex, systems::ColorType color, DyeLayer layer);
  // For real colliders tagged "GroundBlock" (in this game only the ground collider reaches it).
  void HitGround(physics::Collider& other, int playerIndex, systems::ColorType color, DyeLayer layer);
  // Every peer: one hit from the host, checked before use.
  void DoHitGroundImpl(int x, int y, int playerIndex, systems::ColorType color, DyeLayer layer);
  // The painting path's benchmark slot.
  static engine::TimerSlot& PaintTimer();

  void ResetBlock(int x, int y);
  void SetBlockAvailable(int x, int y, bool status);
  bool CheckBlockAvailable(int x, int y) const;
  const GroundGrid& Grid() const { return grid_; }
  int lastRangeX() const { return lastRange.x; }
  int lastRangeY() const { return lastRange.y; }
  const physics::TriggerGrid* Lattice() const { return lattice_.get(); }
  GroundBlockView* Block(int x, int y) const;
  GroundBlockView* GetRandomBlock() const;
  GroundBlockView* GetNextBlock(const GroundBlockView* block, engine::Vec2Int vector) const;
  // The cell views whose cells a box overlaps with positive depth, in cell order.
  std::vector<GroundBlockView*> CellsInBox(engine::Vec3 center, engine::Vec3 halfExtents) const;

  // Host: energy items along a random pattern from a random cell, one per step while the steps stay in
  // the grid. Returns how many were placed.
  int GenerateEnergy();
  // Stops the key-item placements and hands back the key items they placed (nothing in the match starts
  // them, so both lists stay empty).
  void CleanKeyGenerator();
  std::vector<engine::RoutineHandle> KeyObjectGeneratorList;
  std::vector<engine::Ref<engine::Node>> KeyObjectList;

  // Host with a grid: counts from the tallies and broadcasts ScoreMessage.
  void CalculateScore(bool reset);
  // The cells a whole match can count (shares), with the rules object's current song.
  int TotalBlocks() const;
  int TotalBlocks(const systems::BackgroundMusic* song) const;

  // The sweep that empties the grid at a clean-up, on every peer; the host drives the reset object.
  engine::Routine CleanUp();

  bool IsActiveHost() const;
  bool IsGuest() const;
  const systems::PlayModeData& CurrentMode() const;

  GroundColorTexture& Texture() { return *texture_; }
  bool TextureUsesCompute() const;

 protected:
  void OnPhysicsStep() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  // The host's checks of a hit it is about to send, then the broadcast.
  void SendHit(int x, int y, int playerIndex, systems::ColorType color, DyeLayer layer);
  void DestroyGrid();
  void BuildCells(engine::Vec2Int range);
  void MergeMeshes();
  void MakeLattice();
  bool TextureShouldFill() const;
  GroundCleanUpEffect* Effect();
  // The colour of the player in a seat; NoColor without one.
  systems::ColorType SeatColor(int seat) const;
  // Host: a networked arena object from its template at a position, with no rotation.
  engine::Node* SpawnOnServer(engine::Template* source, engine::Vec3 position);
  void RecoverOnServer(engine::Node& object);

  GroundGrid grid_;
  std::vector<engine::Ref<GroundBlockView>> blocks_;  // x + y * X
  std::unique_ptr<physics::TriggerGrid> lattice_;
  std::unique_ptr<GroundColorTexture> texture_;
  std::unordered_map<int, engine::Ref<GroundBlockView>> cachedGroundBlockView_;
};

}  // namespace gameplay
