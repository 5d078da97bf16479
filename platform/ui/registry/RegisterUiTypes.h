#pragma once
// Registers the toolkit's types for content that names them as text: "UI.<Class>", marked as the
// engine's own (so the page framework maps serialized names like "m_Color" to "color"), with an
// add-component factory and every field under its camelCase name, plus "enabled". UI events are event
// properties. Safe to call more than once on a registry.
namespace engine {
class TypeRegistry;
}

namespace ui {

void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace ui
