// murlo on a content folder whose page asset names two pages alike: both lines, exit code 4.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ShippedContent.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(MurloPageContent, TwoPagesNamedAlikeExitWith4AndNameBoth) {
  const char* binary = std::getenv("MURLO_BINARY");
  const std::string murlo = binary != nullptr && *binary != '\0' ? binary : MURLO_PROGRAM;
  testsupport::TempFolder temp;
  std::filesystem::create_directory(temp / "content");
  testsupport::ShippedContent shipped;
  shipped.Replace("pages.json", "\"viewPages\": [",
                  "\"viewPages\": [{\"viewPage\": {\"name\": \"Home\"}}, {\"viewPage\": {\"name\": \"Home\"}}, ");
  shipped.Write(temp / "content");
  const auto [code, output] = testsupport::Subprocess::Run(
      murlo, {"--headless", "--data-dir", (temp / "data").string(), "--content-dir", (temp / "content").string()});
  EXPECT_EQ(code, 4) << output;
  for (const char* line : {"pages.json: viewPages[0] \"Home\": name: the page name \"Home\" is also used by viewPages[1] \"Home\"",
                           "pages.json: viewPages[1] \"Home\": name: the page name \"Home\" is also used by viewPages[0] \"Home\""}) {
    EXPECT_NE(output.find(line), std::string::npos) << output;
  }
}

}  // namespace
