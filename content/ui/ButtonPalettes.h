#pragma once
// The three button palettes of the dialogs, "asset:palette/Orange", "Blue" and "Pink": the look of the
// templates, like their flat art.
#include <string>

namespace screens {
class UI_BtnVisualControlPalette;
}

namespace content {

class ButtonPalettes {
 public:
  static constexpr const char* kOrange = "asset:palette/Orange";
  static constexpr const char* kBlue = "asset:palette/Blue";
  static constexpr const char* kPink = "asset:palette/Pink";

  // Made and registered once per engine.
  static void Register();
  static screens::UI_BtnVisualControlPalette* Find(const std::string& name);
};

}  // namespace content
