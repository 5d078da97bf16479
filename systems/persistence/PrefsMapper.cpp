/*
 * Saves, loads and deletes entities as one store entry per stored member. The entity's schema
 * supplies the names and members, its id member supplies the id, and together they form each key.
 * The members themselves do the encoding through their codecs, against the provider that
 * PrefsProvider hands out. Saving and deleting end with one save of the store; loading only reads.
 */
#include "systems/persistence/PrefsMapper.h"

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/prefs/CEscape.h"
#include "systems/persistence/PrefsProvider.h"

namespace systems {
namespace {

// Keys need at most one id member.
void CheckIdCount(const PrefsSchema& schema) {
  if (schema.IdMembers().size() > 1) {
    throw engine::Error("Entity " + schema.ClassName() + " contains more than one EntityId attribute.");
  }
}

// The entity name "Player" and the id "7" give EntityKeyPrefix followed by ".Player.7."; the final
// dot lets a member name be appended directly.
std::string KeyPrefix(const PrefsSchema& schema, const std::string& id) {
  return std::string(PrefsMapper::EntityKeyPrefix) + "." + schema.EntityName() + "." + id + ".";
}

}  // namespace

std::string PrefsMapper::GetEntityId(const PrefsEntity& entity) {
  const PrefsSchema& schema = entity.GetPrefsSchema();
  CheckIdCount(schema);
  // A class without an id member has one record, shared by all its objects, under this fixed id.
  if (schema.IdMembers().empty()) return std::string(SingleEntityId);
  return schema.IdMembers().front().IdText(entity);
}

void PrefsMapper::SetEntityId(PrefsEntity& entity, const std::string& id) {
  const PrefsSchema& schema = entity.GetPrefsSchema();
  // Checked before front() below, which must not be called on an empty list.
  if (schema.IdMembers().empty()) {
    throw engine::Error("Entity " + schema.ClassName() + " doesn't contain EntityId attribute.");
  }
  CheckIdCount(schema);
  schema.IdMembers().front().SetIdText(entity, id);
}

std::string PrefsMapper::GetFieldKey(const PrefsSchema& schema, const std::string& id, std::string_view member) {
  CheckIdCount(schema);
  // A misspelt name throws here instead of giving a key under which nothing is ever saved.
  if (schema.FindMember(member) == nullptr) {
    throw engine::Error("Entity " + schema.ClassName() + " has no stored member " + std::string(member));
  }
  return KeyPrefix(schema, id) + std::string(member);
}

std::vector<std::string> PrefsMapper::GetEntityKeys(const PrefsSchema& schema, const std::string& id) {
  CheckIdCount(schema);
  const std::string prefix = KeyPrefix(schema, id);
  std::vector<std::string> keys;
  keys.reserve(schema.Members().size());
  for (const DataMemberInfo& member : schema.Members()) keys.push_back(prefix + member.GetName());
  return keys;
}

std::vector<std::string> PrefsMapper::GetEntityKeys(const PrefsEntity& entity) {
  return GetEntityKeys(entity.GetPrefsSchema(), GetEntityId(entity));
}

void PrefsMapper::Save(const PrefsEntity& entity) {
  const PrefsSchema& schema = entity.GetPrefsSchema();
  // The id is worked out before the first write, so an entity with two id members throws with the
  // store unchanged.
  const std::string prefix = KeyPrefix(schema, GetEntityId(entity));
  IPrefsProvider& provider = PrefsProvider::Provider();
  for (const DataMemberInfo& member : schema.Members()) member.Write(entity, provider, prefix + member.GetName());
  provider.Save();
}

// The entity's current id picks the record, so it must be set before this call.
void PrefsMapper::Load(PrefsEntity& entity) { Load(entity, GetEntityId(entity)); }

// The id only selects the keys; the entity's own id member is not set from it.
void PrefsMapper::Load(PrefsEntity& entity, const std::string& id) {
  const PrefsSchema& schema = entity.GetPrefsSchema();
  CheckIdCount(schema);
  const std::string prefix = KeyPrefix(schema, id);
  IPrefsProvider& provider = PrefsProvider::Provider();
  for (const DataMemberInfo& member : schema.Members()) {
    const std::string key = prefix + member.GetName();
    // An absent entry keeps the member's present value, so the codecs' own defaults for missing
    // keys do not come into play.
    if (!provider.HasKey(key)) continue;
    std::string error;
    // One unreadable entry is logged and skipped, and the remaining members are still loaded.
    if (!member.Read(entity, provider, key, error)) {
      engine::Log::Error("PrefsMapper: cannot read " + prefs::CEscape(key) + ": " + error + "; " + member.GetName() +
                         " keeps its value");
    }
  }
}

// Removes the keys of the members now in the schema; an entry left by a member since renamed or
// dropped stays. The object itself is not changed.
void PrefsMapper::Delete(const PrefsEntity& entity) {
  IPrefsProvider& provider = PrefsProvider::Provider();
  for (const std::string& key : GetEntityKeys(entity)) provider.DeleteKey(key);
  provider.Save();
}

}  // namespace systems
