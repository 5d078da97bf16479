#include "gameplay/player/look/PlayerCamera.h"

#include "gameplay/player/PlayerController.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/Camera.h"

namespace gameplay {

void PlayerCamera::SetTarget(PlayerController* player) { target = engine::Ref<PlayerController>(player); }

void PlayerCamera::SetRenderTexture(std::shared_ptr<render::RenderTarget> texture) {
  if (camera) camera->SetTarget(std::move(texture));
}

void PlayerCamera::OnAfterFrame() {
  if (render::Camera* c = camera.Get()) {
    const bool gpu = render::RenderWorld::Of(engine::CurrentEngine()).Device().IsGpu();
    if (c->Enabled() != gpu) c->SetEnabled(gpu);
  }
  PlayerController* p = target.Get();
  if (p == nullptr) return;
  if (camera) camera->SetOrthographicSize(p->IsGiant() ? kGiantSize : kSize);
  GetTransform().SetPosition(p->GetTransform().Position() + engine::Vec3(0.0f, 2.0f, 0.0f));
}

}  // namespace gameplay
