#pragma once
// Shared helpers of the page framework: the platform flag that filters page items.
#include "pages/asset/PlatformOption.h"

namespace pages {

class PageSystemUtilitys {
 public:
  // The platform of this build: desktop is none of the listed ones and keeps the last value
  // (initially Nothing), so no item is excluded.
  static PlatformOption SetupPlatformDefine();
  // Tests only: the flag the next SetupPlatformDefine keeps, on the current engine.
  static void SetPlatformForTests(PlatformOption platform);
};

}  // namespace pages
