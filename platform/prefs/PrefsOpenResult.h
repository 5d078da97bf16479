#pragma once
// What SqlitePrefsStore::Open gives back: the outcome, the store (none when Refused or InUse; for a
// read-only open, a copy in memory when Opened, else none) and the paths and reason behind it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefsOpenOutcome.h"
#include "platform/prefs/PrefsStore.h"

namespace prefs {

struct PrefsOpenResult {
  PrefsOpenOutcome outcome = PrefsOpenOutcome::Unusable;
  std::unique_ptr<PrefsStore> store;
  std::filesystem::path file;
  // MovedAside: the new name of prefs.db; its side files (-wal, -shm, -journal) carry it plus their suffix.
  std::filesystem::path movedTo;
  // MovedAside: every file that was moved, by its old path.
  std::vector<std::filesystem::path> movedFiles;
  // Why the file was refused, in use, moved aside, damaged or unusable; empty for Fresh and Opened.
  std::string reason;
};

}  // namespace prefs
