#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct EngineConfig {
  std::string name = "engine";
  std::uint64_t seed = 1;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
};

}  // namespace engine
