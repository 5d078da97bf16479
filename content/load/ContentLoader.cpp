#include "content/load/ContentLoader.h"

#include <fstream>
#include <iterator>
#include <set>

#include "content/load/ContentFileTypes.h"
#include "content/load/ContentValidator.h"
#include "content/load/FileReaders.h"
#include "content/load/JsonErrorPlace.h"
#include "content/load/PageAssetReader.h"
#include "platform/engine/loop/EngineLocal.h"

namespace content {
namespace {

engine::EngineLocal<std::shared_ptr<const GameContent>> gCurrent;

// The map is made on first use, so a registration that runs during static initialisation elsewhere
// still finds it built.
std::map<std::string, ContentLoader::FileLoader>& ExtraLoaders() {
  static std::map<std::string, ContentLoader::FileLoader> loaders;
  return loaders;
}

using Reader = void (*)(JsonRecord&, GameContent&);

Reader BuiltInReader(const std::string& type) {
  static const std::map<std::string, Reader> readers = {
      {kTypeAi, ReadAiFile},           {kTypeSkins, ReadSkinsFile},         {kTypeSongs, ReadSongsFile},
      {kTypeTips, ReadTipsFile},       {kTypeTutorials, ReadTutorialsFile}, {kTypeAudio, ReadAudioFile},
      {kTypeModes, ReadModesFile},     {kTypePlayer, ReadPlayerFile},       {kTypeCurrencies, ReadCurrenciesFile},
      {kTypeSkills, ReadSkillsFile},   {kTypeChests, ReadChestsFile},       {kTypePrizes, ReadPrizesFile},
      {kTypeTextEffects, ReadTextEffectsFile}, {kTypeBonus, ReadBonusFile},
      {kTypeTranslations, ReadTranslationsFile}, {kTypePages, &PageAssetReader::Read},
  };
  auto it = readers.find(type);
  return it == readers.end() ? nullptr : it->second;
}

// The reader's message without nlohmann's own "[json.exception.<kind>.<id>] " prefix.
std::string ReaderMessage(const std::string& what) {
  const std::size_t close = what.find("] ");
  if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) return what.substr(close + 2);
  return what;
}

// "while parsing value - invalid literal; ..." without the "parse error at line 1, column 2: syntax
// error " that precedes it.
std::string SyntaxMessage(const std::string& what) {
  std::string message = ReaderMessage(what);
  const std::size_t colon = message.find(": ");
  if (message.rfind("parse error", 0) == 0 && colon != std::string::npos) message = message.substr(colon + 2);
  const std::string prefix = "syntax error ";
  if (message.rfind(prefix, 0) == 0) message = message.substr(prefix.size());
  return message;
}

struct ParsedFile {
  std::string name;
  Json root;
  std::string type;
};

}  // namespace

// A second registration for the same type replaces the first.
void ContentLoader::RegisterFileType(const std::string& type, FileLoader loader) {
  ExtraLoaders()[type] = std::move(loader);
}

std::filesystem::path ContentLoader::DefaultFolder() { return MURLO_CONTENT_DATA_DIR; }

std::map<std::string, std::string> ContentLoader::ReadFolder(const std::filesystem::path& folder, std::string& error) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    error = folder.string() + ": the content folder cannot be read: " + ec.message();
    return files;
  }
  for (const auto& entry : it) {
    if (entry.path().extension() != ".json" || !entry.is_regular_file(ec)) continue;
    // Binary mode keeps the bytes as stored, so the parser's byte offsets fit the text.
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

ContentLoadResult ContentLoader::LoadFolder(const std::filesystem::path& folder) {
  std::string error;
  std::map<std::string, std::string> files = ReadFolder(folder, error);
  if (!error.empty()) {
    ContentLoadResult result;
    // The result carries an empty content object, not null. LoadTexts does not run, so Current
    // keeps what was loaded before.
    result.content = std::make_shared<GameContent>();
    result.errors.push_back(error);
    return result;
  }
  return LoadTexts(files);
}

ContentLoadResult ContentLoader::LoadTexts(const std::map<std::string, std::string>& texts) {
  auto content = std::make_shared<GameContent>();
  ContentErrors errors;
  ContentRefs refs;

  // Parse every file and learn its $type.
  std::map<std::string, ParsedFile> byType;
  for (const auto& [name, text] : texts) {
    ParsedFile file{name, Json(), ""};
    try {
      file.root = Json::parse(text);
    } catch (const Json::exception& e) {
      if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&e)) {
        // The position of the last byte read, counted from 1.
        int line = 1;
        int column = 1;
        LineAndColumn(text, syntax->byte == 0 ? 0 : syntax->byte - 1, line, column);
        errors.AddSyntax(name, line, column, SyntaxMessage(e.what()));
      } else {
        // A number too large for a double, say: the reader gives no position, so look for it.
        const JsonErrorPlace place = LocateJsonError(text);
        errors.Add(name, place.record, place.field,
                   ReaderMessage(e.what()) + " (line " + std::to_string(place.line) + ", column " +
                       std::to_string(place.column) + ")");
      }
      // A broken file still stands for the type it usually holds, so that type is not also "missing".
      for (const ContentFileType& t : kContentFileTypes) {
        if (name == t.file) content->files[t.type] = name;
      }
      content->brokenFiles.insert(name);
      continue;
    }
    const auto typeIt = file.root.is_object() ? file.root.find("$type") : file.root.end();
    if (!file.root.is_object() || typeIt == file.root.end() || !typeIt->is_string()) {
      errors.Add(name, "-", "$type", file.root.is_object() ? "missing" : "the file is not a JSON object");
      content->brokenFiles.insert(name);
      continue;
    }
    file.type = typeIt->get<std::string>();
    const auto version = file.root.find("version");
    if (version == file.root.end() || !version->is_number_integer() || version->get<std::int64_t>() != 1) {
      errors.Add(name, file.type, "version",
                 version == file.root.end() ? "missing" : "must be 1, found " + version->dump());
      content->files[file.type] = name;
      content->brokenFiles.insert(name);
      continue;
    }
    if (byType.count(file.type) || content->files.count(file.type)) {
      errors.Add(name, file.type, "$type", "a second file of this type (the first is " +
                                               (byType.count(file.type) ? byType[file.type].name : content->files[file.type]) +
                                               ")");
      content->brokenFiles.insert(name);
      continue;
    }
    const std::string type = file.type;
    content->files[type] = name;
    byType.emplace(type, std::move(file));
  }

  // Read them: the built-in types in their order, then the other types.
  auto read = [&](ParsedFile& file) {
    LoadContext context{file.name, errors, refs};
    const std::size_t before = errors.Count();
    JsonRecord root(file.root, file.type, context, true);
    root.Take("$type");
    root.Take("version");
    // A type may have both: the translations feed the term check here and the UI's own loader.
    Reader reader = BuiltInReader(file.type);
    auto extra = ExtraLoaders().find(file.type);
    if (reader == nullptr && extra == ExtraLoaders().end()) {
      errors.Add(file.name, file.type, "$type", "no loader reads this type");
      content->brokenFiles.insert(file.name);
      return;
    }
    try {
      if (reader != nullptr) reader(root, *content);
      if (extra != ExtraLoaders().end()) extra->second(root, *content);
      root.Finish();
    } catch (const Json::exception& e) {
      // The readers check kinds and ranges first; whatever the JSON library still refuses is this file's.
      errors.Add(file.name, file.type, "-", ReaderMessage(e.what()));
    }
    if (errors.Count() != before) content->brokenFiles.insert(file.name);
  };
  std::set<std::string> done;
  for (const ContentFileType& t : kContentFileTypes) {
    auto it = byType.find(t.type);
    if (it == byType.end()) {
      if (!content->files.count(t.type)) {
        errors.Add(t.file, t.type, "-", "the file is missing");
        content->brokenFiles.insert(t.file);
        content->files[t.type] = t.file;
      }
      continue;
    }
    read(it->second);
    done.insert(t.type);
  }
  for (auto& [type, file] : byType) {
    if (!done.count(type)) read(file);
  }
  content->placeholders = refs.Placeholders();

  ContentValidator::Validate(*content, errors);

  ContentLoadResult result;
  result.content = content;
  result.errors = errors.Lines();
  result.warnings = errors.Warnings();
  gCurrent.Get() = content;
  return result;
}

std::shared_ptr<const GameContent> ContentLoader::Current() { return gCurrent.Get(); }

}  // namespace content
