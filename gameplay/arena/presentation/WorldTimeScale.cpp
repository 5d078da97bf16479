#include "gameplay/arena/presentation/WorldTimeScale.h"

#include "platform/engine/loop/EngineLocal.h"

namespace gameplay {
namespace {

struct Value {
  float scale = 1.0f;
};

}  // namespace

float& WorldTimeScale::Current() {
  static const engine::EngineLocal<Value> local;
  return local->scale;
}

}  // namespace gameplay
