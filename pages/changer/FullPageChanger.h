#pragma once
// A pooled full-page change request.
#include "pages/changer/PageChanger.h"

namespace pages {

class FullPageChanger : public TypedPageChanger<FullPageChanger> {
 public:
  static std::shared_ptr<FullPageChanger> Make();

  FullPageChanger& OnChanged(Callback callback) {
    _OnChanged = std::move(callback);
    return *this;
  }
  FullPageChanger& Reset() override;
  engine::RoutineHandle _Show() override;

 protected:
  FullPageChanger() = default;
  void ReturnToPool() override;
};

}  // namespace pages
