/*
 * Forwards each request to the engine that owns the object, or to the current engine when it has
 * no owner. A null object is ignored.
 */
#include "platform/engine/loop/Destroy.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

namespace {
Engine& EngineFor(Object& object) {
  return object.OwnerEngine() != nullptr ? *object.OwnerEngine() : CurrentEngine();
}
}  // namespace

void Destroy(Object* object, double delay) {
  if (object != nullptr) EngineFor(*object).Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (object != nullptr) EngineFor(*object).DestroyImmediate(object);
}

}  // namespace engine
