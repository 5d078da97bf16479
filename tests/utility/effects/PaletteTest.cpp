// The palette colours a control by state (Disabled, Pressed, Selected, Highlighted, Normal), with sums
// left unclamped, and rewrites only colours that change.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"
#include "utility/effects/PaletteControl.h"
#include "utility/effects/SelectablePalette.h"

namespace {

using State = utility::PaletteControl::SelectionState;
using testsupport::UiBuild;
using testsupport::UiPlace;

// Builds a canvas with a button, a separate shadow image and a palette, then checks which state
// the control reports and which colours reach the gradient, the shadow image and the shadow
// effect. Pointer and selection calls feed the control, its state picks a colour set from the
// palette, and the set is written to the three targets on a later frame. Tests that look at
// colours therefore step the driver first, or call ChangeColor directly.
class Palettes : public testsupport::HeadlessEngineTest {
 public:
  Palettes() : driver(Headless()) {
    engine::Node* canvas = UiBuild::Canvas("Canvas");
    button = UiBuild::Button("Play", canvas, UiPlace::Centre(300, 120));
    shadowImage = UiBuild::Image("Shadow", canvas, UiPlace::Centre(300, 120, 0, -8));
    shadowImage->GetTransform().SetAsFirstSibling();
    gradient = button->GetNode().AddComponent<ui::Gradient>();
    effect = button->GetNode().AddComponent<ui::Shadow>();
    palette = engine::DataAsset::Create<utility::SelectablePalette>();
    // Only the colours the tests compare are set here; the others keep the palette's defaults.
    palette->normalColorV1 = {0.98f, 0.5f, 0.2f, 1};
    palette->normalColorV2 = {0.5f, 0.2f, 0.1f, 1};
    palette->shadowNormalColor = {0, 0, 0, 0.5f};
    palette->disabledColorV1 = {0.3f, 0.3f, 0.3f, 1};
    control = button->GetNode().AddComponent<utility::PaletteControl>();
    control->gradient = gradient;
    control->shadowImage = shadowImage;
    control->shadowComponent = effect;
    control->SetPalette(palette);
    // The targets and the palette are in place before this frame, so every test starts with the
    // normal set already applied.
    driver.Step();
  }

  testsupport::UiDriver driver;
  ui::Button* button;
  ui::Image* shadowImage;
  ui::Gradient* gradient;
  ui::Shadow* effect;
  utility::SelectablePalette* palette;
  utility::PaletteControl* control;
};

struct StateCase {
  const char* name;
  // The fixture is passed by reference, and for that its members must be public: a derived test
  // class can't reach protected members through a Palettes&.
  std::function<void(Palettes&, ui::PointerEvent&)> set;
  State state;
};

TEST_F(Palettes, StatesTakePrecedenceInOrder) {
  // The rows pile up conditions: each of the first four adds one to the row before and must win
  // over it. The last shows that a button that is not interactable beats even a held pointer.
  const StateCase cases[] = {
      {"nothing", [](Palettes&, ui::PointerEvent&) {}, State::Normal},
      {"inside", [](Palettes& t, ui::PointerEvent& e) { t.control->OnPointerEnter(e); }, State::Highlighted},
      {"selected and inside",
       [](Palettes& t, ui::PointerEvent& e) {
         t.control->OnPointerEnter(e);
         t.control->OnSelect();
       },
       State::Selected},
      {"down, selected and inside",
       [](Palettes& t, ui::PointerEvent& e) {
         t.control->OnPointerEnter(e);
         t.control->OnSelect();
         t.control->OnPointerDown(e);
       },
       State::Pressed},
      {"not interactable and down",
       [](Palettes& t, ui::PointerEvent& e) {
         t.control->OnPointerDown(e);
         t.button->SetInteractable(false);
       },
       State::Disabled},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one control, so leftover pointer and selection flags would leak into the next
    // row without this reset.
    control->InstantClearState();
    button->SetInteractable(true);
    ui::PointerEvent e;
    c.set(*this, e);
    // No frame is stepped, so CurrentState has to answer from the flags as they stand now.
    EXPECT_EQ(control->CurrentState(), c.state);
  }
}

TEST_F(Palettes, AStateChangeAppliesItsSetNextFrameUnclamped) {
  EXPECT_EQ(gradient->Vertex1(), engine::Color(0.98f, 0.5f, 0.2f, 1));
  EXPECT_EQ(shadowImage->Color(), engine::Color(0, 0, 0, 0.5f));
  driver.PostMove(driver.ScreenRect("Play").Center(), -1);  // the mouse hovers
  driver.Step(2);
  EXPECT_EQ(control->LastSelectionState(), State::Highlighted);
  // Highlighting adds 0.05 to red, green and blue and leaves alpha alone. 0.98 becomes 1.03, which
  // a clamp would have cut to 1.
  EXPECT_EQ(gradient->Vertex1(), engine::Color(1.03f, 0.55f, 0.25f, 1));
  EXPECT_EQ(effect->EffectColor(), engine::Color(0.05f, 0.05f, 0.05f, 0.5f));
  // The pointer is still over the button, so this also shows Disabled replacing Highlighted.
  button->SetInteractable(false);
  driver.Step();
  EXPECT_EQ(gradient->Vertex1(), engine::Color(0.3f, 0.3f, 0.3f, 1));
}

TEST_F(Palettes, AnUnchangedColourIsNotRewritten) {
  // Asking for the mesh leaves the vertices clean, so a dirty flag seen later can only come from
  // ChangeColor. The normal set equals what is already shown and must not raise it.
  shadowImage->Mesh();
  ASSERT_FALSE(shadowImage->VerticesDirty());
  utility::SelectablePalette::ChangeColor(palette->GetNormalColor(), shadowImage, effect, gradient);
  EXPECT_FALSE(shadowImage->VerticesDirty());
  // Null targets are accepted and skipped, so only the shadow image changes here.
  utility::SelectablePalette::ChangeColor(palette->GetPressedColor(), shadowImage, nullptr, nullptr);
  EXPECT_TRUE(shadowImage->VerticesDirty());
  EXPECT_EQ(shadowImage->Color(), engine::Color(0.1f, 0.1f, 0.1f, 0.5f));
}

TEST_F(Palettes, ThePaletteSetsAreSums) {
  const auto pressed = palette->GetPressedColor();
  // Pressing adds 0.1 to each colour channel but not to alpha: 0.5, 0.2, 0.1 becomes 0.6, 0.3,
  // 0.2.
  EXPECT_EQ(pressed.color2, engine::Color(0.6f, 0.3f, 0.2f, 1));
  const auto selected = palette->GetSelectedColor();
  const auto highlighted = palette->GetHighlightedColor();
  // Selected and highlighted give the same first colour, so that colour alone doesn't tell the two
  // states apart.
  EXPECT_EQ(selected.color1, highlighted.color1);
  EXPECT_EQ(palette->GetDisabledColor().color1, engine::Color(0.3f, 0.3f, 0.3f, 1));
}

}  // namespace
