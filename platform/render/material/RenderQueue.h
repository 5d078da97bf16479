#pragma once
namespace render {

// Opaque draws first (by material, then front to back), then transparent (back to front), then overlay
// (back to front, over everything: no depth test).
enum class RenderQueue { Opaque, Transparent, Overlay };

// Opaque writes depth and does not blend; the others blend and do not write depth.
enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };

}  // namespace render
