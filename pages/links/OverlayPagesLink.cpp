#include "pages/links/OverlayPagesLink.h"

#include "pages/changer/OverlayPageChanger.h"
#include "pages/controller/PageSystemLog.h"
#include "pages/controller/ViewController.h"

namespace pages {

bool OverlayPagesLink::Usable(const std::string& name) {
  ViewController* controller = ViewController::Instance();
  if (controller == nullptr) {
    PageSystemLog::LogError("There is no ViewController on this engine for the overlay page " + name + ".");
    return false;
  }
  if (!controller->IsViewPageExsit(name)) {
    if (warned_.insert(name).second) PageSystemLog::LogWarning("The page asset has no overlay page " + name + ".");
    return false;
  }
  return true;
}

void OverlayPagesLink::ShowOverlay(const std::string& name) {
  if (!Usable(name)) return;
  ViewControllerBase::OverlayPageChanger()->SetPage(name).Show();
}

void OverlayPagesLink::LeaveOverlay(const std::string& name) {
  if (!Usable(name)) return;
  ViewControllerBase::OverlayPageChanger()->SetPage(name).SetWaitPreviousPageFinish(true).Leave();
}

}  // namespace pages
