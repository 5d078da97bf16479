#include "tests/support/PlayerLookContent.h"

#include <string>

#include "content/load/ContentRefs.h"
#include "content/player/PlayerLookTemplates.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "tests/support/SystemsContent.h"

namespace testsupport {
namespace {

std::string Two(std::size_t i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

systems::SpriteRef LookArt(const std::string& name) {
  return systems::SpriteRef(engine::AssetRegistry::Find(content::ContentRefs::SpriteKey(name)));
}

void UseShippedLook(SystemsContent& c) {
  content::PlayerLookTemplates::Define();
  c.player.CameraTemplate = systems::TemplateRef(&content::PlayerLookTemplates::Portrait());
  c.skins->bodyData.at(0).body = systems::TemplateRef(&content::PlayerLookTemplates::Body());
  for (std::size_t i = 0; i < c.skins->eyesData.size(); ++i) {
    systems::FaceSpriteData& eyes = c.skins->eyesData[i];
    eyes.sprite.isNoColor = true;
    eyes.sprite.noColor = LookArt("eyes/E_" + Two(i));
    eyes.fixVectors.clear();
  }
  for (std::size_t i = 0; i < c.skins->mouthData.size(); ++i) {
    systems::ColorSpriteData& s = c.skins->mouthData[i].sprite;
    const std::string base = "mouth/M_" + Two(i);
    s.isNoColor = false;
    s.noColor = LookArt(base);
    s.yellow = LookArt(base + "_Yellow");
    s.blue = LookArt(base + "_Blue");
    s.green = LookArt(base + "_Green");
    s.pink = LookArt(base + "_Pink");
    s.purple = LookArt(base + "_Purple");
    c.skins->mouthData[i].fixVectors.clear();
  }
}

}  // namespace testsupport
