#pragma once
// Records "frame: who.hook" lines so tests can compare whole timelines.
#include <string>
#include <vector>

namespace testsupport {

class HookRecorder {
 public:
  void Record(const std::string& who, const std::string& hook);
  void Note(const std::string& text);
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines of one frame, without the frame prefix.
  std::vector<std::string> Frame(long long frame) const;
  // The hooks of `who` in order ("Cr", "En", ...), each prefixed "f<frame>:" when withFrames.
  std::vector<std::string> Of(const std::string& who, bool withFrames = false) const;
  bool Contains(const std::string& line) const;
  void Clear() { lines_.clear(); }
  std::string Dump() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace testsupport
