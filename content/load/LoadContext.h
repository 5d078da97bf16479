#pragma once
// What the record readers of one content file share: its name, the error list and the references.
#include <string>

#include "content/load/ContentErrors.h"
#include "content/load/ContentRefs.h"

namespace content {

struct LoadContext {
  std::string file;
  ContentErrors& errors;
  ContentRefs& refs;
};

}  // namespace content
