// Data assets: copies by Clone, the registry by name, and destruction.
#include "platform/engine/asset/DataAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Destroy.h"
#include "tests/support/HeadlessEngine.h"

namespace engine {
namespace {

// Passing the class itself to Cloneable lets the base copy the concrete type without a
// hand-written clone method here.
class Tint : public Cloneable<Tint, DataAsset> {
 public:
  float level = 0.5f;
};

class Palette : public Cloneable<Palette, DataAsset> {
 public:
  std::string title = "default";
  std::vector<int> sizes{1, 2};
  Ref<Tint> tint;
};

using DataAssets = testsupport::HeadlessEngineTest;

TEST_F(DataAssets, CloneHasANewIdentityEqualValuesAndSharesAssetReferences) {
  Tint* tint = DataAsset::Create<Tint>();
  auto* original = DataAsset::Create<Palette>();
  original->title = "warm";
  original->sizes = {3, 4, 5};
  original->tint = tint;

  Palette* copy = original->CloneAs<Palette>();

  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  // Refs compare by the object they point to, so a copy with equal fields is still a different
  // asset.
  EXPECT_FALSE(Ref<Palette>(copy) == Ref<Palette>(original));
  EXPECT_EQ(copy->title, "warm");
  EXPECT_EQ(copy->sizes, (std::vector<int>{3, 4, 5}));
  // Cloning copies the Ref and not the Tint behind it, so both palettes point at one object.
  EXPECT_EQ(copy->tint.Get(), tint);
  EXPECT_EQ(copy->OwnerEngine(), &E());

  copy->title = "cold";
  copy->sizes.push_back(6);
  copy->tint->level = 0.9f;  // shared, so both see it
  EXPECT_EQ(original->title, "warm");
  EXPECT_EQ(original->sizes, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(original->tint->level, 0.9f);

  // Destroying the copy leaves the original.
  Ref<Palette> copyRef = copy;
  // The Ref is taken before the destruction and checked after a step; the raw pointer must not be
  // used from here on.
  Destroy(copy);
  Step(0.02);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(original->title, "warm");
}

TEST_F(DataAssets, RegistryLoadsByNameAndType) {
  auto* palette = DataAsset::Create<Palette>();
  AssetRegistry::Add("EngineTest/palette", palette);

  // A load succeeds for the asset's own type and for its base DataAsset. A name that exists under
  // an unrelated type gives null, just like an unknown name.
  EXPECT_EQ(AssetRegistry::Load<Palette>("EngineTest/palette"), palette);
  EXPECT_EQ(AssetRegistry::Load<DataAsset>("EngineTest/palette"), palette);
  EXPECT_EQ(AssetRegistry::Load<Tint>("EngineTest/palette"), nullptr);
  EXPECT_EQ(AssetRegistry::Load<Palette>("EngineTest/missing"), nullptr);

  // No step is needed here. The registry entry does not keep the asset available, so the name now
  // loads as null.
  DestroyImmediate(palette);
  EXPECT_EQ(AssetRegistry::Load<Palette>("EngineTest/palette"), nullptr);
}

}  // namespace
}  // namespace engine
