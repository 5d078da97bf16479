#include "gameplay/arena/presentation/SpriteTest.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Vec2.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/Renderer.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/TextureBase.h"

namespace gameplay {
namespace {

void LogRect(const char* title, const std::string& name, float xMin, float xMax, float yMin, float yMax,
             const engine::Object* context) {
  engine::Log::Info(std::string(title) + " spriteName：" + name + ", xMin：" + std::to_string(xMin) +
                        ", xMax：" + std::to_string(xMax) + ", yMin：" + std::to_string(yMin) +
                        ", yMax：" + std::to_string(yMax),
                    context);
}

}  // namespace

void SpriteTest::OnFrame() {
  if (engine::Input::Current().KeyDown(engine::Key::P)) Apply();
}

void SpriteTest::Apply() {
  auto* renderer = GetComponent<render::Renderer>();
  if (!sprite || renderer == nullptr || !sprite->Texture()) return;
  const std::shared_ptr<render::TextureBase>& texture = sprite->Texture();
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  if (w <= 0.0f || h <= 0.0f) return;
  const render::SpriteRect r = sprite->TextureRect();
  const engine::Vec2 scale{r.width / w, r.height / h};
  const engine::Vec2 offset{r.xMin / w, r.yMax / h - scale.y};
  if (const std::shared_ptr<render::Material> material = renderer->OwnMaterial()) {
    const int mainTex = render::ShaderProperty::Id("_MainTex");
    material->SetTexture(mainTex, texture);
    material->SetTextureScale(mainTex, scale);
    material->SetTextureOffset(mainTex, offset);
  }
  LogRect("!!!textureRect!!!", texture->Name(), r.xMin, r.xMax, r.yMin, r.yMax, this);
  const engine::Rect rect = sprite->PixelRect();
  LogRect("!!!rRect!!!", texture->Name(), rect.XMin(), rect.XMax(), rect.YMin(), rect.YMax(), this);
}

}  // namespace gameplay
