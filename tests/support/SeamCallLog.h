#pragma once
// One ordered log of the calls that the recording seams and the scripted advertisement provider receive,
// each with the engine frame it came in, so tests can check the order across seams.
#include <string>
#include <vector>

namespace testsupport {

class SeamCallLog {
 public:
  struct Entry {
    long long frame = 0;
    std::string call;
  };

  // The log of the process; the systems' fixture clears it for each test.
  static SeamCallLog& Instance();

  void Add(std::string call);
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The calls in order, without frames.
  std::vector<std::string> Calls() const;
  // The calls that start with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const;
  // The frame of the first call equal to `call`, or -1.
  long long FrameOf(const std::string& call) const;
  std::size_t Count(const std::string& call) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace testsupport
