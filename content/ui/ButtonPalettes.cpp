#include "content/ui/ButtonPalettes.h"

#include "platform/engine/asset/AssetRegistry.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"

namespace content {
namespace {

void Make(const char* name, engine::Color top, engine::Color bottom, engine::Color shadow) {
  auto* palette = engine::DataAsset::Create<screens::UI_BtnVisualControlPalette>();
  palette->SetName(name);
  palette->normalColorV1 = top;
  palette->normalColorV2 = bottom;
  palette->shadowNormalColor = shadow;
  palette->disabledColorV1 = {0.78f, 0.78f, 0.78f, 1.0f};
  palette->disabledColorV2 = {0.66f, 0.66f, 0.66f, 1.0f};
  palette->shadowDisabledColor = {0.45f, 0.45f, 0.45f, 1.0f};
  engine::AssetRegistry::Add(name, palette);
}

}  // namespace

void ButtonPalettes::Register() {
  if (Find(kOrange) != nullptr) return;
  Make(kOrange, {1.0f, 0.64f, 0.2f, 1.0f}, {0.96f, 0.5f, 0.12f, 1.0f}, {0.72f, 0.32f, 0.04f, 1.0f});
  Make(kBlue, {0.36f, 0.68f, 1.0f, 1.0f}, {0.22f, 0.52f, 0.94f, 1.0f}, {0.1f, 0.3f, 0.66f, 1.0f});
  Make(kPink, {1.0f, 0.5f, 0.72f, 1.0f}, {0.94f, 0.34f, 0.6f, 1.0f}, {0.64f, 0.14f, 0.4f, 1.0f});
}

screens::UI_BtnVisualControlPalette* ButtonPalettes::Find(const std::string& name) {
  return engine::AssetRegistry::Load<screens::UI_BtnVisualControlPalette>(name);
}

}  // namespace content
