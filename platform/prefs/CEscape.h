#pragma once
// Bytes as C-escaped text, for logs and --dump-prefs, where keys and strings may hold any bytes:
// \\, \", \t, \n, \r, \0, and \xHH for other control bytes, DEL and bytes that are not part of a
// well-formed UTF-8 sequence. Well-formed UTF-8 stays as it is.
#include <string>
#include <string_view>

namespace prefs {

std::string CEscape(std::string_view bytes);

}  // namespace prefs
