#include "tests/support/PlayerLookContent.h"

#include <string>

#include "content/load/ContentRefs.h"
#include "content/player/PlayerLookTemplates.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "tests/support/SystemsContent.h"

namespace testsupport {
namespace {

systems::SpriteRef Art(const std::string& name) {
  return systems::SpriteRef(engine::AssetRegistry::Find(content::ContentRefs::SpriteKey(name)));
}

std::string Two(std::size_t i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

void UseShippedLook(SystemsContent& c) {
  content::PlayerLookTemplates::Define();
  c.player.CameraTemplate = systems::TemplateRef(&content::PlayerLookTemplates::Portrait());
  c.skins->bodyData.at(0).body = systems::TemplateRef(&content::PlayerLookTemplates::Body());
  for (std::size_t i = 0; i < c.skins->eyesData.size(); ++i) {
    systems::FaceSpriteData& eyes = c.skins->eyesData[i];
    eyes.sprite.isNoColor = true;
    eyes.sprite.noColor = Art("eyes/E_" + Two(i));
    eyes.fixVectors.clear();
  }
  for (std::size_t i = 0; i < c.skins->mouthData.size(); ++i) {
    systems::ColorSpriteData& s = c.skins->mouthData[i].sprite;
    const std::string base = "mouth/M_" + Two(i);
    s.isNoColor = false;
    s.noColor = Art(base);
    s.yellow = Art(base + "_Yellow");
    s.blue = Art(base + "_Blue");
    s.green = Art(base + "_Green");
    s.pink = Art(base + "_Pink");
    s.purple = Art(base + "_Purple");
    c.skins->mouthData[i].fixVectors.clear();
  }
}

}  // namespace testsupport
