#pragma once
// Reading a log capture in the multi-peer fixtures: lines containing a text, and the errors that no
// expected text covers (each as "[engine] text").
#include <string>
#include <vector>

#include "platform/engine/core/LogCapture.h"

namespace testsupport {

inline std::size_t CountCapturedLines(const engine::LogCapture& capture, const std::string& text) {
  std::size_t n = 0;
  for (const auto& e : capture.Entries()) {
    if (e.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

inline std::vector<std::string> UnexpectedCapturedErrors(const engine::LogCapture& capture,
                                                         const std::vector<std::string>& expected) {
  std::vector<std::string> out;
  for (const auto& e : capture.Errors()) {
    bool covered = false;
    for (const auto& text : expected) {
      if (e.text.find(text) != std::string::npos) covered = true;
    }
    if (!covered) out.push_back("[" + e.engineName + "] " + e.text);
  }
  return out;
}

}  // namespace testsupport
