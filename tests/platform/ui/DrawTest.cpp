// What the canvas update hands the renderer: commands in draw order (layers by sorting order, then the
// hierarchy), batched when texture, material and scissor agree, with colours from the graphic, its
// modifiers and its groups; and the meshes of images.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/math/Color32.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/WorldCanvasRenderer.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/Raycaster.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/graphic/Gradient.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/Shadow.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using engine::Color;
using engine::Color32;
using testsupport::UiBuild;
using testsupport::UiPlace;

// Checks drawing at two levels: the overlay commands that a frame leaves behind, and the mesh an
// image builds when asked directly. Tests of order, batching and colour build a tree, call Step
// and then read the commands; without the step they would see the list of an earlier frame. Tests
// of fills and borders need no frame and measure the mesh itself. Since batching can merge many
// graphics into one command, the order is read from the quads' colours and not from the number of
// commands.
class Draw : public testsupport::HeadlessEngineTest {
 protected:
  const std::vector<render::Command2D>& Commands() { return render::RenderWorld::Of(E()).LastOverlay().Commands(); }
  // The colour of each quad drawn, in order (one per four vertices).
  std::vector<Color32> Quads() {
    // Reads the first vertex of each group of four, which fits only meshes made of separate quads.
    // Two plain images give two entries, whether they ended up in one command or in two.
    std::vector<Color32> out;
    for (const render::Command2D& c : Commands()) {
      for (std::size_t i = 0; i < c.vertices.size(); i += 4) out.push_back(c.vertices[i].color);
    }
    return out;
  }
  // Adds up half the cross product of two sides for each triangle. The absolute value makes
  // winding irrelevant, and overlapping triangles count twice, so a correct total also speaks
  // against overlaps. A 100 × 100 quad gives 5000 + 5000 = 10000. The z coordinate is ignored.
  static double Area(const ui::UiMesh& mesh) {
    double area = 0;
    for (const ui::UiMeshPart& p : mesh.parts) {
      for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const engine::Vec3 a = mesh.vertices[p.indices[i]].position, b = mesh.vertices[p.indices[i + 1]].position,
                           c = mesh.vertices[p.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
      }
    }
    return area;
  }
};

// Front is created before Back and yet drawn after it, as 5 is above 0. Nested stands between A
// and B in the hierarchy, but its own order of 10 takes it out of Back's sequence and puts it
// last.
TEST_F(Draw, LayersBySortingOrderThenHierarchyLaterSiblingsOnTop) {
  engine::Node* front = UiBuild::Canvas("Front", 5);
  engine::Node* back = UiBuild::Canvas("Back", 0);
  UiBuild::Image("A", back, UiPlace::Centre(10, 10), Color(1, 0, 0, 1));
  engine::Node* nested = UiBuild::NestedCanvas("Nested", back, 10);
  UiBuild::Image("N", nested, UiPlace::Centre(10, 10), Color(0, 0, 1, 1));
  UiBuild::Image("B", back, UiPlace::Centre(10, 10), Color(0, 1, 0, 1));
  UiBuild::Image("F", front, UiPlace::Centre(10, 10), Color(1, 1, 1, 1));
  Step();
  const std::vector<Color32> quads = Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0], Color32(255, 0, 0, 255));    // Back: A
  EXPECT_EQ(quads[1], Color32(0, 255, 0, 255));    // Back: B, after A
  EXPECT_EQ(quads[2], Color32(255, 255, 255, 255));  // Front, order 5
  EXPECT_EQ(quads[3], Color32(0, 0, 255, 255));    // Nested, order 10
  // All white-textured, no mask: one command per layer run.
  EXPECT_EQ(Commands().size(), 1u);
  // Front now comes before Back in the hierarchy, and its quad must still be the third.
  front->GetTransform().SetAsFirstSibling();  // hierarchy order only breaks ties
  Step();
  EXPECT_EQ(Quads()[2], Color32(255, 255, 255, 255));
}

// The mask gives its child a scissor, and the sprite brings a texture of its own, so each of them
// breaks the batch once: three commands for four images. The scissor is the mask's rectangle in
// whole screen pixels.
TEST_F(Draw, MasksAndTexturesSplitCommands) {
  engine::Node* canvas = UiBuild::Canvas("Canvas");
  UiBuild::Image("A", canvas, UiPlace::At(0, 0, 100, 100));
  ui::Image* masked = UiBuild::Image("Viewport", canvas, UiPlace::At(200, 200, 100, 50));
  masked->GetNode().AddComponent<ui::RectMask>();
  UiBuild::Image("Inside", &masked->GetNode(), UiPlace::Stretch());
  ui::Image* sprited = UiBuild::Image("Sprited", canvas, UiPlace::At(0, 0, 10, 10));
  sprited->SetSprite(std::make_shared<render::Sprite>(std::make_shared<render::Texture>(4, 4)));
  Step();
  const auto& commands = Commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_FALSE(commands[0].scissor.has_value());
  ASSERT_TRUE(commands[1].scissor.has_value());
  EXPECT_EQ(commands[1].scissor->x, 200);
  EXPECT_EQ(commands[1].scissor->y, 200);
  EXPECT_EQ(commands[1].scissor->width, 100);
  EXPECT_EQ(commands[1].scissor->height, 50);
  EXPECT_EQ(commands[2].texture, sprited->Sprite()->Texture());
}

// At the bottom edge the product is (1, 0.5, 1, 1) × (0, 1, 1, 1) with alpha × 0.5, which is (0,
// 0.5, 1, 0.5). In bytes, 0.5 × 255 = 127.5 rounds to 128. The top edge differs only in red, which
// stays at 255.
TEST_F(Draw, DrawnColourIsColourTimesModifiersTimesGroupAlpha) {
  engine::Node* canvas = UiBuild::Canvas("Canvas");
  canvas->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  ui::Image* image = UiBuild::Image("Panel", canvas, UiPlace::At(0, 0, 100, 100), Color(1, 0.5f, 1, 1));
  auto* gradient = image->GetNode().AddComponent<ui::Gradient>();
  gradient->SetVertex1(Color(1, 1, 1, 1));  // top
  gradient->SetVertex2(Color(0, 1, 1, 1));  // bottom
  Step();
  const auto& v = Commands().at(0).vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].color, Color32(0, 128, 255, 128));    // lower left: red × 0
  EXPECT_EQ(v[1].color, Color32(255, 128, 255, 128));  // upper left
  // Screen pixels, origin bottom left.
  EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
  EXPECT_FLOAT_EQ(v[1].position.y, 100.0f);
  canvas->GetComponent<ui::CanvasGroup>()->SetAlpha(0.0f);
  Step();
  // A group with alpha 0 yields no commands at all, not transparent ones.
  EXPECT_TRUE(Commands().empty());
}

// The shadow's four vertices come first in the mesh and are therefore drawn below the image's own
// four. The lower left corner at (10, 10) moves by (4, -6) to (14, 4).
TEST_F(Draw, ShadowCopiesTheMeshUnderneath) {
  engine::Node* canvas = UiBuild::Canvas("Canvas");
  ui::Image* image = UiBuild::Image("Panel", canvas, UiPlace::At(10, 10, 100, 100), Color(1, 1, 1, 0.5f));
  image->GetNode().AddComponent<ui::Shadow>()->SetEffectDistance({4, -6});
  Step();
  const auto& v = Commands().at(0).vertices;
  ASSERT_EQ(v.size(), 8u);
  // In bytes, 0.5 × 0.5 × 255 = 63.75, which rounds to 64.
  EXPECT_EQ(v[0].color, Color32(0, 0, 0, 64));  // (0, 0, 0, 0.5) × the vertex's 0.5
  EXPECT_FLOAT_EQ(v[0].position.x, 14.0f);
  EXPECT_FLOAT_EQ(v[0].position.y, 4.0f);
  EXPECT_EQ(v[4].color, Color32(255, 255, 255, 128));
}

struct FillCase {
  const char* name;
  ui::FillMethod method;
  // What the number means depends on the method; for a vertical fill, 1 is the top.
  int origin;
  bool clockwise;
  float amount;
  double area;  // of a 100 × 100 image
};

// Each expected area is the amount times 10000. For a sweep around the centre of a square, angle
// and area agree at every eighth of a turn, so 0.625 gives half the square plus half of one more
// quarter: 5000 + 1250 = 6250. The other radial cases also end on a line that halves the square.
TEST_F(Draw, FilledImagesCoverTheirShare) {
  const FillCase cases[] = {
      {"horizontal half", ui::FillMethod::Horizontal, 0, true, 0.5f, 5000},
      {"vertical from the top", ui::FillMethod::Vertical, 1, true, 0.3f, 3000},
      {"radial 360 quarter", ui::FillMethod::Radial360, 0, true, 0.25f, 2500},
      {"radial 360 five eighths", ui::FillMethod::Radial360, 2, false, 0.625f, 6250},
      {"radial 180 half", ui::FillMethod::Radial180, 0, true, 0.5f, 5000},
      {"radial 90 half", ui::FillMethod::Radial90, 3, true, 0.5f, 5000},
      {"radial empty", ui::FillMethod::Radial360, 0, true, 0.0f, 0},
      {"full", ui::FillMethod::Radial90, 0, true, 1.0f, 10000},
  };
  engine::Node* canvas = UiBuild::Canvas("Canvas");
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Image* image = UiBuild::Image("Fill", canvas, UiPlace::At(0, 0, 100, 100));
    image->SetType(ui::ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    // The mesh is built on request with the values just set, so no frame is needed between cases.
    EXPECT_NEAR(Area(image->Mesh()), c.area, 0.5);
  }
}

// Borders of 10 cut the 30-pixel sprite into thirds. The corners keep their size while the middle
// patches stretch to fill 200 × 100, and the total area of 20000 shows that the patches leave no
// gap.
TEST_F(Draw, SlicedImagesKeepTheirBorders) {
  auto sprite = std::make_shared<render::Sprite>(std::make_shared<render::Texture>(30, 30));
  sprite->SetBorder({10, 10, 10, 10});
  ui::Image* image = UiBuild::Image("Sliced", UiBuild::Canvas("Canvas"), UiPlace::At(0, 0, 200, 100));
  image->SetSprite(sprite);
  image->SetType(ui::ImageType::Sliced);
  const ui::UiMesh& mesh = image->Mesh();
  // Each patch has four vertices of its own, 9 × 4 = 36; neighbours do not share them.
  EXPECT_EQ(mesh.vertices.size(), 36u);  // nine quads
  EXPECT_NEAR(Area(mesh), 20000.0, 1e-3);
  // The lower-left corner patch is 10 × 10 pixels of rectangle showing the sprite's first third.
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 10.0f);
  EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 1.0f / 3.0f);
  // The preferred width comes from the sprite and not from the 200-unit rectangle.
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 30.0f);
}

}  // namespace

namespace {

// The canvas goes through the camera's draw list in place of the overlay. The test never adds a
// WorldCanvasRenderer; it must be on the node after the step.
TEST_F(Draw, WorldSpaceCanvasesDrawInTheCameraPassAndAreNeverHit) {
  engine::Node* cameraNode = engine::Node::Create("Camera");
  cameraNode->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraNode->AddComponent<render::Camera>();
  camera->SetMain(true);
  engine::Node* world = engine::Node::CreateUI("Floating");
  world->GetRectTransform()->SetSizeDelta({4, 2});
  world->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  // With a raycaster present, the miss at the end is due to the render mode and not to a missing
  // component.
  world->AddComponent<ui::GraphicRaycaster>();
  world->GetTransform().SetLocalPosition({0, 0, 0});
  // At this scale the 100-unit coin is one world unit wide.
  world->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  UiBuild::Image("Coin", world, UiPlace::Centre(100, 100), Color(1, 0.8f, 0, 1));
  Step();
  EXPECT_TRUE(Commands().empty());  // nothing in the overlay
  const ui::WorldCanvasRenderer* renderer = world->GetComponent<ui::WorldCanvasRenderer>();
  ASSERT_NE(renderer, nullptr);
  bool drawn = false;
  for (const render::DrawItem& item : camera->LastDrawList().items) drawn = drawn || item.renderer.Get() == renderer;
  EXPECT_TRUE(drawn);
  ASSERT_EQ(renderer->Runs().size(), 1u);
  // The image's green of 0.8 arrives as 0.8 × 255 = 204.
  EXPECT_EQ(renderer->Runs()[0].mesh->Colors()[0], Color32(255, 204, 0, 255));
  // The point is the middle of the 1080 × 1920 screen.
  EXPECT_FALSE(ui::Raycaster::Raycast(ui::UiSystem::Current(), {540, 960}).Valid());
}

}  // namespace
