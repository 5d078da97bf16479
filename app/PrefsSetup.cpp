#include "app/PrefsSetup.h"

#include <charconv>
#include <cstdio>

#include "app/ExitCode.h"
#include "platform/prefs/CEscape.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace app {
namespace {

std::string FloatText(float value) {
  char buffer[64];
  // Without a format to_chars writes the shortest text that reads back as the same float, so 0.1f
  // gives "0.1" in any locale. It adds no terminator, hence the string built from the two
  // pointers.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string PrefsSetup::Dump(const prefs::PrefsStore& store) {
  std::string out;
  for (const prefs::PrefsEntry& entry : store.Entries()) {
    out += prefs::CEscape(entry.key);
    out += '\t';
    out += prefs::TypeName(entry.Type());
    out += '\t';
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
      out += std::to_string(*i);
    } else if (const auto* f = std::get_if<float>(&entry.value)) {
      out += FloatText(*f);
    } else {
      // What is neither an int32 nor a float must be a string; std::get throws for another type.
      out += prefs::CEscape(std::get<std::string>(entry.value));
    }
    out += '\n';
  }
  return out;
}

namespace {

std::string RefusedLine(const std::string& folder, const std::string& reason) {
  return "murlo: the data folder " + folder + " cannot be used: " + reason +
         ". Give each instance its own folder with --data-dir or MURLO_DATA_DIR.\n";
}

// --dump-prefs: reads the store without creating, moving or changing anything.
int DumpOnly(const std::optional<std::filesystem::path>& folder) {
  if (!folder) {
    std::fputs("no store: no data folder is named (set HOME, MURLO_DATA_DIR or --data-dir)\n", stderr);
    return ToInt(ExitCode::Done);
  }
  const prefs::PrefsOpenResult result = prefs::SqlitePrefsStore::OpenReadOnly(*folder);
  std::string problem;
  switch (result.outcome) {
    case prefs::PrefsOpenOutcome::Opened:
      std::fputs(PrefsSetup::Dump(*result.store).c_str(), stdout);
      std::fflush(stdout);
      return ToInt(ExitCode::Done);
    case prefs::PrefsOpenOutcome::Missing:
    case prefs::PrefsOpenOutcome::Fresh:
      std::fprintf(stderr, "no store at %s\n", result.file.c_str());
      return ToInt(ExitCode::Done);
    case prefs::PrefsOpenOutcome::Refused:
    case prefs::PrefsOpenOutcome::InUse:
      problem = RefusedLine(folder->string(), result.reason);
      break;
    case prefs::PrefsOpenOutcome::Damaged:
    case prefs::PrefsOpenOutcome::MovedAside:
      problem = "murlo: " + result.file.string() + " could not be read (" + result.reason +
                "); it is left as it is, and murlo moves it aside when it next starts\n";
      break;
    case prefs::PrefsOpenOutcome::Unusable:
      problem = "murlo: the data folder " + folder->string() + " cannot be used (" + result.reason + ")\n";
      break;
  }
  std::fputs(problem.c_str(), stderr);
  return ToInt(ExitCode::DataFolderRefused);
}

}  // namespace

std::optional<int> PrefsSetup::Open(const Options& options, std::shared_ptr<prefs::PrefsStore>& store,
                                    const Printer& print) {
  const auto folder = prefs::DataFolder::Resolve(options.dataDir, prefs::DataFolder::ProcessEnvironment());
  if (options.dumpPrefs) return DumpOnly(folder);
  prefs::PrefsOpenResult result;
  if (folder) {
    result = prefs::SqlitePrefsStore::Open(*folder);
  } else {
    std::fprintf(stderr, "murlo: no data folder: set HOME, MURLO_DATA_DIR or --data-dir; progress will not be saved in this run\n");
    result.outcome = prefs::PrefsOpenOutcome::Unusable;
    result.store = std::make_unique<prefs::MemoryPrefsStore>();
  }
  const std::string folderText = folder ? folder->string() : "(none)";
  if (result.outcome == prefs::PrefsOpenOutcome::Refused || result.outcome == prefs::PrefsOpenOutcome::InUse) {
    std::fputs(RefusedLine(folderText, result.reason).c_str(), stderr);
    return ToInt(ExitCode::DataFolderRefused);
  }
  store = std::shared_ptr<prefs::PrefsStore>(std::move(result.store));
  print("data folder: " + folderText + " (" + std::string(prefs::OutcomeName(result.outcome)) + ", " +
        std::to_string(store->KeyCount()) + " keys)");
  return std::nullopt;
}

}  // namespace app
