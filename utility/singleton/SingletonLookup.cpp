/*
 * Writes the log lines for the outcomes of the singleton search: information for one instance
 * adopted, an error for several, a warning for one newly made.
 */
#include "utility/singleton/SingletonLookup.h"

#include "platform/engine/core/Log.h"

namespace utility {

std::string SingletonLookup::Describe(const engine::Component& component) {
  return component.GetNode().Name() + " (" + engine::TypeName(component) + ")";
}

void SingletonLookup::LogAdopted(const engine::Component& component) {
  engine::Log::Info("[Singleton] " + Describe(component) + " was created", &component);
}

// FindOrCreate has already stored the first instance by now; the others stay in the scene.
void SingletonLookup::LogSeveral(const std::string& typeName, std::size_t count) {
  engine::Log::Error("[Singleton] " + typeName + " already has " + std::to_string(count) + " in the scene");
}

void SingletonLookup::LogCreated(const engine::Component& component) {
  engine::Log::Warning(
      "[Singleton] Use Lazy Initialization\n" + Describe(component) + " was created with KeepAcrossSceneLoads",
      &component);
}

}  // namespace utility
