/*
 * Builds a prototype tree outside any scene and registers it with the current engine once the
 * builder has succeeded.
 */
#include "platform/engine/scene/Template.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"

namespace engine {

Template::Template(std::string name, std::unique_ptr<Node> root) : Object(std::move(name)), root_(std::move(root)) {}

Template::~Template() = default;

Template* Template::Define(const std::string& name, const Builder& builder, bool rectRoot) {
  Engine& engine = CurrentEngine();
  std::unique_ptr<Node> root = NodeInternals::MakeNode(name, rectRoot);
  try {
    // An empty builder is allowed and leaves a bare root with just its transform.
    if (builder) builder(*root);
  } catch (...) {
    // The half-built tree is freed with `root`, nothing is registered, and the caller gets null
    // instead of the exception.
    Log::Error("Template '" + name + "' failed to build: " + FullText(std::current_exception()));
    return nullptr;
  }
  return engine.AddTemplate(std::unique_ptr<Template>(new Template(name, std::move(root))));
}

Template* Template::Find(const std::string& name) { return CurrentEngine().FindTemplate(name); }

}  // namespace engine
