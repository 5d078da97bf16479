// The test scene on the null back end keeps the same CPU-side state as through EGL: camera matrices and
// screen points, per-camera draw lists, renderer bounds, material and global values, CPU texture pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/scene/Node.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/material/ShaderGlobals.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderTestScene.h"

namespace render::test {
namespace {

using testsupport::RenderTestScene;

std::string Describe(const ShaderValues& values) {
  std::ostringstream out;
  for (const auto& [id, value] : values.All()) {
    out << ShaderProperty::Name(id) << "=";
    if (const auto* f = std::get_if<float>(&value)) out << *f;
    if (const auto* v = std::get_if<engine::Vec4>(&value)) out << v->ToString();
    if (const auto* c = std::get_if<engine::Color>(&value)) out << c->ToString();
    if (const auto* t = std::get_if<TextureSlot>(&value)) {
      out << (t->texture != nullptr ? t->texture->Width() : 0) << "x" << (t->texture != nullptr ? t->texture->Height() : 0)
          << " " << t->scale.ToString() << " " << t->offset.ToString();
    }
    out << "; ";
  }
  return out.str();
}

// Everything the CPU decides about a frame of the scene, as lines.
std::vector<std::string> Snapshot(const RenderTestScene& scene) {
  std::vector<std::string> lines;
  for (const Camera* camera : {scene.camera, scene.gridCamera}) {
    lines.push_back(camera->Name() + " view\n" + camera->WorldToCameraMatrix().ToString());
    lines.push_back(camera->Name() + " projection\n" + camera->ProjectionMatrix().ToString());
    for (int row = 0; row < RenderTestScene::kRows; ++row) {
      for (int column = 0; column < RenderTestScene::kColumns; ++column) {
        lines.push_back(camera->Name() + " sees cell at " + camera->WorldToScreen(RenderTestScene::CellTop(column, row)).ToString());
      }
    }
  }
  for (const CameraDrawList& list : RenderWorld::Current().LastFrame().cameras) {
    std::string line = list.camera->Name() + " draws";
    for (const DrawItem& item : list.items) {
      line += " " + item.renderer->Name() + "/" + item.material->GetShader()->Name() + "/" + std::to_string(item.subMesh) + "/" +
              std::to_string(static_cast<int>(item.queue));
    }
    lines.push_back(line);
  }
  std::vector<MeshRenderer*> renderers = {scene.grid, scene.textureQuad, scene.targetQuad};
  renderers.insert(renderers.end(), scene.spheres.begin(), scene.spheres.end());
  for (MeshRenderer* r : renderers) {
    lines.push_back(r->Name() + " bounds " + r->Bounds().ToString());
    lines.push_back(r->Name() + " material " + Describe(r->Material()->Values()));
  }
  lines.push_back("globals " + Describe(ShaderGlobals::All()));
  std::string pixels = "texture";
  for (engine::Color32 c : scene.texture->GetRegion32()) pixels += " " + c.ToString();
  lines.push_back(pixels);
  return lines;
}

std::vector<std::string> RunScene() {
  RenderTestScene scene = RenderTestScene::Build();
  ShaderGlobals::SetFloat(ShaderProperty::Id("_CoverProgress"), 0.25f);
  ShaderGlobals::SetColor(ShaderProperty::Id("_GroundTint"), {0.5f, 0.25f, 1.0f, 1.0f});
  for (int i = 0; i < 3; ++i) engine::CurrentEngine().Step(1.0 / 60.0);
  return Snapshot(scene);
}

class NullParity : public testsupport::RenderFixture {};

TEST_F(NullParity, TheNullBackEndKeepsTheSameCpuState) {
  ASSERT_NE(UseEgl({320, 240}), nullptr);
  const std::vector<std::string> withGl = RunScene();

  testsupport::HeadlessEngine nullEngine("null");
  testsupport::EnsureRenderModules(nullEngine.Engine());
  RenderWorld::Of(nullEngine.Engine()).Device().RequestScreenSize(320, 240);
  RenderWorld::Of(nullEngine.Engine()).LatchScreenSize();
  const std::vector<std::string> withNull = RunScene();

  ASSERT_EQ(withGl.size(), withNull.size());
  for (std::size_t i = 0; i < withGl.size(); ++i) EXPECT_EQ(withGl[i], withNull[i]);
  // What is compared is not trivially empty: both cameras drew, the main one everything, the grid camera
  // only its layer.
  std::string mainDraws, gridDraws;
  for (const std::string& line : withNull) {
    if (line.rfind("MainCamera draws", 0) == 0) mainDraws = line;
    if (line.rfind("GridCamera draws", 0) == 0) gridDraws = line;
  }
  // Opaque goes by material (each renderer here has its own, made in this order).
  EXPECT_EQ(mainDraws, "MainCamera draws Grid/Unlit/0/0 SphereA/Lit/0/0 SphereB/Lit/0/0 TextureQuad/Unlit/0/0 TargetQuad/Unlit/0/0");
  EXPECT_EQ(gridDraws, "GridCamera draws Grid/Unlit/0/0");
}

}  // namespace
}  // namespace render::test
