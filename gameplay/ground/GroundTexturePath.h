#pragma once
// Which fill makes the ground-info texture. Auto: the compute path where the back end has GPU compute,
// the processor path otherwise. The compute path's kernel itself runs on the GPU or in its C++ form as
// render::ComputeSupport decides (murlo --compute).
namespace gameplay {

enum class GroundTexturePath { Auto, Compute, Processor };

}  // namespace gameplay
