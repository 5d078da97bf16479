#pragma once
// Registers what page data names by text: "Engine.Node" (the scene node itself), the framework's
// components as "pages.<Class>" with their settings, and their enums. Needs the UI types first.
namespace engine {
class TypeRegistry;
}

namespace pages {

void RegisterPageTypes(engine::TypeRegistry& registry);

}  // namespace pages
