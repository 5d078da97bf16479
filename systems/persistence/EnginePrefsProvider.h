#pragma once
// The provider over an engine's preferences store, with the Part's quirks kept: a bool is the int 1 or
// 0, GetFloat ignores its default (0 for a missing key), and GetAllKeysAndValues answers nothing.
#include "platform/prefs/PrefsStore.h"
#include "systems/persistence/IPrefsProvider.h"

namespace systems {

class EnginePrefsProvider : public IPrefsProvider {
 public:
  explicit EnginePrefsProvider(prefs::PrefsStore& store) : store_(store) {}

  prefs::PrefsStore& Store() const { return store_; }

  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  void SetInt(const std::string& key, std::int32_t value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
  void SetFloat(const std::string& key, float value) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetBool(const std::string& key, bool value) override;
  bool GetBool(const std::string& key, bool defaultValue) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;
  std::map<std::string, prefs::PrefsValue> GetAllKeysAndValues() override;

 private:
  prefs::PrefsStore& store_;
};

}  // namespace systems
