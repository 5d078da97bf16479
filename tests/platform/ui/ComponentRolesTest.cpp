// The toolkit's record of what each component is, across an engine's life.
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

TEST(ComponentRoles, AnEngineTornDownAfterItsThreadsOtherObjectsEndsCleanly) {
  // As an engine held in a static at exit: the holder is made before the roles are first asked on this
  // thread, so it is destroyed after everything else the thread made for itself.
  std::thread([] {
    thread_local std::unique_ptr<testsupport::HeadlessEngine> holder;
    holder = std::make_unique<testsupport::HeadlessEngine>("roles");
    engine::Node* canvas = UiBuild::Canvas("Canvas");
    ui::Label* label = UiBuild::Label("Status", canvas, UiPlace::Centre(300, 50), "Ready", 20);
    // Enough components that the table is a large allocation, given back to the system when freed.
    for (int i = 0; i < 4000; ++i) UiBuild::Image("Cell", canvas, UiPlace::At(0, 0, 1, 1));
    holder->StepFrames(2);
    EXPECT_TRUE(ui::ComponentRoles::Of(*label).Is(ui::ComponentRole::kGraphic));
  }).join();
}

}  // namespace
