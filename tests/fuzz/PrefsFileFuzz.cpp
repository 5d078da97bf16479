// Opens arbitrary bytes as the store file: every outcome must be a store or a refusal, and a store
// that opens must take a commit.
#include <stdlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStderrEnabled(false);
  // Never destroyed, so the exit hook can still remove it.
  static const std::filesystem::path* const made = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "murlo-fuzz-prefs-XXXXXX").string();
    auto* path = new std::filesystem::path(mkdtemp(pattern.data()));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(*made, ignored);
    });
    return path;
  }();
  const std::filesystem::path& folder = *made;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry.path(), ec);
  {
    std::ofstream out(folder / "prefs.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  prefs::PrefsOpenResult result = prefs::SqlitePrefsStore::Open(folder);
  const bool refused = result.outcome == prefs::PrefsOpenOutcome::Refused || result.outcome == prefs::PrefsOpenOutcome::InUse;
  if (!refused && result.store == nullptr) __builtin_trap();
  if (result.store) {
    result.store->SetString("fuzz", "value");
    if (!result.store->Save() && result.outcome != prefs::PrefsOpenOutcome::Unusable) __builtin_trap();
  }
  return 0;
}
