#pragma once
// Per-engine content: data assets and templates.
namespace engine {
class Engine;
}

namespace content {

void RegisterContent(engine::Engine& engine);
// The templates that content files name, on the current engine (once): they must exist before content
// loads.
void DefineNamedTemplates();

}  // namespace content
