#include "tests/support/PageWorld.h"

#include <stdexcept>

#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Template.h"
#include "tests/support/PageFixtures.h"
#include "tests/support/UiBuild.h"

namespace testsupport {

PageWorld::PageWorld() : headless_("pages", 7, true) {
  driver_ = std::make_unique<UiDriver>(headless_);
  driver_->SetScreen(750, 1334);
  PageFixtures::Define();
}

PageWorld::~PageWorld() = default;

pages::ViewController& PageWorld::Start(pages::PageSystemSaveData* asset, const std::string& nodeName) {
  engine::Node* node = engine::Node::Create(nodeName);
  node->SetActive(false);
  controller_ = node->AddComponent<pages::ViewController>();
  controller_->pageSystemSaveData = asset;
  node->SetActive(true);
  return *controller_;
}

pages::ViewController& PageWorld::StartWithFixture() {
  PageFixtures::Loaded loaded = PageFixtures::Load(PageFixtures::FixtureAssetText());
  if (!loaded.errors.empty()) throw std::runtime_error("the fixture asset has errors: " + loaded.errors.front());
  return Start(loaded.asset);
}

pages::ViewElement* PageWorld::TemplateElement(const std::string& templateName) {
  engine::Template* t = engine::Template::Find(templateName);
  if (t == nullptr) throw std::runtime_error("no template " + templateName);
  return t->Root().GetComponent<pages::ViewElement>();
}

engine::Transform& PageWorld::Holder(const std::string& name) {
  engine::Transform* root = controller_->rootCanvasTransform();
  if (root == nullptr) throw std::runtime_error("the controller has no root canvas");
  if (engine::Transform* existing = root->Find(name)) return *existing;
  return UiBuild::Rect(name, &root->GetNode(), UiPlace::Stretch())->GetTransform();
}

}  // namespace testsupport
