// QH_APIController over a recording native shell: the class and method names, the argument order, the
// permission counter on its plain key, and the plug-in's answers through proxies and entry points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeBridge.h"
#include "platform/native/NativeProxy.h"
#include "platform/prefs/PrefsStore.h"
#include "services/native/QH_APIController.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/RecordingNativeBridge.h"
#include "tests/support/TempFolder.h"

namespace {

using native::NativeArg;
using services::QH_APIController;
using Permission = QH_APIController::AndroidPermission;
using PermissionState = QH_APIController::AndroidPermissionState;

// Tests compare this text with the class name recorded for each call, so renaming the class in the
// controller without renaming it here fails them.
constexpr const char* kGeneral = "com.Quillhaven.AndroidNative.QHAndroidController";
constexpr const char* kGames = "com.Quillhaven.AndroidNative.QHAndroidPlayServiceController";

// Puts a new recording bridge in place for every test, because gtest builds a new fixture each
// time. The fixture keeps its own pointer to the installed object, so a test can prepare answers
// on it and read back the calls the controller made.
class NativeBridgeTest : public testsupport::HeadlessEngineTest {
 protected:
  NativeBridgeTest() : bridge(std::make_shared<testsupport::RecordingNativeBridge>()) {
    native::NativeBridge::Install(bridge);
  }
  // For tests that expect exactly one call so far. A wrong count is recorded as a failure without
  // stopping the test; with no call at all, at(0) then throws. The reference points into the
  // recorded calls, so it must not be kept across calls.clear().
  const testsupport::RecordingNativeBridge::NativeCall& Only() {
    EXPECT_EQ(bridge->calls.size(), 1u);
    return bridge->calls.at(0);
  }
  std::shared_ptr<testsupport::RecordingNativeBridge> bridge;
};

TEST_F(NativeBridgeTest, VibrationsCallTheGeneralClassWhileSwitchedOn) {
  EXPECT_TRUE(QH_APIController::IsVibrationEnable());
  QH_APIController::VibrationAsPeek();
  QH_APIController::VibrationAsPop();
  QH_APIController::VibrationAsNope();
  ASSERT_EQ(bridge->calls.size(), 3u);
  // One duration per preset in the order called above: peek 20, pop 40, nope 200. The call at
  // index 1 must therefore carry the single argument 40.
  const std::vector<std::int32_t> durations = {20, 40, 200};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bridge->calls[i].kind, "Call");
    EXPECT_EQ(bridge->calls[i].className, kGeneral);
    EXPECT_EQ(bridge->calls[i].method, "QH_Vibration");
    EXPECT_EQ(bridge->calls[i].args, std::vector<NativeArg>{durations[i]});
  }
  // With the switch off, neither a preset nor a plain duration gets through, so the count stays at
  // the 3 calls made before.
  QH_APIController::SetVibrationEnable(false);
  QH_APIController::VibrationAsPop();
  QH_APIController::Vibration(500);
  EXPECT_EQ(bridge->calls.size(), 3u);
}

TEST_F(NativeBridgeTest, PermissionRequestsAreCountedOnTheirPlainKey) {
  // Before any request has been made, the state reads as denied without a native call, which the
  // empty call list proves.
  EXPECT_EQ(QH_APIController::CheckPermissionState(Permission::CAMERA), PermissionState::PERMISSION_DENIED);
  EXPECT_TRUE(bridge->calls.empty());

  // Taken before the request, so the comparison at the end of this block shows whether storing the
  // counter also committed the store.
  const auto commits = E().Prefs().CommitCount();
  QH_APIController::RequestPermission(Permission::CAMERA);
  EXPECT_EQ(Only().method, "QH_RequestPermission");
  EXPECT_EQ(Only().className, kGeneral);
  EXPECT_EQ(Only().args, std::vector<NativeArg>{"android.permission.CAMERA"});
  EXPECT_EQ(QH_APIController::PERMISSION_REQUEST_TIME(), 1);
  // The fallback of -1 can't be mistaken for a count, so a missing key fails here instead of
  // passing as a stored number.
  EXPECT_EQ(E().Prefs().GetInt("PP_PERMISSION_REQUEST_TIME", -1), 1);
  // Written without a flush.
  EXPECT_EQ(E().Prefs().CommitCount(), commits);

  // Only CAMERA was requested, yet the state of RECORD_AUDIO now goes to the plug-in: one counter
  // opens the query for both permissions. The answer 0 reads as granted.
  bridge->intAnswers["QH_PermissionState"] = 0;
  EXPECT_EQ(QH_APIController::CheckPermissionState(Permission::RECORD_AUDIO), PermissionState::PERMISSION_GRANTED);
  EXPECT_EQ(bridge->calls.back().kind, "CallInt");
  EXPECT_EQ(bridge->calls.back().args, std::vector<NativeArg>{"android.permission.RECORD_AUDIO"});
}

TEST_F(NativeBridgeTest, AnAnswerOutsideThePermissionStatesReadsAsDenied) {
  // Without this request the state would read as denied before the plug-in was asked, and the loop
  // would pass without testing its answers.
  QH_APIController::RequestPermission(Permission::CAMERA);
  // 3 lies just above 2, the answer accepted at the end of this test; -1 and 1000 cover a negative
  // and a far larger number.
  for (std::int32_t answer : {3, -1, 1000}) {
    bridge->intAnswers["QH_PermissionState"] = answer;
    EXPECT_EQ(QH_APIController::CheckPermissionState(Permission::CAMERA), PermissionState::PERMISSION_DENIED) << answer;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "QH_PermissionState answered 1000"));
  bridge->intAnswers["QH_PermissionState"] = 2;
  EXPECT_EQ(QH_APIController::CheckPermissionState(Permission::CAMERA), PermissionState::PERMISSION_DENIED_NEVER_ASK);
}

TEST_F(NativeBridgeTest, PermissionQueriesAskThePlugin) {
  // Only the first query gets a prepared answer; the second has none and must read as false.
  // Neither query needs an earlier permission request, unlike the permission state.
  bridge->boolAnswers["QH_HasPermission"] = true;
  EXPECT_TRUE(QH_APIController::CheckPermission(Permission::WRITE_EXTERNAL_STORAGE));
  EXPECT_FALSE(QH_APIController::CheckPermissionNeedShowDialog(Permission::ACCESS_COARSE_LOCATION));
  ASSERT_EQ(bridge->calls.size(), 2u);
  EXPECT_EQ(bridge->calls[0].args, std::vector<NativeArg>{"android.permission.WRITE_EXTERNAL_STORAGE"});
  EXPECT_EQ(bridge->calls[1].method, "QH_PermissionNeedShowDialog");
  EXPECT_EQ(bridge->calls[1].args, std::vector<NativeArg>{"android.permission.ACCESS_COARSE_LOCATION"});
}

TEST_F(NativeBridgeTest, DialogsPassTheirTextsInOrder) {
  // Five texts go in but four are recorded: the last one, the store id, is not handed to the
  // native dialog.
  QH_APIController::ShowRateUsDialog("m", "c", "r", "l", "store-id");
  EXPECT_EQ(Only().method, "QH_ShowRateUsDialog");
  EXPECT_EQ(Only().args, (std::vector<NativeArg>{"m", "c", "r", "l"}));
  // Only() demands a single recorded call, so the list is emptied before the next group; the same
  // holds for the later clears in this file.
  bridge->calls.clear();
  QH_APIController::ShowToastMessage("hi");
  QH_APIController::ShowSnackBar("msg", "ok", "7");
  ASSERT_EQ(bridge->calls.size(), 2u);
  EXPECT_EQ(bridge->calls[0].method, "QH_ShowToastMessage");
  EXPECT_EQ(bridge->calls[0].args, std::vector<NativeArg>{"hi"});
  EXPECT_EQ(bridge->calls[1].method, "QH_ShowSnackBar");
  EXPECT_EQ(bridge->calls[1].args, (std::vector<NativeArg>{"msg", "ok", "7"}));
}

TEST_F(NativeBridgeTest, DialogProxiesCallTheirActions) {
  int positive = 0;
  int negative = 0;
  // The native call carries the four texts at indexes 0 to 3 and one proxy at index 4, which
  // serves both buttons.
  QH_APIController::ShowAlertDialog(
      "t", "m", "yes", "no", [&] { ++positive; }, [&] { ++negative; });
  ASSERT_EQ(Only().method, "QH_AlertDialogWithCallback");
  ASSERT_EQ(Only().args.size(), 5u);
  EXPECT_EQ(Only().args[3], NativeArg("no"));
  EXPECT_EQ(Only().args[4].Proxy()->InterfaceName(), "com.Quillhaven.AndroidNative.QHDialogCallback");
  // Firing the negative click first shows that actions are chosen by method name, not by order. An
  // unknown name is still accepted, but it must move neither counter.
  EXPECT_TRUE(bridge->FireProxy("onNegativeButtonClick"));
  EXPECT_TRUE(bridge->FireProxy("onPositiveButtonClick"));
  EXPECT_TRUE(bridge->FireProxy("onSomethingElse"));
  EXPECT_EQ(positive, 1);
  EXPECT_EQ(negative, 1);

  bridge->calls.clear();
  // The one-button form sends three texts and the proxy, four arguments in all. Its positive click
  // raises the counter from 1 to 2.
  QH_APIController::ShowAlertDialog("t", "m", "ok", [&] { ++positive; });
  EXPECT_EQ(Only().method, "QH_AlertDialog");
  EXPECT_EQ(Only().args.size(), 4u);
  bridge->FireProxy("onPositiveButtonClick");
  bridge->FireProxy("onNegativeButtonClick");
  EXPECT_EQ(positive, 2);

  std::string date;
  bridge->calls.clear();
  // The two button texts don't reach the native call, whose only argument is the proxy.
  QH_APIController::ShowDatePickerWithCallback("ok", "cancel", [&](const std::string& d) { date = d; });
  EXPECT_EQ(Only().method, "QH_DatePickerWithCallback");
  ASSERT_EQ(Only().args.size(), 1u);
  EXPECT_EQ(Only().args[0].Proxy()->InterfaceName(), "com.Quillhaven.AndroidNative.QHDatePickerCallback");
  bridge->FireProxy("onResultClick", {"2024-01-02"});
  EXPECT_EQ(date, "2024-01-02");
}

TEST_F(NativeBridgeTest, EntryPointsReachTheirCallbacks) {
  std::vector<std::string> heard;
  // This loop has to run before the callbacks are assigned below, since it checks that an entry
  // point without one still returns true.
  for (const auto& [name, arg] : std::vector<std::pair<std::string, NativeArg>>{
           {"AlertDialogCallbackFunction", 0}, {"CallbackFunction", 3}, {"DatePickerDialogCallbackFunction", "d"}}) {
    EXPECT_TRUE(testsupport::RecordingNativeBridge::FireEntryPoint(name, arg)) << name;  // unset: nothing
  }
  QH_APIController::PositiveCallback() = [&] { heard.push_back("positive"); };
  QH_APIController::NegativeCallback() = [&] { heard.push_back("negative"); };
  // The entry point delivers a plain number, which arrives here as the enum; casting it back gives
  // "status 3" for the 3 fired below.
  QH_APIController::requestCallback() = [&](QH_APIController::ATTrackingManagerAuthorizationStatus status) {
    heard.push_back("status " + std::to_string(static_cast<int>(status)));
  };
  QH_APIController::DatePickerOnResultCallback() = [&](const std::string& d) { heard.push_back("date " + d); };
  // 0 selects the positive callback, while both 1 and 7 select the negative one, hence the two
  // "negative" entries in a row.
  testsupport::RecordingNativeBridge::FireEntryPoint("AlertDialogCallbackFunction", 0);
  testsupport::RecordingNativeBridge::FireEntryPoint("AlertDialogCallbackFunction", 1);
  testsupport::RecordingNativeBridge::FireEntryPoint("AlertDialogCallbackFunction", 7);
  testsupport::RecordingNativeBridge::FireEntryPoint("CallbackFunction", 3);
  testsupport::RecordingNativeBridge::FireEntryPoint("DatePickerDialogCallbackFunction", "1999-12-31");
  EXPECT_EQ(heard, (std::vector<std::string>{"positive", "negative", "negative", "status 3", "date 1999-12-31"}));
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(NativeBridgeTest, ShareChecksItsFileAndTheApplicationIdentifier) {
  // Sharing without a file sends an empty path and share type 0. The fourth argument is the
  // application identifier, which the last part of this test empties.
  QH_APIController::Share("s", "m");
  EXPECT_EQ(Only().method, "QH_NativeShare");
  EXPECT_EQ(Only().args, (std::vector<NativeArg>{"", "s", "m", "org.murlo.test", 0}));

  testsupport::TempFolder folder;
  const std::filesystem::path gif = folder / "clip.gif";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before Share looks for it.
  std::ofstream(gif) << "GIF89a";
  bridge->calls.clear();
  QH_APIController::Share(gif.string(), "s", "m", QH_APIController::ShareType::GIF);
  EXPECT_EQ(Only().args, (std::vector<NativeArg>{gif.string(), "s", "m", "org.murlo.test", 1}));

  bridge->calls.clear();
  const std::string missing = (folder / "missing.png").string();
  // If Share returns normally, ADD_FAILURE marks the test as failed; an exception of another type
  // isn't caught here and fails it as well.
  try {
    QH_APIController::Share(missing, "s", "m", QH_APIController::ShareType::Image);
    ADD_FAILURE() << "no exception";
  } catch (const engine::Error& e) {
    EXPECT_EQ(std::string(e.what()), "File not found at " + missing);
  }
  // An empty identifier must stop even a share that has no file to check.
  bridge->applicationIdentifier = "";
  try {
    QH_APIController::Share("s", "m");
    ADD_FAILURE() << "no exception";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Parameter 'authority' is null or empty!");
  }
  // The list was last cleared before the missing-file attempt, so this covers both failing shares:
  // each threw before anything reached the plug-in.
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(NativeBridgeTest, GameServicesCallTheirOwnClass) {
  QH_APIController::GameServiceInit();
  QH_APIController::GameServiceSignOut();
  QH_APIController::GameServiceShowAchievementView();
  QH_APIController::GameServiceShowLeaderboardView();
  QH_APIController::GameServiceUnlockAchievement("ach");
  QH_APIController::GameServiceUploadScore("lb", 42);
  // Has no entry in the expected methods: seven functions are called but only six native calls
  // follow, and this one just logs the message checked at the end.
  QH_APIController::GameServiceSignIn();
  const std::vector<std::string> methods = {
      "Init", "SignOut", "ShowAchievements", "ShowLeaderboard", "UnlockAchievement", "UploadNewScore"};
  // Must be an ASSERT, because the loop and the checks after it index into the recorded calls.
  ASSERT_EQ(bridge->calls.size(), methods.size());
  for (std::size_t i = 0; i < methods.size(); ++i) {
    EXPECT_EQ(bridge->calls[i].className, kGames);
    EXPECT_EQ(bridge->calls[i].method, methods[i]);
  }
  EXPECT_TRUE(bridge->calls[0].args.empty());
  EXPECT_EQ(bridge->calls[4].args, std::vector<NativeArg>{"ach"});
  EXPECT_EQ(bridge->calls[5].args, (std::vector<NativeArg>{"lb", 42}));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Android Play service after 11.8 will auto signin while Init()"));
}

TEST_F(NativeBridgeTest, HasVibratorAsksOnlyAMobilePlatform) {
  // The bridge isn't mobile yet, so false has to come back without a native call. Once it is
  // mobile, the plug-in's answer decides.
  EXPECT_FALSE(QH_APIController::HasVibrator());
  EXPECT_TRUE(bridge->calls.empty());
  bridge->mobile = true;
  bridge->boolAnswers["QH_HasVibration"] = true;
  EXPECT_TRUE(QH_APIController::HasVibrator());
  EXPECT_EQ(Only().method, "QH_HasVibration");
}

// Switching vibration off in the fixture's engine must not carry over to a second engine, so the
// setting can't live in a process-wide variable.
TEST_F(NativeBridgeTest, VibrationStartsOnInEveryEngine) {
  QH_APIController::SetVibrationEnable(false);
  testsupport::HeadlessEngine other("other");
  EXPECT_TRUE(QH_APIController::IsVibrationEnable());
}

}  // namespace
