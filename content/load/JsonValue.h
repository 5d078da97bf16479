#pragma once
// Reading one JSON value into a C++ member: numbers (finite; ints integral and within int32), texts,
// booleans, vectors as arrays, colours as "#RRGGBB" or "#RRGGBBAA", curves as {"keys": [...]}, enums by
// name (flags: a name or an array of names), references as "<kind>:<name>" or null, and lists of any
// of these. A reader answers false with `error` set and leaves the member as it was.
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/load/LoadContext.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/EnumNames.h"

namespace content {

using Json = nlohmann::json;

// "null", "a boolean", "a number", "a string", "an array" or "an object".
std::string JsonKindName(const Json& value);

bool ReadJson(const Json& value, bool& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, std::int32_t& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, float& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, std::string& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, engine::Vec2& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, engine::Vec3& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, engine::Vec2Int& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, engine::Color& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, engine::AnimationCurve& out, std::string& error, LoadContext& context);
// sprite: references.
bool ReadJson(const Json& value, systems::SpriteRef& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, systems::TemplateRef& out, std::string& error, LoadContext& context);
bool ReadJson(const Json& value, systems::AudioClipRef& out, std::string& error, LoadContext& context);

// The reference text split into kind and name, checked against `kind`; a null value gives "".
bool ReadRefName(const Json& value, const char* kind, std::string& name, std::string& error);

// asset: references to a data asset of type T.
template <class T>
  requires std::is_base_of_v<engine::DataAsset, T>
bool ReadJson(const Json& value, engine::Ref<T>& out, std::string& error, LoadContext& context) {
  std::string name;
  if (!ReadRefName(value, "asset", name, error)) return false;
  if (name.empty()) {
    out = nullptr;
    return true;
  }
  engine::DataAsset* asset = context.refs.Asset(name);
  if (asset == nullptr) {
    error = "asset:" + name + " does not exist";
    return false;
  }
  T* typed = dynamic_cast<T*>(asset);
  if (typed == nullptr) {
    error = "asset:" + name + " is not a " + engine::PlainTypeName<T>();
    return false;
  }
  out = typed;
  return true;
}

template <systems::NamedEnum E>
bool ReadEnumName(const Json& value, E& out, std::string& error) {
  if (!value.is_string()) {
    error = "expected a " + std::string(systems::EnumNames<E>::kFullName) + " name, got " + JsonKindName(value);
    return false;
  }
  const std::string& name = value.get_ref<const std::string&>();
  if (auto found = systems::EnumValue<E>(name)) {
    out = *found;
    return true;
  }
  error = "\"" + name + "\" is not a " + std::string(systems::EnumNames<E>::kFullName);
  return false;
}

template <systems::NamedEnum E>
bool ReadJson(const Json& value, E& out, std::string& error, LoadContext& /*context*/) {
  if constexpr (systems::EnumNames<E>::kFlags) {
    if (value.is_array()) {
      using U = std::underlying_type_t<E>;
      U bits = 0;
      for (const Json& item : value) {
        E one{};
        if (!ReadEnumName(item, one, error)) return false;
        bits = static_cast<U>(bits | static_cast<U>(one));
      }
      out = static_cast<E>(bits);
      return true;
    }
  }
  return ReadEnumName(value, out, error);
}

template <class T>
bool ReadJson(const Json& value, std::vector<T>& out, std::string& error, LoadContext& context) {
  if (!value.is_array()) {
    error = "expected an array, got " + JsonKindName(value);
    return false;
  }
  std::vector<T> items;
  items.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    T item{};
    std::string itemError;
    if (!ReadJson(value[i], item, itemError, context)) {
      error = "item " + std::to_string(i) + ": " + itemError;
      return false;
    }
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

}  // namespace content
