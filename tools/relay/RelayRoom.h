#pragma once
// One room on the development relay: what its host sent in CreateRoom, and its guests.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct RelayRoom {
  std::string code;
  int hostId = 0;
  std::string name;
  std::string data;
  bool isPublic = true;
  std::int32_t maxPlayers = 0;
  bool canConnectDirectly = false;
  std::string address;
  bool useNatPunch = false;
  std::int32_t port = 0;
  // Guests whose traffic goes through the relay, in join order.
  std::vector<int> guests;
  // Guests sent to a direct link; they count towards the room size until they leave or fall back.
  std::vector<int> offered;

  int GuestCount() const { return static_cast<int>(guests.size() + offered.size()); }
};

}  // namespace tools
