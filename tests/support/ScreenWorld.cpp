#include "tests/support/ScreenWorld.h"

#include <stdexcept>

#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "platform/ui/localization/Localization.h"
#include "tests/support/PageAddressing.h"

namespace testsupport {

ScreenWorld::ScreenWorld() {
  content::RegisterContent(pages_.Engine());
  const content::ContentLoadResult loaded = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
  if (!loaded.errors.empty()) throw std::runtime_error("the shipped content has errors: " + loaded.errors.front());
  content_ = loaded.content;
  // As the Game scene does.
  ui::Localization::Of(pages_.Engine()).SetTranslations(content_->translations.Get());
  pages_.Start(content_->pages.Get());
  PageAddressing::Install(pages_.Driver());
  pages_.Step();
}

}  // namespace testsupport
