#pragma once
// The static bridge to the makers' native plug-in, over the engine's native shell: every operation calls
// a static method of one of two native classes by name. On desktop no plug-in exists, so the calls are
// logged and vibration is only recorded. The state below is per engine; vibration starts switched on.
#include <cstdint>
#include <functional>
#include <string>

#include "services/native/ATTrackingManagerAuthorizationStatus.h"
#include "services/native/AndroidPermission.h"
#include "services/native/AndroidPermissionState.h"
#include "services/native/ShareType.h"

namespace services {

class QH_APIController {
 public:
  using AndroidPermission = services::AndroidPermission;
  using AndroidPermissionState = services::AndroidPermissionState;
  using ShareType = services::ShareType;
  using ATTrackingManagerAuthorizationStatus = services::ATTrackingManagerAuthorizationStatus;

  static constexpr const char* kGeneralClass = "com.Quillhaven.AndroidNative.QHAndroidController";
  static constexpr const char* kGameServiceClass = "com.Quillhaven.AndroidNative.QHAndroidPlayServiceController";
  static constexpr const char* kPermissionRequestTimeKey = "PP_PERMISSION_REQUEST_TIME";
  static constexpr std::int32_t kPeekMilliseconds = 20;
  static constexpr std::int32_t kPopMilliseconds = 40;
  static constexpr std::int32_t kNopeMilliseconds = 200;

  // The vibration switch, set by the settings.
  static bool IsVibrationEnable();
  static void SetVibrationEnable(bool enable);
  // Permission requests made so far, on its plain preference key (read with default 0, written without
  // a flush).
  static std::int32_t PERMISSION_REQUEST_TIME();
  static void SetPERMISSION_REQUEST_TIME(std::int32_t value);

  // The answers native code hands back through the entry points below.
  static std::function<void(ATTrackingManagerAuthorizationStatus)>& requestCallback();
  static std::function<void(const std::string&)>& DatePickerOnResultCallback();
  static std::function<void()>& PositiveCallback();
  static std::function<void()>& NegativeCallback();

  static void RequestPermission(AndroidPermission permission);
  // PERMISSION_DENIED without a call before any request; an answer outside 0..2 reads as
  // PERMISSION_DENIED, with a warning.
  static AndroidPermissionState CheckPermissionState(AndroidPermission permission);
  static bool CheckPermission(AndroidPermission permission);
  static bool CheckPermissionNeedShowDialog(AndroidPermission permission);

  // Only while vibration is switched on.
  static void Vibration(std::int32_t milliseconds);
  static void VibrationAsPeek() { Vibration(kPeekMilliseconds); }
  static void VibrationAsPop() { Vibration(kPopMilliseconds); }
  static void VibrationAsNope() { Vibration(kNopeMilliseconds); }
  // False without a call when not on a mobile platform.
  static bool HasVibrator();

  // The store id is not passed on.
  static void ShowRateUsDialog(const std::string& message, const std::string& cancelText, const std::string& rateText,
                               const std::string& laterText, const std::string& storeId);
  static void ShowAlertDialog(const std::string& title, const std::string& message, const std::string& positiveText,
                              std::function<void()> callback);
  static void ShowAlertDialog(const std::string& title, const std::string& message, const std::string& positiveText,
                              const std::string& negativeText, std::function<void()> onPositive,
                              std::function<void()> onNegative);
  // Only the callback proxy is passed on.
  static void ShowDatePickerWithCallback(const std::string& okText, const std::string& cancelText,
                                         std::function<void(const std::string&)> callback);
  static void ShowToastMessage(const std::string& message);
  static void ShowSnackBar(const std::string& message, const std::string& buttonText, const std::string& id);
  // Throws "File not found at <path>" for a media path naming no file, and "Parameter 'authority' is
  // null or empty!" without an application identifier; nothing is called then.
  static void Share(const std::string& mediaPath, const std::string& subject, const std::string& message,
                    ShareType shareType);
  static void Share(const std::string& subject, const std::string& message);

  static void GameServiceInit();
  static void GameServiceSignIn();
  static void GameServiceSignOut();
  static void GameServiceShowAchievementView();
  static void GameServiceShowLeaderboardView();
  static void GameServiceUnlockAchievement(const std::string& id);
  static void GameServiceUploadScore(const std::string& leaderboardId, std::int32_t score);

  // Entry points of native code; each does nothing while its callback is unset.
  static void CallbackFunction(ATTrackingManagerAuthorizationStatus status);
  static void DatePickerDialogCallbackFunction(const std::string& date);
  // 0 is the positive button, any other value the negative one.
  static void AlertDialogCallbackFunction(std::int32_t clickType);

  // Nothing on this platform.
  static void RequestIDFA(std::function<void(ATTrackingManagerAuthorizationStatus)> onComplete);
};

}  // namespace services
