/*
 * Logs the page name and shows nothing, so EnterPrizeView can be called before real pages are
 * injected.
 */
#include "systems/links/NullOverlayPages.h"

#include "platform/engine/core/Log.h"

namespace systems {

void NullOverlayPages::ShowOverlay(const std::string& name) { engine::Log::Debug("ShowOverlay(" + name + ")"); }

void NullOverlayPages::LeaveOverlay(const std::string& name) { engine::Log::Debug("LeaveOverlay(" + name + ")"); }

}  // namespace systems
