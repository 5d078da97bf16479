#pragma once
// The game's texts by language and term, read from the translations file:
//   { "$type": "Translations", "version": 1, "defaultLanguage": "en",
//     "languages": { "en": { "name": "English", "terms": { "Param": "{[Param]}" } } } }
// A bad entry is logged with its place and skipped.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/asset/DataAsset.h"

namespace ui {

struct Language {
  std::string name;
  std::map<std::string, std::string, std::less<>> terms;
};

class Translations : public engine::Cloneable<Translations, engine::DataAsset> {
 public:
  int version = 1;
  std::string defaultLanguage;
  std::map<std::string, Language, std::less<>> languages;

  const Language* Find(std::string_view code) const;
  // Null when the language or the term is missing.
  const std::string* Term(std::string_view code, std::string_view term) const;

  // An asset on the current engine; null (logged) when the text is not a translations file at all.
  static Translations* Parse(std::string_view text, const std::string& source);
  static Translations* LoadFile(const std::string& path);
};

}  // namespace ui
