#pragma once
// The colours of a button by state, as a data asset the button templates name. The state sums and the
// writing of the colours are the utility palette's.
#include "utility/effects/SelectablePalette.h"

namespace screens {

class UI_BtnVisualControlPalette : public engine::Cloneable<UI_BtnVisualControlPalette, utility::SelectablePalette> {};

}  // namespace screens
