#pragma once
// The simulation behind PhysicsWorld: the back-end world, the records of colliders and bodies, the sync,
// the step and the event dispatch. Colliders and bodies report to it; it reads their nodes at each sync.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/Bullet.h"
#include "platform/physics/bullet/ColliderRecord.h"
#include "platform/physics/bullet/Delivery.h"
#include "platform/physics/bullet/GridRecord.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/PairObservation.h"
#include "platform/physics/bullet/PairTracker.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace physics {

class Collider;
class ContactListener;
class RigidBody;

class WorldState {
 public:
  WorldState(engine::Engine& engine, const PhysicsSettings& settings);
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // From colliders and bodies: enabled, disabled, or changed in a way the next sync must rebuild.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void BodyChanged(RigidBody& body);
  // From trigger grids: made (it joins at the next step) and destroyed (its pairs end silently).
  void AddGrid(TriggerGrid& grid);
  void RemoveGrid(GridRecord& record);

  engine::Vec3 Gravity() const { return gravity_; }
  void SetGravity(engine::Vec3 gravity) { gravity_ = gravity; }
  const LayerMatrix& Layers() const { return matrix_; }
  void SetLayerMatrix(const LayerMatrix& matrix);

  void Sync();
  void Step(double dt);
  std::vector<Collider*> QueryBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                                  std::uint32_t layerMask, QueryTriggers triggers);

  long long StepCount() const { return steps_; }
  bool IsDispatching() const { return dispatching_; }
  std::size_t ActivePairCount() const { return pairs_.Count(); }

 private:
  // Sync parts, in their order
  void ApplyMatrix();
  void ApplyBodies();
  void CollectMoved();
  void RefreshCollider(ColliderRecord& record);
  void RebuildBodyShape(BodyRecord& body);
  void PlaceBody(BodyRecord& body);

  // Step parts
  void ApplyForces(double dt);
  void WriteBack();
  void Observe(std::vector<PairObservation>& out);
  void ObserveGrids(std::vector<GridDelivery>& out);
  void Dispatch(std::vector<Delivery>& deliveries, std::vector<GridDelivery>& cells);
  void Deliver(Delivery& delivery);
  void DeliverCell(GridDelivery& delivery);
  void DropRemovedGrids();
  // Calls each listener of the receiver's node, then of its body's node, while `stillValid` holds;
  // exceptions are logged under `hook`.
  template <class Valid, class Call>
  void CallListeners(ColliderRecord& record, Collider& receiver, const char* hook, const Valid& stillValid,
                     const Call& call);

  // Helpers
  BodyRecord* FindBody(const Collider& collider) const;
  void MarkSubtree(engine::Node& root);
  void AddObject(ColliderRecord& record);
  void TakeOut(ColliderRecord& record);
  void Rebox(ColliderRecord& record);
  void ReAdd(btCollisionObject& object, int group, int mask);
  void Detach(ColliderRecord& record);
  void Attach(ColliderRecord& record, BodyRecord& body);
  void AddRigid(BodyRecord& body);
  void RemoveRigid(BodyRecord& body);
  void CleanPairs(btCollisionObject& object);
  btTransform StaticPose(const Collider& collider) const;
  btTransform SimulatedPose(const BodyRecord& body) const;
  btTransform LocalToBody(const Collider& collider, const BodyRecord& body) const;
  bool Receivable(const Collider& collider) const;

  engine::Engine& engine_;
  engine::Vec3 gravity_;
  LayerMatrix matrix_;
  bool matrixDirty_ = false;

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  PairFilter filter_;
  btDiscreteDynamicsWorld world_;

  std::map<int, std::unique_ptr<ColliderRecord>> colliders_;  // by instance id: a fixed order
  std::map<int, std::unique_ptr<BodyRecord>> bodies_;
  std::set<int> pendingColliders_;
  std::set<int> pendingBodies_;
  std::set<int> rebuildColliders_;  // their objects must be re-added (the filter's inputs changed)
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;  // kept until body shapes are rebuilt
  std::vector<int> leftInDispatch_;
  std::vector<PairObservation> observations_;
  std::vector<Delivery> deliveries_;
  PairTracker pairs_;
  std::vector<std::unique_ptr<GridRecord>> grids_;  // in creation order
  int nextGridSeq_ = 0;
  bool gridsRemoved_ = false;
  std::vector<GridDelivery> gridDeliveries_;
  std::vector<int> coverScratch_;
  std::vector<engine::Node*> subtreeScratch_;  // CollectMoved's, kept for its room
  long long steps_ = 0;
  bool dispatching_ = false;
  bool syncing_ = false;
};

}  // namespace physics
