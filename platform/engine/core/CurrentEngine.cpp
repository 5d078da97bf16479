/*
 * Keeps one engine pointer per thread, null until set; setting it on one thread leaves the others
 * unchanged, and nothing here owns the engine.
 */
#include "platform/engine/core/CurrentEngine.h"

#include "platform/engine/core/Error.h"

namespace engine {
namespace {
thread_local Engine* current = nullptr;
}

Engine* CurrentEngineOrNull() { return current; }

Engine& CurrentEngine() {
  if (current == nullptr) throw Error("No engine is current on this thread");
  return *current;
}

void SetCurrentEngine(Engine* engine) { current = engine; }

}  // namespace engine
