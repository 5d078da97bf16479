/*
 * Stores each event as one text line stamped with the current engine's frame count; the queries
 * take those lines apart again, so the "frame: who.hook" format is shared by the writers and
 * readers here.
 */
#include "tests/support/HookRecorder.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace testsupport {
namespace {

// Without a current engine the stamp is 0, so recording still works outside one.
long long CurrentFrame() {
  engine::Engine* e = engine::CurrentEngineOrNull();
  return e != nullptr ? e->frameCount : 0;
}

}  // namespace

void HookRecorder::Record(const std::string& who, const std::string& hook) {
  lines_.push_back(std::to_string(CurrentFrame()) + ": " + who + "." + hook);
}

void HookRecorder::Note(const std::string& text) { lines_.push_back(std::to_string(CurrentFrame()) + ": " + text); }

std::vector<std::string> HookRecorder::Frame(long long frame) const {
  // The ": " in the prefix keeps frame 1 from matching lines of frame 12.
  const std::string prefix = std::to_string(frame) + ": ";
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
  }
  return out;
}

std::vector<std::string> HookRecorder::Of(const std::string& who, bool withFrames) const {
  std::vector<std::string> out;
  // For who "cube", the line "12: cube.En" gives "En", or "f12:En" with frames.
  const std::string marker = ": " + who + ".";
  for (const auto& l : lines_) {
    const auto at = l.find(marker);
    if (at == std::string::npos) continue;
    const std::string hook = l.substr(at + marker.size());
    out.push_back(withFrames ? "f" + l.substr(0, at) + ":" + hook : hook);
  }
  return out;
}

bool HookRecorder::Contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::string HookRecorder::Dump() const {
  std::string out;
  for (const auto& l : lines_) out += l + "\n";
  return out;
}

}  // namespace testsupport
