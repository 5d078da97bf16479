#include "content/arena/GroundTemplates.h"

#include <memory>

#include "content/arena/ArenaItemTemplates.h"
#include "content/arena/ArenaLayers.h"
#include "content/arena/ArenaSpawnIds.h"
#include "content/arena/GroundShader.h"
#include "content/load/ContentLoader.h"
#include "content/load/GameContent.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/dye/DyeResetBall.h"
#include "gameplay/arena/dye/DyeResetBox.h"
#include "gameplay/arena/zones/BounceForceTrigger.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "utility/pool/PoolableObject.h"

namespace content {
namespace {

constexpr const char* kCells[] = {"ground/Block", "ground/BlockLB", "ground/BlockRB", "ground/BlockLT",
                                  "ground/BlockRT"};

// A unit tile whose top face sits at the cell's top; the corners differ only in their names so far.
void BuildCell(engine::Node& root) {
  auto* view = root.AddComponent<gameplay::GroundBlockView>();
  engine::Node* tile = engine::Node::Create("View", &root.GetTransform());
  tile->GetTransform().SetLocalScale({0.96f, 0.2f, 0.96f});
  tile->GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
  tile->AddComponent<render::MeshRenderer>()->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Cube));
  view->meshFilter = tile;
}

void BuildWall(engine::Node& root) {
  root.SetLayer(ArenaLayers::kGroundBlock);
  root.AddComponent<physics::BoxCollider>();
  engine::Node* trigger = engine::Node::Create("BounceTrigger", &root.GetTransform());
  trigger->SetLayer(ArenaLayers::kZone);
  trigger->SetTag(gameplay::TagDefine::triggerableTag);
  auto* box = trigger->AddComponent<physics::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.2f, 1.0f, 1.2f});
  // Its push into the arena is set per wall when the walls are laid.
  trigger->AddComponent<gameplay::BounceForceTrigger>();
}

// The sweep's reset objects: kinematic triggers on the DyeObject layer. The ball starts at radius 0; the
// box reaches the cells from y = -2.
void BuildResetBall(engine::Node& root) {
  root.SetLayer(ArenaLayers::kDyeObject);
  auto* sphere = root.AddComponent<physics::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(0.0f);
  root.AddComponent<physics::RigidBody>()->SetIsKinematic(true);
  root.AddComponent<gameplay::DyeResetBall>();
  root.AddComponent<net::NetIdentity>()->assetId = ArenaSpawnIds::kResetBall;
}

void BuildResetBox(engine::Node& root) {
  root.SetLayer(ArenaLayers::kDyeObject);
  auto* box = root.AddComponent<physics::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({1.0f, 6.0f, 1.0f});
  root.AddComponent<physics::RigidBody>()->SetIsKinematic(true);
  root.AddComponent<gameplay::DyeResetBox>();
  root.AddComponent<net::NetIdentity>()->assetId = ArenaSpawnIds::kResetBox;
}

engine::Template* Defined(const char* name, const engine::Template::Builder& build) {
  if (engine::Template* t = engine::Template::Find(name)) return t;
  return engine::Template::Define(name, build);
}

}  // namespace

void DefineGroundTemplates() {
  for (const char* name : kCells) Defined(name, BuildCell);
  Defined("ground/Wall", BuildWall);
  Defined("dye/ResetBall", BuildResetBall);
  Defined("dye/ResetBox", BuildResetBox);
  Defined("item/Energy", BuildEnergyItem);
}

void SetUpGroundController(gameplay::GroundBlockController& controller) {
  DefineGroundTemplates();
  controller.block = engine::Template::Find(kCells[0]);
  controller.blockLB = engine::Template::Find(kCells[1]);
  controller.blockRB = engine::Template::Find(kCells[2]);
  controller.blockLT = engine::Template::Find(kCells[3]);
  controller.blockRT = engine::Template::Find(kCells[4]);
  controller.wall = engine::Template::Find("ground/Wall");
  controller.resetBallTemplate = engine::Template::Find("dye/ResetBall");
  controller.resetBoxTemplate = engine::Template::Find("dye/ResetBox");
  controller.energyBall = engine::Template::Find("item/Energy");
  if (const std::shared_ptr<const GameContent> loaded = ContentLoader::Current()) {
    controller.bonusObjectSetting = loaded->bonus;
  }
  RegisterGroundShader();
  controller.combineMaterial = std::make_shared<render::Material>("Ground");
  controller.groundBlockLayer = ArenaLayers::kGroundBlock;
  controller.groundCellLayer = ArenaLayers::kGroundCell;
  // Each wall's trigger pushes a player back in at this speed.
  controller.wallBounceForce = 15.0f;
}

}  // namespace content
