#pragma once
// A GPU compute buffer of `count` elements of `stride` bytes (std430: stride 16 holds one float4). The
// bytes always live on the CPU too; GetData reads the GPU back when a kernel ran there since.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/render/core/GpuHandle.h"

namespace render {

class StructuredBuffer {
 public:
  // Count 1…2^24, stride a multiple of 4 from 4 to 2048; otherwise engine::Error.
  StructuredBuffer(int count, int stride);
  StructuredBuffer(const StructuredBuffer&) = delete;
  StructuredBuffer& operator=(const StructuredBuffer&) = delete;

  int Count() const { return count_; }
  int Stride() const { return stride_; }
  std::size_t SizeBytes() const { return bytes_.size(); }

  // From element 0; more bytes than the buffer holds throws engine::Error.
  template <class T>
  void SetData(std::span<const T> data) {
    SetBytes(data.data(), data.size_bytes());
  }
  template <class T>
  void SetData(const std::vector<T>& data) {
    SetBytes(data.data(), data.size() * sizeof(T));
  }
  // As many whole T as the buffer holds.
  template <class T>
  std::vector<T> GetData() {
    const std::vector<std::uint8_t>& bytes = ReadBytes();
    std::vector<T> out(bytes.size() / sizeof(T));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
  }
  void SetBytes(const void* data, std::size_t size);
  // The current bytes (pulled from the GPU first when it is newer).
  const std::vector<std::uint8_t>& ReadBytes();

  // Frees both copies; the buffer reads as released (SetData and kernels log an error) from then on.
  void Release();
  bool IsValid() const { return valid_; }

  // Device- and CPU-kernel internal.
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  GpuHandle& Gpu() const { return gpu_; }
  bool cpuNewer = true;   // the GPU copy must be sent before a GPU kernel reads it
  bool gpuNewer = false;  // a GPU kernel may have written it

 private:
  int count_;
  int stride_;
  bool valid_ = true;
  std::vector<std::uint8_t> bytes_;
  mutable GpuHandle gpu_;
};

}  // namespace render
