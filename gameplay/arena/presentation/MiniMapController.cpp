#include "gameplay/arena/presentation/MiniMapController.h"

#include "gameplay/arena/presentation/MiniMapIcon.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"

namespace gameplay {

void MiniMapController::Init() {
  if (!isEnabled) return;
  SetEnabled(true);
  if (render::Camera* cam = miniMapCam.Get()) cam->SetEnabled(false);
  if (IsActiveAndEnabled()) StartLoop();
}

void MiniMapController::OnStart() {
  if (isEnabled) StartLoop();
}

void MiniMapController::StartLoop() {
  if (!loop_.Running()) loop_ = StartRoutine(RenderLoop());
}

engine::Routine MiniMapController::RenderLoop() {
  while (true) {
    if (!isCatching) {
      co_await engine::NextFrame{};
      continue;
    }
    co_await engine::WaitEndOfFrame{};
    RefrashAllIconSize();
    FollowMainCam();
    if (render::Camera* cam = miniMapCam.Get()) cam->Render();
    ++renderCount;
    co_await engine::WaitSeconds{updateInterval};
  }
}

engine::Vec3 MiniMapController::GetIconSizeRatio() {
  if (zoomRatio == lastZoomRatio) return tmpIconSizeRatio;
  tmpIconSizeRatio = engine::Vec3::One() * iconSize * 0.1f * zoomRatio;
  lastZoomRatio = zoomRatio;
  return tmpIconSizeRatio;
}

int MiniMapController::AddIconRequest(MiniMapIcon& icon) {
  for (std::size_t i = 0; i < miniIconArray.size(); ++i) {
    if (!miniIconArray[i]) {
      miniIconArray[i] = &icon;
      return static_cast<int>(i);
    }
  }
  miniIconArray.emplace_back(&icon);
  return static_cast<int>(miniIconArray.size()) - 1;
}

void MiniMapController::DeleteIconRequest(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= miniIconArray.size()) return;
  miniIconArray[static_cast<std::size_t>(index)] = nullptr;
}

void MiniMapController::FollowMainCam() {
  render::Camera* cam = miniMapCam.Get();
  if (cam == nullptr) return;
  engine::Transform& t = cam->GetTransform();
  t.SetPosition({tmpPos.x, t.Position().y, tmpPos.z});
  cam->SetOrthographicSize(zoomRatio);
}

void MiniMapController::RefrashAllIconSize() {
  if (!isEnabled || zoomRatio == lastZoomRatio) return;
  const engine::Vec3 ratio = GetIconSizeRatio();
  for (const auto& ref : miniIconArray) {
    if (MiniMapIcon* icon = ref.Get()) icon->GetTransform().SetLocalScale(ratio * icon->localIconSize);
  }
  lastZoomRatio = zoomRatio;
}

}  // namespace gameplay
