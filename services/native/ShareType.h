#pragma once
// What a native share carries (QH_APIController.ShareType); "Viedo" is the game's own spelling.
#include <cstdint>

namespace services {

enum class ShareType : std::int32_t { Image = 0, GIF = 1, Viedo = 2 };

}  // namespace services
