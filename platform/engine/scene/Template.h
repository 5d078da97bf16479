#pragma once
// A named prototype built by code. It is in no scene, never notified; its components can be read.
// Templates are per engine.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Object.h"

namespace engine {

class Node;

class Template final : public Object {
 public:
  using Builder = std::function<void(Node& root)>;

  // Builds the prototype on the current engine; the root is named after the template.
  static Template* Define(const std::string& name, const Builder& builder, bool rectRoot = false);
  static Template* Find(const std::string& name);

  ~Template() override;
  Node& Root() const { return *root_; }

 private:
  friend class Engine;
  Template(std::string name, std::unique_ptr<Node> root);
  std::unique_ptr<Node> root_;
};

}  // namespace engine
