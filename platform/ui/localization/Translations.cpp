/*
 * Reads translation texts from JSON into a Translations asset and looks terms up in it. LoadFile
 * reads the file and passes its content to Parse, which uses the path as the asset's name and as
 * the prefix of its messages. A wrong root or type yields null; later mistakes are logged and the
 * rest is still loaded.
 */
#include "platform/ui/localization/Translations.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"

namespace ui {

const Language* Translations::Find(std::string_view code) const {
  auto it = languages.find(code);
  return it != languages.end() ? &it->second : nullptr;
}

// Null means either an unknown language or an unknown term. The pointer leads into this asset's
// own data, so it must not outlive the entry.
const std::string* Translations::Term(std::string_view code, std::string_view term) const {
  const Language* language = Find(code);
  if (language == nullptr) return nullptr;
  auto it = language->terms.find(term);
  return it != language->terms.end() ? &it->second : nullptr;
}

Translations* Translations::Parse(std::string_view text, const std::string& source) {
  using Json = nlohmann::json;
  auto error = [&](const std::string& place, const std::string& message) {
    engine::Log::Error(source + ": " + place + ": " + message);
  };
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // check catches.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error("file", "not a JSON object");
    return nullptr;
  }
  auto type = root.find("$type");
  if (type == root.end() || !type->is_string() || type->get<std::string>() != "Translations") {
    error("$type", "expected \"Translations\"");
    return nullptr;
  }
  // From here on the asset is returned whatever else is wrong, so callers may get one with
  // languages or terms left out.
  Translations* t = engine::DataAsset::Create<Translations>();
  t->SetName(source);
  if (auto v = root.find("version"); v != root.end()) {
    if (v->is_number_integer()) {
      t->version = v->get<int>();
    } else {
      error("version", "expected a whole number");
    }
  }
  auto languages = root.find("languages");
  if (languages == root.end() || !languages->is_object()) {
    error("languages", languages == root.end() ? "missing" : "expected an object");
  } else {
    for (auto it = languages->begin(); it != languages->end(); ++it) {
      // Builds the path shown in messages, such as "languages.en.terms.play" for a bad term.
      const std::string place = "languages." + it.key();
      if (!it->is_object()) {
        error(place, "expected an object");
        continue;
      }
      Language language;
      if (auto name = it->find("name"); name != it->end()) {
        if (name->is_string()) {
          language.name = name->get<std::string>();
        } else {
          error(place + ".name", "expected a text");
        }
      }
      auto terms = it->find("terms");
      if (terms == it->end() || !terms->is_object()) {
        error(place + ".terms", terms == it->end() ? "missing" : "expected an object");
        // A language without a terms object is left out entirely, even if its name was read.
        continue;
      }
      for (auto term = terms->begin(); term != terms->end(); ++term) {
        if (!term->is_string()) {
          error(place + ".terms." + term.key(), "expected a text");
          continue;
        }
        language.terms[term.key()] = term->get<std::string>();
      }
      t->languages[it.key()] = std::move(language);
    }
  }
  // Has to follow the languages, since the default is checked against those that were actually
  // loaded.
  auto defaultLanguage = root.find("defaultLanguage");
  if (defaultLanguage != root.end() && defaultLanguage->is_string()) {
    t->defaultLanguage = defaultLanguage->get<std::string>();
    if (t->Find(t->defaultLanguage) == nullptr) error("defaultLanguage", "no language \"" + t->defaultLanguage + "\"");
  } else {
    error("defaultLanguage", defaultLanguage == root.end() ? "missing" : "expected a text");
  }
  // A missing or unknown default is replaced by the first loaded language, so the default names a
  // real one whenever any exists.
  if (t->Find(t->defaultLanguage) == nullptr && !t->languages.empty()) t->defaultLanguage = t->languages.begin()->first;
  return t;
}

Translations* Translations::LoadFile(const std::string& path) {
  // Binary mode passes the bytes to the parser without newline conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Cannot read the translations file " + path);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace ui
