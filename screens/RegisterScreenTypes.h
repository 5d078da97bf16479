#pragma once
// The screens' components by name ("screens.<Class>") with their fields, and their animator state
// behaviours, so that page overrides and animator controllers can name them.
namespace engine {
class TypeRegistry;
}

namespace screens {

void RegisterScreenTypes(engine::TypeRegistry& types);

}  // namespace screens
