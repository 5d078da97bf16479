#include "tests/support/PageEventTape.h"

#include "pages/asset/ViewPage.h"
#include "pages/asset/ViewState.h"
#include "pages/controller/ViewControllerBase.h"

namespace testsupport {
namespace {

std::string NameOf(const pages::View* view) { return view != nullptr ? view->name : std::string("-"); }

}  // namespace

PageEventTape::PageEventTape(pages::ViewControllerBase& controller) : controller_(controller) {
  using Base = pages::ViewControllerBase;
  connections_.push_back(controller.OnViewPageChangeStart.Connect([this](Base&, const pages::ViewPageTrisitionEventArgs& a) {
    Add("OnViewPageChangeStart(" + NameOf(a.viewPageWillLeave) + ">" + NameOf(a.viewPageWillShow) + ")");
  }));
  connections_.push_back(controller.OnViewPageChange.Connect([this](Base&, const pages::ViewPageEventArgs& a) {
    Add("OnViewPageChange(" + NameOf(a.currentViewPage) + "<" + NameOf(a.lastViewPage) + ")");
  }));
  connections_.push_back(controller.OnViewStateChange.Connect([this](Base&, const pages::ViewStateEventArgs& a) {
    Add("OnViewStateChange(" + NameOf(a.currentViewState) + "<" + NameOf(a.lastViewState) + ")");
  }));
  connections_.push_back(controller.OnViewPageChangeEnd.Connect([this](Base&, const pages::ViewPageEventArgs& a) {
    Add("OnViewPageChangeEnd(" + NameOf(a.currentViewPage) + "<" + NameOf(a.lastViewPage) + ")");
  }));
  connections_.push_back(controller.OnOverlayPageShow.Connect(
      [this](Base&, const pages::ViewPageEventArgs& a) { Add("OnOverlayPageShow(" + NameOf(a.currentViewPage) + ")"); }));
  connections_.push_back(controller.OnOverlayPageLeave.Connect(
      [this](Base&, const pages::ViewPageEventArgs& a) { Add("OnOverlayPageLeave(" + NameOf(a.currentViewPage) + ")"); }));
}

PageEventTape::~PageEventTape() {
  for (engine::Connection& c : connections_) c.Disconnect();
}

std::function<void()> PageEventTape::Callback(const std::string& name) {
  return [this, name] { Add(name); };
}

std::string PageEventTape::Joined() const {
  std::string out;
  for (const std::string& line : lines_) {
    if (!out.empty()) out += " ";
    out += line;
  }
  return out;
}

}  // namespace testsupport
