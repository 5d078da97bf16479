/*
 * An abstract key-value store of strings, ints, floats and bools. The field codecs read and write
 * single entries through it and PrefsMapper saves them, so neither depends on a particular store.
 */
#pragma once
// The store operations the persistence mapper goes through, in the Part's order.
#include <cstdint>
#include <map>
#include <string>

#include "platform/prefs/PrefsValue.h"

namespace systems {

class IPrefsProvider {
 public:
  virtual ~IPrefsProvider() = default;

  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // List codecs pass their bare prefix as the default, so that an absent key parses as an empty
  // list.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual void SetBool(const std::string& key, bool value) = 0;
  virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // PrefsMapper calls this once, after writing or deleting all of an entity's keys.
  virtual void Save() = 0;
  virtual std::map<std::string, prefs::PrefsValue> GetAllKeysAndValues() = 0;
};

}  // namespace systems
