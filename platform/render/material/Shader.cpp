/*
 * Keeps a process-wide table of shaders by name and hands out shared pointers to them. The
 * built-in definitions fill the table when one of the static functions first needs it, and the
 * mutex is held for each later lookup or change. Replacing a name swaps only the table's pointer,
 * so code that still holds the former shader keeps it alive.
 */
#include "platform/render/material/Shader.h"

#include <map>
#include <mutex>

#include "platform/engine/core/Log.h"
#include "platform/render/core/ResourceId.h"
#include "platform/render/material/BuiltinShaders.h"

namespace render {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
};

Registry& TheRegistry() {
  // Never deleted, so shaders can still be looked up while other static objects are being
  // destroyed.
  static Registry* registry = [] {
    auto* r = new Registry;
    for (ShaderDefinition& d : BuiltinShaders::Definitions()) {
      auto shader = std::make_shared<const Shader>(std::move(d));
      r->shaders[shader->Name()] = shader;
    }
    return r;
  }();
  return *registry;
}

}  // namespace

Shader::Shader(ShaderDefinition definition) : definition_(std::move(definition)), id_(ResourceId::Next()) {}

std::shared_ptr<const Shader> Shader::Register(ShaderDefinition definition) {
  auto shader = std::make_shared<const Shader>(std::move(definition));
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.shaders[shader->Name()] = shader;
  return shader;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  Registry& r = TheRegistry();
  {
    // The inner scope releases the lock before the failure is logged.
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(name);
    if (it != r.shaders.end()) return it->second;
  }
  engine::Log::Error("Shader not found: " + std::string(name));
  return nullptr;
}

std::vector<std::string> Shader::RegisteredNames() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [name, shader] : r.shaders) names.push_back(name);
  return names;
}

}  // namespace render
