#pragma once
// How opening the on-disk store went.
#include <string_view>

namespace prefs {

enum class PrefsOpenOutcome {
  Fresh,       // no file (or an empty one): a new store was created
  Opened,      // a good file
  MovedAside,  // an unreadable file was renamed prefs.db.corrupt-<stamp>; a new store was created
  Refused,     // written by a newer murlo: left untouched, no store
  InUse,       // another process holds it: left untouched, no store
  Unusable,    // the folder or the move failed: an in-memory store for this run only
};

std::string_view OutcomeName(PrefsOpenOutcome outcome);

}  // namespace prefs
