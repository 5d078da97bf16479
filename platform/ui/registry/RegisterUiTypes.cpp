#include "platform/ui/registry/RegisterUiTypes.h"

#include <string>
#include <typeinfo>

#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/texture/Sprite.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScale.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DropDown.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/graphic/Shadow.h"
#include "platform/ui/graphic/SpriteAsset.h"
#include "platform/ui/graphic/SpriteSheet.h"
#include "platform/ui/layout/HorizontalLayout.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/SizeFitter.h"
#include "platform/ui/layout/VerticalLayout.h"
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/localization/Translations.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextRevealPlayer.h"
#include "platform/ui/video/VideoPlayer.h"

namespace ui {
namespace {

using engine::PropertyInfo;
using engine::TypeRegistry;
using engine::Value;

// A property read and written through functions of the typed object.
template <class T, class V, class Get, class Set>
PropertyInfo Prop(std::string name, Get get, Set set) {
  PropertyInfo p;
  p.name = std::move(name);
  p.kind = Value::KindOf<V>();
  // The reference cast throws std::bad_cast when the object is not a T, so callers must pair a
  // property with an object of its own type.
  p.get = [get](const engine::Object& o) { return Value(get(dynamic_cast<const T&>(o))); };
  p.set = [set](engine::Object& o, const Value& v) {
    // A mismatch is refused before the object is touched, so false means that nothing was changed.
    if (!v.Is<V>()) return false;
    set(dynamic_cast<T&>(o), v.As<V>());
    // True says that the setter ran, not that it kept the value exactly as given.
    return true;
  };
  return p;
}

// A property whose Value carries the enum's registered full name beside the number. E has to be
// registered before this is called: the lookup happens once, here, and both accessors keep their
// own copy of the name, so neither needs the registry later.
template <class T, class E, class Get, class Set>
PropertyInfo EnumProp(const TypeRegistry& registry, std::string name, Get get, Set set) {
  PropertyInfo p;
  p.name = std::move(name);
  p.kind = engine::ValueKind::Enum;
  const engine::EnumInfo* info = registry.FindEnum<E>();
  p.enumName = info != nullptr ? info->fullName : std::string();
  p.get = [get, enumName = p.enumName](const engine::Object& o) {
    return Value::Enum(enumName, static_cast<std::int64_t>(get(dynamic_cast<const T&>(o))));
  };
  p.set = [set, enumName = p.enumName](engine::Object& o, const Value& v) {
    // Comparing the names keeps enums apart that would look alike as numbers: a FitMode value
    // offered to a NavigationMode property is refused even if both hold 1.
    if (!v.Is<Value::EnumValue>() || v.AsEnum().enumName != enumName) return false;
    set(dynamic_cast<T&>(o), static_cast<E>(v.AsEnum().value));
    return true;
  };
  return p;
}

// A reference to an engine object of class U.
template <class T, class U, class Get, class Set>
PropertyInfo RefProp(std::string name, Get get, Set set) {
  PropertyInfo p;
  p.name = std::move(name);
  p.kind = engine::ValueKind::Object;
  // A type_info object lives until the program ends, so keeping its address is enough.
  p.objectType = &typeid(U);
  // The U pointer is widened to a Ref of Object, so reference properties share one Value type
  // whatever their class; objectType tells which class is expected.
  p.get = [get](const engine::Object& o) { return Value(engine::Ref<engine::Object>(get(dynamic_cast<const T&>(o)))); };
  p.set = [set](engine::Object& o, const Value& v) {
    // Stays null for a None value and for a reference that no longer yields an object; both go on
    // to call the setter with null, which clears the property.
    U* typed = nullptr;
    if (!v.IsNone()) {
      if (!v.Is<engine::Ref<engine::Object>>()) return false;
      engine::Object* object = v.AsObject().Get();
      if (object != nullptr) {
        typed = dynamic_cast<U*>(object);
        // A live object of another class is an error and leaves the old reference in place, unlike
        // a null one, which clears it.
        if (typed == nullptr) return false;
      }
    }
    set(dynamic_cast<T&>(o), typed);
    return true;
  };
  return p;
}

// Adds T as "UI." plus the name, so "Image" becomes "UI.Image", and returns the builder for the
// caller to chain on. Abstract bases still call NoFactory themselves.
template <class T>
TypeRegistry::TypeBuilder<T> Ui(TypeRegistry& registry, const std::string& name) {
  auto builder = registry.Add<T>("UI." + name);
  builder.Info().isEngineType = true;
  // Tested at compile time because the lambda instantiates AddComponent<T>(), which must not
  // happen for a T that is no component or cannot be default-constructed. Such types are still
  // registered, just without a way to add them to a node.
  if constexpr (std::is_base_of_v<engine::Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    builder.AddToNode([](engine::Object& node) -> engine::Object* {
      // The pointer form of the cast gives null for an object that is not a Node, so the factory
      // answers null instead of throwing.
      auto* n = dynamic_cast<engine::Node*>(&node);
      return n != nullptr ? n->AddComponent<T>() : nullptr;
    });
  }
  return builder;
}

// Registers E with the text names content may use for its values. An enumerator added to the C++
// type has no name here until it is listed in RegisterEnums.
template <class E>
void Enum(TypeRegistry& registry, const std::string& name, std::initializer_list<std::pair<const char*, E>> entries) {
  // The check is by C++ type, so an enum that is already present keeps its first name and entries,
  // and this list is ignored.
  if (registry.FindEnum<E>() != nullptr) return;
  auto builder = registry.AddEnum<E>("UI." + name);
  for (const auto& [n, v] : entries) builder.Entry(n, v);
}

// Each text is paired with the enumerator itself, so the order within a list does not affect the
// numbers. The texts are what content spells out; changing one breaks content that uses it, even
// when the C++ name stays.
void RegisterEnums(TypeRegistry& r) {
  Enum<RenderMode>(r, "RenderMode", {{"ScreenOverlay", RenderMode::ScreenOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
  Enum<ScaleMode>(r, "ScaleMode",
                  {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  Enum<ImageType>(r, "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  Enum<FillMethod>(r, "FillMethod",
                   {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
                    {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360}});
  Enum<TextAnchor>(r, "TextAnchor",
                   {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                    {"LowerRight", TextAnchor::LowerRight}});
  Enum<FontStyle>(r, "FontStyle",
                  {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                   {"BoldItalic", FontStyle::BoldItalic}});
  Enum<HorizontalWrap>(r, "HorizontalWrap", {{"Wrap", HorizontalWrap::Wrap}, {"Overflow", HorizontalWrap::Overflow}});
  // "Overflow" is an entry of both wrap enums. That causes no clash, since entries belong to their
  // enum and a Value carries the enum's full name.
  Enum<VerticalWrap>(r, "VerticalWrap", {{"Truncate", VerticalWrap::Truncate}, {"Overflow", VerticalWrap::Overflow}});
  Enum<GradientDirection>(r, "GradientDirection",
                          {{"Vertical", GradientDirection::Vertical}, {"Horizontal", GradientDirection::Horizontal}});
  Enum<FitMode>(r, "FitMode", {{"None", FitMode::None}, {"Min", FitMode::Min}, {"Preferred", FitMode::Preferred}});
  // Selectable's "navigation" property depends on this entry, because EnumProp searches for
  // NavigationMode when RegisterControls runs.
  Enum<NavigationMode>(r, "NavigationMode",
                       {{"None", NavigationMode::None}, {"Horizontal", NavigationMode::Horizontal},
                        {"Vertical", NavigationMode::Vertical}, {"Automatic", NavigationMode::Automatic},
                        {"Explicit", NavigationMode::Explicit}});
  Enum<Transition>(r, "Transition",
                   {{"None", Transition::None}, {"Colors", Transition::Colors}, {"Sprites", Transition::Sprites},
                    {"Animator", Transition::Animator}});
  Enum<SliderDirection>(r, "SliderDirection",
                        {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
                         {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});
  Enum<MovementType>(r, "MovementType",
                     {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
                      {"Clamped", MovementType::Clamped}});
  Enum<ContentType>(r, "ContentType",
                    {{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber},
                     {"DecimalNumber", ContentType::DecimalNumber}, {"Alphanumeric", ContentType::Alphanumeric},
                     {"Name", ContentType::Name}, {"EmailAddress", ContentType::EmailAddress},
                     {"Password", ContentType::Password}, {"Pin", ContentType::Pin}});
}

// Exposes the engine's RectTransform under the toolkit's prefix. Some values are read straight
// from fields and others through functions, but every write goes through a Set function, so
// content takes the same path as code does.
void RegisterRectTransform(TypeRegistry& r) {
  using RT = engine::RectTransform;
  // This type belongs to the engine rather than the toolkit, so it gets its own check besides the
  // one in RegisterUiTypes; it may be present while Image is not.
  if (r.Find<RT>() != nullptr) return;
  // The derived size can be read, not written.
  PropertyInfo size = Prop<RT, engine::Vec2>("rectSize", [](const RT& t) { return RectLayout::Size(t); }, [](RT&, engine::Vec2) {});
  // Prop needs a setter to compile, so it was given one that does nothing. Left in place, it would
  // answer true to a write that had no effect; an empty function marks the property as read-only
  // instead.
  size.set = nullptr;
  // Added directly instead of through Ui, and with NoFactory, so no add-component factory is
  // attached. The moved size property goes last because it is used up there.
  r.Add<RT>("UI.RectTransform")
      .NoFactory()
      .Property(Prop<RT, engine::Vec2>("anchorMin", [](const RT& t) { return t.anchorMin; },
                                       [](RT& t, engine::Vec2 v) { t.SetAnchorMin(v); }))
      .Property(Prop<RT, engine::Vec2>("anchorMax", [](const RT& t) { return t.anchorMax; },
                                       [](RT& t, engine::Vec2 v) { t.SetAnchorMax(v); }))
      .Property(Prop<RT, engine::Vec2>("pivot", [](const RT& t) { return t.pivot; }, [](RT& t, engine::Vec2 v) { t.SetPivot(v); }))
      .Property(Prop<RT, engine::Vec2>("sizeDelta", [](const RT& t) { return t.sizeDelta; },
                                       [](RT& t, engine::Vec2 v) { t.SetSizeDelta(v); }))
      .Property(Prop<RT, engine::Vec2>("anchoredPosition", [](const RT& t) { return t.AnchoredPosition(); },
                                       [](RT& t, engine::Vec2 v) { t.SetAnchoredPosition(v); }))
      .Property(Prop<RT, engine::Vec3>("anchoredPosition3D", [](const RT& t) { return t.anchoredPosition3D; },
                                       [](RT& t, engine::Vec3 v) { t.SetAnchoredPosition3D(v); }))
      .Property(Prop<RT, engine::Vec2>("offsetMin", [](const RT& t) { return t.OffsetMin(); },
                                       [](RT& t, engine::Vec2 v) { t.SetOffsetMin(v); }))
      .Property(Prop<RT, engine::Vec2>("offsetMax", [](const RT& t) { return t.OffsetMax(); },
                                       [](RT& t, engine::Vec2 v) { t.SetOffsetMax(v); }))
      .Property(Prop<RT, engine::Vec3>("localScale", [](const RT& t) { return t.LocalScale(); },
                                       [](RT& t, engine::Vec3 v) { t.SetLocalScale(v); }))
      .Property(Prop<RT, engine::Vec3>("localEulerAngles", [](const RT& t) { return t.LocalEulerAngles(); },
                                       [](RT& t, engine::Vec3 v) { t.SetLocalEulerAngles(v); }))
      .Property(Prop<RT, engine::Vec3>("localPosition", [](const RT& t) { return t.LocalPosition(); },
                                       [](RT& t, engine::Vec3 v) { t.SetLocalPosition(v); }))
      .Property(std::move(size));
}

// Registers the asset classes by name alone, with no properties, events or handlers. Apart from
// Translations, they are also the classes that the RefProp properties below expect: Font and
// SpriteSheet for Label, SpriteAsset for Image, AnimatorController for Animator.
void RegisterAssets(TypeRegistry& r) {
  Ui<Font>(r, "Font");
  Ui<SpriteSheet>(r, "SpriteSheet");
  Ui<SpriteAsset>(r, "SpriteAsset");
  Ui<AnimatorController>(r, "AnimatorController");
  Ui<Translations>(r, "Translations");
}

void RegisterGraphics(TypeRegistry& r) {
  Ui<UiBehaviour>(r, "UiBehaviour")
      .NoFactory()
      .Property("enabled", &engine::Behaviour::Enabled, &engine::Behaviour::SetEnabled);
  Ui<Canvas>(r, "Canvas")
      .Base<UiBehaviour>()
      .Property("renderMode", &Canvas::renderMode)
      .Property("overrideSorting", &Canvas::overrideSorting)
      .Property("sortingOrder", &Canvas::sortingOrder);
  Ui<CanvasScale>(r, "CanvasScale")
      .Base<UiBehaviour>()
      .Property("scaleMode", &CanvasScale::scaleMode)
      .Property("scaleFactor", &CanvasScale::scaleFactor)
      .Property("referenceResolution", &CanvasScale::referenceResolution)
      .Property("matchWidthOrHeight", &CanvasScale::matchWidthOrHeight);
  Ui<GraphicRaycaster>(r, "GraphicRaycaster").Base<UiBehaviour>();
  Ui<CanvasGroup>(r, "CanvasGroup")
      .Base<UiBehaviour>()
      .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
  Ui<RectMask>(r, "RectMask").Base<UiBehaviour>();
  Ui<Graphic>(r, "Graphic")
      .Base<UiBehaviour>()
      .NoFactory()
      .Property("color", &Graphic::Color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget)
      .Handler("UnregisterFromCanvas", &Graphic::UnregisterFromCanvas);
  Ui<VideoPlayer>(r, "VideoPlayer").Base<UiBehaviour>();
  Ui<Image>(r, "Image")
      .Base<Graphic>()
      .Property(RefProp<Image, SpriteAsset>("sprite", [](const Image& i) { return SpriteAsset::For(i.Sprite()); },
                                            [](Image& i, SpriteAsset* a) { i.SetSprite(a != nullptr ? a->sprite : nullptr); }))
      .Property("type", &Image::Type, &Image::SetType)
      .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
      .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise)
      .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
  Ui<RawImage>(r, "RawImage")
      .Base<Graphic>()
      .Property(Prop<RawImage, engine::Vec4>(
          "uvRect", [](const RawImage& i) { const engine::Rect u = i.UvRect(); return engine::Vec4(u.x, u.y, u.width, u.height); },
          [](RawImage& i, engine::Vec4 v) { i.SetUvRect({v.x, v.y, v.z, v.w}); }));
  Ui<Label>(r, "Label")
      .Base<Graphic>()
      .Property("text", &Label::Text, &Label::SetText)
      .Property(RefProp<Label, Font>("font", [](const Label& l) { return l.GetFont(); }, [](Label& l, Font* f) { l.SetFont(f); }))
      .Property("fontSize", &Label::FontSize, &Label::SetFontSize)
      .Property("fontStyle", &Label::GetFontStyle, &Label::SetFontStyle)
      .Property("alignment", &Label::Alignment, &Label::SetAlignment)
      .Property("horizontalOverflow", &Label::GetHorizontalWrap, &Label::SetHorizontalWrap)
      .Property("verticalOverflow", &Label::GetVerticalWrap, &Label::SetVerticalWrap)
      .Property("lineSpacing", &Label::LineSpacing, &Label::SetLineSpacing)
      .Property("richText", &Label::RichTextOn, &Label::SetRichText)
      .Property(RefProp<Label, SpriteSheet>("spriteSheet", [](const Label& l) { return l.Sprites(); },
                                            [](Label& l, SpriteSheet* s) { l.SetSprites(s); }));
  Ui<Gradient>(r, "Gradient")
      .Base<UiBehaviour>()
      .Property("Vertex1", &Gradient::Vertex1, &Gradient::SetVertex1)
      .Alias("vertex1")
      .Property("Vertex2", &Gradient::Vertex2, &Gradient::SetVertex2)
      .Alias("vertex2")
      .Property("direction", &Gradient::Direction, &Gradient::SetDirection);
  Ui<Shadow>(r, "Shadow")
      .Base<UiBehaviour>()
      .Property("effectColor", &Shadow::EffectColor, &Shadow::SetEffectColor)
      .Property("effectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance);
  Ui<TextRevealPlayer>(r, "TextRevealPlayer")
      .Base<UiBehaviour>()
      .Property("charactersPerSecond", &TextRevealPlayer::charactersPerSecond)
      .Property("fadeDuration", &TextRevealPlayer::fadeDuration)
      .Property("isRevealing", &TextRevealPlayer::IsRevealing)
      .Event("onRevealed", &TextRevealPlayer::onRevealed)
      .Handler("ShowText", &TextRevealPlayer::ShowText)
      .Handler("StopShowing", &TextRevealPlayer::StopShowing);
}

// Selectable comes first as the base of Button, Toggle, Slider, TextField and DropDown, which
// therefore list only what they add. ToggleGroup and ScrollView build on UiBehaviour directly.
void RegisterControls(TypeRegistry& r) {
  // "navigation" covers the mode only. Writing it replaces the whole Navigation struct and resets
  // its other four members, so code that fills those must do it after the mode has been set.
  Ui<Selectable>(r, "Selectable")
      .Base<UiBehaviour>()
      .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      .Property("transition", &Selectable::transition)
      .Property("targetGraphic", &Selectable::targetGraphic)
      .Property(EnumProp<Selectable, NavigationMode>(
          r, "navigation", [](const Selectable& s) { return s.navigation.mode; },
          [](Selectable& s, NavigationMode m) { s.navigation = Navigation{m, {}, {}, {}, {}}; }))
      .Handler("Select", &Selectable::Select);
  Ui<Button>(r, "Button").Base<Selectable>().Event("onClick", &Button::onClick).Handler("Submit", &Button::Submit);
  Ui<ToggleGroup>(r, "ToggleGroup").Base<UiBehaviour>().Property("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // Writing isOn calls SetIsOn rather than storing a flag, and a None group calls SetGroup with
  // null, so both changes pass through the toggle's own logic.
  Ui<Toggle>(r, "Toggle")
      .Base<Selectable>()
      .Property(Prop<Toggle, bool>("isOn", [](const Toggle& t) { return t.IsOn(); }, [](Toggle& t, bool v) { t.SetIsOn(v); }))
      .Event("onValueChanged", &Toggle::onValueChanged)
      .Property(RefProp<Toggle, ToggleGroup>("group", [](const Toggle& t) { return t.Group(); },
                                             [](Toggle& t, ToggleGroup* g) { t.SetGroup(g); }))
      .Property("graphic", &Toggle::graphic);
  // The limits are bare fields, while value goes through SetValue. Changing a limit does not call
  // SetValue by itself, so set the limits before the value that relies on them.
  Ui<Slider>(r, "Slider")
      .Base<Selectable>()
      .Property("minValue", &Slider::minValue)
      .Property("maxValue", &Slider::maxValue)
      .Property(Prop<Slider, float>("value", [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); }))
      .Property("wholeNumbers", &Slider::wholeNumbers)
      .Property("direction", &Slider::direction)
      .Property("fillRect", &Slider::fillRect)
      .Property("handleRect", &Slider::handleRect)
      .Event("onValueChanged", &Slider::onValueChanged);
  // NormalizedPosition is not a const method, yet a getter receives a const object, so the getter
  // casts const away. The language allows this only while the scroll view itself was not created
  // as a const object.
  Ui<ScrollView>(r, "ScrollView")
      .Base<UiBehaviour>()
      .Property("content", &ScrollView::content)
      .Property("viewport", &ScrollView::viewport)
      .Property("horizontal", &ScrollView::horizontal)
      .Property("vertical", &ScrollView::vertical)
      .Property("movementType", &ScrollView::movementType)
      .Property("elasticity", &ScrollView::elasticity)
      .Property("inertia", &ScrollView::inertia)
      .Property("decelerationRate", &ScrollView::decelerationRate)
      .Property("scrollSensitivity", &ScrollView::scrollSensitivity)
      .Property(Prop<ScrollView, engine::Vec2>("normalizedPosition",
                                               [](const ScrollView& s) { return const_cast<ScrollView&>(s).NormalizedPosition(); },
                                               [](ScrollView& s, engine::Vec2 v) { s.SetNormalizedPosition(v); }))
      .Event("onValueChanged", &ScrollView::onValueChanged);
  // Only text goes through a setter; the limit, the content type and the two object references are
  // bare fields. Set characterLimit and contentType first if they should already be in place when
  // SetText runs.
  Ui<TextField>(r, "TextField")
      .Base<Selectable>()
      .Property("text", &TextField::Text, &TextField::SetText)
      .Property("characterLimit", &TextField::characterLimit)
      .Property("contentType", &TextField::contentType)
      .Property("textComponent", &TextField::textComponent)
      .Property("placeholder", &TextField::placeholder)
      .Event("onValueChanged", &TextField::onValueChanged)
      .Event("onEndEdit", &TextField::onEndEdit);
  // value is an int property, so Prop refuses a Value that does not pass Is<int>() and the current
  // choice stays as it was.
  Ui<DropDown>(r, "DropDown")
      .Base<Selectable>()
      .Property(Prop<DropDown, int>("value", [](const DropDown& d) { return d.Value(); }, [](DropDown& d, int v) { d.SetValue(v); }))
      .Property("captionText", &DropDown::captionText)
      .Property("itemHeight", &DropDown::itemHeight)
      .Event("onValueChanged", &DropDown::onValueChanged)
      .Handler("Show", &DropDown::Show)
      .Handler("Hide", &DropDown::Hide);
}

// Adds the two group properties that must mark the layout dirty when written. The builder comes by
// value, so it has to remain a handle to the registry's entry; if it held the entry itself, these
// additions would be lost with the copy.
template <class T>
void GroupFields(TypeRegistry::TypeBuilder<T> b) {
  // The order is left, right, top, bottom: (10, 20, 5, 15) means 10 on the left, 20 on the right,
  // 5 on top and 15 at the bottom.
  b.Property(Prop<T, engine::Vec4>(
       "padding", [](const T& g) { return engine::Vec4(g.padding.left, g.padding.right, g.padding.top, g.padding.bottom); },
       [](T& g, engine::Vec4 v) {
         // The braces fill the members in the order in which they are declared, while the getter
         // reads them by name. Reordering the members of padding would make a value come back
         // changed.
         g.padding = {v.x, v.y, v.z, v.w};
         // Comes after the assignment, so that whatever reacts to the mark finds the new padding.
         // A bare field write would not mark anything.
         g.MarkDirty();
       }))
      .Property(Prop<T, float>("spacing", [](const T& g) { return g.spacing; }, [](T& g, float v) {
        g.spacing = v;
        // Same rule as for padding: store first, then mark.
        g.MarkDirty();
      }));
}

void RegisterLayout(TypeRegistry& r) {
  Ui<LayoutElement>(r, "LayoutElement")
      .Base<UiBehaviour>()
      .Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
      .Property("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth)
      .Property("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight)
      .Property("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth)
      .Property("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight)
      .Property("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Property("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight);
  // Kept in a variable, unlike the chains around it, because GroupFields has to continue on the
  // same builder.
  auto group = Ui<LayoutGroup>(r, "LayoutGroup").Base<UiBehaviour>().NoFactory();
  group.Property("alignment", &LayoutGroup::alignment)
      .Property("controlWidth", &LayoutGroup::controlWidth)
      .Property("controlHeight", &LayoutGroup::controlHeight)
      .Property("expandWidth", &LayoutGroup::expandWidth)
      .Property("expandHeight", &LayoutGroup::expandHeight);
  // HorizontalLayout and VerticalLayout name LayoutGroup as their base, so padding and spacing are
  // added once, here, and not for each of them.
  GroupFields(group);
  Ui<HorizontalLayout>(r, "HorizontalLayout").Base<LayoutGroup>();
  Ui<VerticalLayout>(r, "VerticalLayout").Base<LayoutGroup>();
  Ui<SizeFitter>(r, "SizeFitter")
      .Base<UiBehaviour>()
      .Property("width", &SizeFitter::Width, &SizeFitter::SetWidth)
      .Property("height", &SizeFitter::Height, &SizeFitter::SetHeight);
}

void RegisterOthers(TypeRegistry& r) {
  // The base of state behaviours that controllers name by type.
  r.Add<AnimatorStateBehaviour>("UI.AnimatorStateBehaviour").NoFactory().Info().isEngineType = true;
  // Playback is driven by name through the three handlers; the controller is the only property the
  // animator adds to those of its base. Setting it to None calls SetController with null.
  Ui<Animator>(r, "Animator")
      .Base<UiBehaviour>()
      .Property(RefProp<Animator, AnimatorController>("controller", [](const Animator& a) { return a.Controller(); },
                                                      [](Animator& a, AnimatorController* c) { a.SetController(c); }))
      .Handler("Play", &Animator::Play)
      .Handler("SetTrigger", &Animator::SetTrigger)
      .Handler("ResetTrigger", &Animator::ResetTrigger);
  // A new term goes through SetTerm, while Relocalize is offered as a handler so that it can be
  // called by name without changing the term.
  Ui<LocalizedText>(r, "LocalizedText")
      .Base<UiBehaviour>()
      .Property("term", &LocalizedText::Term, &LocalizedText::SetTerm)
      .Handler("Relocalize", &LocalizedText::Relocalize);
  Ui<LocalizationParameters>(r, "LocalizationParameters").Base<UiBehaviour>();
}

}  // namespace

// The one entry point. The registry must outlive this call only for its own users: the accessors
// built here keep no reference to it.
void RegisterUiTypes(TypeRegistry& registry) {
  // Image stands for the whole set: once it is found, nothing below runs. New types therefore
  // belong inside the group functions, where they are registered in the same pass.
  if (registry.Find<Image>() != nullptr) return;
  // Must stay ahead of RegisterControls, whose EnumProp call would otherwise find no
  // NavigationMode and freeze a property without its enum name.
  RegisterEnums(registry);
  RegisterRectTransform(registry);
  RegisterAssets(registry);
  RegisterGraphics(registry);
  RegisterControls(registry);
  RegisterLayout(registry);
  RegisterOthers(registry);
}

}  // namespace ui
