/*
 * Executes the renderer's draw lists, blits, read-backs and compute dispatches with OpenGL. Public
 * operations first call Ready, which makes the context current and deletes discarded GL objects;
 * they then fetch GL state through GlResources, fill the shader's uniforms and draw. Camera items
 * use their meshes' own buffers, while 2D commands are streamed through one shared vertex array.
 * GL state persists between calls, so each path sets the scissor, culling, blending and depth
 * state it relies on. The gpuNewer and cpuNewer flags on targets decide when pixels are copied
 * between the two sides.
 */
#include "platform/render/gl/GlDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/frame/CameraDrawList.h"
#include "platform/render/frame/DrawList2D.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/EglHeadlessSurface.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlCompute.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlTrash.h"
#include "platform/render/gl/GlVertex.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/texture/BuiltinTextures.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"

namespace render {

using engine::Mat4;
using engine::Vec4;

namespace {

// Looked up once, so the uniform loop compares integers instead of strings.
const int kMainTex = ShaderProperty::Id("_MainTex");

void SetMatrix(int location, const Mat4& m) {
  // GL_FALSE means the sixteen floats are passed as stored, which GL reads column by column. A
  // negative location is an unused uniform.
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

// Pixels 0…width, 0…height to clip space.
Mat4 PixelProjection(int width, int height) {
  Mat4 p;
  // For a width of 1080 the scale is 2/1080 and the offset -1, so x = 0 gives -1, 540 gives 0 and
  // 1080 gives 1.
  p.Set(0, 0, 2.0f / static_cast<float>(width));
  p.Set(1, 1, 2.0f / static_cast<float>(height));
  p.Set(0, 3, -1.0f);
  p.Set(1, 3, -1.0f);
  return p;
}

}  // namespace

// Values shared by every item of one camera list, computed once before its loop.
struct GlDevice::DrawState {
  Mat4 viewProjection;
  engine::Vec3 cameraPosition;
};

std::unique_ptr<GlDevice> GlDevice::CreateHeadless(engine::Vec2Int screen, std::string& error) {
  std::unique_ptr<EglHeadlessSurface> surface = EglHeadlessSurface::Create(screen, error);
  if (surface == nullptr) return nullptr;
  return std::make_unique<GlDevice>(std::move(surface));
}

// The context must be current before the first GL call, and the surface's Prepare comes before any
// drawing because it may have to build the screen framebuffer. The state set here holds for the
// device's lifetime unless a draw path changes it.
GlDevice::GlDevice(std::unique_ptr<GlSurface> surface)
    : surface_(std::move(surface)), trash_(std::make_shared<GlTrash>()) {
  surface_->MakeCurrent();
  resources_ = std::make_unique<GlResources>(Id(), trash_);
  const auto* renderer = glGetString(GL_RENDERER);
  const auto* version = glGetString(GL_VERSION);
  renderer_ = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "unknown";
  version_ = version != nullptr ? reinterpret_cast<const char*>(version) : "unknown";
  glGetIntegerv(GL_MAJOR_VERSION, &major_);
  glGetIntegerv(GL_MINOR_VERSION, &minor_);
  surface_->Prepare();
  // Dithering and sRGB conversion would alter the values that shaders write, so pixels read back
  // would differ from the computed colours.
  glDisable(GL_DITHER);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glDisable(GL_MULTISAMPLE);
  // Triangles that run clockwise on screen are the front ones; GL's default is the opposite.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Less-or-equal lets a surface drawn again at the same depth pass the test.
  glDepthFunc(GL_LEQUAL);

  glGenVertexArrays(1, &streamArray_);
  glGenBuffers(1, &streamVertices_);
  glGenBuffers(1, &streamIndices_);
  // A vertex array records the attribute layout and the index buffer binding but not the
  // GL_ARRAY_BUFFER binding, which is why Draw2D binds the vertex buffer again before uploading.
  glBindVertexArray(streamArray_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);
  GlVertex::DescribeAttributes();
  glBindVertexArray(0);

  blitQuad_ = std::make_shared<Mesh>();
  blitQuad_->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  blitQuad_->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Both triangles run clockwise, matching the front face chosen above.
  blitQuad_->SetTriangles({0, 1, 2, 0, 2, 3});
  uiMaterial_ = std::make_shared<Material>("Ui");
  blitMaterial_ = std::make_shared<Material>("Blit");
}

// Without a current context no GL name can be deleted, so the body stops there. Otherwise the mesh
// and resources are released before the trash is emptied, so that whatever they put into it on
// release is deleted too.
GlDevice::~GlDevice() {
  if (!surface_->MakeCurrent()) return;
  blitQuad_.reset();
  resources_.reset();
  DeleteTrash();
  glDeleteVertexArrays(1, &streamArray_);
  glDeleteBuffers(1, &streamVertices_);
  glDeleteBuffers(1, &streamIndices_);
  glFinish();
}

// Precondition of the GL work in this class: on false the caller must issue no GL call. The error
// is rate-limited because this runs many times a frame.
bool GlDevice::Ready() {
  if (!surface_->MakeCurrent()) {
    engine::Log::Limited("GlDevice.MakeCurrent", engine::LogLevel::Error, "GL: the context cannot be made current");
    return false;
  }
  DeleteTrash();
  return true;
}

// GL names can be released from code that has no current context, so they collect in the trash and
// are deleted here, where Ready or the destructor has made it current.
void GlDevice::DeleteTrash() {
  for (const GlTrash::Entry& e : trash_->Take()) {
    switch (e.kind) {
      case GlTrash::Kind::Texture: glDeleteTextures(1, &e.name); break;
      case GlTrash::Kind::Buffer: glDeleteBuffers(1, &e.name); break;
      case GlTrash::Kind::VertexArray: glDeleteVertexArrays(1, &e.name); break;
      case GlTrash::Kind::Framebuffer: glDeleteFramebuffers(1, &e.name); break;
      case GlTrash::Kind::Renderbuffer: glDeleteRenderbuffers(1, &e.name); break;
      case GlTrash::Kind::Program: glDeleteProgram(e.name); break;
    }
  }
}

void GlDevice::BeginFrame() {
  if (!Ready()) return;
  surface_->BeginFrame();
}

// A null target selects the screen framebuffer, which need not be name 0: the headless surface has
// its own.
void GlDevice::BindTarget(const std::shared_ptr<RenderTarget>& target, int width, int height) {
  if (target != nullptr) {
    const GlTargetState& t = resources_->Target(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, surface_->ScreenFramebuffer());
  }
  glViewport(0, 0, width, height);
}

// Depth is written only for opaque draws, so blended surfaces are hidden by nearer opaque ones but
// do not hide each other. With the depth test disabled GL writes no depth either, whatever the
// mask says.
void GlDevice::SetBlend(BlendMode blend, bool depthTest) {
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
  switch (blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      return;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that a solid target stays solid: source 0.5 over 1 gives 0.5
      // + 1 × 0.5 = 1, where using the colour factors would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Colour is scaled by source alpha and added, so the result does not darken what lies
      // beneath.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
      return;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      // Colour already contains its alpha, so the source factor is one; multiplying again would
      // darken soft edges.
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
  }
}

namespace {

// Fills a program's uniforms for one draw: the layer's header values, then each property from the
// material, the globals or the shader default.
void ApplyUniforms(GlResources& resources, const GlProgram& program, const Material& material,
                   const std::shared_ptr<TextureBase>& mainTexture, const Mat4& objectToWorld, const Mat4& viewProjection,
                   engine::Vec3 cameraPosition, const RenderWorld* world) {
  // Stands in when the device has no world, so that Resolve still gets a valid reference.
  static const ShaderValues noGlobals;
  const ShaderValues& globals = world != nullptr ? world->globals : noGlobals;
  const Lighting lighting = world != nullptr ? world->lighting : Lighting{};
  const engine::Engine* e = world != nullptr ? world->OwnerEngine() : nullptr;
  for (const GlProgram::Uniform& u : program.Uniforms()) {
    switch (u.header) {
      // None leaves the switch for the property handling below; the other cases continue with the
      // next uniform.
      case GlProgram::HeaderValue::None: break;
      case GlProgram::HeaderValue::ObjectToWorld: SetMatrix(u.location, objectToWorld); continue;
      case GlProgram::HeaderValue::ViewProjection: SetMatrix(u.location, viewProjection); continue;
      case GlProgram::HeaderValue::CameraPosition: glUniform3f(u.location, cameraPosition.x, cameraPosition.y, cameraPosition.z); continue;
      case GlProgram::HeaderValue::LightDirection: {
        // The light's direction is negated, so the shader receives the vector towards the light:
        // (0,-1,0) is sent as (0,1,0).
        const engine::Vec3 towards = -lighting.direction;
        glUniform3f(u.location, towards.x, towards.y, towards.z);
        continue;
      }
      case GlProgram::HeaderValue::LightColor:
        glUniform4f(u.location, lighting.color.r, lighting.color.g, lighting.color.b, lighting.color.a);
        continue;
      case GlProgram::HeaderValue::AmbientColor:
        glUniform4f(u.location, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b, lighting.ambient.a);
        continue;
      case GlProgram::HeaderValue::Time:
        // The x component holds the time and y the frame's delta, both 0 without an engine.
        glUniform4f(u.location, e != nullptr ? static_cast<float>(e->time) : 0.0f, e != nullptr ? static_cast<float>(e->deltaTime) : 0.0f,
                    0.0f, 0.0f);
        continue;
    }
    if (u.unit >= 0) {
      std::shared_ptr<TextureBase> texture;
      // The draw's own texture takes precedence over the material's value, which lets items share
      // a material but show different images.
      if (u.propertyId == kMainTex && mainTexture != nullptr) {
        texture = mainTexture;
      } else if (auto v = material.Resolve(u.propertyId, globals)) {
        if (const auto* slot = std::get_if<TextureSlot>(&*v)) texture = slot->texture;
      }
      // A sampler always gets a texture; white leaves a multiplied tint unchanged.
      if (texture == nullptr) texture = BuiltinTextures::White();
      // The unit is selected first because nothing here binds the texture explicitly: the code
      // relies on TextureName to bind it to the active unit.
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      resources.TextureName(*texture);
      glUniform1i(u.location, u.unit);
      continue;
    }
    if (u.tileOffset) {
      // Scale 1 and offset 0 leave uv unchanged when the texture property has no slot.
      Vec4 st(1, 1, 0, 0);
      if (auto v = material.Resolve(u.propertyId, globals)) {
        if (const auto* slot = std::get_if<TextureSlot>(&*v)) {
          st = Vec4(slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y);
        }
      }
      // A vector set under the "_ST" name itself wins.
      if (auto own = material.Resolve(u.ownId, globals)) {
        if (const auto* vec = std::get_if<Vec4>(&*own)) st = *vec;
      }
      glUniform4f(u.location, st.x, st.y, st.z, st.w);
      continue;
    }
    const auto value = material.Resolve(u.propertyId, globals);
    Vec4 v = Vec4::Zero();
    if (value) {
      // A single float fills the four components, so it also works for a vector uniform: 0.5 sent
      // to a vec3 becomes (0.5, 0.5, 0.5). A value that resolves to nothing stays zero.
      if (const auto* f = std::get_if<float>(&*value)) v = Vec4(*f, *f, *f, *f);
      if (const auto* vec = std::get_if<Vec4>(&*value)) v = *vec;
      if (const auto* c = std::get_if<engine::Color>(&*value)) v = Vec4(c->r, c->g, c->b, c->a);
    }
    switch (u.type) {
      case GL_FLOAT: glUniform1f(u.location, v.x); break;
      case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
      case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
      case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
      case GL_INT:
      // The cast drops the fraction, so 2.9 becomes 2.
      case GL_BOOL: glUniform1i(u.location, static_cast<GLint>(v.x)); break;
      default: break;
    }
  }
  // Leaves unit 0 active, so later texture calls do not act on whichever unit came last.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

// Draws one sub-mesh, or nothing when material, mesh, program or indices are missing. It binds no
// vertex array itself and relies on MeshState to leave the mesh's one bound.
void GlDevice::Draw(const DrawItem& item, const DrawState& state) {
  if (item.material == nullptr || item.mesh == nullptr) return;
  GlProgram* program = resources_->Program(*item.material->GetShader());
  if (program == nullptr) return;
  glUseProgram(program->Name());
  ApplyUniforms(*resources_, *program, *item.material, item.mainTexture, item.objectToWorld, state.viewProjection,
                state.cameraPosition, world_);
  const GlMeshState& mesh = resources_->MeshState(*item.mesh);
  // The negative test must precede the cast, which would turn -1 into a huge index.
  if (item.subMesh < 0 || static_cast<std::size_t>(item.subMesh) >= mesh.subMeshes.size()) return;
  const auto [first, count] = mesh.subMeshes[static_cast<std::size_t>(item.subMesh)];
  if (count == 0) return;
  // Overlay items skip the depth test, so scene geometry cannot cover them.
  SetBlend(item.material->Blend(), item.queue != RenderQueue::Overlay);
  // With a buffer bound, the last argument is a byte offset: a first index of 6 becomes 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

// Clears as the camera asks, then draws the items in list order, which the builder has already
// sorted. A clear mode other than the two tested keeps the existing pixels and depth.
void GlDevice::DrawCamera(const CameraDrawList& list) {
  if (!Ready()) return;
  BindTarget(list.target, list.pixelWidth, list.pixelHeight);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth and colour masks and the scissor, and a preceding blended draw leaves
  // the depth mask off; without these resets the clear could be partial or ignored.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (list.clear == ClearMode::Color) {
    glClearColor(list.background.r, list.background.g, list.background.b, list.background.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (list.clear == ClearMode::DepthOnly) {
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_CULL_FACE);
  // Projection stands on the left, so a point is first moved into view space and then projected.
  DrawState state{list.projection * list.view, list.position};
  for (const DrawItem& item : list.items) Draw(item, state);
  glBindVertexArray(0);
  // The CPU copy is now out of date; PullToCpu checks this flag before copying.
  if (list.target != nullptr) list.target->gpuNewer = true;
}

// Draws to the screen, one draw call per command so that insertion order decides what covers what.
// Culling is off because 2D triangles may have either winding.
void GlDevice::Draw2D(const DrawList2D& list) {
  if (list.Empty() || !Ready()) return;
  const engine::Vec2Int size = surface_->ScreenSize();
  BindTarget(nullptr, size.x, size.y);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(streamArray_);
  const Mat4 projection = PixelProjection(size.x, size.y);
  std::vector<GlVertex> vertices;
  for (const Command2D& c : list.Commands()) {
    const Material& material = c.material != nullptr ? *c.material : *uiMaterial_;
    GlProgram* program = resources_->Program(*material.GetShader());
    if (program == nullptr) continue;
    glUseProgram(program->Name());
    ApplyUniforms(*resources_, *program, material, c.texture, Mat4::Identity(), projection, {}, world_);
    // The index upload below goes into the buffer of whichever vertex array is bound, so the
    // stream array is bound again for each command after the uniforms are set.
    glBindVertexArray(streamArray_);
    vertices.resize(c.vertices.size());
    for (std::size_t i = 0; i < c.vertices.size(); ++i) {
      const Vertex2D& s = c.vertices[i];
      vertices[i] = GlVertex{{s.position.x, s.position.y, 0.0f}, {0, 0, -1}, {s.uv.x, s.uv.y}, {s.color.r, s.color.g, s.color.b, s.color.a}};
    }
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    // Each upload replaces the buffer's whole storage, so the driver can give it new memory
    // instead of waiting for earlier draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.indices.size() * sizeof(std::uint32_t)), c.indices.data(),
                 GL_STREAM_DRAW);
    if (c.scissor) {
      glEnable(GL_SCISSOR_TEST);
      // GL's scissor origin is also the bottom left, so the values pass unchanged; a negative size
      // would be a GL error and would leave the previous rectangle in force.
      glScissor(c.scissor->x, c.scissor->y, std::max(0, c.scissor->width), std::max(0, c.scissor->height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Without a depth test, commands cover one another purely by order.
    SetBlend(c.blend, false);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indices.size()), GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlDevice::Present() {
  if (!Ready()) return;
  surface_->Present();
}

// Blocks until the GPU has completed the work issued so far.
void GlDevice::Finish() {
  if (Ready()) glFinish();
}

// Returns one colour for each pixel of the requested rectangle, rows from the bottom up. Parts
// outside the source stay opaque black, as does the whole result when the context is unavailable;
// a width or height of 0 or less gives an empty vector. A null source reads the screen.
std::vector<engine::Color32> GlDevice::ReadPixels(RenderTarget* source, engine::RectInt rect) {
  const engine::Color32 black(0, 0, 0, 255);
  std::vector<engine::Color32> out(static_cast<std::size_t>(std::max(0, rect.width)) * static_cast<std::size_t>(std::max(0, rect.height)), black);
  if (out.empty() || !Ready()) return out;
  unsigned framebuffer = surface_->ScreenFramebuffer();
  unsigned readBuffer = surface_->ScreenReadBuffer();
  engine::Vec2Int size = surface_->ScreenSize();
  if (source != nullptr) {
    framebuffer = resources_->Target(*source).framebuffer;
    readBuffer = GL_COLOR_ATTACHMENT0;
    size = {source->Width(), source->Height()};
  }
  // Only the overlap is read, since GL leaves pixels outside the framebuffer undefined.
  const engine::RectInt inside = engine::RectInt::Intersection(rect, {0, 0, size.x, size.y});
  if (inside.Empty()) return out;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(inside.width) * static_cast<std::size_t>(inside.height) * 4);
  GlResources::ReadFramebuffer(framebuffer, readBuffer, inside, bytes.data());
  for (int y = 0; y < inside.height; ++y) {
    // Shifts the overlap into place. For a request at (-2,-1) sized 4 by 3 on a large screen, the
    // overlap starts at (0,0), so its first row lands at 1 × 4 + 2 = index 6.
    const std::size_t row = static_cast<std::size_t>(inside.y - rect.y + y) * static_cast<std::size_t>(rect.width);
    const std::size_t column = static_cast<std::size_t>(inside.x - rect.x);
    // Copies a row of packed RGBA bytes straight over the colours, which relies on Color32 being
    // four bytes in that order.
    std::memcpy(&out[row + column], &bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(inside.width) * 4],
                static_cast<std::size_t>(inside.width) * 4);
  }
  return out;
}

void GlDevice::UploadTexture(Texture& texture, engine::RectInt rect, bool mipmaps) {
  if (!Ready()) return;
  resources_->Upload(texture, rect, mipmaps);
}

// Draws the source over the whole destination, stretched to its size, with the blit material.
// Blending and depth testing are off, so the source replaces the cleared pixels, alpha included.
void GlDevice::Blit(const TextureBase& source, RenderTarget& destination) {
  if (!Ready()) return;
  GlTargetState& target = resources_->Target(destination);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, destination.Width(), destination.Height());
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  GlProgram* program = resources_->Program(*blitMaterial_->GetShader());
  if (program == nullptr) return;
  glUseProgram(program->Name());
  // The unit square onto the whole target.
  Mat4 unitToClip;
  // Scale 2 and offset -1 take 0 to -1 and 1 to 1, so the quad covers the viewport exactly.
  unitToClip.Set(0, 0, 2.0f);
  unitToClip.Set(1, 1, 2.0f);
  unitToClip.Set(0, 3, -1.0f);
  unitToClip.Set(1, 3, -1.0f);
  // A shared pointer built on an empty owner points at the source without owning it, so it deletes
  // nothing and must not outlive this call. The cast only satisfies the parameter type.
  std::shared_ptr<TextureBase> keep(std::shared_ptr<TextureBase>(), const_cast<TextureBase*>(&source));
  ApplyUniforms(*resources_, *program, *blitMaterial_, keep, Mat4::Identity(), unitToClip, {}, world_);
  const GlMeshState& quad = resources_->MeshState(*blitQuad_);
  SetBlend(BlendMode::Opaque, false);
  // The null offset starts at the first index, which suits a quad with a single sub-mesh.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad.subMeshes[0].second), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  destination.gpuNewer = true;
}

// False tells the caller that nothing ran on the GPU, whether compute is unsupported, the context
// is unavailable or the kernel did not build.
bool GlDevice::DispatchGpu(ComputeProgram& program, int kernel, int gx, int gy, int gz) {
  if (!HasGpuCompute() || !Ready()) return false;
  return GlCompute::Dispatch(*resources_, Id(), trash_, program, kernel, gx, gy, gz);
}

// The flag is tested first, so a target whose CPU copy is current costs no context switch.
void GlDevice::PullToCpu(RenderTarget& target) {
  if (target.gpuNewer && Ready()) resources_->Pull(target);
}

void GlDevice::PushToGpu(RenderTarget& target) {
  // Asking for the target's GL state is the only step here, so the upload of newer CPU pixels
  // depends on Target.
  if (target.cpuNewer && Ready()) resources_->Target(target);
}

void GlDevice::PullToCpu(StructuredBuffer& buffer) {
  // A buffer with no state on this device has nothing to read back, and its CPU bytes stay as they
  // are.
  if (!Ready() || !buffer.Gpu().For(Id())) return;
  const GlBufferState& state = resources_->Buffer(buffer);
  // Makes earlier shader writes visible to the read below.
  glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
  // The smaller of the two sizes bounds the copy, so it neither reads past the GL buffer nor
  // writes past the CPU bytes.
  glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(std::min(state.size, buffer.Bytes().size())),
                     buffer.Bytes().data());
}

// Checks that a shader builds in this context. The program is discarded on return, so a later draw
// does not reuse it, and error carries the reason on failure.
bool GlDevice::Compile(const std::string& shaderName, std::string& error) {
  if (!Ready()) {
    error = "the context cannot be made current";
    return false;
  }
  std::shared_ptr<const Shader> shader = Shader::Find(shaderName);
  if (shader == nullptr) {
    error = "no shader named " + shaderName;
    return false;
  }
  std::unique_ptr<GlProgram> program = GlProgram::Build(*shader, error);
  return program != nullptr;
}

}  // namespace render
