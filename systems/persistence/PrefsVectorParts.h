#pragma once
// The first `count` float parts of a stored vector text, after its unchecked 5-character prefix.
#include <cstddef>
#include <string>
#include <string_view>

namespace systems {

bool ParseVectorParts(std::string_view text, float* out, std::size_t count, std::string& error);

}  // namespace systems
