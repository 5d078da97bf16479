#pragma once
// A store provider for the systems' tests: records each call (operation, key) in order and forwards it
// to an EnginePrefsProvider, so a test can count the provider's Save calls and the store's commits per
// operation.
#include <string>
#include <utility>
#include <vector>

#include "systems/persistence/EnginePrefsProvider.h"

namespace testsupport {

class RecordingPrefsProvider : public systems::IPrefsProvider {
 public:
  struct Call {
    std::string operation;  // "SetString", "Save", ...
    std::string key;        // empty for DeleteAll, Save and GetAllKeysAndValues
    friend bool operator==(const Call&, const Call&) = default;
  };

  explicit RecordingPrefsProvider(prefs::PrefsStore& store) : inner_(store) {}

  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  std::size_t Count(const std::string& operation) const;
  std::size_t SaveCalls() const { return Count("Save"); }
  // Transactions the store has committed.
  std::uint64_t Commits() const { return inner_.Store().CommitCount(); }
  prefs::PrefsStore& Store() const { return inner_.Store(); }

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
  void Record(const char* operation, const std::string& key = {}) { calls_.push_back({operation, key}); }

  systems::EnginePrefsProvider inner_;
  std::vector<Call> calls_;
};

}  // namespace testsupport
