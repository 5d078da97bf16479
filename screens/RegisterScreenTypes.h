#pragma once
// The screens' components by name ("screens.<Class>") with their fields, and their animator state
// behaviours, so that page overrides and animator controllers can name them.
namespace engine {
class TypeRegistry;
}

namespace screens {

void RegisterScreenTypes(engine::TypeRegistry& types);
// The overlay pages that the screens open by name, each with the component they find on it, for the
// page asset check (once per process).
void RequireScreenPages();

}  // namespace screens
