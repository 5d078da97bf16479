#pragma once
// Base of the horizontal and vertical groups: padding, spacing, alignment, which child sizes it controls
// and whether children expand. Children are driven with anchors (0, 1)–(0, 1). It reports its own sizes
// from its children's.
#include <vector>

#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/layout/LayoutController.h"
#include "platform/ui/layout/LayoutSource.h"
#include "platform/ui/text/TextAnchor.h"

namespace engine {
class RectTransform;
}

namespace ui {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public UiBehaviour, public LayoutSource, public LayoutController {
 public:
  Padding padding;
  float spacing = 0.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool controlWidth = false;
  bool controlHeight = false;
  bool expandWidth = false;
  bool expandHeight = false;

  // Changes to the public fields take effect at the next rebuild; this asks for one.
  void MarkDirty();

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float MinWidth() const override { return totals_[0].min; }
  float PreferredWidth() const override { return totals_[0].preferred; }
  float FlexibleWidth() const override { return totals_[0].flexible; }
  float MinHeight() const override { return totals_[1].min; }
  float PreferredHeight() const override { return totals_[1].preferred; }
  float FlexibleHeight() const override { return totals_[1].flexible; }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
  int LayoutControllerOrder() const override { return 1; }

  // Whether the laid-out children changed since the last look (added, removed, activated, reordered).
  bool ChildrenChanged();

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);

  virtual bool IsVertical() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { MarkDirty(); }

 private:
  struct Totals {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
  };
  std::vector<engine::RectTransform*> Children() const;
  void ChildSizes(engine::RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;

  Totals totals_[2];
  std::vector<int> childSignature_;
};

}  // namespace ui
