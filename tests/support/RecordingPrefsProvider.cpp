/*
 * Wraps a real preferences provider and notes each operation before passing it on with its
 * arguments and result unchanged. The notes share one ordered list, which Count searches by
 * operation name. Calls that the inner provider makes on itself do not come back through this
 * class, so one outside call adds exactly one entry.
 */
#include "tests/support/RecordingPrefsProvider.h"

#include <algorithm>

namespace testsupport {

// Compares the whole name, case included, so the strings passed to Record below must match what
// tests ask for; an unknown name counts as 0.
std::size_t RecordingPrefsProvider::Count(const std::string& operation) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.operation == operation; }));
}

// Recording comes first here and in the methods below, so the entry exists even if the inner call
// throws.
void RecordingPrefsProvider::SetString(const std::string& key, const std::string& value) {
  Record("SetString", key);
  inner_.SetString(key, value);
}
// A read is recorded whether the key exists or the default comes back; the entry does not tell
// which.
std::string RecordingPrefsProvider::GetString(const std::string& key, const std::string& defaultValue) {
  Record("GetString", key);
  return inner_.GetString(key, defaultValue);
}
void RecordingPrefsProvider::SetInt(const std::string& key, std::int32_t value) {
  Record("SetInt", key);
  inner_.SetInt(key, value);
}
std::int32_t RecordingPrefsProvider::GetInt(const std::string& key, std::int32_t defaultValue) {
  Record("GetInt", key);
  return inner_.GetInt(key, defaultValue);
}
void RecordingPrefsProvider::SetFloat(const std::string& key, float value) {
  Record("SetFloat", key);
  inner_.SetFloat(key, value);
}
float RecordingPrefsProvider::GetFloat(const std::string& key, float defaultValue) {
  Record("GetFloat", key);
  return inner_.GetFloat(key, defaultValue);
}
void RecordingPrefsProvider::SetBool(const std::string& key, bool value) {
  Record("SetBool", key);
  inner_.SetBool(key, value);
}
bool RecordingPrefsProvider::GetBool(const std::string& key, bool defaultValue) {
  Record("GetBool", key);
  return inner_.GetBool(key, defaultValue);
}
bool RecordingPrefsProvider::HasKey(const std::string& key) {
  Record("HasKey", key);
  return inner_.HasKey(key);
}
void RecordingPrefsProvider::DeleteKey(const std::string& key) {
  Record("DeleteKey", key);
  inner_.DeleteKey(key);
}
// Leaves a single entry with an empty key, however many keys are removed.
void RecordingPrefsProvider::DeleteAll() {
  Record("DeleteAll");
  inner_.DeleteAll();
}
// SaveCalls counts this exact string, so renaming it here would make that count stay at 0.
void RecordingPrefsProvider::Save() {
  Record("Save");
  inner_.Save();
}
std::map<std::string, prefs::PrefsValue> RecordingPrefsProvider::GetAllKeysAndValues() {
  Record("GetAllKeysAndValues");
  return inner_.GetAllKeysAndValues();
}

}  // namespace testsupport
