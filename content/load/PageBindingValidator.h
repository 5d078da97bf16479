#pragma once
// Checks of the page data's member overrides, event bindings and navigation against the templates and
// the type registry: paths, types, members, values, events and tagged handlers.
#include <string>

namespace pages {
class PageSystemSaveData;
}

namespace content {

class ContentErrors;

class PageBindingValidator {
 public:
  static void Check(const pages::PageSystemSaveData& asset, const std::string& file, ContentErrors& errors);
};

}  // namespace content
