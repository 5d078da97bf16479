// Every registered shader builds under EGL, a game shader registered by name builds with its defaults,
// and a broken one is logged once and draws nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Shader.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"

namespace render::test {
namespace {

// Wraps a fragment body in a definition with one shared vertex stage. Neither source has a version
// line, and the murlo_ names are used without being declared, so the text compiles only once the
// shader build has supplied both.
ShaderDefinition Flat(const char* name, const char* fragmentBody) {
  ShaderDefinition d;
  d.name = name;
  d.vertexSource = "void main() { gl_Position = murlo_ViewProjection * murlo_ObjectToWorld * vec4(murlo_Position, 1.0); }\n";
  d.fragmentSource = fragmentBody;
  return d;
}

class Shaders : public testsupport::RenderFixture {};

TEST_F(Shaders, EveryRegisteredShaderBuildsUnderEgl) {
  // A game shader with a property of its own and a default for it.
  ShaderDefinition wipe = Flat("TestCoverWipe", "uniform float _Progress; out vec4 c; void main() { c = vec4(_Progress, 0.0, 1.0, 1.0); }\n");
  // Set while the definition is still local, so it is complete when Register receives it.
  wipe.defaults.Set(ShaderProperty::Id("_Progress"), 0.25f);
  Shader::Register(wipe);
  GlDevice* device = UseEgl({32, 32});
  ASSERT_NE(device, nullptr);
  // Guards the loop below, which would pass without checking anything if the list were empty.
  ASSERT_GE(Shader::RegisteredNames().size(), 8u);
  for (const std::string& name : Shader::RegisteredNames()) {
    // A search that may match only at position 0 is a prefix test. Another test here registers
    // TestBroken, which must not build, and it may already be in the list when tests share a
    // process.
    if (name.rfind("TestBroken", 0) == 0) continue;
    std::string error;
    EXPECT_TRUE(device->Compile(name, error)) << name << ": " << error;
  }
}

// The sources of one uniform are added from weakest to strongest: shader default 0.25, global 0.5,
// material 1.0. The colour target turns each into a red level that can be told from the others.
TEST_F(Shaders, AShaderDefaultAGlobalAndAMaterialValueReachTheUniform) {
  Shader::Register(Flat("TestProgress", "uniform float _Progress; out vec4 c; void main() { c = vec4(_Progress, 0.0, 0.0, 1.0); }\n"));
  ShaderDefinition withDefault = Flat("TestProgressDefault", "uniform float _Progress; out vec4 c; void main() { c = vec4(_Progress, 0.0, 0.0, 1.0); }\n");
  withDefault.defaults.Set(ShaderProperty::Id("_Progress"), 0.25f);
  Shader::Register(withDefault);
  ASSERT_NE(UseEgl({16, 16}), nullptr);
  auto* camera = engine::Node::Create("Camera")->AddComponent<Camera>();
  camera->GetTransform().SetPosition({0, 0, -2});
  camera->SetBackground({0, 0, 0, 1});
  auto* quad = engine::Node::Create("Quad")->AddComponent<MeshRenderer>();
  quad->SetMesh(PrimitiveMesh::Make(PrimitiveType::Quad));
  // Enlarged so that the quad lies under the centre pixel (8, 8), the one that red() reads.
  quad->GetTransform().SetLocalScale({4, 4, 1});
  // Each call takes a new frame, so whatever was set just before it is in the picture.
  auto red = [&] { return CaptureNextFrame()->GetPixel32(8, 8).r; };

  quad->SetMaterial(std::make_shared<Material>("TestProgressDefault"));
  // 0.25 * 255 = 63.75, which lands on 64; the tolerance of 1 leaves room for the device's
  // rounding.
  EXPECT_NEAR(red(), 64, 1);  // the shader default
  ShaderGlobals::SetFloat(ShaderProperty::Id("_Progress"), 0.5f);
  EXPECT_NEAR(red(), 128, 1);  // the global beats the default
  // 1.0 is the top of the channel and becomes 255 whatever the rounding, so this check can be
  // exact.
  quad->OwnMaterial()->SetFloat("_Progress", 1.0f);
  EXPECT_EQ(red(), 255);  // the material's own beats both
  // The new material holds no value of its own, and its shader has no default, so the 0.5 still
  // set globally is what remains.
  quad->SetMaterial(std::make_shared<Material>("TestProgress"));
  EXPECT_NEAR(red(), 128, 1);  // no default: the global
}

TEST_F(Shaders, ABrokenShaderIsLoggedOnceAndDrawsNothing) {
  // undefinedThing is declared nowhere, so the fragment stage cannot compile.
  Shader::Register(Flat("TestBroken", "out vec4 c; void main() { c = undefinedThing; }\n"));
  ASSERT_NE(UseEgl({16, 16}), nullptr);
  auto* camera = engine::Node::Create("Camera")->AddComponent<Camera>();
  camera->GetTransform().SetPosition({0, 0, -2});
  camera->SetBackground({0, 0, 1, 1});
  auto* quad = engine::Node::Create("Quad")->AddComponent<MeshRenderer>();
  quad->SetMesh(PrimitiveMesh::Make(PrimitiveType::Quad));
  quad->SetMaterial(std::make_shared<Material>("TestBroken"));
  // Announced before the frames are stepped, because the message is expected while they render.
  ExpectError("Shader TestBroken does not build");
  StepFrames(3);
  // Three frames with one message show that a failed build is not reported again on each draw.
  EXPECT_EQ(ErrorCount("Shader TestBroken does not build"), 1u);
  // The blue background shows through at the centre; a substitute shader drawn on the quad would
  // have changed this pixel.
  EXPECT_EQ(CaptureNextFrame()->GetPixel32(8, 8), engine::Color32(0, 0, 255, 255));
}

}  // namespace
}  // namespace render::test
