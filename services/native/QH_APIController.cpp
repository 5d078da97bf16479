/*
 * Turns plug-in operations into calls by class and method name on the current native bridge, with
 * the arguments packed as a list of native values. Dialogs and the date picker get their results
 * through a proxy object sent along with the call, whereas the entry points for native code read
 * callbacks kept in per-engine state. The permission request count lives in the preferences
 * instead, and CheckPermissionState depends on it: until the count is above 0, the plug-in is not
 * asked.
 */
#include "services/native/QH_APIController.h"

#include <filesystem>
#include <memory>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/native/NativeBridge.h"
#include "platform/prefs/PrefsStore.h"
#include "services/native/QHDatePickerCallback.h"
#include "services/native/QHDialogCallback.h"

namespace services {
namespace {

// The four callbacks start empty, which the entry points below take as nothing to call.
struct BridgeState {
  bool isVibrationEnable = true;
  std::function<void(ATTrackingManagerAuthorizationStatus)> requestCallback;
  std::function<void(const std::string&)> datePickerOnResultCallback;
  std::function<void()> positiveCallback;
  std::function<void()> negativeCallback;
};

// The handle itself is const, but Get() gives access to a state that can be changed, which the
// setters and the callback accessors rely on.
const engine::EngineLocal<BridgeState> state;

// Fetched anew for each call, so no reference to a bridge is kept here.
native::INativeBridge& Bridge() { return native::NativeBridge::Current(); }

void General(const std::string& method, const std::vector<native::NativeArg>& args) {
  Bridge().Call(QH_APIController::kGeneralClass, method, args);
}

void GameService(const std::string& method, const std::vector<native::NativeArg>& args = {}) {
  Bridge().Call(QH_APIController::kGameServiceClass, method, args);
}

}  // namespace

bool QH_APIController::IsVibrationEnable() { return state.Get().isVibrationEnable; }
void QH_APIController::SetVibrationEnable(bool enable) { state.Get().isVibrationEnable = enable; }

std::int32_t QH_APIController::PERMISSION_REQUEST_TIME() {
  return engine::CurrentEngine().Prefs().GetInt(kPermissionRequestTimeKey, 0);
}

void QH_APIController::SetPERMISSION_REQUEST_TIME(std::int32_t value) {
  engine::CurrentEngine().Prefs().SetInt(kPermissionRequestTimeKey, value);
}

// Returned by reference, as are the three slots below: a caller installs a callback by assigning
// to the result, and the entry points later read the same slot.
std::function<void(ATTrackingManagerAuthorizationStatus)>& QH_APIController::requestCallback() {
  return state.Get().requestCallback;
}
std::function<void(const std::string&)>& QH_APIController::DatePickerOnResultCallback() {
  return state.Get().datePickerOnResultCallback;
}
std::function<void()>& QH_APIController::PositiveCallback() { return state.Get().positiveCallback; }
std::function<void()>& QH_APIController::NegativeCallback() { return state.Get().negativeCallback; }

// One counter serves all permissions together, so a request for CAMERA also lets
// CheckPermissionState ask the plug-in about RECORD_AUDIO.
void QH_APIController::RequestPermission(AndroidPermission permission) {
  const std::int32_t count = PERMISSION_REQUEST_TIME();
  // The count stops at INT32_MAX, since adding 1 there would overflow a signed integer, and a
  // negative count would make CheckPermissionState answer denied without asking.
  if (count < INT32_MAX) SetPERMISSION_REQUEST_TIME(count + 1);
  General("QH_RequestPermission", {AndroidPermissionString(permission)});
}

QH_APIController::AndroidPermissionState QH_APIController::CheckPermissionState(AndroidPermission permission) {
  if (PERMISSION_REQUEST_TIME() <= 0) return AndroidPermissionState::PERMISSION_DENIED;
  const std::int32_t answer =
      Bridge().CallInt(kGeneralClass, "QH_PermissionState", {AndroidPermissionString(permission)});
  // Guards the cast below: without it an answer such as 3 would become a value that matches none
  // of the three enumerators.
  if (answer < 0 || answer > 2) {
    engine::Log::Warning("QH_PermissionState answered " + std::to_string(answer) +
                         ", outside 0..2: read as PERMISSION_DENIED");
    return AndroidPermissionState::PERMISSION_DENIED;
  }
  return static_cast<AndroidPermissionState>(answer);
}

// Unlike CheckPermissionState, this asks the plug-in whatever the request count is.
bool QH_APIController::CheckPermission(AndroidPermission permission) {
  return Bridge().CallBool(kGeneralClass, "QH_HasPermission", {AndroidPermissionString(permission)});
}

bool QH_APIController::CheckPermissionNeedShowDialog(AndroidPermission permission) {
  return Bridge().CallBool(kGeneralClass, "QH_PermissionNeedShowDialog", {AndroidPermissionString(permission)});
}

void QH_APIController::Vibration(std::int32_t milliseconds) {
  // The switch is tested here so that the peek, pop and nope variants, which all go through this
  // method, obey it too.
  if (!IsVibrationEnable()) return;
  General("QH_Vibration", {milliseconds});
}

bool QH_APIController::HasVibrator() {
  if (!Bridge().IsMobilePlatform()) return false;
  return Bridge().CallBool(kGeneralClass, "QH_HasVibration", {});
}

void QH_APIController::ShowRateUsDialog(const std::string& message, const std::string& cancelText,
                                        const std::string& rateText, const std::string& laterText,
                                        const std::string& /*storeId*/) {
  General("QH_ShowRateUsDialog", {message, cancelText, rateText, laterText});
}

void QH_APIController::ShowAlertDialog(const std::string& title, const std::string& message,
                                       const std::string& positiveText, std::function<void()> callback) {
  // There is no negative action, so the proxy does nothing on a negative click. This local share
  // ends on return, so a later click needs the share passed in the arguments to be kept.
  auto proxy = std::make_shared<QHDialogCallback>(std::move(callback), nullptr);
  General("QH_AlertDialog", {title, message, positiveText, std::shared_ptr<native::NativeProxy>(proxy)});
}

void QH_APIController::ShowAlertDialog(const std::string& title, const std::string& message,
                                       const std::string& positiveText, const std::string& negativeText,
                                       std::function<void()> onPositive, std::function<void()> onNegative) {
  // Each dialog carries its own two actions in its proxy; the PositiveCallback and
  // NegativeCallback slots are neither set nor read here.
  auto proxy = std::make_shared<QHDialogCallback>(std::move(onPositive), std::move(onNegative));
  General("QH_AlertDialogWithCallback",
          {title, message, positiveText, negativeText, std::shared_ptr<native::NativeProxy>(proxy)});
}

void QH_APIController::ShowDatePickerWithCallback(const std::string& /*okText*/, const std::string& /*cancelText*/,
                                                  std::function<void(const std::string&)> callback) {
  auto proxy = std::make_shared<QHDatePickerCallback>(std::move(callback));
  General("QH_DatePickerWithCallback", {std::shared_ptr<native::NativeProxy>(proxy)});
}

void QH_APIController::ShowToastMessage(const std::string& message) { General("QH_ShowToastMessage", {message}); }

void QH_APIController::ShowSnackBar(const std::string& message, const std::string& buttonText, const std::string& id) {
  General("QH_ShowSnackBar", {message, buttonText, id});
}

void QH_APIController::Share(const std::string& mediaPath, const std::string& subject, const std::string& message,
                             ShareType shareType) {
  // An empty path means a share without media and skips the file check, which is how the
  // two-argument overload gets through.
  if (!mediaPath.empty()) {
    std::error_code error;
    // This overload of exists() returns false on a file system error instead of throwing, so a
    // path that cannot be examined also ends in the "File not found" error.
    if (!std::filesystem::exists(std::filesystem::path(mediaPath), error)) {
      throw engine::Error("File not found at " + mediaPath);
    }
  }
  const std::string authority = Bridge().ApplicationIdentifier();
  if (authority.empty()) throw engine::Error("Parameter 'authority' is null or empty!");
  General("QH_NativeShare", {mediaPath, subject, message, authority, static_cast<std::int32_t>(shareType)});
}

void QH_APIController::Share(const std::string& subject, const std::string& message) {
  // The plug-in still receives a share type, here Image with the value 0, although the path is
  // empty.
  Share("", subject, message, ShareType::Image);
}

void QH_APIController::GameServiceInit() { GameService("Init"); }
// Makes no native call and only logs, since signing in is left to GameServiceInit.
void QH_APIController::GameServiceSignIn() {
  engine::Log::Info("Android Play service after 11.8 will auto signin while Init()");
}
void QH_APIController::GameServiceSignOut() { GameService("SignOut"); }
void QH_APIController::GameServiceShowAchievementView() { GameService("ShowAchievements"); }
void QH_APIController::GameServiceShowLeaderboardView() { GameService("ShowLeaderboard"); }
void QH_APIController::GameServiceUnlockAchievement(const std::string& id) { GameService("UnlockAchievement", {id}); }
void QH_APIController::GameServiceUploadScore(const std::string& leaderboardId, std::int32_t score) {
  GameService("UploadNewScore", {leaderboardId, score});
}

void QH_APIController::CallbackFunction(ATTrackingManagerAuthorizationStatus status) {
  // A copy: the callback may replace itself.
  if (auto callback = requestCallback()) callback(status);
}

void QH_APIController::DatePickerDialogCallbackFunction(const std::string& date) {
  // Copied as in CallbackFunction: assigning to the slot during the call would otherwise destroy
  // the function that is running.
  if (auto callback = DatePickerOnResultCallback()) callback(date);
}

void QH_APIController::AlertDialogCallbackFunction(std::int32_t clickType) {
  // The chosen slot is copied before the call; 1 and -1 both pick the negative one.
  auto callback = clickType == 0 ? PositiveCallback() : NegativeCallback();
  if (callback) callback();
}

// The callback is dropped without being called, so a caller must not wait for an answer.
void QH_APIController::RequestIDFA(std::function<void(ATTrackingManagerAuthorizationStatus)> /*onComplete*/) {}

}  // namespace services
