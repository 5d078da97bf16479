#pragma once
// Which stored rectangle values a placement applies (flags).
namespace pages {

enum class RectTransformFlag : int {
  SizeDelta = 1,
  AnchoredPosition = 2,
  AnchorMax = 4,
  AnchorMin = 8,
  LocalEulerAngles = 16,
  LocalScale = 32,
  Pivot = 64,
  All = -1,
};

}  // namespace pages
