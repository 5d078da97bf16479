#pragma once
// The arena's world time scale, per engine: 1 in play, tweened to 0 while the disco starts.
namespace gameplay {

struct WorldTimeScale {
  static float& Current();
};

}  // namespace gameplay
