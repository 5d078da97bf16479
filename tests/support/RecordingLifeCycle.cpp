#include "tests/support/RecordingLifeCycle.h"

#include <stdexcept>

#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"

namespace testsupport {
namespace {

const engine::EngineLocal<std::vector<std::string>> gTape;

}  // namespace

std::vector<std::string>& RecordingLifeCycle::Tape() { return gTape.Get(); }

std::vector<std::string> RecordingLifeCycle::TapeOf(const std::string& element) {
  std::vector<std::string> out;
  const std::string prefix = element + ":";
  for (const std::string& entry : Tape()) {
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size()));
  }
  return out;
}

void RecordingLifeCycle::Write(const std::string& hook) { Tape().push_back(GetNode().Name() + ":" + hook); }

void ThrowingLifeCycle::Fail(const std::string& hook) { throw std::runtime_error("listener failed in " + hook); }

}  // namespace testsupport
