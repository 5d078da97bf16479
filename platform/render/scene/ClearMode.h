#pragma once
namespace render {

// What a camera clears before it draws.
enum class ClearMode { Color, DepthOnly, Nothing };

}  // namespace render
