#pragma once
// Stores entities in the preferences store, one entry per stored member under
// "__entity." + entity name + "." + id + "." + member, through the per-engine PrefsProvider. A stored
// value that cannot be read is logged with its key and reason and the member keeps its value; the other
// members still load.
#include <string>
#include <string_view>
#include <vector>

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"

namespace systems {

class PrefsMapper {
 public:
  static constexpr std::string_view SingleEntityId = "__single";
  static constexpr std::string_view EntityKeyPrefix = "__entity";

  // Writes every stored member, then calls the provider's Save once.
  static void Save(const PrefsEntity& entity);
  static void Load(PrefsEntity& entity);
  // Reads only the keys that exist; a member without a key keeps its value.
  static void Load(PrefsEntity& entity, const std::string& id);
  template <class T>
  static void Load(std::vector<T>& entities) {
    for (T& entity : entities) Load(entity);
  }
  // A new T loaded under its own id ("__single" without an id member).
  template <class T>
  static T Load() {
    T entity;
    Load(entity);
    return entity;
  }
  // A new T loaded under `id`, whose id member is then set to it (a property may ignore that).
  template <class T>
  static T Load(const std::string& id) {
    T entity;
    Load(entity, id);
    SetEntityId(entity, id);
    return entity;
  }

  static std::string GetEntityId(const PrefsEntity& entity);
  static void SetEntityId(PrefsEntity& entity, const std::string& id);

  static std::string GetFieldKey(const PrefsSchema& schema, const std::string& id, std::string_view member);
  template <class T>
  static std::string GetFieldKey(const std::string& id, std::string_view member) {
    return GetFieldKey(T::Schema(), id, member);
  }
  // In member order.
  static std::vector<std::string> GetEntityKeys(const PrefsEntity& entity);
  static std::vector<std::string> GetEntityKeys(const PrefsSchema& schema, const std::string& id);
  template <class T>
  static std::vector<std::string> GetEntityKeys(const std::string& id) {
    return GetEntityKeys(T::Schema(), id);
  }

  // Deletes the key of every stored member, then calls the provider's Save.
  static void Delete(const PrefsEntity& entity);
};

}  // namespace systems
