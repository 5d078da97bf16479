#pragma once
// The static facade over the store provider. The provider is per engine, so host and guests in one
// process keep separate stores; on first use it is an EnginePrefsProvider over Engine::Prefs().
#include <memory>

#include "systems/persistence/IPrefsProvider.h"

namespace systems {

class PrefsProvider {
 public:
  static IPrefsProvider& Provider();
  // Throws engine::Error("Argument is null: provider") for none.
  static void SetProvider(std::shared_ptr<IPrefsProvider> provider);

  static void SetString(const std::string& key, const std::string& value) { Provider().SetString(key, value); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Provider().GetString(key, defaultValue);
  }
  static void SetInt(const std::string& key, std::int32_t value) { Provider().SetInt(key, value); }
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) {
    return Provider().GetInt(key, defaultValue);
  }
  static void SetFloat(const std::string& key, float value) { Provider().SetFloat(key, value); }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
    return Provider().GetFloat(key, defaultValue);
  }
  static void SetBool(const std::string& key, bool value) { Provider().SetBool(key, value); }
  static bool GetBool(const std::string& key, bool defaultValue = false) {
    return Provider().GetBool(key, defaultValue);
  }
  static bool HasKey(const std::string& key) { return Provider().HasKey(key); }
  static void DeleteKey(const std::string& key) { Provider().DeleteKey(key); }
  static void DeleteAll() { Provider().DeleteAll(); }
  static void Save() { Provider().Save(); }
  static std::map<std::string, prefs::PrefsValue> GetAllKeysAndValues() { return Provider().GetAllKeysAndValues(); }
};

}  // namespace systems
