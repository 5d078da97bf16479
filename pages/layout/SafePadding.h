#pragma once
// Keeps a page root inside the screen's safe area, edge by edge as the page asks: a layout controller
// that drives its rectangle's anchors, position and size.
#include "pages/asset/PerEdgeValues.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/layout/LayoutController.h"

namespace pages {

class SafePadding : public engine::Cloneable<SafePadding, ui::UiBehaviour>, public ui::LayoutController {
 public:
  using PerEdgeValues = pages::PerEdgeValues;
  using EdgeEvaluationMode = pages::EdgeEvaluationMode;
  enum class SupportedOrientations { Single = 0, Dual = 1 };
  enum class Orientation { Portrait = 0, LandscapeLeft = 1 };

  SafePadding() = default;
  SafePadding(const SafePadding& other)
      : Cloneable(other),
        orientationType(other.orientationType),
        portraitOrDefaultPaddings(other.portraitOrDefaultPaddings),
        landscapePaddings(other.landscapePaddings),
        flipPadding(other.flipPadding) {}

  SupportedOrientations orientationType = SupportedOrientations::Single;  // stored, not read
  PerEdgeValues portraitOrDefaultPaddings;
  PerEdgeValues landscapePaddings;  // stored, not read
  bool flipPadding = false;

  // The safe area relative to the screen, from the last read (per engine).
  static engine::Rect SafeAreaRelative();
  static Orientation GetCurrentOrientation();

  void SetPaddingValue(const PerEdgeValues& edgeValues);
  void UpdateRectBase();
  // Updates at the end of this frame.
  void DelayedUpdate();

  void SetLayoutHorizontal() override { UpdateRectBase(); }
  void SetLayoutVertical() override {}

 protected:
  void OnEnable() override { DelayedUpdate(); }
  // A new safe area or screen size (a rotation, a test's inset) applies in the next frame.
  void OnFrame() override;
  void OnRectSizeChanged() override;

 private:
  void UpdateRect();

  engine::RoutineHandle delayed_;
  engine::Rect lastArea_;
  engine::Vec2Int lastResolution_;
  bool updating_ = false;
};

}  // namespace pages
