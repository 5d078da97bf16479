/*
 * Holds one provider slot per engine and fills it on the first request. A provider set before that
 * request is used in place of the default.
 */
#include "systems/persistence/PrefsProvider.h"

#include "platform/engine/core/Error.h"
#include "platform/engine/loop/EngineLocal.h"
#include "systems/persistence/EnginePrefsProvider.h"

namespace systems {
namespace {

engine::EngineLocal<std::shared_ptr<IPrefsProvider>> gProvider;

}  // namespace

IPrefsProvider& PrefsProvider::Provider() {
  engine::Engine& engine = engine::CurrentEngine();
  std::shared_ptr<IPrefsProvider>& provider = gProvider.Get(engine);
  if (!provider) provider = std::make_shared<EnginePrefsProvider>(engine.Prefs());
  return *provider;
}

// The slot gives up its share of the old provider, so a reference obtained earlier from Provider()
// must not be kept across this call.
void PrefsProvider::SetProvider(std::shared_ptr<IPrefsProvider> provider) {
  if (!provider) throw engine::Error("Argument is null: provider");
  gProvider.Get() = std::move(provider);
}

}  // namespace systems
