/*
 * Carries hand-set sizes and an opt-out flag into the layout. The sizes reach it through the
 * LayoutSource getters, which LayoutUtility compares with the other enabled sources on the node.
 * The flag takes a separate path: LayoutGroup reads it while collecting its children.
 */
#pragma once
// Sizes set by hand for the layout (−1: no opinion), or ignoreLayout to leave the node out of its group.
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/layout/LayoutSource.h"

namespace ui {

class LayoutElement : public engine::Cloneable<LayoutElement, UiBehaviour>, public LayoutSource {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  float MinWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  float MinHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  float PreferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  float PreferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  float FlexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  float FlexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }

 protected:
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

 private:
  void Set(float& field, float v);
  void Dirty();

  bool ignoreLayout_ = false;
  // LayoutUtility starts its search at 0, so −1 never wins. A value here can raise a size but not
  // lower it: 50 beside a source reporting 80 still gives 80.
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
};

}  // namespace ui
