#pragma once
namespace render {

// Which path compute kernels take: the GPU where it exists (auto), or one forced.
enum class ComputeMode { Auto, Gpu, Cpu };

}  // namespace render
