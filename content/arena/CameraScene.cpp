#include "content/arena/CameraScene.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/CameraRig.h"
#include "platform/rig/FramingBody.h"
#include "platform/rig/VirtualCamera.h"

namespace content {

void BuildCameraNodes(engine::Scene& scene) {
  engine::Node* main = engine::Node::Create("Main Camera", scene);
  main->GetTransform().SetPosition({0.0f, 60.0f, -45.0f});
  main->GetTransform().SetEulerAngles({50.0f, 0.0f, 0.0f});
  main->AddComponent<render::Camera>()->SetMain(true);
  main->AddComponent<rig::CameraRig>();

  // Looks down on the arena from the players' usual distance until a player is followed.
  engine::Node* virtualNode = engine::Node::Create("CM vcam1", scene);
  virtualNode->GetTransform().SetPosition({0.0f, 60.0f, -45.0f});
  virtualNode->GetTransform().SetEulerAngles({50.0f, 0.0f, 0.0f});
  auto* camera = virtualNode->AddComponent<rig::VirtualCamera>();
  camera->SetFieldOfView(30.0f);
  auto* body = virtualNode->AddComponent<rig::FramingBody>();
  body->SetCameraDistance(45.0f);
  body->SetSoftZoneWidth(0.5f);
  body->SetSoftZoneHeight(0.5f);
  virtualNode->AddComponent<rig::CameraNoise>()->SetAmplitudeGain(0.0f);
}

}  // namespace content
