#include "tests/support/ScreenShots.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "tests/support/UiDriver.h"

#ifndef MURLO_BUILD_DIR
#define MURLO_BUILD_DIR "."
#endif

namespace testsupport {

std::filesystem::path ScreenShots::Folder() {
  const char* chosen = std::getenv("MURLO_SHOTS_DIR");
  std::filesystem::path folder = chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                                                      : std::filesystem::path(MURLO_BUILD_DIR) / "shots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

::testing::AssertionResult ScreenShots::Write(UiDriver& driver, const std::string& name, std::filesystem::path* written) {
  const std::filesystem::path file = Folder() / name;
  ::testing::AssertionResult shot = driver.Screenshot(file.string());
  if (!shot) return shot;
  std::cout << "screenshot: " << file.string() << std::endl;
  if (written != nullptr) *written = file;
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
