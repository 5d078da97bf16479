#pragma once
// 2D gradient noise in [0, 1]: smooth, deterministic, 0.5 at every integer lattice point, repeating every
// 256 units. Non-finite coordinates give 0.5.
namespace engine {

float PerlinNoise(float x, float y);

}  // namespace engine
