#pragma once
// Fixed-point text of a float for the math types' ToString: always '.', whatever the C locale says.
#include <string>

namespace engine {

std::string FormatFixed(float value, int decimals);

}  // namespace engine
