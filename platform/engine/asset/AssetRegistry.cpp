/*
 * Forwards both calls to the engine current on this thread, so each throws engine::Error when
 * there is none.
 */
#include "platform/engine/asset/AssetRegistry.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

void AssetRegistry::Add(const std::string& name, DataAsset* asset) { CurrentEngine().AddNamedAsset(name, asset); }

DataAsset* AssetRegistry::Find(const std::string& name) { return CurrentEngine().FindNamedAsset(name); }

}  // namespace engine
