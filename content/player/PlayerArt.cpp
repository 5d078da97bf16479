#include "content/player/PlayerArt.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/load/ContentRefs.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/render/art/TextureAtlas.h"
#include "platform/render/art/TexturePainter.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/graphic/SpriteAsset.h"
#include "platform/ui/text/TextStyles.h"
#include "systems/player/CharacterSkinData.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using systems::ColorType;

constexpr std::array<ColorType, 5> kTeams = {ColorType::Yellow, ColorType::Blue, ColorType::Green, ColorType::Pink,
                                             ColorType::Purple};
constexpr std::array<const char*, 5> kTeamNames = {"Yellow", "Blue", "Green", "Pink", "Purple"};

std::shared_ptr<render::Texture> Canvas(int size) {
  auto texture = std::make_shared<render::Texture>(size, size);
  texture->SetWrap(render::WrapMode::Clamp);
  return texture;
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

// Two eyes on a transparent square, one style per index.
std::shared_ptr<render::Texture> Eyes(int style) {
  auto t = Canvas(PlayerArt::kFaceSize);
  render::TexturePainter p(*t);
  const Color white = Color::White();
  const Color ink(0.08f, 0.08f, 0.1f, 1.0f);
  for (const float x : {20.0f, 44.0f}) {
    const Vec2 c(x, 34.0f);
    switch (style) {
      case 0:
        p.FillDisc(c, 10.0f, white);
        p.FillDisc(c + Vec2(1.5f, 0.0f), 5.0f, ink);
        break;
      case 1:
        p.FillDisc(c, 11.0f, white);
        p.FillDisc(c, 8.0f, ink);
        p.FillDisc(c + Vec2(3.0f, 3.0f), 2.5f, white);
        break;
      case 2:  // happy arcs
        p.Arc(c - Vec2(0.0f, 4.0f), 8.0f, 3.5f, 20.0f, 160.0f, ink);
        break;
      case 3:  // cross brows
        p.FillDisc(c, 9.0f, white);
        p.FillDisc(c, 4.5f, ink);
        p.Line(c + Vec2(-10.0f, x < 32.0f ? 14.0f : 9.0f), c + Vec2(10.0f, x < 32.0f ? 9.0f : 14.0f), 3.0f, ink);
        break;
      case 4:  // stars
        p.FillStar(c, 11.0f, 5.0f, 5, 90.0f, Color(1.0f, 0.85f, 0.1f, 1.0f));
        p.FillDisc(c, 3.0f, ink);
        break;
      default:  // sleepy
        p.FillDisc(c, 9.0f, white);
        p.FillDisc(c - Vec2(0.0f, 3.0f), 4.0f, ink);
        p.Line(c + Vec2(-10.0f, 0.0f), c + Vec2(10.0f, 0.0f), 2.5f, ink);
        break;
    }
  }
  return t;
}

// One mouth in `tint` (its shadow and tongue in darker and lighter tones).
std::shared_ptr<render::Texture> Mouth(int style, Color tint) {
  auto t = Canvas(PlayerArt::kFaceSize);
  render::TexturePainter p(*t);
  const Color line = Darker(tint, 0.35f);
  const Vec2 c(32.0f, 30.0f);
  switch (style) {
    case 0:
      p.Arc(c + Vec2(0.0f, 8.0f), 14.0f, 4.0f, 200.0f, 340.0f, line);
      break;
    case 1:
      p.FillDisc(c, 10.0f, line);
      p.FillDisc(c - Vec2(0.0f, 5.0f), 5.0f, Color(1.0f, 0.45f, 0.5f, 1.0f));
      break;
    case 2:
      p.Line(c - Vec2(12.0f, 0.0f), c + Vec2(12.0f, 0.0f), 4.0f, line);
      break;
    case 3:
      p.Ring(c, 8.0f, 4.0f, line);
      break;
    case 4: {
      p.FillRoundedRect(engine::Rect(16.0f, 22.0f, 32.0f, 16.0f), 6.0f, line);
      p.FillRect({20, 30, 24, 5}, Color::White());
      break;
    }
    default:
      p.Arc(c + Vec2(0.0f, 8.0f), 13.0f, 4.0f, 200.0f, 340.0f, line);
      p.FillDisc(c + Vec2(4.0f, -6.0f), 5.0f, Color(1.0f, 0.4f, 0.45f, 1.0f));
      break;
  }
  return t;
}

std::shared_ptr<render::Texture> MiniMapIcon(Color colour) {
  auto t = Canvas(32);
  render::TexturePainter p(*t);
  p.FillDisc({16.0f, 16.0f}, 15.0f, Color::White());
  p.FillDisc({16.0f, 16.0f}, 12.0f, colour);
  return t;
}

// A soft black blob; the shadow's renderer sets its strength.
std::shared_ptr<render::Texture> ShadowBlob() {
  auto t = Canvas(64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - 32.0f, static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
      const float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
      t->SetPixel(x, y, Color(0.0f, 0.0f, 0.0f, a));
    }
  }
  return t;
}

void Add(const std::string& name, std::shared_ptr<render::Sprite> sprite) {
  sprite->SetName(name);
  engine::AssetRegistry::Add(ContentRefs::SpriteKey(name),
                             engine::DataAsset::Create<ui::SpriteAsset>(std::move(sprite)));
}

std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

void AddAtlas(const std::vector<std::shared_ptr<render::Texture>>& images, const std::vector<std::string>& names) {
  render::TextureAtlas::Packed atlas = render::TextureAtlas::Pack(images);
  atlas.texture->SetWrap(render::WrapMode::Clamp);
  for (std::size_t i = 0; i < names.size(); ++i) Add(names[i], atlas.sprites[i]);
}

}  // namespace

Color PlayerArt::TeamColour(ColorType colour) {
  switch (colour) {
    case ColorType::Yellow: return {1.0f, 0.82f, 0.1f, 1.0f};
    case ColorType::Blue: return {0.15f, 0.45f, 1.0f, 1.0f};
    case ColorType::Green: return {0.2f, 0.78f, 0.22f, 1.0f};
    case ColorType::Pink: return {1.0f, 0.38f, 0.68f, 1.0f};
    case ColorType::Purple: return {0.58f, 0.3f, 0.95f, 1.0f};
    default: return {0.6f, 0.6f, 0.6f, 1.0f};
  }
}

void PlayerArt::Register() {
  if (engine::AssetRegistry::Find(ContentRefs::SpriteKey(kShadowSprite)) != nullptr) return;
  std::vector<std::shared_ptr<render::Texture>> images;
  std::vector<std::string> names;
  for (int i = 0; i < kFaces; ++i) {
    images.push_back(Eyes(i));
    names.push_back("eyes/E_" + Two(i));
  }
  AddAtlas(images, names);
  images.clear();
  names.clear();
  for (int i = 0; i < kFaces; ++i) {
    const std::string base = "mouth/M_" + Two(i);
    images.push_back(Mouth(i, Color(0.55f, 0.2f, 0.2f, 1.0f)));
    names.push_back(base);
    for (std::size_t c = 0; c < kTeams.size(); ++c) {
      images.push_back(Mouth(i, TeamColour(kTeams[c])));
      names.push_back(base + "_" + kTeamNames[c]);
    }
  }
  AddAtlas(images, names);
  for (std::size_t c = 0; c < kTeams.size(); ++c) {
    Add(std::string("minimap/") + kTeamNames[c], std::make_shared<render::Sprite>(MiniMapIcon(TeamColour(kTeams[c]))));
  }
  Add(kShadowSprite, std::make_shared<render::Sprite>(ShadowBlob(), engine::Rect{}, Vec2(0.5f, 0.5f), 64.0f));
  // The name labels' colour tags, <material="Chewy-Regular_PlayerItem_<Colour>">.
  for (std::size_t c = 0; c < kTeams.size(); ++c) {
    const std::string_view tag = systems::CharacterSkinData::textColorMaterail[c];
    const std::size_t open = tag.find('"');
    const std::size_t close = tag.rfind('"');
    ui::TextStyle style;
    style.faceTop = TeamColour(kTeams[c]);
    style.faceBottom = Darker(TeamColour(kTeams[c]), 0.8f);
    style.outlineWidth = 2.0f;
    ui::TextStyles::Register(std::string(tag.substr(open + 1, close - open - 1)), style);
  }
}

}  // namespace content
