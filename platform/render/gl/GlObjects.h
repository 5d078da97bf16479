#pragma once
// The GPU sides the GL device keeps in resources' GpuHandles. Each hands its names to its device's trash
// when the resource lets it go.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/gl/GlTrash.h"
#include "platform/render/texture/TextureFormat.h"

namespace render {

struct GlOwned {
  std::weak_ptr<GlTrash> trash;
  std::vector<std::pair<GlTrash::Kind, unsigned>> names;

  GlOwned() = default;
  GlOwned(const GlOwned&) = delete;
  GlOwned& operator=(const GlOwned&) = delete;
  ~GlOwned() {
    if (auto t = trash.lock()) {
      for (const auto& [kind, name] : names) t->Add(kind, name);
    }
  }
  void Own(GlTrash::Kind kind, unsigned name) { names.emplace_back(kind, name); }
};

struct GlTextureState : GlOwned {
  unsigned texture = 0;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::Rgba8;
  std::uint64_t storageVersion = 0;
  int samplerVersion = -1;
};

struct GlTargetState : GlOwned {
  unsigned texture = 0;
  unsigned depth = 0;
  unsigned framebuffer = 0;
  int samplerVersion = -1;
};

struct GlMeshState : GlOwned {
  unsigned vertexArray = 0;
  unsigned vertices = 0;
  unsigned indices = 0;
  std::uint64_t version = 0;
  std::vector<std::pair<std::size_t, std::size_t>> subMeshes;  // (first index, count)
};

struct GlKernelState : GlOwned {
  unsigned program = 0;
  bool failed = false;
};

struct GlBufferState : GlOwned {
  unsigned buffer = 0;
  std::size_t size = 0;
};

}  // namespace render
