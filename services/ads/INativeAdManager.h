#pragma once
// The native-advertisement provider contract; nothing in the game installs one.
#include <string>

namespace services {

class INativeAdManager {
 public:
  virtual ~INativeAdManager() = default;
  virtual void Init(const std::string& adUnit) = 0;
};

}  // namespace services
