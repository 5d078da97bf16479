/*
 * Ties one level of a store's batch depth to a scope: construction opens it and destruction closes
 * it, which may commit.
 */
#include "platform/prefs/PrefsBatch.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"

namespace prefs {

PrefsBatch::PrefsBatch() : PrefsBatch(engine::CurrentEngine().Prefs()) {}

PrefsBatch::PrefsBatch(PrefsStore& store) : store_(store) { store_.BeginBatch(); }

PrefsBatch::~PrefsBatch() {
  // Destructors are noexcept by default, so an exception that escaped from the commit would end
  // the program.
  try {
    if (!store_.EndBatch()) {
      engine::Log::Error("PrefsBatch: the save at the end of the batch failed; its changes stay pending");
    }
  } catch (...) {
    engine::Log::Error("PrefsBatch: the save at the end of the batch failed: " +
                       engine::FullText(std::current_exception()));
  }
}

}  // namespace prefs
