/*
 * Remembers the engine that was current before and restores it on destruction, so scopes can nest.
 */
#include "platform/engine/loop/EngineScope.h"

#include "platform/engine/core/CurrentEngine.h"

namespace engine {

EngineScope::EngineScope(Engine& engine) : previous_(CurrentEngineOrNull()) { SetCurrentEngine(&engine); }
EngineScope::~EngineScope() { SetCurrentEngine(previous_); }

}  // namespace engine
