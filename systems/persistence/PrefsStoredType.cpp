#include "systems/persistence/PrefsStoredType.h"

namespace systems {

prefs::PrefsType StoredType(IPrefsProvider& provider, const std::string& key) {
  const std::int32_t intWithZero = provider.GetInt(key, 0);
  const std::int32_t intWithOne = provider.GetInt(key, 1);
  if (intWithZero == intWithOne) return prefs::PrefsType::Int;
  const std::string textWithEmpty = provider.GetString(key, "");
  const std::string textWithMark = provider.GetString(key, "\x01");
  if (textWithEmpty == textWithMark) return prefs::PrefsType::String;
  return prefs::PrefsType::Float;
}

std::string WrongStoreType(prefs::PrefsType stored, prefs::PrefsType wanted) {
  auto article = [](prefs::PrefsType type) { return type == prefs::PrefsType::Int ? "an " : "a "; };
  return "it holds " + std::string(article(stored)) + std::string(prefs::TypeName(stored)) + ", not " +
         article(wanted) + std::string(prefs::TypeName(wanted));
}

}  // namespace systems
