/*
 * Builds a full permission name by using the enumerator's value as an index into a table of names.
 */
#include "services/native/AndroidPermission.h"

#include <array>
#include <string_view>

namespace services {

std::string AndroidPermissionString(AndroidPermission permission) {
  // The order must follow the enumerator values 0 to 23, as position is the only link between
  // them: CAMERA is 5, and names[5] is "CAMERA". A new enumerator needs its entry at the matching
  // position and a larger array size.
  static constexpr std::array<std::string_view, 24> names = {
      "ACCESS_COARSE_LOCATION",
      "ACCESS_FINE_LOCATION",
      "ADD_VOICEMAIL",
      "BODY_SENSORS",
      "CALL_PHONE",
      "CAMERA",
      "GET_ACCOUNTS",
      "PROCESS_OUTGOING_CALLS",
      "READ_CALENDAR",
      "READ_CALL_LOG",
      "READ_CONTACTS",
      "READ_EXTERNAL_STORAGE",
      "READ_PHONE_STATE",
      "READ_SMS",
      "RECEIVE_MMS",
      "RECEIVE_SMS",
      "RECEIVE_WAP_PUSH",
      "RECORD_AUDIO",
      "SEND_SMS",
      "USE_SIP",
      "WRITE_CALENDAR",
      "WRITE_CALL_LOG",
      "WRITE_CONTACTS",
      "WRITE_EXTERNAL_STORAGE",
  };
  const auto index = static_cast<std::int32_t>(permission);
  std::string text = "android.permission.";
  if (index >= 0 && static_cast<std::size_t>(index) < names.size()) {
    text += names[static_cast<std::size_t>(index)];
  } else {
    text += std::to_string(index);
  }
  return text;
}

}  // namespace services
