#pragma once
// Names of the 32 physics and render layers; 0 is "Default". Filled by content registration.
#include <string>

namespace engine {

class Layers {
 public:
  static const std::string& Name(int layer);
  // -1 when no layer has that name.
  static int FromName(const std::string& name);
  static void SetName(int layer, const std::string& name);
};

}  // namespace engine
