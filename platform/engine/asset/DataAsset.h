#pragma once
// A typed data object, filled from content or made in code, owned by its engine. Clone gives a new
// identity with equal values and shares its references to other assets.
#include <memory>
#include <type_traits>

#include "platform/engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
 public:
  // A new asset of T with its defaults, owned by the current engine.
  template <class T, class... Args>
  static T* Create(Args&&... args) {
    static_assert(std::is_base_of_v<DataAsset, T>, "Create needs a DataAsset type");
    auto asset = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = asset.get();
    Adopt(std::move(asset));
    return raw;
  }

  DataAsset* Clone() const;
  template <class T>
  T* CloneAs() const {
    return dynamic_cast<T*>(Clone());
  }

  std::unique_ptr<Object> CloneObject() const override = 0;

 protected:
  DataAsset() = default;
  DataAsset(const DataAsset&) = default;

 private:
  static void Adopt(std::unique_ptr<DataAsset> asset);
};

}  // namespace engine
