#pragma once
// A compute program: kernels with GLSL and C++ forms, values set by name for the whole program, images
// (random-write render targets) and structured buffers bound per kernel. Dispatch runs a kernel on the GPU
// when ComputeSupport says so, otherwise its C++ form for every invocation in order (x fastest, then y,
// then z, group by group), then sends the written images to the GPU where there is one.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vec4.h"
#include "platform/render/compute/ComputeKernel.h"
#include "platform/render/core/GpuHandle.h"

namespace render {

class RenderTarget;
class StructuredBuffer;

class ComputeProgram {
 public:
  explicit ComputeProgram(std::vector<ComputeKernel> kernels);
  ComputeProgram(const ComputeProgram&) = delete;
  ComputeProgram& operator=(const ComputeProgram&) = delete;

  // −1 and a logged error when there is no kernel of that name.
  int FindKernel(std::string_view name) const;
  int KernelCount() const { return static_cast<int>(kernels_.size()); }
  const ComputeKernel& Kernel(int index) const { return kernels_.at(static_cast<std::size_t>(index)); }

  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  void SetInt(std::string_view name, int value) { ints_[std::string(name)] = value; }
  void SetVector(std::string_view name, engine::Vec4 value) { vectors_[std::string(name)] = value; }
  // A bad kernel index logs an error.
  void SetTexture(int kernel, std::string_view name, std::shared_ptr<RenderTarget> target);
  void SetBuffer(int kernel, std::string_view name, std::shared_ptr<StructuredBuffer> buffer);

  // Group counts of 1 to 65535 each (and at most 2^26 invocations on the CPU); a bad kernel or count
  // logs an error and runs nothing.
  void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
  // Whether the last Dispatch ran on the GPU.
  bool LastRanOnGpu() const { return lastOnGpu_; }

  // Device-internal.
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  const std::map<std::string, int, std::less<>>& Ints() const { return ints_; }
  const std::map<std::string, engine::Vec4, std::less<>>& Vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<RenderTarget>, std::less<>>& Textures(int kernel) const {
    return bound_.at(static_cast<std::size_t>(kernel)).textures;
  }
  const std::map<std::string, std::shared_ptr<StructuredBuffer>, std::less<>>& Buffers(int kernel) const {
    return bound_.at(static_cast<std::size_t>(kernel)).buffers;
  }
  GpuHandle& KernelGpu(int kernel) const { return bound_.at(static_cast<std::size_t>(kernel)).gpu; }

 private:
  struct Bound {
    std::map<std::string, std::shared_ptr<RenderTarget>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<StructuredBuffer>, std::less<>> buffers;
    mutable GpuHandle gpu;
  };
  bool CheckKernel(int kernel, const char* what) const;
  void RunOnCpu(int kernel, int gx, int gy, int gz);

  std::vector<ComputeKernel> kernels_;
  std::vector<Bound> bound_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, engine::Vec4, std::less<>> vectors_;
  bool lastOnGpu_ = false;
};

}  // namespace render
