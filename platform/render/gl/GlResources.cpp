/*
 * Creates the GPU side of textures, render targets, meshes and structured buffers on first use and
 * brings it up to date when the CPU side has changed. Each lookup asks the resource's GpuHandle
 * for this device's state, makes one if there is none, and compares versions or the cpuNewer and
 * gpuNewer flags to decide what to copy. New states carry the device's trash, so dropping one
 * queues its GL names for deletion. Lookups leave their object bound, and callers build on that.
 * Shader programs are cached here too, by shader id.
 */
#include "platform/render/gl/GlResources.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlVertex.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/texture/PixelCodec.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"

namespace render {
namespace {

// The three arguments glTexImage2D needs: how GL stores the pixels, then the channels and the
// component type of the CPU bytes.
struct GlFormat {
  GLint internal;
  GLenum format;
  GLenum type;
};

GlFormat FormatOf(TextureFormat f) {
  switch (f) {
    case TextureFormat::Rgba8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::Rgb8: return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE};
    // One 16-bit value per pixel, with red in the top four bits and alpha in the lowest four.
    case TextureFormat::Rgba4: return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
  }
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}


// Unpack settings are global GL state, so they are reset before each upload. Alignment 1 matters
// for tightly packed rows: an Rgb8 row of 5 pixels is 15 bytes, and GL's default alignment of 4
// would step 16.
void ResetUnpack() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

}  // namespace

GlResources::~GlResources() = default;

// Works on whatever is bound to GL_TEXTURE_2D, so the caller binds the texture first. The version
// kept with the GPU side skips the GL calls while filter and wrap are unchanged; a new state
// starts at -1 to get its first setup.
void GlResources::ApplySampler(const TextureBase& texture, int& samplerVersion) {
  if (samplerVersion == texture.SamplerVersion()) return;
  samplerVersion = texture.SamplerVersion();
  const bool point = texture.Filter() == FilterMode::Point;
  const auto* cpu = dynamic_cast<const Texture*>(&texture);
  // A render target fails the cast and so never gets a mipmap filter; it has level 0 only, and
  // such a filter would make it incomplete for sampling.
  const bool mips = cpu != nullptr && cpu->MipMaps();
  GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
  if (mips) minFilter = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture.Wrap() == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Returns the texture's state with the texture bound on the active unit. A changed storage version
// is met with a whole new GL texture, since size or format may differ, and not with an update of
// the old one.
GlTextureState& GlResources::TextureState(const Texture& texture) {
  GpuHandle& handle = texture.Gpu();
  auto* state = handle.For(deviceId_) ? static_cast<GlTextureState*>(handle.state.get()) : nullptr;
  if (state != nullptr && state->storageVersion == texture.StorageVersion()) {
    glBindTexture(GL_TEXTURE_2D, state->texture);
    return *state;
  }
  auto made = std::make_shared<GlTextureState>();
  made->trash = trash_;
  glGenTextures(1, &made->texture);
  made->Own(GlTrash::Kind::Texture, made->texture);
  made->width = texture.Width();
  made->height = texture.Height();
  made->format = texture.Format();
  made->storageVersion = texture.StorageVersion();
  glBindTexture(GL_TEXTURE_2D, made->texture);
  const GlFormat f = FormatOf(texture.Format());
  ResetUnpack();
  glTexImage2D(GL_TEXTURE_2D, 0, f.internal, texture.Width(), texture.Height(), 0, f.format, f.type, texture.Bytes().data());
  if (texture.Format() == TextureFormat::R8) {
    // A single-channel texture samples as white with the stored value as alpha: a byte of 128
    // reads as (1, 1, 1, 0.5).
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  if (texture.MipMaps()) glGenerateMipmap(GL_TEXTURE_2D);
  handle.deviceId = deviceId_;
  // Replacing the handle's state releases the previous one, whose destructor passes its texture
  // name to the trash.
  handle.state = made;
  return *made;
}

unsigned GlResources::TextureName(const TextureBase& texture) {
  if (const auto* cpu = dynamic_cast<const Texture*>(&texture)) {
    GlTextureState& state = TextureState(*cpu);
    ApplySampler(texture, state.samplerVersion);
    return state.texture;
  }
  // The const is cast away because Target may create the GPU side and change the target's flags.
  // The reference cast throws if the texture is neither kind.
  auto& target = const_cast<RenderTarget&>(dynamic_cast<const RenderTarget&>(texture));
  GlTargetState& state = Target(target);
  // Target binds the texture only when it creates or uploads, so bind it here for ApplySampler and
  // the caller.
  glBindTexture(GL_TEXTURE_2D, state.texture);
  ApplySampler(texture, state.samplerVersion);
  return state.texture;
}

void GlResources::Upload(Texture& texture, engine::RectInt rect, bool mipmaps) {
  const GpuHandle& handle = texture.Gpu();
  const auto* existing = handle.For(deviceId_) ? static_cast<GlTextureState*>(handle.state.get()) : nullptr;
  // Must be worked out before TextureState runs, because that call brings the storage version up
  // to date.
  const bool fresh = existing == nullptr || existing->storageVersion != texture.StorageVersion();
  TextureState(texture);  // binds; a fresh one already holds every pixel
  if (!fresh && !rect.Empty()) {
    const GlFormat f = FormatOf(texture.Format());
    ResetUnpack();
    // The bytes passed are the whole image, so GL is told the full row length and where the
    // rectangle starts. With a width of 64 and a rectangle at (8, 4), reading begins at pixel 4 *
    // 64 + 8 = 264.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, f.format, f.type, texture.Bytes().data());
    ResetUnpack();
  }
  // Runs even for an empty rectangle. A fresh texture that uses mipmaps had them built in
  // TextureState.
  if (mipmaps && !fresh) glGenerateMipmap(GL_TEXTURE_2D);
}

// Returns the target's state, with pending CPU pixels already sent up. Creation binds the new
// framebuffer for its setup and then restores the draw and read bindings; the texture binding is
// not restored.
GlTargetState& GlResources::Target(RenderTarget& target) {
  GpuHandle& handle = target.Gpu();
  auto* state = handle.For(deviceId_) ? static_cast<GlTargetState*>(handle.state.get()) : nullptr;
  if (state == nullptr) {
    // Made in the middle of a draw (sampled before it was drawn into): keep the bound framebuffers.
    GLint drawBinding = 0, readBinding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    auto made = std::make_shared<GlTargetState>();
    made->trash = trash_;
    glGenTextures(1, &made->texture);
    made->Own(GlTrash::Kind::Texture, made->texture);
    glBindTexture(GL_TEXTURE_2D, made->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler(target, made->samplerVersion);
    glGenFramebuffers(1, &made->framebuffer);
    made->Own(GlTrash::Kind::Framebuffer, made->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->texture, 0);
    if (target.DepthBits() > 0) {
      glGenRenderbuffers(1, &made->depth);
      made->Own(GlTrash::Kind::Renderbuffer, made->depth);
      glBindRenderbuffer(GL_RENDERBUFFER, made->depth);
      // 16 bits is kept as asked; every other positive depth gets 24.
      glRenderbufferStorage(GL_RENDERBUFFER, target.DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                            target.Width(), target.Height());
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made->depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      engine::Log::Error("RenderTarget: the GL framebuffer is incomplete");
    }
    // A new GPU side starts from the CPU copy when there is one (else transparent black).
    if (target.HasCpuCopy()) {
      // Makes the upload below run for the new texture, whatever the flag said before.
      target.cpuNewer = true;
    } else {
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    target.gpuNewer = false;
    handle.deviceId = deviceId_;
    handle.state = made;
    state = made.get();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
  }
  if (target.cpuNewer && target.HasCpuCopy()) {
    glBindTexture(GL_TEXTURE_2D, state->texture);
    ResetUnpack();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, target.CpuPixels().data());
  }
  target.cpuNewer = false;
  return *state;
}

// Writes four bytes per pixel without gaps, so `out` needs width * height * 4 bytes: 512 for a 16
// by 8 rectangle. GL gives the bottom row first. The framebuffer stays bound for reading.
void GlResources::ReadFramebuffer(unsigned framebuffer, unsigned readBuffer, engine::RectInt rect, std::uint8_t* out) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadBuffer(readBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

// Copies the GPU pixels back only when they are the newer ones. Without a GPU side on this device
// there is nothing to read, so the flag is just cleared. The cast relies on Color32 being four
// bytes in r, g, b, a order.
void GlResources::Pull(RenderTarget& target) {
  if (!target.gpuNewer) return;
  if (!target.Gpu().For(deviceId_)) {
    target.gpuNewer = false;
    return;
  }
  GlTargetState& state = Target(target);
  std::vector<engine::Color32>& pixels = target.CpuPixels();
  ReadFramebuffer(state.framebuffer, GL_COLOR_ATTACHMENT0, {0, 0, target.Width(), target.Height()},
                  reinterpret_cast<std::uint8_t*>(pixels.data()));
  target.gpuNewer = false;
}

// Returns the state with its vertex array bound, ready to draw. The GL objects are made once; the
// contents are rebuilt in full whenever the mesh version differs.
GlMeshState& GlResources::MeshState(const Mesh& mesh) {
  GpuHandle& handle = mesh.Gpu();
  auto* state = handle.For(deviceId_) ? static_cast<GlMeshState*>(handle.state.get()) : nullptr;
  if (state == nullptr) {
    auto made = std::make_shared<GlMeshState>();
    made->trash = trash_;
    glGenVertexArrays(1, &made->vertexArray);
    made->Own(GlTrash::Kind::VertexArray, made->vertexArray);
    glGenBuffers(1, &made->vertices);
    made->Own(GlTrash::Kind::Buffer, made->vertices);
    glGenBuffers(1, &made->indices);
    made->Own(GlTrash::Kind::Buffer, made->indices);
    glBindVertexArray(made->vertexArray);
    // The order matters: attribute pointers capture the array buffer bound at that moment, and the
    // vertex array records both them and the index buffer binding.
    glBindBuffer(GL_ARRAY_BUFFER, made->vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->indices);
    GlVertex::DescribeAttributes();
    handle.deviceId = deviceId_;
    handle.state = made;
    state = made.get();
  }
  glBindVertexArray(state->vertexArray);
  if (state->version == mesh.Version()) return *state;
  state->version = mesh.Version();
  const auto& positions = mesh.Positions();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.UVs();
  const auto& colors = mesh.Colors();
  std::vector<GlVertex> vertices(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    GlVertex& v = vertices[i];
    v.position[0] = positions[i].x;
    v.position[1] = positions[i].y;
    v.position[2] = positions[i].z;
    const engine::Vec3 n = i < normals.size() ? normals[i] : engine::Vec3::Zero();
    v.normal[0] = n.x;
    v.normal[1] = n.y;
    v.normal[2] = n.z;
    const engine::Vec2 uv = i < uvs.size() ? uvs[i] : engine::Vec2::Zero();
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    // Positions set the vertex count, and shorter streams are padded: zero for normals and UVs,
    // white for colours, so that multiplying by the vertex colour changes nothing.
    const engine::Color32 c = i < colors.size() ? colors[i] : engine::Color32(255, 255, 255, 255);
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.IndexCount());
  state->subMeshes.clear();
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const auto& tri = mesh.Triangles(s);
    // All submeshes share one index buffer. With 6 and then 3 indices, the ranges are (0, 6) and
    // (6, 3).
    state->subMeshes.emplace_back(indices.size(), tri.size());
    indices.insert(indices.end(), tri.begin(), tri.end());
  }
  // The array buffer binding is not part of the vertex array, so it has to be bound again; the
  // index buffer came back with the vertex array above.
  glBindBuffer(GL_ARRAY_BUFFER, state->vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  return *state;
}

// Leaves the buffer bound to the general storage target, not to an indexed binding point.
GlBufferState& GlResources::Buffer(StructuredBuffer& buffer) {
  GpuHandle& handle = buffer.Gpu();
  auto* state = handle.For(deviceId_) ? static_cast<GlBufferState*>(handle.state.get()) : nullptr;
  if (state == nullptr) {
    auto made = std::make_shared<GlBufferState>();
    made->trash = trash_;
    glGenBuffers(1, &made->buffer);
    made->Own(GlTrash::Kind::Buffer, made->buffer);
    handle.deviceId = deviceId_;
    handle.state = made;
    state = made.get();
    // A new GL buffer has no storage yet, so this forces the first upload.
    buffer.cpuNewer = true;
  }
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, state->buffer);
  if (buffer.cpuNewer) {
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(buffer.Bytes().size()), buffer.Bytes().data(), GL_DYNAMIC_DRAW);
    state->size = buffer.Bytes().size();
    buffer.cpuNewer = false;
  }
  return *state;
}

// Builds on first request and remembers the outcome by shader id, failures included, so a broken
// shader logs its error once and not on every draw. The pointer belongs to the cache; callers must
// not delete it.
GlProgram* GlResources::Program(const Shader& shader) {
  auto it = programs_.find(shader.Id());
  if (it != programs_.end()) return it->second.get();
  if (failedPrograms_.count(shader.Id()) != 0) return nullptr;
  std::string error;
  std::unique_ptr<GlProgram> program = GlProgram::Build(shader, error);
  if (program == nullptr) {
    failedPrograms_.insert(shader.Id());
    engine::Log::Error("Shader " + shader.Name() + " does not build: " + error);
    return nullptr;
  }
  GlProgram* raw = program.get();
  programs_[shader.Id()] = std::move(program);
  return raw;
}

}  // namespace render
