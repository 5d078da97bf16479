#pragma once
// An optional mini-map: a disabled orthographic camera rendered on demand after the frame, at most once
// per `updateInterval` while `isCatching` is set, with registered icons scaled to its zoom. Removing an
// icon empties its slot, so the other icons keep their indexes and the next icon reuses the slot.
#include <vector>

#include "framework/ComponentLifeCycle.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"

namespace render {
class Camera;
}

namespace gameplay {

class MiniMapIcon;

class MiniMapController : public engine::Cloneable<MiniMapController, framework::ComponentLifeCycle> {
 public:
  MiniMapController() = default;
  // Copies the editor data only.
  MiniMapController(const MiniMapController& other)
      : Cloneable(other), isEnabled(other.isEnabled), miniMapCam(other.miniMapCam), updateInterval(other.updateInterval),
        iconSize(other.iconSize), zoomRatio(other.zoomRatio) {}

  // Editor data
  bool isEnabled = true;
  engine::Ref<render::Camera> miniMapCam;
  float updateInterval = 0.03f;
  float iconSize = 1.0f;

  // State
  bool isCatching = false;
  float zoomRatio = 2.0f;
  float lastZoomRatio = 0.0f;
  engine::Vec3 tmpPos;
  engine::Vec3 tmpIconSizeRatio;
  std::vector<engine::Ref<MiniMapIcon>> miniIconArray;
  // Renders of the mini-map camera so far.
  int renderCount = 0;

  void Init() override;
  void SwitchCatching(bool isKeepGoing) { isCatching = isKeepGoing; }
  engine::Vec3 GetIconSizeRatio();
  int AddIconRequest(MiniMapIcon& icon);
  void DeleteIconRequest(int index);
  void FollowMainCam();
  void RefrashAllIconSize();

 protected:
  void OnStart() override;

 private:
  engine::Routine RenderLoop();
  void StartLoop();
  engine::RoutineHandle loop_;
};

}  // namespace gameplay
