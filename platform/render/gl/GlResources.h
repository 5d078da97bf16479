#pragma once
// The GPU sides one GL device makes for CPU resources: textures (sent whole on first use, then by changed
// rectangle), render targets (texture, depth and framebuffer), meshes (interleaved vertices, 32-bit
// indices per sub-mesh), storage buffers and shader programs. The context must be current.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/math/RectInt.h"
#include "platform/render/gl/GlObjects.h"
#include "platform/render/gl/GlProgram.h"

namespace render {

class Mesh;
class RenderTarget;
class Shader;
class StructuredBuffer;
class Texture;
class TextureBase;

class GlResources {
 public:
  GlResources(std::uint64_t deviceId, std::shared_ptr<GlTrash> trash) : deviceId_(deviceId), trash_(std::move(trash)) {}
  ~GlResources();

  // The GL texture to sample, made or brought up to date first.
  unsigned TextureName(const TextureBase& texture);
  void Upload(Texture& texture, engine::RectInt rect, bool mipmaps);
  // The target's GPU side, made (and given the CPU copy when that is newer).
  GlTargetState& Target(RenderTarget& target);
  // Copies the GPU's pixels of a target to its CPU copy when the GPU is newer.
  void Pull(RenderTarget& target);
  GlMeshState& MeshState(const Mesh& mesh);
  GlBufferState& Buffer(StructuredBuffer& buffer);
  // Null (and one logged error per shader) when it does not build.
  GlProgram* Program(const Shader& shader);

  // Reads a framebuffer's rectangle as RGBA8 rows from the bottom.
  static void ReadFramebuffer(unsigned framebuffer, unsigned readBuffer, engine::RectInt rect, std::uint8_t* out);

 private:
  GlTextureState& TextureState(const Texture& texture);
  void ApplySampler(const TextureBase& texture, int& samplerVersion);

  std::uint64_t deviceId_;
  std::shared_ptr<GlTrash> trash_;
  std::map<std::uint64_t, std::unique_ptr<GlProgram>> programs_;
  std::set<std::uint64_t> failedPrograms_;
};

}  // namespace render
