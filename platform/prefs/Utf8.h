#pragma once
// UTF-8 checks for keys: plain text goes to SQLite as TEXT, anything else as BLOB.
#include <string_view>

namespace prefs {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates) without a NUL.
bool IsPlainUtf8(std::string_view bytes);

}  // namespace prefs
