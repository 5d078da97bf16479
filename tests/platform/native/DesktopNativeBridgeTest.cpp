// The desktop native shell: calls are logged and answered false or 1, vibration only recorded; the
// arguments describe themselves.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/native/DesktopNativeBridge.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeProxy.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using native::DesktopNativeBridge;
using native::NativeArg;

// The proxy's Invoke does nothing because these tests never call back through it. What counts is
// the name given to the base constructor, which Describe prints as proxy(com.example.Echo).
class EchoProxy : public native::NativeProxy {
 public:
  EchoProxy() : NativeProxy("com.example.Echo") {}
  void Invoke(const std::string& /*method*/, const std::vector<NativeArg>& /*args*/) override {}
};

using DesktopNativeBridgeTest = testsupport::HeadlessEngineTest;

TEST_F(DesktopNativeBridgeTest, CallsAreLoggedAndAnsweredWithoutAPlugin) {
  DesktopNativeBridge bridge;
  // Class and method are joined with a dot and text arguments are quoted in the log, so this call
  // must give a.B.QH_ShowToastMessage("hi"). An empty argument list still prints its parentheses.
  bridge.Call("a.B", "QH_ShowToastMessage", {"hi"});
  EXPECT_FALSE(bridge.CallBool("a.B", "QH_HasPermission", {"android.permission.CAMERA"}));
  EXPECT_EQ(bridge.CallInt("a.B", "QH_PermissionState", {}), 1);
  EXPECT_FALSE(bridge.IsMobilePlatform());
  EXPECT_FALSE(bridge.ApplicationIdentifier().empty());
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "a.B.QH_ShowToastMessage(\"hi\")"));
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "a.B.QH_HasPermission(\"android.permission.CAMERA\")"));
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "a.B.QH_PermissionState()"));
}

TEST_F(DesktopNativeBridgeTest, VibrationIsARecordedNoOp) {
  DesktopNativeBridge bridge;
  EXPECT_EQ(bridge.VibrationCount(), 0);
  EXPECT_EQ(bridge.LastVibrationMilliseconds(), 0);
  bridge.Call("a.B", "QH_Vibration", {40});
  bridge.Call("a.B", "QH_Vibration", {200});
  // A method other than QH_Vibration must leave both recorded values alone. The count stays 2 and
  // the last duration stays 200, neither 7 nor the sum of 240.
  bridge.Call("a.B", "QH_Other", {7});
  EXPECT_EQ(bridge.VibrationCount(), 2);
  EXPECT_EQ(bridge.LastVibrationMilliseconds(), 200);
}

TEST_F(DesktopNativeBridgeTest, ArgumentsKeepTheirKind) {
  auto proxy = std::make_shared<EchoProxy>();
  // A string literal converts to bool by a built-in conversion, so without a constructor of its
  // own for text the third argument could silently become a Bool.
  const std::vector<NativeArg> args = {NativeArg(7), NativeArg(true), NativeArg("text"),
                                       NativeArg(std::shared_ptr<native::NativeProxy>(proxy))};
  EXPECT_EQ(args[0].GetKind(), NativeArg::Kind::Int);
  EXPECT_EQ(args[1].GetKind(), NativeArg::Kind::Bool);
  EXPECT_EQ(args[2].GetKind(), NativeArg::Kind::Text);
  EXPECT_EQ(args[3].GetKind(), NativeArg::Kind::Proxy);
  EXPECT_EQ(DesktopNativeBridge::Describe("c.D", "m", args), "c.D.m(7, true, \"text\", proxy(com.example.Echo))");
  // Reading an argument as another kind throws instead of converting, so callers must check
  // GetKind first.
  EXPECT_THROW(args[0].Text(), engine::Error);
  EXPECT_THROW(args[2].Int(), engine::Error);
}

TEST_F(DesktopNativeBridgeTest, EachEngineStartsOnTheDesktopShell) {
  native::INativeBridge& current = native::NativeBridge::Current();
  EXPECT_NE(dynamic_cast<DesktopNativeBridge*>(&current), nullptr);
  auto replacement = std::make_shared<DesktopNativeBridge>();
  native::NativeBridge::Install(replacement);
  EXPECT_EQ(&native::NativeBridge::Current(), replacement.get());
  native::NativeBridge::Install(nullptr);
  // The local shared pointer still holds the replacement, so its address cannot be reused and the
  // comparison is meaningful.
  EXPECT_NE(&native::NativeBridge::Current(), replacement.get());
}

}  // namespace
