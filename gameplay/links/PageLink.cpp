#include "gameplay/links/PageLink.h"

#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/ViewController.h"
#include "platform/engine/routine/RoutineHandle.h"

namespace gameplay {

engine::Routine PageLink::ShowOverlay(std::string name) {
  if (!pages_.Usable(name)) co_return;
  const engine::RoutineHandle shown = pages::ViewControllerBase::OverlayPageChanger()->SetPage(name).Show();
  co_await shown.Join();
}

engine::Routine PageLink::LeaveOverlay(std::string name) {
  if (!pages_.Usable(name)) co_return;
  const engine::RoutineHandle left =
      pages::ViewControllerBase::OverlayPageChanger()->SetPage(name).SetWaitPreviousPageFinish(true).Leave();
  co_await left.Join();
}

}  // namespace gameplay
