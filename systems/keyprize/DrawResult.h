#pragma once
// What one key-chest opening gave (KeyPrizeSystem.DrawResult); "Faild" is the game's own spelling.
#include <cstdint>

namespace systems {

enum class DrawResult : std::int32_t { Currency = 0, Skin = 1, Faild = 2 };

}  // namespace systems
