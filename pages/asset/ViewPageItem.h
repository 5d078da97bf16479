#pragma once
// One placement of an element template in a page or state: identity, template, placements, timing,
// overrides, bindings, navigation and platform exclusions, plus the instance the controller put there.
#include <map>
#include <string>
#include <vector>

#include "pages/asset/BreakPointViewElementTransform.h"
#include "pages/asset/PlatformOption.h"
#include "pages/asset/ViewElementEventData.h"
#include "pages/asset/ViewElementNavigationData.h"
#include "pages/asset/ViewElementPropertyOverrideData.h"
#include "pages/asset/ViewElementTransform.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Template.h"
#include "utility/ease/EaseStyle.h"

namespace engine {
class Transform;
}

namespace pages {

class ViewElement;

class ViewPageItem {
 public:
  using PlatformOption = pages::PlatformOption;

  std::string Id;
  std::string name;
  engine::Ref<engine::Template> viewElementObject;
  engine::Ref<ViewElement> runtimeViewElement;  // run time
  std::vector<ViewElementPropertyOverrideData> overrideDatas;
  std::vector<ViewElementEventData> eventDatas;
  engine::Ref<engine::Transform> runtimeParent;  // run time
  // Stored by the editor, not read: parent (always null here), parentPath, transformData, transformFlag.
  std::string parentPath;
  PageSystemRectTransformData transformData;
  RectTransformFlag transformFlag = RectTransformFlag::All;
  ViewElementTransform defaultTransformDatas;
  std::vector<BreakPointViewElementTransform> breakPointViewElementTransforms;
  float TweenTime = 0.4f;
  utility::EaseStyle easeType = utility::EaseStyle::QuadEaseOut;  // stored; moves always use QuadEaseOut
  float delayIn = 0.0f;
  float delayOut = 0.0f;  // stored
  std::vector<ViewElementNavigationData> navigationDatas;
  PlatformOption excludePlatform = PlatformOption::Nothing;
  int sortingOrder = 0;

  // The ViewElement on the template's root, or null.
  ViewElement* viewElement() const;
  // The name, else the template's name, else "ViewElement not Set".
  std::string displayName() const;
  // Fills an empty Id with 8 lower-case hex digits from the current engine's random numbers.
  void GenerateId();
  // The first break-point placement active in the table, else the default one.
  const ViewElementTransform& GetCurrentViewElementTransform(const std::map<std::string, bool>* breakPoints) const;
};

}  // namespace pages
