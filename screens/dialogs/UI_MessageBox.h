#pragma once
// The game's one confirmation dialog, on the root of the unique element of the overlay page
// "MessageBox": a title, a text, an optional picture and a list of buttons from a pool, each with its
// label, action, colour and enabled flag, and optionally one more button that presses itself after a
// count-down.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/element/IViewElementInjectable.h"
#include "pages/element/IViewElementLifeCycle.h"
#include "pages/element/ViewElement.h"
#include "pages/pool/ViewElementRequestedPool.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/localization/LocalizedText.h"
#include "screens/widgets/ReferenceLinker.h"
#include "screens/widgets/UI_BtnVisualControlPalette.h"

namespace render {
class Sprite;
}

namespace screens {

class UI_MessageBox : public engine::Cloneable<UI_MessageBox, ui::UiBehaviour>,
                      public pages::IViewElementInjectable,
                      public pages::IViewElementLifeCycle {
 public:
  static constexpr const char* kPage = "MessageBox";
  static constexpr const char* kAutoCloseTerm = "AutoClose";
  static constexpr float autoLeaveTime = 5.0f;
  static constexpr float kCloseTweenTime = 0.4f;
  static constexpr const char* kLeavingWarning = "The message box is still leaving: this Show is dropped.";

  enum class BtnColor { Orange = 0, Blue = 1, Pink = 2 };
  enum class BtnLayout { Hide = 0, Horizon = 1, Vertical = 2 };

  struct BtnWrapper {
    std::string text;
    std::function<void()> OnClick;
    BtnColor color = BtnColor::Orange;
    bool interactable = true;
  };

  UI_MessageBox() = default;
  // The editor fields; a copy makes its own pool.
  UI_MessageBox(const UI_MessageBox& other);

  // Editor fields.
  engine::Ref<ui::Image> image;
  engine::Ref<pages::ViewElement> btnTemplate;
  engine::Ref<engine::Transform> btnHroizonContainer;
  engine::Ref<engine::Transform> btnVerticalContainer;
  engine::Ref<ui::LocalizedText> titleLocalize;
  engine::Ref<ui::LocalizedText> contentLocalize;
  std::vector<engine::Ref<UI_BtnVisualControlPalette>> btnPalette;

  // State.
  std::unique_ptr<pages::ViewElementRequestedPool> viewElementPool;
  bool isInit = false;
  std::vector<BtnWrapper> btns;
  BtnLayout layout = BtnLayout::Horizon;
  bool closeOnAnyBtnClick = true;
  std::function<void()> OnAutoClose;
  engine::RoutineHandle AutoCloseRoutine;
  std::vector<engine::Ref<ReferenceLinker>> btnLinkers;

  static void Show(const std::string& title, const std::string& content, std::vector<BtnWrapper> btns,
                   std::shared_ptr<render::Sprite> sprite = nullptr, BtnLayout layout = BtnLayout::Horizon,
                   std::function<void()> OnAutoClose = {}, bool CloseOnAnyBtnClick = true);
  static void Close();

  void SetText(const std::string& title, const std::string& content);
  void Init();

  void OnBeforeShow() override {}
  void OnBeforeLeave() override;
  void OnStartShow() override;
  void OnStartLeave() override {}
  void OnChangePage(bool /*show*/) override {}
  void OnChangedPage() override {}

 private:
  // A button from the pool under the container, with its click action; null (logged) when the
  // template lacks its parts.
  ReferenceLinker* RequestButton(engine::Transform* container, const std::function<void()>& onClick);
  UI_BtnVisualControlPalette* PaletteFor(BtnColor color) const;
  engine::Routine AutoClose(engine::Ref<ui::LocalizedText> text, engine::Ref<ui::Button> button);
};

}  // namespace screens
