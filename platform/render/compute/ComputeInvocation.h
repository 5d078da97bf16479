#pragma once
// What the C++ form of a kernel sees in one invocation: its ids, the program's values, and the images and
// buffers bound to the kernel. Image reads outside the image give zero and writes outside are dropped, as
// on the GPU; every store is quantised to the image's format at once (RGBA8: round to nearest), so a
// kernel that keeps state in its image sees the same stored values on both paths.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/math/Vec3Int.h"
#include "platform/engine/math/Vec4.h"

namespace render {

class ComputeProgram;
class RenderTarget;
class StructuredBuffer;

class ComputeInvocation {
 public:
  struct Bindings {
    const ComputeProgram* program = nullptr;
    std::map<std::string, RenderTarget*, std::less<>> images;
    std::map<std::string, StructuredBuffer*, std::less<>> buffers;
  };

  ComputeInvocation(const Bindings& bindings, engine::Vec3Int localSize) : bindings_(bindings), localSize_(localSize) {}

  engine::Vec3Int GlobalId() const { return global_; }
  engine::Vec3Int LocalId() const { return local_; }
  engine::Vec3Int GroupId() const { return group_; }
  void SetIds(engine::Vec3Int group, engine::Vec3Int local);

  // 0 / zero when not set.
  float Float(std::string_view name) const;
  int Int(std::string_view name) const;
  engine::Vec4 Vector(std::string_view name) const;

  // Zero for an unbound name.
  int ImageWidth(std::string_view name) const;
  int ImageHeight(std::string_view name) const;
  engine::Vec4 ImageLoad(std::string_view name, int x, int y) const;
  void ImageStore(std::string_view name, int x, int y, engine::Vec4 value);

  // The buffer's elements as T (sizeof(T) must be its stride); empty for an unbound name.
  template <class T>
  std::span<T> Buffer(std::string_view name) const {
    std::span<std::uint8_t> bytes = BufferBytes(name, sizeof(T));
    return {reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)};
  }

 private:
  RenderTarget* Image(std::string_view name) const;
  std::span<std::uint8_t> BufferBytes(std::string_view name, std::size_t elementSize) const;

  const Bindings& bindings_;
  engine::Vec3Int localSize_;
  engine::Vec3Int global_, local_, group_;
};

}  // namespace render
