#pragma once
// PNG out, through libstb's stb_image_write. Rows are written top first (textures keep them bottom first).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

class Texture;

// Rgba8 and Rgb8 keep their channels; Rgba4 and R8 are written as RGBA8.
std::vector<std::uint8_t> EncodePng(const Texture& texture);

// Writes the file whole: into a temporary name in the same folder, then renamed over `path`. False, the
// reason in `error` and no file left behind when it cannot.
bool WritePngFile(const std::filesystem::path& path, const Texture& texture, std::string& error);
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace render
