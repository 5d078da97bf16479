/*
 * Judges a relay address by its form alone: both ports must be non-zero, and the text must either
 * parse as an address or pass the host name rules. Nothing is looked up here, so an accepted name
 * may still fail to resolve.
 */
#include "relay/RelayAddressCheck.h"

#include "platform/net/socket/IpEndpoint.h"

namespace relay {

namespace {

bool IsLabelChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

bool RelayAddressCheck::IsHostName(std::string_view text) {
  if (text.empty() || text.size() > 253) return false;
  bool allDigitsAndDots = true;
  std::size_t labelStart = 0;
  // Runs one step past the end so that the last label gets the same checks as the others; "a."
  // fails there, as the label after the dot has length 0.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      const std::size_t length = i - labelStart;
      if (length == 0 || length > 63) return false;
      if (text[labelStart] == '-' || text[i - 1] == '-') return false;
      labelStart = i + 1;
      continue;
    }
    if (!IsLabelChar(text[i])) return false;
    if (text[i] < '0' || text[i] > '9') allDigitsAndDots = false;
  }
  // "1.2.3.999" is neither a name nor an address.
  return !allDigitsAndDots;
}

bool RelayAddressCheck::Valid(const RelayAddress& address) {
  if (address.Port == 0 || address.EndpointPort == 0) return false;
  return net::IpEndpoint::ParseAddress(address.Address).has_value() || IsHostName(address.Address);
}

}  // namespace relay
