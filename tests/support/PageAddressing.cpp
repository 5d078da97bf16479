#include "tests/support/PageAddressing.h"

#include <exception>
#include <string>

#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "screens/widgets/ReferenceLinker.h"
#include "tests/support/UiDriver.h"

namespace testsupport {
namespace {

// The node under `key` of the first active link table at or below the node.
engine::Node* Linked(engine::Node& node, const std::string& key, std::string& error) {
  for (screens::ReferenceLinker* linker : node.GetComponentsInChildren<screens::ReferenceLinker>()) {
    if (linker->Has(key)) return linker->Get(key);
  }
  error = "no link table with the key " + key + " below " + node.Name();
  return nullptr;
}

UiDriver::Resolver Resolver(bool state) {
  return [state](const std::string& rest, std::string& error) -> engine::Node* {
    pages::ViewController* controller = pages::ViewController::Instance();
    if (controller == nullptr) {
      error = "no ViewController";
      return nullptr;
    }
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) {
      error = "expected <view>/<item>[/path], got " + rest;
      return nullptr;
    }
    const std::string view = rest.substr(0, slash);
    std::string item = rest.substr(slash + 1);
    std::string key;
    if (const std::size_t hash = item.find('#'); hash != std::string::npos) {
      key = item.substr(hash + 1);
      item = item.substr(0, hash);
    }
    std::string path;
    if (const std::size_t next = item.find('/'); next != std::string::npos) {
      path = item.substr(next + 1);
      item = item.substr(0, next);
    }
    pages::ViewElement* element = nullptr;
    try {
      element = state ? controller->GetViewStateElementByName(view, item) : controller->GetViewPageElementByName(view, item);
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
    if (element == nullptr) {
      error = "no live element for " + view + "/" + item;
      return nullptr;
    }
    engine::Node* node = &element->GetNode();
    if (!path.empty()) {
      engine::Transform* t = element->GetTransform().Find(path);
      if (t == nullptr) {
        error = "no node " + path + " below " + view + "/" + item;
        return nullptr;
      }
      node = &t->GetNode();
    }
    return key.empty() ? node : Linked(*node, key, error);
  };
}

}  // namespace

void PageAddressing::Install(UiDriver& driver) {
  driver.AddResolver("page:", Resolver(false));
  driver.AddResolver("state:", Resolver(true));
}

}  // namespace testsupport
