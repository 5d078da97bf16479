#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using gameplay::ColorObjectPicker;
using systems::ColorType;

class ArenaColorObjectPicker : public testsupport::HeadlessEngineTest {
 protected:
  // A picker with a child per colour (and one for no colour) carrying a
  // particle effect.
  ColorObjectPicker& Build() {
    root = engine::Node::Create("Picker");
    ColorObjectPicker& picker = *root->AddComponent<ColorObjectPicker>();
    auto child = [&](const std::string& name) {
      engine::Node* node = engine::Node::Create(name, &root->GetTransform());
      return node;
    };
    engine::Node* none = child("none");
    picker.nodesNoColor = none;
    picker.particleNoColor = none->AddComponent<render::ParticleSystem>();
    picker.materialNoColor = std::make_shared<render::Material>("Unlit");
    picker.spriteNoColor = std::make_shared<render::Sprite>(std::make_shared<render::Texture>(2, 2));
    picker.noColor = engine::Color::White();
    for (int i = 0; i < ColorObjectPicker::colorCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      engine::Node* node = child("colour" + std::to_string(i));
      picker.nodes[k] = node;
      picker.particle[k] = node->AddComponent<render::ParticleSystem>();
      picker.material[k] = std::make_shared<render::Material>("Unlit");
      picker.sprite[k] = std::make_shared<render::Sprite>(std::make_shared<render::Texture>(2, 2));
      picker.colors[k] = engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f);
    }
    return picker;
  }

  engine::Node* root = nullptr;
};

TEST_F(ArenaColorObjectPicker, PlainLookupsGiveTheColoursEntryAndNoColourOutsideTheTeamColours) {
  ColorObjectPicker& picker = Build();
  for (int i = 0; i < ColorObjectPicker::colorCount; ++i) {
    const auto color = static_cast<ColorType>(i);
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(picker.GetColor(color), picker.colors[k]);
    EXPECT_EQ(picker.GetColorMaterial(color), picker.material[k]);
    EXPECT_EQ(picker.GetColorSprite(color), picker.sprite[k]);
  }
  for (int outside : {-1, -7, 5, 1000}) {
    SCOPED_TRACE(outside);
    const auto color = static_cast<ColorType>(outside);
    EXPECT_EQ(picker.GetColor(color), picker.noColor);
    EXPECT_EQ(picker.GetColorMaterial(color), picker.materialNoColor);
    EXPECT_EQ(picker.GetColorSprite(color), picker.spriteNoColor);
  }
  EXPECT_EQ(Capture().Errors().size(), 0u);
}

TEST_F(ArenaColorObjectPicker, ParticleAndNodeLookupsLeaveOnlyTheColoursOneOn) {
  ColorObjectPicker& picker = Build();
  picker.particleNoColor->Play();
  EXPECT_EQ(picker.GetColorParticle(ColorType::Blue), picker.particle[1].Get());
  EXPECT_EQ(picker.GetColorParticle(ColorType::Pink), picker.particle[3].Get());
  EXPECT_FALSE(picker.particleNoColor->IsEmitting());
  for (int i = 0; i < ColorObjectPicker::colorCount; ++i)
    EXPECT_EQ(picker.particle[static_cast<std::size_t>(i)]->IsEmitting(), i == 3) << i;

  EXPECT_EQ(picker.GetColorNodes(ColorType::Yellow), picker.nodes[0].Get());
  EXPECT_EQ(picker.GetColorNodes(ColorType::Purple), picker.nodes[4].Get());
  EXPECT_FALSE(picker.nodesNoColor->ActiveSelf());
  for (int i = 0; i < ColorObjectPicker::colorCount; ++i)
    EXPECT_EQ(picker.nodes[static_cast<std::size_t>(i)]->ActiveSelf(), i == 4) << i;
}

TEST_F(ArenaColorObjectPicker, EffectsOutsideTheTeamColoursGiveNoneWithOneLimitedError) {
  ColorObjectPicker& picker = Build();
  picker.GetColorParticle(ColorType::Green);
  picker.GetColorNodes(ColorType::Green);
  ExpectError("ColorObjectPicker.GetColorParticle");
  ExpectError("ColorObjectPicker.GetColorNodes");
  for (int i = 0; i < 3; ++i) {
    for (int outside : {-1, 5, 99}) {
      EXPECT_EQ(picker.GetColorParticle(static_cast<ColorType>(outside)), nullptr);
      EXPECT_EQ(picker.GetColorNodes(static_cast<ColorType>(outside)), nullptr);
    }
  }
  EXPECT_EQ(ErrorCount("ColorObjectPicker.GetColorParticle"), 1u);
  EXPECT_EQ(ErrorCount("ColorObjectPicker.GetColorNodes"), 1u);
  // What was shown stays shown.
  EXPECT_TRUE(picker.particle[2]->IsEmitting());
  EXPECT_TRUE(picker.nodes[2]->ActiveSelf());
}

TEST_F(ArenaColorObjectPicker, ACopyPicksItsOwnChildren) {
  Build();
  engine::Node* copy = engine::Instantiate(*root);
  auto* picker = copy->GetComponent<ColorObjectPicker>();
  ASSERT_NE(picker, nullptr);
  engine::Node* shown = picker->GetColorNodes(ColorType::Blue);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(&shown->GetTransform().Parent()->GetNode(), copy);
  EXPECT_EQ(&picker->GetColorParticle(ColorType::Blue)->GetNode(), shown);
}

}  // namespace
