#pragma once
// The development relay: rooms, codes, forwarding and direct-link offers over the server half of any
// transport of the networking package, with an HTTP room list and a UDP punch service. It runs where its
// owner calls Poll(): a test steps it with the devices' frames, the murlo-relay process in its loop.
// Written from the relay protocol alone; not hardened for the internet.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/transport/Transport.h"
#include "relay/protocol/RelayAddress.h"
#include "relay/protocol/RelayPackets.h"
#include "relay/protocol/Room.h"
#include "tools/relay/RelayClient.h"
#include "tools/relay/RelayHttpService.h"
#include "tools/relay/RelayPacketLog.h"
#include "tools/relay/RelayPunchService.h"
#include "tools/relay/RelayRoom.h"
#include "tools/relay/RelayServerSettings.h"

namespace tools {

class RelayServer {
 public:
  // The transport must outlive the relay; the relay installs its server callbacks.
  RelayServer(net::Transport& transport, RelayServerSettings settings);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Starts the transport's server, the HTTP face and the punch service. False when the transport
  // cannot serve; an HTTP or punch socket that cannot bind is logged and left off.
  bool Start();
  // Services the transport, the punch socket and the relay clock once.
  void Poll();
  void Stop();

  double Now() const;
  // This relay as its listings name it.
  relay::RelayAddress Self() const;
  std::uint16_t HttpPort() const;
  std::uint16_t PunchPort() const;
  RelayHttpService& Http() { return http_; }

  // Public rooms, as /api/compressed/servers lists them. Safe from any thread.
  std::vector<relay::Room> PublicRooms() const;
  std::vector<RelayRoom> Rooms() const;
  std::optional<RelayRoom> RoomOf(const std::string& code) const;

  // Relay ids of the connected devices, in connection order.
  std::vector<int> ClientIds() const;
  std::optional<RelayClient> Client(int relayId) const;
  int Heartbeats(int relayId) const;
  int KeepAlives(int relayId) const;
  // Keep-alives from endpoints no punch request named.
  int StrayKeepAlives() const;
  const RelayPacketLog& PacketLog() const { return packetLog_; }
  RelayPacketLog& PacketLog() { return packetLog_; }
  // The relay's own log lines (never the key).
  std::vector<std::string> LogLines() const;

  // Fault knobs.
  void SetAuthRequest(AuthRequestMode mode, double delay = 0.0);
  void SetOnWrongKey(WrongKeyMode mode);
  void SetOffer(OfferPolicy policy);
  void SetOmitPlayerDisconnected(bool omit);
  void SetForwardDelay(double seconds);
  void SetDropPunch(bool drop);
  bool Close(int relayId);
  void CloseAll();
  bool SendRaw(int relayId, std::span<const std::uint8_t> bytes, int channel = 0);

 private:
  struct HeldPacket {
    double due = 0.0;
    int relayId = 0;
    std::vector<std::uint8_t> bytes;
    int channel = 0;
    std::string fields;
  };

  void OnConnected(int connectionId);
  void OnData(int connectionId, std::span<const std::uint8_t> bytes, int channel);
  void OnDisconnected(int connectionId);
  void OnPunchDatagram(const RelayEndpoint& from, std::span<const std::uint8_t> bytes);

  void Handle(RelayClient& client, const relay::RelayPacket& packet, int channel);
  void HandleAuthentication(RelayClient& client, const relay::AuthenticationResponsePacket& p);
  void HandleCreateRoom(RelayClient& client, const relay::CreateRoomPacket& p);
  void HandleJoin(RelayClient& client, const relay::JoinServerPacket& p);
  void HandleSendData(RelayClient& client, const relay::SendDataPacket& p, int channel);
  void HandleUpdate(RelayClient& client, const relay::UpdateRoomDataPacket& p);
  void RemoveGuest(RelayRoom& room, int guestId, bool notifyHost);
  void CloseRoom(const std::string& code);
  void AdmitGuest(RelayRoom& room, RelayClient& guest);
  void SendAuthRequest(RelayClient& client);

  void Send(int relayId, const relay::RelayPacket& packet, int channel = 0);
  void SendBytes(int relayId, std::vector<std::uint8_t> bytes, int channel, std::string fields);
  void Forward(int relayId, const relay::RelayPacket& packet, int channel);
  void FlushHeld(double now);
  void Note(const std::string& line);

  RelayClient* ByRelayId(int relayId);
  RelayClient* ByConnection(int connectionId);
  RelayRoom* RoomNamed(const std::string& code);
  std::string NewCode();
  relay::Room Listing(const RelayRoom& room) const;

  net::Transport& transport_;
  RelayServerSettings settings_;
  RelayHttpService http_;
  RelayPunchService punch_;
  RelayPacketLog packetLog_;

  // The rooms and clients, read by the HTTP threads. Recursive: a transport may raise a callback
  // from inside a call the relay makes while holding it.
  mutable std::recursive_mutex mutex_;
  std::map<int, RelayClient> clients_;  // by relay id
  std::map<int, int> relayIdOfConnection_;
  std::map<std::string, RelayRoom> rooms_;
  std::vector<std::string> logLines_;
  std::deque<HeldPacket> held_;
  int nextRelayId_ = 1;
  int strayKeepAlives_ = 0;
  std::uint64_t tokenCounter_ = 0;
  std::uint16_t closedPort_ = 0;
  bool started_ = false;

  AuthRequestMode authRequest_ = AuthRequestMode::Send;
  double authRequestDelay_ = 0.0;
  WrongKeyMode onWrongKey_ = WrongKeyMode::Silent;
  bool omitPlayerDisconnected_ = false;
  double forwardDelay_ = 0.0;
  bool dropPunch_ = false;
};

}  // namespace tools
