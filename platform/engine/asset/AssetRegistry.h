#pragma once
// Assets by name on the current engine.
#include <string>

#include "platform/engine/asset/DataAsset.h"

namespace engine {

class AssetRegistry {
 public:
  static void Add(const std::string& name, DataAsset* asset);
  static DataAsset* Find(const std::string& name);
  // Null when the name is missing or the asset is not a T.
  template <class T>
  static T* Load(const std::string& name) {
    return dynamic_cast<T*>(Find(name));
  }
};

}  // namespace engine
