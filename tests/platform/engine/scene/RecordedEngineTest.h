#pragma once
// The fixture of the engine tests that record hooks: a HookRecorder next to the headless engine.
#include "tests/support/HeadlessEngine.h"
#include "tests/support/HookRecorder.h"

namespace enginetest {

// What hooks write to must outlive the engine, whose shutdown still calls them: as the first base it is
// destroyed after HeadlessEngineTest. Reactions that touch locals of a test should check the hook first.
struct RecorderHolder {
  testsupport::HookRecorder rec;
};

class RecordedEngineTest : public RecorderHolder, public testsupport::HeadlessEngineTest {};

}  // namespace enginetest
