/*
 * Resolves the data folder, opens the store in it and decides whether start-up may go on. Without
 * a folder a store in memory takes its place and the run continues; a refused or held folder stops
 * it. The caller's pointer is filled only once the store is accepted, and the dump reads from that
 * same pointer.
 */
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

std::optional<int> PrefsSetup::Open(const Options& options, std::shared_ptr<prefs::PrefsStore>& store,
                                    const Printer& print) {
  const auto folder = prefs::DataFolder::Resolve(options.dataDir, prefs::DataFolder::ProcessEnvironment());
  prefs::PrefsOpenResult result;
  if (folder) {
    result = prefs::SqlitePrefsStore::Open(*folder);
  } else {
    std::fprintf(stderr, "murlo: no data folder: set HOME, MURLO_DATA_DIR or --data-dir; progress will not be saved in this run\n");
    // Unusable is not among the outcomes that stop murlo below, so the run goes on with the store
    // in memory.
    result.outcome = prefs::PrefsOpenOutcome::Unusable;
    result.store = std::make_unique<prefs::MemoryPrefsStore>();
  }
  const std::string folderText = folder ? folder->string() : "(none)";
  if (result.outcome == prefs::PrefsOpenOutcome::Refused || result.outcome == prefs::PrefsOpenOutcome::InUse) {
    std::fprintf(stderr,
                 "murlo: the data folder %s cannot be used: %s. Give each instance its own folder with --data-dir or "
                 "MURLO_DATA_DIR.\n",
                 folderText.c_str(), result.reason.c_str());
    return ToInt(ExitCode::DataFolderRefused);
  }
  // Ownership moves to the caller's pointer and result.store is empty from here on; use store
  // below.
  store = std::shared_ptr<prefs::PrefsStore>(std::move(result.store));
  if (options.dumpPrefs) {
    std::fputs(Dump(*store).c_str(), stdout);
    // Returning before the start-up line keeps stdout to the entries alone, so the dump can be
    // piped.
    std::fflush(stdout);
    return ToInt(ExitCode::Done);
  }
  print("data folder: " + folderText + " (" + std::string(prefs::OutcomeName(result.outcome)) + ", " +
        std::to_string(store->KeyCount()) + " keys)");
  return std::nullopt;
}

}  // namespace app
