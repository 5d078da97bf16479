#include "pages/controller/PageSystemUtilitys.h"

#include "platform/engine/loop/EngineLocal.h"

namespace pages {
namespace {

const engine::EngineLocal<PlatformOption> gPlatform;

}  // namespace

PlatformOption PageSystemUtilitys::SetupPlatformDefine() { return gPlatform.Get(); }

void PageSystemUtilitys::SetPlatformForTests(PlatformOption platform) { gPlatform.Get() = platform; }

}  // namespace pages
