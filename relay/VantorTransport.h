#pragma once
// The relay transport: every online room travels through a relay server by its op-coded protocol,
// unless a direct link takes over (the same network, or NAT punch-through). A component on the network
// manager's object and a transport of the networking package; Share() hands the package a handle.
// Everything runs on the main thread except the NAT socket and proxy receives (NatPuncher) and the
// HTTP requests (their worker), which touch nothing of the engine.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/net/transport/Transport.h"
#include "relay/VantorClock.h"
#include "relay/protocol/BiDictionary.h"
#include "relay/protocol/RelayPackets.h"
#include "relay/protocol/Room.h"
#include "relay/protocol/VTRRegions.h"

namespace net {
class HostResolver;
class IoThread;
class UdpSocket;
class WebRequest;
class WebRequestWorker;
struct WebRequestOptions;
}  // namespace net

namespace relay {

class NatPuncher;
class VTRDirectConnectModule;

class VantorTransport : public engine::Cloneable<VantorTransport, engine::Behaviour>, public net::Transport {
 public:
  static constexpr const char* kDefaultKey = "Demo Relay Word";
  // op code, length, member id
  static constexpr int kDataOverhead = 9;
  static constexpr std::size_t kMaxRooms = 1000;

  VantorTransport();
  VantorTransport(const VantorTransport& other);
  ~VantorTransport() override;

  // Settings.
  std::shared_ptr<net::Transport> clientToServerTransport;
  std::string serverIP;
  std::uint16_t serverPort = 7777;
  std::uint16_t endpointServerPort = 8080;
  float heartBeatInterval = 3.0f;
  bool connectOnCreation = true;
  // MURLO_RELAY_KEY overrides it at creation. Sent only in AuthenticationResponse; never logged.
  std::string authenticationKey = kDefaultKey;
  engine::Signal<> diconnectedFromRelay;
  bool useNATPunch = false;
  std::int32_t NATPunchtroughPort = -1;
  bool useLoadBalancer = false;
  std::uint16_t loadBalancerPort = 7070;
  std::string loadBalancerAddress;
  std::string serverName = "My awesome server!";
  std::string extraServerData = "Map 1";
  std::int32_t maxServerPlayers = 10;
  bool isPublicServer = true;
  engine::Signal<> serverListUpdated;
  VTRRegions region = VTRRegions::NorthAmerica;
  // Settings of this system.
  std::string localAddress;  // empty: found automatically
  double joinTimeout = 10.0;
  double httpConnectTimeout = 3.0;
  double httpReadTimeout = 5.0;
  double httpTimeout = 10.0;
  double directConnectTimeout = 3.0;
  std::vector<std::string> relayAllowList;  // empty: any relay
  std::function<std::uint16_t()> natPortChooser;  // empty: uniform in 16000-16999
  std::shared_ptr<VantorClock> clock;  // empty at creation: the engine's unscaled time
  std::function<std::shared_ptr<net::UdpSocket>(net::IoThread&)> natSocketFactory;  // empty: real sockets

  // State.
  std::vector<Room> relayServerList;
  std::string serverStatus = "Not Started.";
  std::string serverId;

  // A handle for the networking package; valid while this component lives. Destroyed, it stops the
  // session over it and takes itself out of its engine's network world and manager.
  std::shared_ptr<net::Transport> Share();

  // The transport contract, in slot order.
  bool Available() const override { return connectedToRelay_; }
  bool ClientConnected() const override { return isClient_; }
  void ClientConnect(const std::string& address) override;
  void ClientConnect(const net::Uri& uri) override;
  void ClientSend(std::span<const std::uint8_t> data, int channel) override;
  void ClientDisconnect() override;
  net::Uri ServerUri() const override;
  bool ServerActive() const override { return isServer_; }
  void ServerStart() override;
  void ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) override;
  bool ServerDisconnect(int connectionId) override;
  std::string ServerGetClientAddress(int connectionId) const override;
  void ServerStop() override;
  int GetMaxPacketSize(int channel) const override;
  void ClientEarlyUpdate() override;
  void ServerEarlyUpdate() override;
  void ClientLateUpdate() override;
  void ServerLateUpdate() override;
  void Shutdown() override;

  // Further operations.
  void ConnectToRelay();
  void DisconnectFromRelay();
  bool IsAuthenticated() const { return isAuthenticated_; }
  void RequestServerList(VTRRegions listRegion = VTRRegions::Any);
  const Room* GetServerForID(const std::string& code) const;
  void UpdateRoomName(const std::string& name);
  void UpdateRoomData(const std::string& data);
  void UpdateRoomVisibility(bool isPublic);
  void UpdateRoomPlayerCount(std::int32_t maxPlayers);

  // Read-outs for tests and tools.
  bool IsClient() const { return isClient_; }
  bool DirectConnected() const { return directConnected_; }
  std::size_t RelayMemberCount() const { return relayMembers_.Count(); }
  std::size_t DirectMemberCount() const { return directMembers_.Count(); }
  bool LoadBalancedJoinPending() const { return lbJoinActive_; }
  const NatPuncher& Nat() const { return *nat_; }
  // This device's IPv4 for direct links, as found at creation.
  const std::optional<std::string>& LocalIPv4() const { return localIPv4_; }

  // From VTRDirectConnectModule.
  void OnDirectServerConnected(int directId);
  void OnDirectServerData(int directId, std::span<const std::uint8_t> data, int channel);
  void OnDirectServerDisconnected(int directId);
  void OnDirectServerError(int directId, std::string_view text);
  void OnDirectClientConnected();
  void OnDirectClientData(std::span<const std::uint8_t> data, int channel);
  void OnDirectClientDisconnected();
  void OnDirectClientError(std::string_view text);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  enum class LbPhase { None, WaitList, WaitUnauthenticated, WaitAuthenticated };
  struct RoomListResult;
  struct RelayChoice;

  void InstallInnerCallbacks();
  void ConnectTo(const std::string& address, std::uint16_t port);
  void OnRelayConnected();
  void OnRelayData(std::span<const std::uint8_t> bytes, int channel);
  void OnRelayLost(bool deliberate);
  void Heartbeat();

  void HandlePacket(const RelayPacket& packet, int channel);
  void HandleNatRequest(const RequestNATConnectionPacket& p);
  void HandleDirectOffer(const DirectConnectIPPacket& p);
  void BadPacket(int op, const std::string& reason);

  bool SendRelay(const RelayPacket& packet, int channel = 0);
  void SendJoin(const std::string& code, bool fallback);
  void FallBackToRelay();
  // Ends the guest's connection (or join) once: drops the direct client and the guest proxy.
  // Ends the guest side; `raise` reports the end with `cause`.
  void EndGuest(bool raise, net::ClientEndCause cause = net::ClientEndCause::ClosedByPeer);
  void CancelLoadBalancedJoin();
  void ClearHostMembers(bool raise);
  VTRDirectConnectModule* Module() const;

  std::shared_ptr<net::WebRequest> StartRequest(net::WebRequestOptions options);
  net::WebRequestOptions RequestTo(const std::string& host, std::uint16_t port, const std::string& path) const;
  bool RelayAllowed(const std::string& address) const;
  // The end of one list request: the load-balanced join waits for its own, not for an older one.
  struct ListWait {
    bool done = false;
  };
  std::shared_ptr<ListWait> StartListRequest(VTRRegions listRegion);
  engine::Routine ListRoutine(VTRRegions listRegion, std::shared_ptr<ListWait> wait);
  engine::Routine LoadBalancerRoutine();
  engine::Routine LoadBalancedJoin(std::string code);
  engine::Routine PunchRoutine(std::uint32_t address, std::uint16_t port);
  bool ApplyRoomList(const std::shared_ptr<net::WebRequest>& request);

  void ResolveRelayPunchEndpoint();
  double Now() const;

  std::shared_ptr<VantorTransport> self_;
  std::unique_ptr<NatPuncher> nat_;
  std::unique_ptr<net::WebRequestWorker> web_;
  std::unique_ptr<net::HostResolver> relayResolver_;
  engine::Ref<VTRDirectConnectModule> module_;
  std::optional<std::string> localIPv4_;

  std::vector<std::uint8_t> sendBuffer_;
  bool callbacksInitialized_ = false;
  bool created_ = false;
  bool connectedToRelay_ = false;
  bool connectingToRelay_ = false;
  bool isAuthenticated_ = false;
  bool directConnected_ = false;
  bool serverListUpdated_ = false;
  std::atomic<bool> isClient_{false};
  std::atomic<bool> isServer_{false};
  std::string connectedRelayAddress_;
  std::vector<std::vector<std::uint8_t>> pendingPunchRequests_;

  int currentMemberId_ = 1;
  std::string cachedHostID_;
  BiDictionary<int, int> relayMembers_;   // relay id -> member id
  BiDictionary<int, int> directMembers_;  // direct id -> member id
  std::set<int> refusedDirect_;
  bool directServerLanMode_ = false;

  std::optional<double> joinDeadline_;
  bool clientConnectedRaised_ = false;
  bool directAttempt_ = false;
  bool lbJoinActive_ = false;
  LbPhase lbPhase_ = LbPhase::None;
  engine::RoutineHandle lbJoin_;
  engine::RoutineHandle heartbeat_;
};

}  // namespace relay
