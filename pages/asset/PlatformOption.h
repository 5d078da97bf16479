#pragma once
// Platforms on which a page item is left out (flags).
namespace pages {

enum class PlatformOption : int { Nothing = 0, Android = 1, iOS = 2, UWP = 4, tvOS = 8, All = 15 };

}  // namespace pages
