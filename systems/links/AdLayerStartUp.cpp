/*
 * Ties the advertisement facade's show events to the overlay pages. Injection has to come before
 * Init, which reads overlayPages once.
 */
#include "systems/links/AdLayerStartUp.h"

#include <memory>

#include "framework/Injector.h"
#include "services/ads/AdFactory.h"
#include "services/ads/EmptyImplAdManager.h"
#include "systems/links/IOverlayPages.h"
#include "systems/links/NullOverlayPages.h"

namespace systems {

AdLayerStartUp::AdLayerStartUp() : overlayPages(&NullOverlayPages::Instance()) {}

void AdLayerStartUp::InjectMembers(framework::Injector& inject) { inject(overlayPages); }

void AdLayerStartUp::Init() {
  services::AdFactory* ads = services::AdFactory::Instance();
  // The facade outlives a reloaded scene: its provider is installed once per engine.
  if (!ads->CheckInit()) ads->Init(std::make_shared<services::EmptyImplAdManager>());
  // The handlers capture this pointer instead of the object, so replacing overlayPages after Init
  // does not reach them.
  IOverlayPages* pages = overlayPages;
  beforeShow_ = ads->OnBeforeAdShow.Connect([pages] { pages->ShowOverlay(kLoadingPage); });
  afterShow_ = ads->OnAfterAdShow.Connect([pages] { pages->LeaveOverlay(kLoadingPage); });
}

}  // namespace systems
