/*
 * Finds an IPv4 address of this device as text. A given setting decides alone; otherwise the
 * addresses of the host name are tried, and then the network interfaces. Both searches stop at the
 * first address that is not loopback, and nothing is returned when both fail.
 */
#include "relay/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <array>

#include "platform/net/socket/IpEndpoint.h"

namespace relay {

namespace {

std::string Text(const in_addr& address) {
  std::array<char, INET_ADDRSTRLEN> text{};
  inet_ntop(AF_INET, &address, text.data(), text.size());
  return text.data();
}

// The address is in network byte order, so ntohl is needed to bring the first octet to the top
// eight bits.
bool IsLoopback(const in_addr& address) { return (ntohl(address.s_addr) >> 24) == 127; }

std::optional<std::string> FromHostName() {
  std::array<char, 256> name{};
  // One byte less than the zeroed buffer, so the name stays terminated even if it is cut short.
  if (gethostname(name.data(), name.size() - 1) != 0) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.data(), nullptr, &hints, &found) != 0) return std::nullopt;
  std::optional<std::string> address;
  for (addrinfo* a = found; a != nullptr && !address; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
    sockaddr_in ipv4{};
    // Copied as bytes rather than read through a cast pointer, which keeps clear of alignment and
    // aliasing rules.
    std::copy_n(reinterpret_cast<const unsigned char*>(a->ai_addr), sizeof ipv4, reinterpret_cast<unsigned char*>(&ipv4));
    if (!IsLoopback(ipv4.sin_addr)) address = Text(ipv4.sin_addr);
  }
  // The text was copied out above, so the list can go.
  freeaddrinfo(found);
  return address;
}

std::optional<std::string> FromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<std::string> address;
  for (ifaddrs* i = list; i != nullptr && !address; i = i->ifa_next) {
    if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
    sockaddr_in ipv4{};
    std::copy_n(reinterpret_cast<const unsigned char*>(i->ifa_addr), sizeof ipv4, reinterpret_cast<unsigned char*>(&ipv4));
    if (!IsLoopback(ipv4.sin_addr)) address = Text(ipv4.sin_addr);
  }
  freeifaddrs(list);
  return address;
}

}  // namespace

std::optional<std::string> LocalAddress::Find(const std::string& setting) {
  if (!setting.empty()) {
    // A malformed setting ends the search instead of falling back to detection.
    if (!net::IpEndpoint::ParseAddress(setting)) return std::nullopt;
    return setting;
  }
  if (auto address = FromHostName()) return address;
  return FromInterfaces();
}

}  // namespace relay
