#pragma once
// Where the JSON reader gave up on a text: its line and column, and the path down to the value as a
// record ("playMode[0]", "-" at the top) and a field ("speed"). For reader errors that carry no
// position, such as a number too large for a double.
#include <cstddef>
#include <string>

namespace content {

struct JsonErrorPlace {
  bool found = false;
  int line = 1;
  int column = 1;
  std::string record = "-";
  std::string field = "-";
};

JsonErrorPlace LocateJsonError(const std::string& text);

// The line and column, from 1, of the byte before `offset` (the last byte the reader took).
void LineAndColumn(const std::string& text, std::size_t offset, int& line, int& column);

}  // namespace content
