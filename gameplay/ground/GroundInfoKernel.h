#pragma once
// The kernel "CSMain" of the ground-info texture, in GLSL and in C++. Per cell x + y * width of "colors":
// R is stored as given; G, B and A are 1 when the input channel is 1, else the persistent "state" value
// faded by its rate times "Time", never below 0. The fade lives in a float buffer: an 8-bit texel would
// never move by 0.02 a second at 60 frames a second.
#include <memory>

namespace render {
class ComputeProgram;
}

namespace gameplay {

class GroundInfoKernel {
 public:
  static std::unique_ptr<render::ComputeProgram> MakeProgram();
};

}  // namespace gameplay
