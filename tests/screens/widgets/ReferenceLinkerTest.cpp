// The link table of templates: nodes by key with every answer cached, components by key with and
// without the component cache, and the pair-array operations.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "screens/widgets/ReferenceLinker.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using screens::ReferenceLinker;
using testsupport::UiBuild;
using testsupport::UiPlace;

class ReferenceLinkers : public testsupport::HeadlessEngineTest {
 protected:
  ReferenceLinkers() {
    engine::Node* canvas = UiBuild::Canvas("Canvas");
    button = UiBuild::Button("Confirm", canvas, UiPlace::Centre(200, 80), "OK");
    label = button->GetNode().GetComponentInChildren<ui::Label>();
    linker = button->GetNode().AddComponent<ReferenceLinker>();
    ReferenceLinker::ArrayDictionary::Set(linker->data, "Button", &button->GetNode());
    ReferenceLinker::ArrayDictionary::Set(linker->data, "Text", &label->GetNode());
  }

  std::size_t Errors(const std::string& text) const { return ErrorCount(text); }

  ui::Button* button;
  ui::Label* label;
  ReferenceLinker* linker;
};

TEST_F(ReferenceLinkers, NodesAndComponentsByKey) {
  EXPECT_EQ(linker->Get("Button"), &button->GetNode());
  EXPECT_EQ((*linker)["Text"], &label->GetNode());
  EXPECT_EQ(linker->Get<ui::Label>("Text"), label);
  EXPECT_EQ(linker->Get<ui::Button>("Button"), button);
  EXPECT_TRUE(linker->Has("Text"));
  EXPECT_FALSE(linker->Has("Icon"));
}

TEST_F(ReferenceLinkers, AMissingKeyIsLoggedOnceThenAnsweredNullFromTheCache) {
  const std::string error = "Can not get Node with key(Icon) in [Confirm].";
  ExpectError(error);
  EXPECT_EQ(linker->Get("Icon"), nullptr);
  EXPECT_EQ(linker->Get("Icon"), nullptr);
  EXPECT_EQ(linker->Get<ui::Image>("Icon"), nullptr);
  EXPECT_EQ(Errors(error), 1u);
  // The cache holds the answer even when the table gains the key later.
  ReferenceLinker::ArrayDictionary::Set(linker->data, "Icon", &button->GetNode());
  EXPECT_TRUE(linker->Has("Icon"));
  EXPECT_EQ(linker->Get("Icon"), nullptr);
}

TEST_F(ReferenceLinkers, AMissingComponentIsLoggedAtEveryLookUpWithoutTheCache) {
  const std::string error = "Can not get Component with key(Text) in [Confirm].";
  ExpectError(error);
  EXPECT_EQ(linker->Get<ui::Button>("Text"), nullptr);
  EXPECT_EQ(linker->Get<ui::Button>("Text"), nullptr);
  EXPECT_EQ(Errors(error), 2u);
}

TEST_F(ReferenceLinkers, WithTheCacheASecondTypeUnderAKeyGivesNull) {
  linker->useCache = true;
  EXPECT_EQ(linker->Get<ui::Button>("Button"), button);
  // The Image under the same key is there, but the cache holds the Button for the key.
  ASSERT_NE(button->GetComponent<ui::Image>(), nullptr);
  EXPECT_EQ(linker->Get<ui::Image>("Button"), nullptr);
  EXPECT_EQ(linker->Get<ui::Button>("Button"), button);
  // A missing component is cached as null: logged once.
  const std::string error = "Can not get Component with key(Text) in [Confirm].";
  ExpectError(error);
  EXPECT_EQ(linker->Get<ui::Button>("Text"), nullptr);
  EXPECT_EQ(linker->Get<ui::Label>("Text"), nullptr);
  EXPECT_EQ(Errors(error), 1u);
}

TEST_F(ReferenceLinkers, ACopyLinksItsOwnNodesWithFreshCaches) {
  EXPECT_EQ(linker->Get("Text"), &label->GetNode());
  engine::Node* copy = engine::Instantiate(button->GetNode(), button->GetNode().GetTransform().Parent());
  auto* copied = copy->GetComponent<ReferenceLinker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Get("Button"), copy);
  EXPECT_EQ(copied->Get<ui::Label>("Text"), copy->GetComponentInChildren<ui::Label>());
  EXPECT_NE(copied->Get<ui::Label>("Text"), label);
}

TEST_F(ReferenceLinkers, TheArrayOperations) {
  std::vector<ReferenceLinker::PairStruct> data;
  engine::Node* a = &button->GetNode();
  engine::Node* b = &label->GetNode();
  ReferenceLinker::ArrayDictionary::Set(data, "A", a);
  ReferenceLinker::ArrayDictionary::Set(data, "B", b);
  ReferenceLinker::ArrayDictionary::Set(data, "A", b);  // replaces the first "A"
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].value.Get(), b);
  EXPECT_EQ(ReferenceLinker::ArrayDictionary::GetKeyLoc(data, "B"), 1);
  EXPECT_EQ(ReferenceLinker::ArrayDictionary::GetKeyLoc(data, "C"), -1);
  // A key held twice (as editor data may hold it) goes whole.
  data.push_back({"A", a});
  EXPECT_TRUE(ReferenceLinker::ArrayDictionary::Remove(data, "A"));
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].key, "B");
  EXPECT_FALSE(ReferenceLinker::ArrayDictionary::Remove(data, "A"));
  EXPECT_EQ(data.size(), 1u);
}

}  // namespace
