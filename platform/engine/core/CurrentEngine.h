#pragma once
// The engine that is current on this thread (set by Engine::Step and EngineScope).
namespace engine {

class Engine;

Engine* CurrentEngineOrNull();
// The current engine; throws engine::Error when there is none.
Engine& CurrentEngine();
void SetCurrentEngine(Engine* engine);

}  // namespace engine
