#pragma once
// Nine places in a rectangle, rows from the top: texts' alignment and layout groups' child alignment.
namespace ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace ui
