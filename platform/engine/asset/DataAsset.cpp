/*
 * Clones assets and hands new ones to an engine: the one the asset recorded when constructed, else
 * the current one.
 */
#include "platform/engine/asset/DataAsset.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

void DataAsset::Adopt(std::unique_ptr<DataAsset> asset) {
  Engine* engine = asset->OwnerEngine() != nullptr ? asset->OwnerEngine() : &CurrentEngine();
  engine->AdoptAsset(std::move(asset));
}

DataAsset* DataAsset::Clone() const {
  std::unique_ptr<Object> copy = CloneObject();
  auto* asset = dynamic_cast<DataAsset*>(copy.get());
  if (asset == nullptr) throw Error("The copy of " + TypeName(*this) + " is not a data asset");
  // Released only after the cast succeeded, so a failed cast still frees the copy.
  copy.release();
  Adopt(std::unique_ptr<DataAsset>(asset));
  return asset;
}

}  // namespace engine
