#include "gameplay/arena/presentation/RendererExtensions.h"

#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Frustum.h"
#include "platform/render/scene/Renderer.h"

namespace gameplay {

bool RendererExtensions::IsVisibleFrom(const render::Renderer* renderer, const render::Camera* camera) {
  if (renderer == nullptr || camera == nullptr) return false;
  return render::Frustum::FromCamera(*camera).Intersects(renderer->Bounds());
}

}  // namespace gameplay
