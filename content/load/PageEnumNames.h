#pragma once
// The names of the page asset's enumerations, as the page data writes them.
#include "pages/asset/PerEdgeValues.h"
#include "pages/asset/PlatformOption.h"
#include "pages/asset/PropertyOverride.h"
#include "pages/asset/RectTransformFlag.h"
#include "pages/asset/ViewPage.h"
#include "platform/ui/controls/Navigation.h"
#include "systems/enums/EnumNames.h"
#include "utility/ease/EaseStyle.h"

namespace systems {

template <>
struct EnumNames<pages::ViewPageType> {
  static constexpr std::string_view kFullName = "ViewPage.ViewPageType";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<pages::ViewPageType>, 2> kEntries = {{
      {"FullPage", pages::ViewPageType::FullPage},
      {"Overlay", pages::ViewPageType::Overlay},
  }};
};

template <>
struct EnumNames<pages::ViewPageTransitionTimingType> {
  static constexpr std::string_view kFullName = "ViewPage.ViewPageTransitionTimingType";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<pages::ViewPageTransitionTimingType>, 3> kEntries = {{
      {"WithPervious", pages::ViewPageTransitionTimingType::WithPervious},
      {"AfterPervious", pages::ViewPageTransitionTimingType::AfterPervious},
      {"Custom", pages::ViewPageTransitionTimingType::Custom},
  }};
};

template <>
struct EnumNames<pages::PlatformOption> {
  static constexpr std::string_view kFullName = "ViewPageItem.PlatformOption";
  static constexpr bool kFlags = true;
  static constexpr std::array<EnumEntry<pages::PlatformOption>, 6> kEntries = {{
      {"Nothing", pages::PlatformOption::Nothing},
      {"Android", pages::PlatformOption::Android},
      {"iOS", pages::PlatformOption::iOS},
      {"UWP", pages::PlatformOption::UWP},
      {"tvOS", pages::PlatformOption::tvOS},
      {"All", pages::PlatformOption::All},
  }};
};

template <>
struct EnumNames<pages::RectTransformFlag> {
  static constexpr std::string_view kFullName = "ViewElement.RectTransformFlag";
  static constexpr bool kFlags = true;
  static constexpr std::array<EnumEntry<pages::RectTransformFlag>, 8> kEntries = {{
      {"SizeDelta", pages::RectTransformFlag::SizeDelta},
      {"AnchoredPosition", pages::RectTransformFlag::AnchoredPosition},
      {"AnchorMax", pages::RectTransformFlag::AnchorMax},
      {"AnchorMin", pages::RectTransformFlag::AnchorMin},
      {"LocalEulerAngles", pages::RectTransformFlag::LocalEulerAngles},
      {"LocalScale", pages::RectTransformFlag::LocalScale},
      {"Pivot", pages::RectTransformFlag::Pivot},
      {"All", pages::RectTransformFlag::All},
  }};
};

template <>
struct EnumNames<pages::PropertyOverrideType> {
  static constexpr std::string_view kFullName = "PropertyOverride.S_Type";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<pages::PropertyOverrideType>, 10> kEntries = {{
      {"_bool", pages::PropertyOverrideType::_bool},
      {"_float", pages::PropertyOverrideType::_float},
      {"_int", pages::PropertyOverrideType::_int},
      {"_color", pages::PropertyOverrideType::_color},
      {"_objcetReferenct", pages::PropertyOverrideType::_objcetReferenct},
      {"_string", pages::PropertyOverrideType::_string},
      {"_enum", pages::PropertyOverrideType::_enum},
      {"_vector3", pages::PropertyOverrideType::_vector3},
      {"_vector2", pages::PropertyOverrideType::_vector2},
      {"_enumFlag", pages::PropertyOverrideType::_enumFlag},
  }};
};

template <>
struct EnumNames<pages::EdgeEvaluationMode> {
  static constexpr std::string_view kFullName = "SafePadding.EdgeEvaluationMode";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<pages::EdgeEvaluationMode>, 2> kEntries = {{
      {"Off", pages::EdgeEvaluationMode::Off},
      {"On", pages::EdgeEvaluationMode::On},
  }};
};

template <>
struct EnumNames<ui::NavigationMode> {
  static constexpr std::string_view kFullName = "Navigation.Mode";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<ui::NavigationMode>, 5> kEntries = {{
      {"None", ui::NavigationMode::None},
      {"Horizontal", ui::NavigationMode::Horizontal},
      {"Vertical", ui::NavigationMode::Vertical},
      {"Automatic", ui::NavigationMode::Automatic},
      {"Explicit", ui::NavigationMode::Explicit},
  }};
};

template <>
struct EnumNames<utility::EaseStyle> {
  static constexpr std::string_view kFullName = "EaseStyle";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<utility::EaseStyle>, 37> kEntries = {{
      {"Linear", utility::EaseStyle::Linear},
      {"LinearEaseIn", utility::EaseStyle::LinearEaseIn},
      {"LinearEaseOut", utility::EaseStyle::LinearEaseOut},
      {"LinearEaseInOut", utility::EaseStyle::LinearEaseInOut},
      {"QuadEaseIn", utility::EaseStyle::QuadEaseIn},
      {"QuadEaseInOut", utility::EaseStyle::QuadEaseInOut},
      {"QuadEaseOut", utility::EaseStyle::QuadEaseOut},
      {"BounceEaseIn", utility::EaseStyle::BounceEaseIn},
      {"BounceEaseOut", utility::EaseStyle::BounceEaseOut},
      {"BounceEaseInOut", utility::EaseStyle::BounceEaseInOut},
      {"CircleEaseIn", utility::EaseStyle::CircleEaseIn},
      {"CircleEaseOut", utility::EaseStyle::CircleEaseOut},
      {"CircleEaseInOut", utility::EaseStyle::CircleEaseInOut},
      {"CubicEaseIn", utility::EaseStyle::CubicEaseIn},
      {"CubicEaseOut", utility::EaseStyle::CubicEaseOut},
      {"CubicEaseInOut", utility::EaseStyle::CubicEaseInOut},
      {"ElasticEaseIn", utility::EaseStyle::ElasticEaseIn},
      {"ElasticEaseOut", utility::EaseStyle::ElasticEaseOut},
      {"ElasticEaseInOut", utility::EaseStyle::ElasticEaseInOut},
      {"ExpoEaseIn", utility::EaseStyle::ExpoEaseIn},
      {"ExpoEaseOut", utility::EaseStyle::ExpoEaseOut},
      {"ExpoEaseInOut", utility::EaseStyle::ExpoEaseInOut},
      {"BackEaseIn", utility::EaseStyle::BackEaseIn},
      {"BackEaseOut", utility::EaseStyle::BackEaseOut},
      {"BackEaseInOut", utility::EaseStyle::BackEaseInOut},
      {"QuartEaseIn", utility::EaseStyle::QuartEaseIn},
      {"QuartEaseOut", utility::EaseStyle::QuartEaseOut},
      {"QuartEaseInOut", utility::EaseStyle::QuartEaseInOut},
      {"QuintEaseIn", utility::EaseStyle::QuintEaseIn},
      {"QuintEaseOut", utility::EaseStyle::QuintEaseOut},
      {"QuintEaseInOut", utility::EaseStyle::QuintEaseInOut},
      {"SineEaseIn", utility::EaseStyle::SineEaseIn},
      {"SineEaseOut", utility::EaseStyle::SineEaseOut},
      {"SineEaseInOut", utility::EaseStyle::SineEaseInOut},
      {"StrongEaseIn", utility::EaseStyle::StrongEaseIn},
      {"StrongEaseOut", utility::EaseStyle::StrongEaseOut},
      {"StrongEaseInOut", utility::EaseStyle::StrongEaseInOut},
  }};
};

}  // namespace systems
