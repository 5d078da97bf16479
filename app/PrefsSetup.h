#pragma once
// Opening the preferences store before the engine exists: resolving the data folder, the exit for a
// refused or held store, and --dump-prefs.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "platform/prefs/PrefsStore.h"

namespace app {

class PrefsSetup {
 public:
  using Printer = std::function<void(const std::string&)>;

  // Opens the store into `store` and prints the start-up line. Answers an exit code when murlo must stop
  // here: 3 when the folder is refused or in use. --dump-prefs only reads: 0 after the dump or when there
  // is no store, 3 when the store is damaged, refused, held or unreadable.
  static std::optional<int> Open(const Options& options, std::shared_ptr<prefs::PrefsStore>& store,
                                 const Printer& print);
  // One line per entry: key, type and value separated by tabs; keys and strings C-escaped.
  static std::string Dump(const prefs::PrefsStore& store);
};

}  // namespace app
