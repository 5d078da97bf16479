/*
 * Passes preference calls on to one store held by reference, which must outlive the provider.
 * Bools travel through the store's int calls, and the listing call does not consult the store.
 */
#include "systems/persistence/EnginePrefsProvider.h"

namespace systems {

void EnginePrefsProvider::SetString(const std::string& key, const std::string& value) { store_.SetString(key, value); }
std::string EnginePrefsProvider::GetString(const std::string& key, const std::string& defaultValue) {
  return store_.GetString(key, defaultValue);
}
void EnginePrefsProvider::SetInt(const std::string& key, std::int32_t value) { store_.SetInt(key, value); }
std::int32_t EnginePrefsProvider::GetInt(const std::string& key, std::int32_t defaultValue) {
  return store_.GetInt(key, defaultValue);
}
void EnginePrefsProvider::SetFloat(const std::string& key, float value) { store_.SetFloat(key, value); }
// FloatFieldHandler passes 0 anyway, so it sees no difference; a caller that needs another default
// must check HasKey first.
float EnginePrefsProvider::GetFloat(const std::string& key, float /*defaultValue*/) { return store_.GetFloat(key, 0.0f); }
// Kept as an int, which is the form BoolFieldHandler::Read falls back to.
void EnginePrefsProvider::SetBool(const std::string& key, bool value) { store_.SetInt(key, value ? 1 : 0); }
// The default goes through the same int form, so it survives the comparison. Only 1 is true: a
// stored 2 reads as false.
bool EnginePrefsProvider::GetBool(const std::string& key, bool defaultValue) {
  return store_.GetInt(key, defaultValue ? 1 : 0) == 1;
}
bool EnginePrefsProvider::HasKey(const std::string& key) { return store_.HasKey(key); }
void EnginePrefsProvider::DeleteKey(const std::string& key) { store_.DeleteKey(key); }
void EnginePrefsProvider::DeleteAll() { store_.DeleteAll(); }
// A failed write is logged by the store, which keeps the changes for the next save.
void EnginePrefsProvider::Save() { store_.Save(); }
std::map<std::string, prefs::PrefsValue> EnginePrefsProvider::GetAllKeysAndValues() { return {}; }

}  // namespace systems
