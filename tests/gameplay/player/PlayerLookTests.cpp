// The player's look: builds and rebuilds from the four skin values, faces cut out of atlases, the
// shadow, the portrait camera of each seat, and values from peers that are out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/load/ContentRefs.h"
#include "content/player/PlayerLookTemplates.h"
#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/arena/presentation/RendererExtensions.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/look/CharacterBodyViewLinker.h"
#include "gameplay/player/look/PlayerCamera.h"
#include "gameplay/player/look/PlayerSkin.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/indicator/IndicatorTarget.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextStyles.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/render/scene/ParticleSystem.h"
#include "tests/support/HeadlessEngine.h"
#include "platform/net/session/NetServer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Sprite.h"
#include "platform/ui/graphic/SpriteAsset.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/PlayerLookContent.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::CharacterBodyViewLinker;
using gameplay::PlayerController;
using gameplay::PlayerSkin;
using systems::BodyType;
using systems::ColorType;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

constexpr const char* kColours[] = {"Yellow", "Blue", "Green", "Pink", "Purple"};

// The shipped look, one named loop effect per colour, and a fix vector on the second eyes for body C00.
void LookContent(testsupport::SystemsContent& c) {
  testsupport::UseShippedLook(c);
  systems::BodyData& body = c.skins->bodyData.at(0);
  std::vector<systems::TemplateRef>* loops[] = {&body.loopEffectsYellow, &body.loopEffectsBlue, &body.loopEffectsGreen,
                                                &body.loopEffectsPink, &body.loopEffectsPurple};
  for (int i = 0; i < 5; ++i) {
    const std::string name = std::string("loop/") + kColours[i];
    engine::Template* t = engine::Template::Find(name);
    if (t == nullptr) t = engine::Template::Define(name, [](engine::Node&) {});
    loops[i]->push_back(systems::TemplateRef(t));
  }
  c.skins->eyesData.at(1).fixVectors = {{BodyType::C00, {0.0f, 0.05f}, {0.1f, 0.0f}}};
}

class PlayerLookHost : public ::testing::Test {
 protected:
  PlayerLookHost()
      : world_(SessionTransport::Memory, 1, [](int, testsupport::SessionPeerOptions& o) { o.editContent = LookContent; }) {
    EXPECT_TRUE(world_.HostRoom());
    world_.Step(2);
    player_ = world_.Host().Registry().GetPlayer(0);
  }
  PlayerSkin& Skin() { return *player_->playerSkin.Get(); }
  void SetSkin(ColorType colour, BodyType body, int eyes, int mouth) {
    world_.Host().Do([&] { Skin().SetSkin(colour, body, eyes, mouth); });
  }
  engine::Node* BodyInstance() {
    engine::Transform* root = Skin().characterViewRoot.Get();
    return root != nullptr && root->ChildCount() > 0 ? &root->GetChild(root->ChildCount() - 1)->GetNode() : nullptr;
  }
  // The live (not queued for destruction) children of the effect root, by name.
  std::vector<std::string> Effects() {
    std::vector<std::string> names;
    for (const auto& child : Skin().effectRoot->GetNode().Children()) {
      if (!child->IsDestroyQueued()) names.push_back(child->Name());
    }
    return names;
  }
  SessionWorld world_;
  PlayerController* player_ = nullptr;
};

TEST_F(PlayerLookHost, TheSameFourValuesTwiceOnlyPaintTheFacesAgain) {
  SetSkin(ColorType::Pink, BodyType::C00, 1, 0);
  world_.Step(1);
  engine::Node* body = BodyInstance();
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(Effects().size(), 1u);
  const engine::Node* effect = Skin().effectRoot->GetChild(0) != nullptr ? &Skin().effectRoot->GetChild(0)->GetNode() : nullptr;
  // Spoil the eyes' material: the second call must set it up again.
  Skin().eyesMtl->SetMainTextureScale({9.0f, 9.0f});
  SetSkin(ColorType::Pink, BodyType::C00, 1, 0);
  EXPECT_EQ(BodyInstance(), body);
  EXPECT_FALSE(body->IsDestroyQueued());
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(&Skin().effectRoot->GetChild(0)->GetNode(), effect);
  EXPECT_FALSE(effect->IsDestroyQueued());
  EXPECT_EQ(Skin().eyesMtl->GetTextureScale(render::ShaderProperty::Id("_MainTex")), Skin().eyesTile);
  EXPECT_NE(Skin().eyesTile, engine::Vec2(9.0f, 9.0f));
}

TEST_F(PlayerLookHost, AColourChangeRebuildsTheEffectsAndKeepsTheBody) {
  SetSkin(ColorType::Yellow, BodyType::C00, 0, 0);
  world_.Step(1);
  engine::Node* body = BodyInstance();
  EXPECT_EQ(Effects(), std::vector<std::string>{"loop/Yellow"});
  SetSkin(ColorType::Blue, BodyType::C00, 0, 0);
  EXPECT_EQ(Effects(), std::vector<std::string>{"loop/Blue"});
  world_.Step(1);
  EXPECT_EQ(BodyInstance(), body);
  CharacterBodyViewLinker* linker = Skin().bodyLinker.Get();
  ASSERT_NE(linker, nullptr);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(linker->GetBodyMesh(static_cast<ColorType>(c))->GetNode().ActiveSelf(), c == 1) << kColours[c];
  }
  EXPECT_EQ(Skin().renderer(), linker->blueMesh.Get());
  EXPECT_EQ(linker->GetBodyMesh(ColorType::NoColor), nullptr);
}

TEST_F(PlayerLookHost, NoColourHidesTheCharacterAndKeepsTheLastValues) {
  SetSkin(ColorType::Green, BodyType::C00, 1, 1);
  world_.Step(1);
  const std::vector<std::string> effects = Effects();
  engine::Node* body = BodyInstance();
  SetSkin(ColorType::NoColor, BodyType::C00, 0, 0);
  EXPECT_FALSE(Skin().characterViewRoot->GetNode().ActiveSelf());
  EXPECT_FALSE(Skin().shadowObject->ActiveSelf());
  EXPECT_FALSE(Skin().effectRoot->GetNode().ActiveSelf());
  EXPECT_FALSE(Skin().sharedEffectRoot->GetNode().ActiveSelf());
  EXPECT_EQ(Skin().lastColor, static_cast<int>(ColorType::Green));
  EXPECT_EQ(Skin().lastEyes, 1);
  EXPECT_EQ(Skin().lastMouth, 1);
  // The same look back: shown again, nothing rebuilt.
  SetSkin(ColorType::Green, BodyType::C00, 1, 1);
  EXPECT_TRUE(Skin().characterViewRoot->GetNode().ActiveSelf());
  EXPECT_EQ(Effects(), effects);
  EXPECT_EQ(BodyInstance(), body);
}

TEST_F(PlayerLookHost, FacesAreCutOutOfTheirAtlasAndMovedByTheBodysFixVector) {
  struct Row {
    int eyes;
    ColorType colour;
    engine::Vec2 fixTile;
    engine::Vec2 fixOffset;
  };
  for (const Row& row : {Row{0, ColorType::Yellow, {}, {}}, Row{1, ColorType::Purple, {0.1f, 0.0f}, {0.0f, 0.05f}}}) {
    SetSkin(row.colour, BodyType::C00, row.eyes, 1);
    const auto* eyes = dynamic_cast<ui::SpriteAsset*>(testsupport::LookArt("eyes/E_0" + std::to_string(row.eyes)).Get());
    ASSERT_NE(eyes, nullptr);
    const render::SpriteRect r = eyes->sprite->TextureRect();
    ASSERT_GT(r.textureWidth, r.width);  // an atlas, not a picture of its own
    const engine::Vec2 tile(r.width / static_cast<float>(r.textureWidth), r.height / static_cast<float>(r.textureHeight));
    const engine::Vec2 offset(r.xMin / static_cast<float>(r.textureWidth), r.yMin / static_cast<float>(r.textureHeight));
    const int tex = render::ShaderProperty::Id("_MainTex");
    const render::Material& m = *Skin().bodyLinker->eyesMesh->Material();
    EXPECT_EQ(m.GetTexture(tex), eyes->sprite->Texture()) << row.eyes;
    EXPECT_NEAR(m.GetTextureScale(tex).x, tile.x + row.fixTile.x, 1e-6f) << row.eyes;
    EXPECT_NEAR(m.GetTextureScale(tex).y, tile.y + row.fixTile.y, 1e-6f) << row.eyes;
    EXPECT_NEAR(m.GetTextureOffset(tex).x, offset.x + row.fixOffset.x, 1e-6f) << row.eyes;
    EXPECT_NEAR(m.GetTextureOffset(tex).y, offset.y + row.fixOffset.y, 1e-6f) << row.eyes;
    // The mouth takes the player's colour, and has no fix vector.
    const auto* mouth = dynamic_cast<ui::SpriteAsset*>(
        testsupport::LookArt(std::string("mouth/M_01_") + kColours[static_cast<int>(row.colour)]).Get());
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(Skin().mouthSprite, mouth->sprite);
    EXPECT_EQ(Skin().bodyLinker->mouthMesh->Material()->GetTexture(tex), mouth->sprite->Texture());
  }
  // Another body gets no fix.
  engine::Vec2 tile(0.25f, 0.25f), offset(0.5f, 0.0f);
  PlayerSkin::SetFixVectors(world_.Host().Player().characterSkinData->eyesData.at(1), BodyType::None, tile, offset);
  EXPECT_EQ(tile, engine::Vec2(0.25f, 0.25f));
  EXPECT_EQ(offset, engine::Vec2(0.5f, 0.0f));
  // A placeholder sprite: the whole (white) texture.
  PlayerSkin::TileAndOffset(nullptr, tile, offset);
  EXPECT_EQ(tile, engine::Vec2(1.0f, 1.0f));
  EXPECT_EQ(offset, engine::Vec2(0.0f, 0.0f));
}

TEST_F(PlayerLookHost, EachPlayerGetsItsOwnFaceMaterials) {
  PlayerController* other = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  ASSERT_NE(other, nullptr);
  world_.Step(2);
  SetSkin(ColorType::Pink, BodyType::C00, 0, 0);
  world_.Host().Do([&] { other->playerSkin->SetSkin(ColorType::Blue, BodyType::C00, 1, 1); });
  EXPECT_NE(Skin().bodyLinker->eyesMesh->Material(), other->playerSkin->bodyLinker->eyesMesh->Material());
  EXPECT_NE(Skin().eyesTile, other->playerSkin->eyesTile);
}

TEST_F(PlayerLookHost, ValuesOutOfRangeDoNotCrash) {
  struct Row {
    int colour;
    int body;
    int eyes;
    int mouth;
  };
  for (const Row& row : {Row{7, 0, 99, -3}, Row{-5, 3, -1, 1000}, Row{2, -1, 0, 0}, Row{4, 0, 2, 2}}) {
    SetSkin(static_cast<ColorType>(row.colour), static_cast<BodyType>(row.body), row.eyes, row.mouth);
    world_.Step(1);
  }
  // The player's own values go through the same lookups.
  world_.Host().Do([&] {
    player_->skin_Eyes = 1;
    player_->RefreshSkin();
  });
  EXPECT_EQ(Skin().lastEyes, 1);
}

TEST_F(PlayerLookHost, TheBodyIsVisibleOnlyFromACameraThatSeesIt) {
  SetSkin(ColorType::Yellow, BodyType::C00, 0, 0);
  world_.Host().Do([&] { player_->RefreshSkin(); });
  render::MeshRenderer* body = Skin().renderer();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(player_->bodyRenderer.Get(), body);
  EXPECT_FALSE(gameplay::RendererExtensions::IsVisibleFrom(body, nullptr));
  EXPECT_FALSE(gameplay::RendererExtensions::IsVisibleFrom(nullptr, nullptr));
  EXPECT_FALSE(player_->IsPlayerVisable());  // no main camera
  auto* camera = world_.Host().Do([&] {
    engine::Node* node = engine::Node::Create("Main");
    node->GetTransform().SetPosition(player_->GetTransform().Position() + engine::Vec3(0, 2, -10));
    auto* c = node->AddComponent<render::Camera>();
    c->SetMain(true);
    return c;
  });
  world_.Step(1);
  EXPECT_TRUE(gameplay::RendererExtensions::IsVisibleFrom(body, camera));
  EXPECT_TRUE(player_->IsPlayerVisable());
  world_.Host().Do([&] { camera->GetTransform().SetEulerAngles({0, 180, 0}); });
  EXPECT_FALSE(player_->IsPlayerVisable());
}

TEST_F(PlayerLookHost, EachSeatHasOnePortraitCameraAndTextureThatFollowTheSeatsNewestPlayer) {
  gameplay::RuntimePlayerSystem& registry = world_.Host().Registry();
  gameplay::PlayerCamera* own = player_->playerCamera.Get();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetNode().Name(), "Camera_0");
  ASSERT_NE(player_->renderTexture, nullptr);
  EXPECT_EQ(player_->renderTexture->Width(), 256);
  EXPECT_EQ(player_->renderTexture->Height(), 256);
  EXPECT_EQ(player_->renderTexture->DepthBits(), 16);
  EXPECT_EQ(own->camera->Target(), player_->renderTexture);
  EXPECT_TRUE(own->camera->Orthographic());
  EXPECT_EQ(world_.Host().Do([&] { return registry.GetPlayerCamera(player_); }), own);
  EXPECT_EQ(registry.GetRenderTexture(player_), player_->renderTexture);

  auto make = [&] {
    PlayerController* p = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(2); });
    world_.Step(2);
    return p;
  };
  PlayerController* first = make();
  ASSERT_NE(first, nullptr);
  gameplay::PlayerCamera* seat2 = first->playerCamera.Get();
  ASSERT_NE(seat2, nullptr);
  EXPECT_NE(seat2, own);
  EXPECT_EQ(seat2->GetNode().Name(), "Camera_2");
  const auto texture = first->renderTexture;
  world_.Host().Do([&] { world_.Host().Server().Destroy(first->GetNode()); });
  world_.Step(1);
  PlayerController* second = make();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->playerCamera.Get(), seat2);
  EXPECT_EQ(second->renderTexture, texture);
  EXPECT_EQ(seat2->target.Get(), second);
  world_.Host().Do([&] { second->GetTransform().SetPosition({3, 4, 5}); });
  world_.Step(1);
  EXPECT_EQ(seat2->GetTransform().Position(), engine::Vec3(3, 6, 5));
}

}  // namespace

namespace {

TEST_F(PlayerLookHost, TheLabelsShowTheNameTheStarsAndThePlayersMarkingColour) {
  world_.Host().Do([&] {
    player_->DisplayName = std::string("<b>Ann</b>");
    player_->SetupPlayer();
    return true;
  });
  ASSERT_NE(player_->labelName.Get(), nullptr);
  EXPECT_EQ(player_->labelName->Text(), player_->nameLabel);
  EXPECT_EQ(player_->labelStarRank->Text(), std::to_string(player_->starRank.Get()));
  const engine::Color mark = world_.Host().Player().SkinData().GetGradient(player_->skin_color.Get()).Vertex2;
  EXPECT_EQ(player_->textYouHint->Text(), "You");
  EXPECT_EQ(player_->textYouHint->Color(), mark);
  EXPECT_EQ(player_->arrowInfo->Color(), mark);
  EXPECT_EQ(player_->arrowYouHint->Color(), mark);
  ASSERT_NE(player_->indicator.Get(), nullptr);
  EXPECT_EQ(player_->indicator->color, mark);
}

TEST_F(PlayerLookHost, TheWelcomeViewStatePlaysWelcomeAndAnyOtherIdle) {
  world_.Host().Do([&] {
    player_->ChangeUserInfo(true);
    return true;
  });
  world_.Step(1);
  ui::Animator* animator = player_->animator.Get();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  for (const auto& row : std::vector<std::pair<std::string, std::string>>{
           {"Welcome", "Welcome"}, {"Home", "Idle"}, {"Welcome", "Welcome"}, {"", "Idle"}}) {
    world_.Host().Do([&] {
      player_->PlayViewState(row.first);
      return true;
    });
    world_.Step(1);
    EXPECT_EQ(animator->CurrentState(), row.second) << row.first;
  }
}

}  // namespace

namespace {

TEST_F(PlayerLookHost, TheShadowStaysOnTheFloorAndFadesInWithTheHeight) {
  engine::Node* shadow = Skin().shadowObject.Get();
  ASSERT_NE(shadow, nullptr);
  auto* blob = shadow->GetComponent<render::SpriteRenderer>();
  ASSERT_NE(blob, nullptr);
  ASSERT_NE(blob->Sprite(), nullptr);
  const float max = 54.0f / 255.0f;
  // The template fades between 0.5 and 5.
  for (const auto& row : std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {2.75f, max / 2}, {9.0f, max}}) {
    const float height = row.first;
    const float alpha = row.second;
    world_.Host().Do([&] {
      player_->GetTransform().SetPosition({3.0f, height, -2.0f});
      return true;
    });
    world_.Step(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vec3(3.0f, 1.0f, -2.0f)) << height;
    EXPECT_NEAR(shadow->GetTransform().EulerAngles().x, 90.0f, 1e-3f) << height;
    EXPECT_NEAR(blob->Color().a, alpha, 1e-5f) << height;
  }
}

TEST_F(PlayerLookHost, TheBubbleBurstsWhenItGoes) {
  render::ParticleSystem* burst = player_->bubbleBreakEffect.Get();
  ASSERT_NE(burst, nullptr);
  world_.Host().Do([&] { return player_->CmdBubbleEffect(true); });
  world_.Step(2);
  EXPECT_TRUE(player_->bubbleEffect->ActiveSelf());
  EXPECT_FALSE(burst->IsPlaying());
  world_.Host().Do([&] { return player_->CmdBubbleEffect(false); });
  world_.Step(2);
  EXPECT_FALSE(player_->bubbleEffect->ActiveSelf());
  EXPECT_TRUE(burst->IsPlaying());
}

TEST(PlayerLookStyles, TheFiveColourTagsOfTheNameLabelsAreTextStyles) {
  testsupport::HeadlessEngine engine("styles", 1, true);
  engine::EngineScope scope(engine.Engine());
  content::PlayerLookTemplates::Define();
  for (const std::string_view tag : systems::CharacterSkinData::textColorMaterail) {
    const std::size_t open = tag.find('"');
    const std::string name(tag.substr(open + 1, tag.rfind('"') - open - 1));
    EXPECT_NE(ui::TextStyles::Find(name), nullptr) << name;
  }
}

}  // namespace

namespace {

TEST(PlayerLookGuest, EveryCopyOfAPlayerWearsItsLookAndItsChanges) {
  SessionWorld world(SessionTransport::MemoryLatency3, 2, [](int, testsupport::SessionPeerOptions& o) { o.editContent = LookContent; });
  ASSERT_TRUE(world.HostRoom());
  ASSERT_TRUE(world.Join(1));
  world.Step(10);
  for (int seat : {0, 1}) {
    PlayerController* onHost = world.Host().Registry().GetPlayer(seat);
    PlayerController* onGuest = world.Guest(1).Registry().GetPlayer(seat);
    ASSERT_NE(onHost, nullptr);
    ASSERT_NE(onGuest, nullptr);
    EXPECT_EQ(onGuest->playerSkin->lastColor, static_cast<int>(onHost->skin_color.Get())) << seat;
    ASSERT_NE(onGuest->playerSkin->renderer(), nullptr) << seat;
    EXPECT_EQ(onGuest->playerSkin->renderer(), onGuest->playerSkin->bodyLinker->GetBodyMesh(onHost->skin_color.Get()));
    EXPECT_EQ(onGuest->playerSkin->lastMouth, onHost->skin_Mouth.Get()) << seat;
  }
  // The host changes the guest's look and tells every peer: every copy follows.
  world.Host().Do([&] {
    world.Host().Manager().ChangeNetworkPlayerSkin(1, ColorType::Purple, 1, 1);
    world.Host().Server().SendToAll(gameplay::ChangeSkinMessage{1, ColorType::Purple, 1, 1});
    return true;
  });
  world.Step(10);
  EXPECT_EQ(world.Guest(1).Registry().GetPlayer(1)->playerSkin->lastColor, static_cast<int>(ColorType::Purple));
  EXPECT_EQ(world.Host().Registry().GetPlayer(1)->playerSkin->lastColor, static_cast<int>(ColorType::Purple));
}

}  // namespace

namespace {

TEST_F(PlayerLookHost, ARandomSkinIsATeamColourOnBodyC00AndSaysWhatItDrew) {
  world_.Host().Do([&] {
    Skin().SetRandomSkin();
    return true;
  });
  EXPECT_GE(Skin().lastColor, 0);
  EXPECT_LE(Skin().lastColor, 4);
  EXPECT_EQ(Skin().lastBody, static_cast<int>(BodyType::C00));
  EXPECT_EQ(world_.CountLines("SetRandomSkin／color:"), 1u);
  EXPECT_NE(Skin().renderer(), nullptr);
}

}  // namespace
