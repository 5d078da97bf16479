// Property ids, global values, the material → global → shader-default order, and shared versus own
// materials and meshes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/scene/Node.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/texture/BuiltinTextures.h"
#include "platform/render/texture/RenderTarget.h"
#include "tests/support/RenderFixture.h"

namespace render::test {
namespace {

using engine::Color;
using engine::Vec4;

TEST(ShaderPropertyIds, SameNameSameIdAndDistinctNamesDistinctIds) {
  const int a = ShaderProperty::Id("_MaterialTestA");
  EXPECT_EQ(ShaderProperty::Id("_MaterialTestA"), a);
  EXPECT_NE(ShaderProperty::Id("_MaterialTestB"), a);
  EXPECT_EQ(ShaderProperty::Name(a), "_MaterialTestA");
  EXPECT_EQ(ShaderProperty::Name(-4), "");
}

class MaterialValues : public testsupport::RenderFixture {};

TEST_F(MaterialValues, GlobalsHoldEveryKindByIdAndTexturesOfAnyKind) {
  const int f = ShaderProperty::Id("_GlobalFloat"), v = ShaderProperty::Id("_GlobalVector"), t = ShaderProperty::Id("_GlobalTexture");
  ShaderGlobals::SetFloat(f, 0.75f);
  ShaderGlobals::SetVector(v, Vec4(1, 2, 3, 4));
  EXPECT_EQ(ShaderGlobals::GetFloat(f), 0.75f);
  EXPECT_EQ(ShaderGlobals::GetVector(v), Vec4(1, 2, 3, 4));
  EXPECT_EQ(ShaderGlobals::GetColor(v), Color(1, 2, 3, 4));
  auto target = std::make_shared<RenderTarget>(8, 8);
  ShaderGlobals::SetTexture(t, target);
  EXPECT_EQ(ShaderGlobals::GetTexture(t), target);
  ShaderGlobals::SetTexture(t, BuiltinTextures::Black());
  EXPECT_EQ(ShaderGlobals::GetTexture(t), BuiltinTextures::Black());
  EXPECT_EQ(ShaderGlobals::GetFloat(ShaderProperty::Id("_NeverSet")), 0.0f);
  EXPECT_FALSE(ShaderGlobals::Has(ShaderProperty::Id("_NeverSet")));
}

TEST_F(MaterialValues, GlobalsBelongToTheirEngine) {
  const int id = ShaderProperty::Id("_PerEngine");
  ShaderGlobals::SetFloat(id, 1.0f);
  testsupport::HeadlessEngine other("other");
  EXPECT_FALSE(ShaderGlobals::Has(id));
}

TEST_F(MaterialValues, TheMaterialsValueWinsThenTheGlobalThenTheShaderDefault) {
  const int color = ShaderProperty::Id("_Color");
  const int fade = ShaderProperty::Id("_Fade");
  Material m("Unlit");
  // Nothing set: the shader's default white.
  EXPECT_EQ(std::get<Color>(*m.Resolve(color, ShaderGlobals::All())), Color::White());
  EXPECT_FALSE(m.Resolve(fade, ShaderGlobals::All()).has_value());
  ShaderGlobals::SetColor(color, Color(0, 1, 0, 1));
  ShaderGlobals::SetFloat(fade, 0.5f);
  EXPECT_EQ(std::get<Color>(*m.Resolve(color, ShaderGlobals::All())), Color(0, 1, 0, 1));
  EXPECT_EQ(std::get<float>(*m.Resolve(fade, ShaderGlobals::All())), 0.5f);
  m.SetColor(Color(1, 0, 0, 1));
  m.SetFloat(fade, 0.25f);
  EXPECT_EQ(std::get<Color>(*m.Resolve(color, ShaderGlobals::All())), Color(1, 0, 0, 1));
  EXPECT_EQ(std::get<float>(*m.Resolve(fade, ShaderGlobals::All())), 0.25f);
  m.ClearValue(fade);
  EXPECT_EQ(std::get<float>(*m.Resolve(fade, ShaderGlobals::All())), 0.5f);
}

TEST_F(MaterialValues, ATilingSetOnTheMaterialKeepsAGlobalTexture) {
  const int mainTex = ShaderProperty::Id("_MainTex");
  auto global = std::make_shared<Texture>(2, 2);
  ShaderGlobals::SetTexture(mainTex, global);
  Material m("Unlit");
  m.SetMainTextureScale({0.5f, 0.5f});
  m.SetMainTextureOffset({0.25f, 0.0f});
  const auto slot = std::get<TextureSlot>(*m.Resolve(mainTex, ShaderGlobals::All()));
  EXPECT_EQ(slot.texture, global);
  EXPECT_EQ(slot.scale, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(slot.offset, engine::Vec2(0.25f, 0.0f));
  auto own = std::make_shared<Texture>(2, 2);
  m.SetMainTexture(own);
  EXPECT_EQ(std::get<TextureSlot>(*m.Resolve(mainTex, ShaderGlobals::All())).texture, own);
  EXPECT_EQ(m.GetTextureScale(mainTex), engine::Vec2(0.5f, 0.5f)) << "setting the texture kept the tile";
}

TEST_F(MaterialValues, ACopyIsIndependentAndTransparentShadersStartTransparent) {
  Material a("Transparent");
  EXPECT_EQ(a.Queue(), RenderQueue::Transparent);
  EXPECT_EQ(a.Blend(), BlendMode::Alpha);
  a.SetColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
  Material b(a);
  b.SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(a.Color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NE(a.Id(), b.Id());
  ExpectError("Shader not found: NoSuchShader");
  EXPECT_THROW(Material("NoSuchShader"), engine::Error);
}

TEST_F(MaterialValues, OwnMaterialCopiesOnceAndMaterialSharesIt) {
  auto shared = std::make_shared<Material>("Unlit");
  auto* a = engine::Node::Create("A")->AddComponent<MeshRenderer>();
  auto* b = engine::Node::Create("B")->AddComponent<MeshRenderer>();
  a->SetMaterial(shared);
  b->SetMaterial(shared);
  EXPECT_EQ(a->Material(), shared);
  auto own = a->OwnMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->OwnMaterial(), own) << "a second call copies again";
  EXPECT_EQ(a->Material(), own);
  own->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(shared->Color(), Color::White());
  EXPECT_EQ(b->Material(), shared);
  b->Material()->SetColor(Color(0, 0, 1, 1));
  EXPECT_EQ(shared->Color(), Color(0, 0, 1, 1)) << "Material() is the shared one";
}

TEST_F(MaterialValues, OwnMeshKeepsOnePlayersVertexColoursItsOwn) {
  auto shared = PrimitiveMesh::Make(PrimitiveType::Cube);
  auto* a = engine::Node::Create("A")->AddComponent<MeshRenderer>();
  auto* b = engine::Node::Create("B")->AddComponent<MeshRenderer>();
  a->SetMesh(shared);
  b->SetMesh(shared);
  a->OwnMesh()->SetColor(engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(a->OwnMesh(), a->Mesh());
  EXPECT_EQ(shared->Colors().front(), engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(b->Mesh(), shared);
}

}  // namespace
}  // namespace render::test
