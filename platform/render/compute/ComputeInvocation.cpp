/*
 * Answers what a kernel's C++ form asks for, by looking names up in the program's value maps and
 * in the images and buffers bound for the dispatch. One object serves a whole dispatch, so SetIds
 * must run before each kernel call, and the bindings are held by reference and must outlive it. A
 * failed lookup gives zero, null or an empty span and logs nothing.
 */
#include "platform/render/compute/ComputeInvocation.h"

#include "platform/render/compute/ComputeProgram.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/texture/PixelCodec.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {

void ComputeInvocation::SetIds(engine::Vec3Int group, engine::Vec3Int local) {
  group_ = group;
  local_ = local;
  // With a local size of 8, 8, 1, group (2, 1, 0) and local (3, 5, 0) give global (2 * 8 + 3, 1 *
  // 8 + 5, 0) = (19, 13, 0).
  global_ = {group.x * localSize_.x + local.x, group.y * localSize_.y + local.y, group.z * localSize_.z + local.z};
}

float ComputeInvocation::Float(std::string_view name) const {
  const auto& values = bindings_.program->Floats();
  auto it = values.find(name);
  return it == values.end() ? 0.0f : it->second;
}

int ComputeInvocation::Int(std::string_view name) const {
  const auto& values = bindings_.program->Ints();
  auto it = values.find(name);
  return it == values.end() ? 0 : it->second;
}

engine::Vec4 ComputeInvocation::Vector(std::string_view name) const {
  const auto& values = bindings_.program->Vectors();
  auto it = values.find(name);
  return it == values.end() ? engine::Vec4::Zero() : it->second;
}

// Null stands both for an unbound name and for one bound to a null pointer, so callers need a
// single test.
RenderTarget* ComputeInvocation::Image(std::string_view name) const {
  auto it = bindings_.images.find(name);
  return it == bindings_.images.end() ? nullptr : it->second;
}

int ComputeInvocation::ImageWidth(std::string_view name) const {
  const RenderTarget* image = Image(name);
  return image != nullptr ? image->Width() : 0;
}

int ComputeInvocation::ImageHeight(std::string_view name) const {
  const RenderTarget* image = Image(name);
  return image != nullptr ? image->Height() : 0;
}

engine::Vec4 ComputeInvocation::ImageLoad(std::string_view name, int x, int y) const {
  RenderTarget* image = Image(name);
  // Each axis is tested before the index is formed: in an image 4 wide, x = 4, y = 0 would
  // otherwise become index 4, the first pixel of row 1.
  if (image == nullptr || x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) return engine::Vec4::Zero();
  const engine::Color32 c =
      image->CpuPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image->Width()) + static_cast<std::size_t>(x)];
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void ComputeInvocation::ImageStore(std::string_view name, int x, int y, engine::Vec4 value) {
  RenderTarget* image = Image(name);
  if (image == nullptr || x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) return;
  // The reference goes straight into the image's CPU pixels, so a later invocation of the same
  // dispatch already loads the stored value.
  engine::Color32& c =
      image->CpuPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image->Width()) + static_cast<std::size_t>(x)];
  c = {static_cast<std::uint8_t>(PixelCodec::Quantise(value.x, 255)), static_cast<std::uint8_t>(PixelCodec::Quantise(value.y, 255)),
       static_cast<std::uint8_t>(PixelCodec::Quantise(value.z, 255)), static_cast<std::uint8_t>(PixelCodec::Quantise(value.w, 255))};
}

std::span<std::uint8_t> ComputeInvocation::BufferBytes(std::string_view name, std::size_t elementSize) const {
  auto it = bindings_.buffers.find(name);
  if (it == bindings_.buffers.end() || it->second == nullptr) return {};
  StructuredBuffer& buffer = *it->second;
  // Elements are laid end to end, so a 12-byte T over a stride of 16 would read from wrong offsets
  // after the first; a mismatch gives an empty span instead.
  if (static_cast<std::size_t>(buffer.Stride()) != elementSize) return {};
  return {buffer.Bytes().data(), buffer.Bytes().size()};
}

}  // namespace render
