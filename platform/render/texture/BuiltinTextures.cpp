/*
 * Builds each fallback texture on first request and hands out the same instance from then on, held
 * in a function-local static.
 */
#include "platform/render/texture/BuiltinTextures.h"

namespace render {
namespace {

std::shared_ptr<Texture> Filled(engine::Color color, const char* name) {
  auto texture = std::make_shared<Texture>(4, 4);
  texture->Fill(color);
  texture->SetName(name);
  texture->SetFilter(FilterMode::Point);
  return texture;
}

}  // namespace

const std::shared_ptr<Texture>& BuiltinTextures::White() {
  static const std::shared_ptr<Texture> white = Filled(engine::Color::White(), "white");
  return white;
}

const std::shared_ptr<Texture>& BuiltinTextures::Black() {
  // Clear, not opaque black: the alpha is 0 as well, which shaders and samplers can read.
  static const std::shared_ptr<Texture> black = Filled(engine::Color::Clear(), "black");
  return black;
}

}  // namespace render
