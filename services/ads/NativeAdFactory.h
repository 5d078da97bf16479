#pragma once
// A shell component holding a native-advertisement provider; Init forwards the ad unit to it. Nothing
// in the game creates one.
#include <memory>
#include <string>

#include "platform/engine/scene/Behaviour.h"
#include "services/ads/INativeAdManager.h"

namespace services {

class NativeAdFactory : public engine::Cloneable<NativeAdFactory, engine::Behaviour> {
 public:
  std::shared_ptr<INativeAdManager> nativeAdManager;

  void Init(const std::string& adUnit) {
    if (nativeAdManager) nativeAdManager->Init(adUnit);
  }
};

}  // namespace services
