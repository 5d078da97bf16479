#pragma once
// What SqlitePrefsStore::Open gives back: the outcome, the store (none when Refused or InUse) and the
// paths and reason behind it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefsOpenOutcome.h"
#include "platform/prefs/PrefsStore.h"

namespace prefs {

struct PrefsOpenResult {
  PrefsOpenOutcome outcome = PrefsOpenOutcome::Unusable;
  std::unique_ptr<PrefsStore> store;
  std::filesystem::path file;
  // MovedAside: the new name of the unreadable file.
  std::filesystem::path movedTo;
  // Why the file was refused, in use, moved aside or unusable; empty for Fresh and Opened.
  std::string reason;
};

}  // namespace prefs
