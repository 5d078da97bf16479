#pragma once
// The argument records of the controller's events.
namespace pages {

struct ViewPage;
struct ViewState;

struct ViewPageEventArgs {
  const ViewPage* currentViewPage = nullptr;
  const ViewPage* lastViewPage = nullptr;
};

struct ViewStateEventArgs {
  const ViewState* currentViewState = nullptr;
  const ViewState* lastViewState = nullptr;
};

struct ViewPageTrisitionEventArgs {
  const ViewPage* viewPageWillLeave = nullptr;
  const ViewPage* viewPageWillShow = nullptr;
};

}  // namespace pages
