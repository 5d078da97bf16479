#pragma once
// How opening the on-disk store went.
#include <string_view>

namespace prefs {

enum class PrefsOpenOutcome {
  Fresh,       // no file (or an empty one, or one left without pages by an interrupted first start): a new
               // store was created
  Opened,      // a good file
  MovedAside,  // a file that was read and is not a murlo store, or fails its check, was renamed
               // prefs.db.corrupt-<stamp> with its -wal, -shm and -journal; a new store was created
  Refused,     // written by a newer murlo: left untouched, no store
  InUse,       // another process holds it: left untouched, no store
  Unusable,    // the folder cannot be made, the file cannot be opened or read, or the move failed: left
               // untouched; an in-memory store for this run only
  // Read-only opens only:
  Missing,     // no store file (or an empty one): nothing was created
  Damaged,     // a file that an open would move aside: left where it is
};

std::string_view OutcomeName(PrefsOpenOutcome outcome);

}  // namespace prefs
