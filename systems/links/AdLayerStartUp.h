#pragma once
// Installs the advertisement layer at start-up, until the start-up services take this over: the empty
// provider, and the show hooks opening and closing the overlay page "Loading". A resolve target of the
// application object.
#include "framework/IApplicationLifeCycle.h"
#include "framework/IInjectable.h"
#include "platform/engine/core/ScopedConnection.h"

namespace systems {

class IOverlayPages;

class AdLayerStartUp : public framework::IApplicationLifeCycle, public framework::IInjectable {
 public:
  static constexpr const char* kLoadingPage = "Loading";

  AdLayerStartUp();

  // Injected; NullOverlayPages until the page framework provides the pages.
  IOverlayPages* overlayPages;

  void InjectMembers(framework::Injector& inject) override;
  void Init() override;
  void OnEnterLobby() override {}
  void OnApplicationUpdate() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}

 private:
  engine::ScopedConnection beforeShow_;
  engine::ScopedConnection afterShow_;
};

}  // namespace systems
