#include "tests/support/PageAddressing.h"

#include <exception>
#include <string>

#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/UiDriver.h"

namespace testsupport {
namespace {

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
    if (path.empty()) return &element->GetNode();
    engine::Transform* t = element->GetTransform().Find(path);
    if (t == nullptr) error = "no node " + path + " below " + view + "/" + item;
    return t == nullptr ? nullptr : &t->GetNode();
  };
}

}  // namespace

void PageAddressing::Install(UiDriver& driver) {
  driver.AddResolver("page:", Resolver(false));
  driver.AddResolver("state:", Resolver(true));
}

}  // namespace testsupport
