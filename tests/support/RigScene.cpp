/*
 * Wires up a camera rig with one virtual camera that both follows and looks at the same target
 * node. The returned struct holds plain pointers, so it is of use only while the engine keeps
 * those nodes.
 */
#include "tests/support/RigScene.h"

#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Screen.h"

namespace testsupport {

RigScene RigScene::Build(float softZone) {
  render::Screen::SetSize(1280, 720);
  RigScene s;
  s.mainCamera = engine::Node::Create("Main Camera");
  s.camera = s.mainCamera->AddComponent<render::Camera>();
  s.camera->SetMain(true);
  s.rig = s.mainCamera->AddComponent<rig::CameraRig>();

  s.target = engine::Node::Create("Player");
  s.virtualNode = engine::Node::Create("VirtualCamera");
  s.virtualNode->GetTransform().SetEulerAngles({50.0f, 0.0f, 0.0f});
  s.virtualCamera = s.virtualNode->AddComponent<rig::VirtualCamera>();
  s.virtualCamera->SetFieldOfView(30.0f);
  s.virtualCamera->SetFollow(&s.target->GetTransform());
  s.virtualCamera->SetLookAt(&s.target->GetTransform());
  s.body = s.virtualNode->AddComponent<rig::FramingBody>();
  s.body->SetCameraDistance(45.0f);
  s.body->SetDamping(0.25f);
  // One value sets both sides, so the soft zone has equal width and height settings.
  s.body->SetSoftZoneWidth(softZone);
  s.body->SetSoftZoneHeight(softZone);
  s.noise = s.virtualNode->AddComponent<rig::CameraNoise>();
  s.noise->SetAmplitudeGain(0.0f);
  return s;
}

}  // namespace testsupport
