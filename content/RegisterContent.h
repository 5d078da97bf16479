#pragma once
// Per-engine content: data assets and templates.
namespace engine {
class Engine;
}

namespace content {

void RegisterContent(engine::Engine& engine);

}  // namespace content
