// Which renderers a camera draws and in what order, and which cameras render when.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/texture/RenderTarget.h"
#include "tests/platform/engine/math/MathExpect.h"
#include "tests/support/RenderFixture.h"

namespace render::test {
namespace {

using engine::Vec3;

class DrawLists : public testsupport::RenderFixture {
 protected:
  Camera* MakeCamera(const char* name) {
    engine::Node* node = engine::Node::Create(name);
    node->GetTransform().SetPosition({0, 0, -10});
    return node->AddComponent<Camera>();
  }
  MeshRenderer* Cube(const char* name, Vec3 position, std::shared_ptr<Material> material) {
    engine::Node* node = engine::Node::Create(name);
    node->GetTransform().SetPosition(position);
    auto* r = node->AddComponent<MeshRenderer>();
    r->SetMesh(PrimitiveMesh::Make(PrimitiveType::Cube));
    r->SetMaterial(std::move(material));
    return r;
  }
  static std::string Names(const CameraDrawList& list) {
    std::string out;
    for (const DrawItem& item : list.items) out += (out.empty() ? "" : " ") + item.renderer->Name();
    return out;
  }
};

TEST_F(DrawLists, OpaqueByMaterialThenFrontToBackThenTransparentBackToFront) {
  Camera* camera = MakeCamera("Camera");
  auto first = std::make_shared<Material>("Unlit");
  auto second = std::make_shared<Material>("Unlit");
  auto glass = std::make_shared<Material>("Transparent");
  Cube("FarSecond", {0, 0, 8}, second);
  Cube("NearSecond", {0, 0, 2}, second);
  Cube("FarFirst", {1, 0, 9}, first);
  Cube("NearFirst", {1, 0, 1}, first);
  Cube("NearGlass", {0, 1, 0}, glass);
  Cube("FarGlass", {0, 1, 7}, glass);
  Step();
  EXPECT_EQ(Names(camera->LastDrawList()), "NearFirst FarFirst NearSecond FarSecond FarGlass NearGlass");
}

TEST_F(DrawLists, EqualDistancesGoByInstanceId) {
  Camera* camera = MakeCamera("Camera");
  auto glass = std::make_shared<Material>("Transparent");
  Cube("B", {0, 0, 5}, glass);
  Cube("A", {0, 0, 5}, glass);
  Step();
  EXPECT_EQ(Names(camera->LastDrawList()), "B A");
}

TEST_F(DrawLists, OnlyEnabledActiveRenderersOnTheMaskInsideTheFrustumAreDrawn) {
  Camera* camera = MakeCamera("Camera");
  camera->SetCullingMask(~(1u << 5));
  auto m = std::make_shared<Material>("Unlit");
  Cube("Shown", {0, 0, 0}, m);
  Cube("Disabled", {0, 0, 0}, m)->SetEnabled(false);
  Cube("Inactive", {0, 0, 0}, m)->GetNode().SetActive(false);
  Cube("OffLayer", {0, 0, 0}, m)->GetNode().SetLayer(5);
  Cube("Behind", {0, 0, -20}, m);
  Cube("NoMaterial", {0, 0, 0}, nullptr);
  MeshRenderer* destroyed = Cube("Destroyed", {0, 0, 0}, m);
  engine::Destroy(&destroyed->GetNode());
  Step();
  EXPECT_EQ(Names(camera->LastDrawList()), "Shown");
}

TEST_F(DrawLists, CamerasRenderByDepthAndADisabledOneOnlyWhenAsked) {
  Camera* late = MakeCamera("Late");
  Camera* early = MakeCamera("Early");
  Camera* tie = MakeCamera("Tie");
  early->SetDepth(-1);
  late->SetDepth(2);
  tie->SetDepth(2);
  Camera* manual = MakeCamera("Manual");
  manual->SetEnabled(false);
  auto target = std::make_shared<RenderTarget>(8, 8, 0);
  manual->SetTarget(target);
  manual->SetBackground({1, 0, 0, 1});
  Step();
  std::string order;
  for (const CameraDrawList& list : RenderWorld::Current().LastFrame().cameras) order += list.camera->Name() + " ";
  EXPECT_EQ(order, "Early Late Tie ");
  EXPECT_FALSE(target->HasCpuCopy()) << "a disabled camera rendered in the frame";
  manual->Render();
  ASSERT_TRUE(target->HasCpuCopy());
  EXPECT_EQ(target->CpuPixels()[0], engine::Color32(255, 0, 0, 255)) << "null back end: a render clears to the camera's colour";
  EXPECT_EQ(manual->LastDrawList().cameraId, manual->GetInstanceID());
}

TEST_F(DrawLists, ASpriteIsAQuadOfItsRectInUnitsInTheTransparentQueue) {
  Camera* camera = MakeCamera("Camera");
  auto texture = std::make_shared<Texture>(64, 32);
  auto sprite = std::make_shared<Sprite>(texture, engine::Rect(16, 0, 32, 32), engine::Vec2(0.5f, 0.0f), 16.0f);
  const SpriteRect r = sprite->TextureRect();
  EXPECT_EQ(r.xMin, 16.0f);
  EXPECT_EQ(r.xMax, 48.0f);
  EXPECT_EQ(r.height, 32.0f);
  EXPECT_EQ(r.textureWidth, 64);
  auto* renderer = engine::Node::Create("Sprite")->AddComponent<SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetColor({1, 1, 1, 0.5f});
  EXPECT_TRUE(engine::test::Near(renderer->Bounds().Size(), {2, 2, 0}, 1e-5f));
  EXPECT_TRUE(engine::test::Near(renderer->Bounds().Min(), {-1, 0, 0}, 1e-5f));
  Step();
  ASSERT_EQ(camera->LastDrawList().items.size(), 1u);
  const DrawItem& item = camera->LastDrawList().items[0];
  EXPECT_EQ(item.queue, RenderQueue::Transparent);
  EXPECT_EQ(item.mainTexture, texture);
  EXPECT_EQ(item.mesh->Colors()[0].a, 128);
  EXPECT_NEAR(item.mesh->UVs()[0].x, 0.25f, 1e-6f);
}

TEST_F(DrawLists, RendererBoundsAreTheWorldBoxOfTheMeshCorners) {
  MeshRenderer* r = Cube("Cube", {1, 2, 3}, std::make_shared<Material>("Unlit"));
  r->GetTransform().SetLocalScale({2, 1, 1});
  r->GetTransform().SetEulerAngles({0, 45, 0});
  const float half = std::sqrt(2.0f) * 0.75f;  // the rotated 2 × 1 footprint reaches (1 + 0.5) / √2 each way
  EXPECT_TRUE(engine::test::Near(r->Bounds().center, {1, 2, 3}, 1e-5f));
  EXPECT_TRUE(engine::test::Near(r->Bounds().extents, {half, 0.5f, half}, 1e-5f));
}

}  // namespace
}  // namespace render::test
