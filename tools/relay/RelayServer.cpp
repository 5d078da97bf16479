#include "tools/relay/RelayServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <type_traits>

#include "platform/net/transport/PortSetting.h"
#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/RelayPacketFormat.h"
#include "tools/relay/RelayCodeGenerator.h"

namespace tools {

namespace {

using relay::RelayPacketCodec;
using relay::RelayPacketFormat;
using Lock = std::lock_guard<std::recursive_mutex>;

// The first three wrong keys each bring a new request; the fourth is only noted.
constexpr int kMaxAskAgain = 3;
constexpr const char* kUnreachableAddress = "127.0.0.5";

double SteadySeconds() {
  using Clock = std::chrono::steady_clock;
  // Set on the first call, so times count from first use. The steady clock is not moved by changes
  // to the system time.
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void Erase(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

}  // namespace

RelayServer::RelayServer(net::Transport& transport, RelayServerSettings settings)
    : transport_(transport), settings_(std::move(settings)) {
  // A caller can supply its own clock, and the delayed key requests and held packets then follow
  // it.
  if (!settings_.clock) settings_.clock = SteadySeconds;
  if (!settings_.codeGenerator) settings_.codeGenerator = RelayCodeGenerator::Random();
  transport_.OnServerConnected = [this](int id) { OnConnected(id); };
  transport_.OnServerDataReceived = [this](int id, std::span<const std::uint8_t> bytes, int channel) {
    OnData(id, bytes, channel);
  };
  transport_.OnServerDisconnected = [this](int id) { OnDisconnected(id); };
  transport_.OnServerError = [this](int id, std::string_view text) {
    Note("transport error (connection " + std::to_string(id) + "): " + std::string(text));
  };
  http_.Route(std::string(relay::RelayHttpApi::kServersPath), [this](const RelayHttpRequest&) {
    return RelayHttpAnswer{200, relay::RelayBody::Encode(relay::JsonUtilityHelper::ToJsonArray(PublicRooms()))};
  });
}

RelayServer::~RelayServer() {
  // Stop comes before the callbacks are cleared, so events raised while the transport shuts down
  // still find them. The transport is only referenced here and may live on, and a callback left in
  // place would then reach a destroyed server.
  Stop();
  transport_.OnServerConnected = nullptr;
  transport_.OnServerDataReceived = nullptr;
  transport_.OnServerDisconnected = nullptr;
  transport_.OnServerError = nullptr;
}

bool RelayServer::Start() {
  Lock lock(mutex_);
  if (started_) return true;
  transport_.ServerStart();
  if (!transport_.ServerActive()) {
    Note("the transport could not start its server");
    return false;
  }
  started_ = true;
  closedPort_ = punch_.HoldSilentPort(kUnreachableAddress);
  std::string error;
  if (settings_.punchService && !punch_.Open(settings_.address, settings_.punchPort, error)) {
    Note("punch service off: " + error);
  }
  if (settings_.serveHttp && !http_.Start(settings_.address, settings_.httpPort, error)) {
    Note("HTTP face off: " + error);
  }
  http_.SetGeneratedRelay(Self());
  Note("relay on " + settings_.address + " port " + std::to_string(Self().Port) + ", HTTP " +
       std::to_string(HttpPort()) + ", punch " + std::to_string(PunchPort()) + ", offers " +
       OfferPolicyName(settings_.offer));
  return true;
}

void RelayServer::Stop() {
  // Done before taking the lock: stopping waits for running requests, and one of them may be
  // waiting for mutex_ in PublicRooms. Holding the lock here would deadlock.
  http_.Stop();
  Lock lock(mutex_);
  punch_.Close();
  if (started_) transport_.ServerStop();
  started_ = false;
  // The tables are cleared after ServerStop, so disconnects it reports can still be looked up. Log
  // lines, the packet log and the relay id counter are kept.
  clients_.clear();
  relayIdOfConnection_.clear();
  rooms_.clear();
  held_.clear();
}

void RelayServer::Poll() {
  Lock lock(mutex_);
  if (!started_) return;
  // Incoming packets are handled first, then punch datagrams, so the timed work below sees the
  // newest state. The transport's late update comes after everything this round sends.
  transport_.ServerEarlyUpdate();
  punch_.Poll([this](const RelayEndpoint& from, std::span<const std::uint8_t> bytes) { OnPunchDatagram(from, bytes); });
  const double now = Now();
  for (auto& [id, client] : clients_) {
    // With a delay of 2, a client that connected at 10 is asked in the first poll at or after 12.
    // The flag is cleared first so it is asked once.
    if (client.authRequestDue && now >= client.connectedAt + authRequestDelay_) {
      client.authRequestDue = false;
      SendAuthRequest(client);
    }
  }
  FlushHeld(now);
  transport_.ServerLateUpdate();
}

double RelayServer::Now() const { return settings_.clock(); }

relay::RelayAddress RelayServer::Self() const {
  relay::RelayAddress self;
  self.Address = settings_.announcedAddress.empty() ? settings_.address : settings_.announcedAddress;
  self.Port = settings_.announcedPort;
  // An announced port of 0 means the transport's own. A transport that does not implement
  // PortSetting leaves it at 0.
  if (self.Port == 0) {
    if (const auto* port = dynamic_cast<const net::PortSetting*>(&transport_)) self.Port = port->Port();
  }
  self.EndpointPort = http_.Port();
  return self;
}

std::uint16_t RelayServer::HttpPort() const { return http_.Port(); }
std::uint16_t RelayServer::PunchPort() const { return punch_.Port(); }

// --- connections ---------------------------------------------------------------------------------

void RelayServer::OnConnected(int connectionId) {
  RelayClient client;
  client.connectionId = connectionId;
  // Ids come from a counter and are not reused, so a new client on a recycled connection number is
  // not mistaken for an old one.
  client.relayId = nextRelayId_++;
  client.connectedAt = Now();
  relayIdOfConnection_[connectionId] = client.relayId;
  // The client has to be in the table before it is asked for the key, because SendBytes drops
  // packets for unknown ids. The reference is to the stored copy, so authRequestDue lands where
  // Poll looks.
  auto& stored = clients_[client.relayId] = client;
  Note("r" + std::to_string(stored.relayId) + " connected from " + transport_.ServerGetClientAddress(connectionId));
  switch (authRequest_) {
    case AuthRequestMode::Send: SendAuthRequest(stored); break;
    case AuthRequestMode::Never: break;
    case AuthRequestMode::After: stored.authRequestDue = true; break;
  }
}

void RelayServer::OnDisconnected(int connectionId) {
  const auto it = relayIdOfConnection_.find(connectionId);
  if (it == relayIdOfConnection_.end()) return;
  const int relayId = it->second;
  relayIdOfConnection_.erase(it);
  RelayClient* client = ByRelayId(relayId);
  if (!client) return;
  Note("r" + std::to_string(relayId) + " lost");
  // Losing the host ends the room for everybody, while losing a guest only takes that guest out
  // and tells the host.
  if (!client->roomCode.empty()) {
    if (client->isHost) {
      CloseRoom(client->roomCode);
    } else if (RelayRoom* room = RoomNamed(client->roomCode)) {
      RemoveGuest(*room, relayId, true);
    }
  }
  // Erased last because client points into this table.
  clients_.erase(relayId);
}

void RelayServer::SendAuthRequest(RelayClient& client) { Send(client.relayId, relay::AuthenticationRequestPacket{}); }

// --- packets -------------------------------------------------------------------------------------

void RelayServer::OnData(int connectionId, std::span<const std::uint8_t> bytes, int channel) {
  RelayClient* client = ByConnection(connectionId);
  // Data from a connection with no client is dropped.
  if (!client) return;
  const auto decoded = RelayPacketCodec::Decode(bytes, relay::PacketReceiver::Guest);
  RelayPacketLogEntry entry{Now(), client->relayId, channel, false, decoded.op, {}};
  entry.fields = decoded.packet ? RelayPacketFormat::Describe(*decoded.packet)
                                : RelayPacketCodec::OpName(decoded.op) + " bad packet: " + decoded.error;
  if (settings_.logPackets) Note(entry.Line());
  packetLog_.Add(std::move(entry));
  // A packet that does not decode is logged and dropped, and the client stays connected.
  if (!decoded.packet) {
    Note("bad packet from r" + std::to_string(client->relayId) + ": " + decoded.error);
    return;
  }
  Handle(*client, *decoded.packet, channel);
}

void RelayServer::Handle(RelayClient& client, const relay::RelayPacket& packet, int channel) {
  // Heartbeats are counted even before the client has authenticated.
  if (std::holds_alternative<relay::HeartbeatPacket>(packet)) {
    ++client.heartbeats;
    return;
  }
  if (const auto* auth = std::get_if<relay::AuthenticationResponsePacket>(&packet)) {
    HandleAuthentication(client, *auth);
    return;
  }
  if (!client.authenticated) return;  // nothing else counts before the key
  if (const auto* p = std::get_if<relay::CreateRoomPacket>(&packet)) {
    HandleCreateRoom(client, *p);
  } else if (const auto* join = std::get_if<relay::JoinServerPacket>(&packet)) {
    HandleJoin(client, *join);
  } else if (const auto* data = std::get_if<relay::SendDataPacket>(&packet)) {
    HandleSendData(client, *data, channel);
  } else if (std::holds_alternative<relay::LeaveRoomPacket>(packet)) {
    if (client.roomCode.empty()) return;
    if (client.isHost) {
      CloseRoom(client.roomCode);
    } else if (RelayRoom* room = RoomNamed(client.roomCode)) {
      RemoveGuest(*room, client.relayId, true);
    }
  } else if (const auto* kick = std::get_if<relay::KickPlayerPacket>(&packet)) {
    if (!client.isHost) return;
    RelayRoom* room = RoomNamed(client.roomCode);
    // A host can kick only from its own room, but that includes guests sent to a direct link.
    if (!room || (!Contains(room->guests, kick->relayId) && !Contains(room->offered, kick->relayId))) return;
    RemoveGuest(*room, kick->relayId, true);
    Send(kick->relayId, relay::ServerLeftPacket{});
  } else if (const auto* update = std::get_if<relay::UpdateRoomDataPacket>(&packet)) {
    HandleUpdate(client, *update);
  }
}

void RelayServer::HandleAuthentication(RelayClient& client, const relay::AuthenticationResponsePacket& p) {
  if (client.authenticated) return;
  if (p.key.value_or("") == settings_.authenticationKey) {
    client.authenticated = true;
    Send(client.relayId, relay::AuthenticatedPacket{});
    if (punch_.IsOpen()) {
      // The token ties a later punch datagram to this client, since UDP carries no connection id.
      // Relay id 3 with the counter at 0 gives "t3-1".
      client.token = "t" + std::to_string(client.relayId) + "-" + std::to_string(++tokenCounter_);
      Send(client.relayId, relay::RequestNATConnectionPacket{client.token, punch_.Port()});
    }
    return;
  }
  Note("r" + std::to_string(client.relayId) + " sent a wrong key");
  switch (onWrongKey_) {
    case WrongKeyMode::Silent: break;
    // The disconnect may run OnDisconnected at once and erase the client, so client must not be
    // used after it.
    case WrongKeyMode::Close: transport_.ServerDisconnect(client.connectionId); break;
    case WrongKeyMode::AskAgain:
      if (client.askedAgain < kMaxAskAgain) {
        ++client.askedAgain;
        SendAuthRequest(client);
      }
      break;
  }
}

void RelayServer::HandleCreateRoom(RelayClient& client, const relay::CreateRoomPacket& p) {
  // A client is in one room at a time; a second request is ignored without an answer.
  if (!client.roomCode.empty()) return;
  RelayRoom room;
  room.code = NewCode();
  room.hostId = client.relayId;
  room.name = p.name.value_or("");
  room.data = p.data.value_or("");
  room.isPublic = p.isPublic;
  room.maxPlayers = p.maxPlayers;
  room.canConnectDirectly = p.canConnectDirectly;
  room.address = p.address.value_or("");
  room.useNatPunch = p.useNatPunch;
  room.port = p.port;
  client.roomCode = room.code;
  client.isHost = true;
  // Copied because the move below empties the room, and the reply still needs the code.
  const std::string code = room.code;
  rooms_[code] = std::move(room);
  Send(client.relayId, relay::RoomCreatedPacket{code});
}

void RelayServer::HandleJoin(RelayClient& client, const relay::JoinServerPacket& p) {
  const std::string code = p.code.value_or("");
  RelayRoom* room = RoomNamed(code);
  // The fallback after an offer: the recorded guest becomes a relay member.
  if (room && !client.isHost && client.roomCode == code && Contains(room->offered, client.relayId)) {
    // A guest that still asks for a direct link is refused and stays recorded. When it asks again
    // without one, it moves from offered to guests; the room's count does not change, so the size
    // check is not needed.
    if (p.directCapable) {
      Send(client.relayId, relay::ServerLeftPacket{});
      return;
    }
    Erase(room->offered, client.relayId);
    AdmitGuest(*room, client);
    return;
  }
  // The extra 1 is the host. With maxPlayers 4, a room with 2 guests takes a third (3 < 4), and
  // one with 3 refuses (4 >= 4). An unknown code or a client already in a room gets the same
  // ServerLeft answer.
  if (!room || !client.roomCode.empty() || room->GuestCount() + 1 >= room->maxPlayers) {
    Send(client.relayId, relay::ServerLeftPacket{});
    return;
  }
  RelayClient* host = ByRelayId(room->hostId);
  if (!host) {
    Send(client.relayId, relay::ServerLeftPacket{});
    return;
  }
  const OfferPolicy policy = settings_.offer;
  const bool guestDirect = p.directCapable && p.hasAddress && p.address && *p.address != "0.0.0.0";
  const bool direct = policy != OfferPolicy::None && guestDirect && room->canConnectDirectly;
  // Setting the room code together with the offered entry is what lets a later join be recognised
  // as the fallback.
  const auto record = [&] {
    room->offered.push_back(client.relayId);
    client.roomCode = room->code;
    client.isHost = false;
  };
  // The guest gets the address and port the host gave for its room, and the host gets the guest's
  // address with port 0. Rooms that use NAT punching are left out.
  if (direct && policy == OfferPolicy::Lan && !room->useNatPunch) {
    record();
    Send(client.relayId, relay::DirectConnectIPPacket{room->address, room->port, false});
    Send(host->relayId, relay::DirectConnectIPPacket{*p.address, 0, false});
    return;
  }
  // Each side is sent the endpoint the punch socket saw for the other, so both must have punched
  // already. If either has not, the guest is admitted through the relay.
  if (direct && policy == OfferPolicy::Punch && room->useNatPunch && client.punchEndpoint && host->punchEndpoint) {
    record();
    Send(client.relayId, relay::DirectConnectIPPacket{host->punchEndpoint->address, host->punchEndpoint->port, true});
    Send(host->relayId, relay::DirectConnectIPPacket{client.punchEndpoint->address, client.punchEndpoint->port, true});
    return;
  }
  // Only the guest is told, as the host has nothing to expect from a link meant to fail.
  if (direct && policy == OfferPolicy::Unreachable) {
    record();
    Send(client.relayId, relay::DirectConnectIPPacket{kUnreachableAddress, closedPort_, false});
    return;
  }
  // Reached when no direct offer fits, with the guest then relayed from the start.
  AdmitGuest(*room, client);
}

void RelayServer::AdmitGuest(RelayRoom& room, RelayClient& guest) {
  if (!Contains(room.guests, guest.relayId)) room.guests.push_back(guest.relayId);
  guest.roomCode = room.code;
  guest.isHost = false;
  // Both get the same id: the host uses it to address the guest in SendData, and finds it on the
  // data that guest sends.
  Send(room.hostId, relay::ServerJoinedPacket{guest.relayId});
  Send(guest.relayId, relay::ServerJoinedPacket{guest.relayId});
}

void RelayServer::HandleSendData(RelayClient& client, const relay::SendDataPacket& p, int channel) {
  RelayRoom* room = RoomNamed(client.roomCode);
  if (!room) return;
  // The host names the guest to reach, and guests reach only the host. Data from the host carries
  // no sender id, and data from a guest carries the guest's. A guest in offered is not served
  // until it falls back.
  if (client.isHost) {
    if (!Contains(room->guests, p.relayId)) return;
    Forward(p.relayId, relay::GetDataPacket{p.data, std::nullopt}, channel);
  } else if (Contains(room->guests, client.relayId)) {
    Forward(room->hostId, relay::GetDataPacket{p.data, client.relayId}, channel);
  }
}

void RelayServer::HandleUpdate(RelayClient& client, const relay::UpdateRoomDataPacket& p) {
  if (!client.isHost) return;
  RelayRoom* room = RoomNamed(client.roomCode);
  if (!room) return;
  // The outer optional says whether the field was sent, and the inner one whether it had a text. A
  // name sent without text becomes empty, while one not sent stays as it was.
  if (p.name) room->name = p.name->value_or("");
  if (p.data) room->data = p.data->value_or("");
  if (p.isPublic) room->isPublic = *p.isPublic;
  // Lowering this removes nobody; it only affects later joins.
  if (p.maxPlayers) room->maxPlayers = *p.maxPlayers;
}

void RelayServer::RemoveGuest(RelayRoom& room, int guestId, bool notifyHost) {
  // Read before the erase below. Only relayed guests were announced to the host with ServerJoined,
  // so only they are reported as gone.
  const bool member = Contains(room.guests, guestId);
  Erase(room.guests, guestId);
  Erase(room.offered, guestId);
  if (RelayClient* guest = ByRelayId(guestId)) {
    // The client itself stays connected and can join or create another room.
    guest->roomCode.clear();
    guest->isHost = false;
  }
  if (notifyHost && member && !omitPlayerDisconnected_) Send(room.hostId, relay::PlayerDisconnectedPacket{guestId});
}

void RelayServer::CloseRoom(const std::string& code) {
  // The code may be a reference to the host's own roomCode, which is cleared below, so it is used
  // only for this look-up.
  const auto it = rooms_.find(code);
  if (it == rooms_.end()) return;
  RelayRoom room = std::move(it->second);
  // The room leaves the table before anything is sent, so nothing triggered by the sends can find
  // it half closed.
  rooms_.erase(it);
  std::vector<int> everyone = room.guests;
  everyone.insert(everyone.end(), room.offered.begin(), room.offered.end());
  for (const int guestId : everyone) {
    if (RelayClient* guest = ByRelayId(guestId)) {
      guest->roomCode.clear();
      Send(guestId, relay::ServerLeftPacket{});
    }
  }
  if (RelayClient* host = ByRelayId(room.hostId)) {
    host->roomCode.clear();
    host->isHost = false;
  }
}

// --- punch ---------------------------------------------------------------------------------------

void RelayServer::OnPunchDatagram(const RelayEndpoint& from, std::span<const std::uint8_t> bytes) {
  // A keep-alive is a single zero byte without a token, so it is matched by the endpoint recorded
  // from an earlier punch request. One from an unknown endpoint counts as stray.
  if (bytes.size() == 1 && bytes[0] == 0) {
    for (auto& [id, client] : clients_) {
      if (client.punchEndpoint == from) {
        ++client.keepAlives;
        return;
      }
    }
    ++strayKeepAlives_;
    return;
  }
  std::string error;
  const auto request = RelayPacketCodec::ReadPunchRequest(bytes, error);
  if (!request || !request->token) return;
  // Only punch requests are dropped by this knob; keep-alives were handled above.
  if (dropPunch_) {
    Note("dropped a punch request from " + from.ToString());
    return;
  }
  for (auto& [id, client] : clients_) {
    // Clients that were not given a token are skipped, so an empty token in a datagram matches
    // nobody.
    if (!client.token.empty() && client.token == *request->token) {
      if (!client.punchEndpoint) Note("r" + std::to_string(id) + " punches from " + from.ToString());
      // The latest endpoint replaces the earlier one, so a client whose public port changes stays
      // reachable; only the first is noted.
      client.punchEndpoint = from;
      return;
    }
  }
}

// --- sending -------------------------------------------------------------------------------------

void RelayServer::Send(int relayId, const relay::RelayPacket& packet, int channel) {
  SendBytes(relayId, RelayPacketCodec::Encode(packet), channel, RelayPacketFormat::Describe(packet));
}

void RelayServer::SendBytes(int relayId, std::vector<std::uint8_t> bytes, int channel, std::string fields) {
  RelayClient* client = ByRelayId(relayId);
  // A held packet can outlive its receiver, and is then dropped here without a note.
  if (!client) return;
  // An oversized packet is noted but does not enter the packet log, which holds only what is
  // handed to the transport.
  if (static_cast<int>(bytes.size()) > transport_.GetMaxPacketSize(channel)) {
    Note("packet for r" + std::to_string(relayId) + " too large, not sent");
    return;
  }
  RelayPacketLogEntry entry{Now(), relayId, channel, true, bytes.empty() ? -1 : bytes[0], std::move(fields)};
  if (settings_.logPackets) Note(entry.Line());
  packetLog_.Add(std::move(entry));
  transport_.ServerSend(client->connectionId, bytes, channel);
}

void RelayServer::Forward(int relayId, const relay::RelayPacket& packet, int channel) {
  // Even with no delay set, a new packet queues behind those still held, since sending it at once
  // would overtake them.
  if (forwardDelay_ <= 0.0 && held_.empty()) {
    Send(relayId, packet, channel);
    return;
  }
  HeldPacket held;
  // Due times never decrease along the queue. A packet held at 10.0 with a delay of 1.0 is due at
  // 11.0; if the delay then drops to 0.2, one held at 10.5 would be due at 10.7 and is moved to
  // 11.0.
  held.due = std::max(Now() + forwardDelay_, held_.empty() ? 0.0 : held_.back().due);
  held.relayId = relayId;
  held.bytes = RelayPacketCodec::Encode(packet);
  held.channel = channel;
  held.fields = RelayPacketFormat::Describe(packet);
  held_.push_back(std::move(held));
}

void RelayServer::FlushHeld(double now) {
  // Checking only the front is enough because due times are in order.
  while (!held_.empty() && held_.front().due <= now) {
    HeldPacket held = std::move(held_.front());
    // Removed before sending, so a callback that changes the queue does not touch the packet in
    // hand.
    held_.pop_front();
    SendBytes(held.relayId, std::move(held.bytes), held.channel, std::move(held.fields));
  }
}

void RelayServer::Note(const std::string& line) {
  constexpr std::size_t kMaxLines = 20000;
  // At 20000 lines the oldest 10000 are dropped together.
  if (logLines_.size() >= kMaxLines) logLines_.erase(logLines_.begin(), logLines_.begin() + kMaxLines / 2);
  logLines_.push_back(line);
  // A sink replaces stderr. It often runs with mutex_ held, and because that mutex is recursive it
  // can call methods such as LogLines on the same thread.
  if (settings_.logSink) {
    settings_.logSink(line);
  } else {
    std::fprintf(stderr, "murlo-relay: %s\n", line.c_str());
  }
}

// --- look-ups ------------------------------------------------------------------------------------

RelayClient* RelayServer::ByRelayId(int relayId) {
  // The pointer is good only until that client is erased.
  const auto it = clients_.find(relayId);
  return it == clients_.end() ? nullptr : &it->second;
}

RelayClient* RelayServer::ByConnection(int connectionId) {
  const auto it = relayIdOfConnection_.find(connectionId);
  return it == relayIdOfConnection_.end() ? nullptr : ByRelayId(it->second);
}

RelayRoom* RelayServer::RoomNamed(const std::string& code) {
  // An empty code stands for a client outside any room.
  if (code.empty()) return nullptr;
  const auto it = rooms_.find(code);
  return it == rooms_.end() ? nullptr : &it->second;
}

std::string RelayServer::NewCode() {
  // Repeats until the code is non-empty and unused, so a supplied generator has to come up with a
  // fresh one at some point or this does not return.
  for (;;) {
    std::string code = settings_.codeGenerator();
    if (!code.empty() && !rooms_.contains(code)) return code;
  }
}

relay::Room RelayServer::Listing(const RelayRoom& room) const {
  relay::Room listed;
  listed.serverName = room.name;
  listed.maxPlayers = room.maxPlayers;
  listed.serverId = room.code;
  listed.serverData = room.data;
  listed.hostId = room.hostId;
  listed.clients = room.guests;
  // Guests on direct links are listed too, as they take up places in the room.
  listed.clients.insert(listed.clients.end(), room.offered.begin(), room.offered.end());
  listed.relayInfo = Self();
  return listed;
}

std::vector<relay::Room> RelayServer::PublicRooms() const {
  // HTTP threads of this relay and of a load balancer call this while Poll may be changing rooms,
  // hence the lock and the copies.
  Lock lock(mutex_);
  std::vector<relay::Room> rooms;
  for (const auto& [code, room] : rooms_) {
    if (room.isPublic) rooms.push_back(Listing(room));
  }
  return rooms;
}

std::vector<RelayRoom> RelayServer::Rooms() const {
  Lock lock(mutex_);
  std::vector<RelayRoom> rooms;
  for (const auto& [code, room] : rooms_) rooms.push_back(room);
  return rooms;
}

std::optional<RelayRoom> RelayServer::RoomOf(const std::string& code) const {
  Lock lock(mutex_);
  const auto it = rooms_.find(code);
  if (it == rooms_.end()) return std::nullopt;
  return it->second;
}

std::vector<int> RelayServer::ClientIds() const {
  Lock lock(mutex_);
  std::vector<int> ids;
  for (const auto& [id, client] : clients_) ids.push_back(id);
  return ids;
}

std::optional<RelayClient> RelayServer::Client(int relayId) const {
  Lock lock(mutex_);
  const auto it = clients_.find(relayId);
  if (it == clients_.end()) return std::nullopt;
  // A copy, so the caller can keep it after the client has gone.
  return it->second;
}

int RelayServer::Heartbeats(int relayId) const {
  const auto client = Client(relayId);
  // 0 also for an id that is not connected.
  return client ? client->heartbeats : 0;
}

int RelayServer::KeepAlives(int relayId) const {
  const auto client = Client(relayId);
  return client ? client->keepAlives : 0;
}

int RelayServer::StrayKeepAlives() const {
  Lock lock(mutex_);
  return strayKeepAlives_;
}

std::vector<std::string> RelayServer::LogLines() const {
  Lock lock(mutex_);
  return logLines_;
}

// --- knobs ---------------------------------------------------------------------------------------

void RelayServer::SetAuthRequest(AuthRequestMode mode, double delay) {
  Lock lock(mutex_);
  // The mode applies to clients that connect from now on. The delay is read in each poll, so a new
  // value also moves the time for clients already waiting.
  authRequest_ = mode;
  authRequestDelay_ = delay;
}

void RelayServer::SetOnWrongKey(WrongKeyMode mode) {
  Lock lock(mutex_);
  onWrongKey_ = mode;
}

void RelayServer::SetOffer(OfferPolicy policy) {
  Lock lock(mutex_);
  // Takes effect with the next join; offers already made stand.
  settings_.offer = policy;
}

void RelayServer::SetOmitPlayerDisconnected(bool omit) {
  Lock lock(mutex_);
  omitPlayerDisconnected_ = omit;
}

void RelayServer::SetForwardDelay(double seconds) {
  Lock lock(mutex_);
  // Packets already held keep their due times.
  forwardDelay_ = seconds;
}

void RelayServer::SetDropPunch(bool drop) {
  Lock lock(mutex_);
  dropPunch_ = drop;
}

bool RelayServer::Close(int relayId) {
  Lock lock(mutex_);
  RelayClient* client = ByRelayId(relayId);
  // The room is cleaned up in OnDisconnected, once the transport reports the loss. False when the
  // id is unknown or the transport declines.
  return client && transport_.ServerDisconnect(client->connectionId);
}

void RelayServer::CloseAll() {
  // Loops over a copy of the ids, since closing a client may erase it from the table.
  for (const int id : ClientIds()) Close(id);
}

bool RelayServer::SendRaw(int relayId, std::span<const std::uint8_t> bytes, int channel) {
  Lock lock(mutex_);
  if (!ByRelayId(relayId)) return false;
  // Decoding serves only the log text; the bytes go out unchanged, even when they form no valid
  // packet.
  const auto decoded = RelayPacketCodec::Decode(bytes, relay::PacketReceiver::Guest);
  SendBytes(relayId, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), channel,
            "raw " + (decoded.packet ? RelayPacketFormat::Describe(*decoded.packet) : std::string("bytes")));
  // True means the client was known; SendBytes still drops a packet over the size limit.
  return true;
}

}  // namespace tools
