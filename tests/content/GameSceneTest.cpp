// The Game scene as the program loads it: the shipped translations are in the localization from the
// first frame, and the translations asset is registered.
#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/Translations.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class GameSceneTest : public testsupport::HeadlessEngineTest {};

TEST_F(GameSceneTest, TheTranslationsAreLoadedAtStartUp) {
  content::RegisterContent(E());
  const content::ContentLoadResult loaded = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
  ASSERT_TRUE(loaded.errors.empty());
  auto* asset = engine::AssetRegistry::Load<ui::Translations>("asset:translations");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset, loaded.content->translations.Get());
  EXPECT_EQ(ui::Localization::Of(E()).GetTranslations(), nullptr);
  engine::SceneManager::Load(content::kGameScene);
  EXPECT_EQ(ui::Localization::Of(E()).GetTranslations(), asset);
  EXPECT_EQ(ui::Localization::Of(E()).Translate("AutoClose"), "OK ({[time]})");
  EXPECT_EQ(ui::Localization::Of(E()).Translate("Mode/TwoTeams"), "Two Teams");
}

}  // namespace
