// The relay transport's NAT punch-through and the direct link: punch requests, direct-connect offers,
// and the direct transport's events.
#include "relay/VantorTransport.h"

#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/routine/Wait.h"
#include "platform/net/socket/IpEndpoint.h"
#include "platform/net/transport/HostResolver.h"
#include "relay/NatPuncher.h"
#include "relay/VTRDirectConnectModule.h"
#include "relay/protocol/OpCodes.h"
#include "relay/protocol/RelayPacketCodec.h"
#include "relay/protocol/VTRTools.h"
#include "relay/protocol/VTRWriter.h"

namespace relay {

namespace {

using engine::Log;

// Counted in UTF-16 units, not bytes: a character outside the basic plane takes four bytes in
// UTF-8 but counts as two units here.
constexpr std::size_t kMaxTokenUnits = 72;
constexpr std::size_t kMaxPunchDatagram = 150;
// Ten punches 0.25 s apart: the first goes out at 0 s, the last at 2.25 s, and the routine ends at
// about 2.5 s.
constexpr int kPunchRepeats = 10;
constexpr double kPunchInterval = 0.25;
// UDP may lose a datagram, so the same request is sent three times.
constexpr int kPunchRequestRepeats = 3;

// Takes the wide packet type so that 0, negative values and values above 65535 are caught before
// the cast to 16 bits would wrap them; 65537 would otherwise become 1.
bool ValidPort(std::int32_t port) { return port >= 1 && port <= 65535; }

}  // namespace

// --- NAT punch-through ---------------------------------------------------------------------------

void VantorTransport::HandleNatRequest(const RequestNATConnectionPacket& p) {
  // Not an error: without punching enabled, a local IPv4 or a direct module the request is
  // ignored. The address check also guards the use of localIPv4_ below.
  if (!useNATPunch || !localIPv4_ || Module() == nullptr) return;
  const auto token = p.token.value_or("");
  if (VTRTools::Utf8ToUtf16(token).size() > kMaxTokenUnits) {
    BadPacket(static_cast<int>(OpCodes::RequestNATConnection), "punch token longer than 72 units");
    return;
  }
  if (!ValidPort(p.port)) {
    BadPacket(static_cast<int>(OpCodes::RequestNATConnection), "punch port " + std::to_string(p.port));
    return;
  }
  std::vector<std::uint8_t> datagram(kMaxPunchDatagram);
  VTRWriter writer(datagram);
  // Writes the original optional token, not the text with the fallback used for the length check,
  // so the codec still sees whether there was one.
  RelayPacketCodec::WritePunchRequest(writer, PunchRequestDatagram{p.token});
  // A token can pass the unit check and still not be writable. Leaving here keeps
  // NATPunchtroughPort and the queue unchanged.
  if (writer.Failed()) return;
  datagram.resize(writer.Position());
  NATPunchtroughPort = p.port;
  // The socket is made on the first valid request and reused afterwards. Once the puncher reports
  // a failure, later requests stop here without another bind attempt or warning.
  if (!nat_->HasSocket()) {
    if (nat_->Failed()) return;
    if (!nat_->EnsureSocket(*net::IpEndpoint::ParseAddress(*localIPv4_), natPortChooser)) {
      Log::Warning("VTR | NAT socket could not bind; punch-through disabled.", this);
      return;
    }
  }
  // Queued rather than sent, because the relay may be known only by a host name that is still
  // being resolved.
  for (int i = 0; i < kPunchRequestRepeats; ++i) pendingPunchRequests_.push_back(datagram);
  ResolveRelayPunchEndpoint();
}

// The relay's punch endpoint is the relay this device connected to, resolved once per connect.
void VantorTransport::ResolveRelayPunchEndpoint() {
  // Does nothing while no request is queued, so it can be called repeatedly at little cost.
  if (pendingPunchRequests_.empty() || !nat_) return;
  // The address is looked up only while none is known. Otherwise just the port follows the latest
  // request: after requests for ports 7776 and then 7780, the address stays and the port becomes
  // 7780.
  if (!nat_->RelayEndpoint() || nat_->RelayEndpoint()->IsAny()) {
    if (const auto address = net::IpEndpoint::ParseAddress(connectedRelayAddress_)) {
      nat_->SetRelayEndpoint(net::IpEndpoint{*address, static_cast<std::uint16_t>(NATPunchtroughPort)});
    } else {
      // Started once and then polled by later calls, so the main thread does not block on the name
      // lookup.
      if (!relayResolver_) {
        relayResolver_ = std::make_unique<net::HostResolver>();
        relayResolver_->Start(connectedRelayAddress_);
      }
      const auto result = relayResolver_->Poll();
      if (!result) return;  // still resolving: the next update tries again
      const auto resolved = result->ok ? net::IpEndpoint::ParseAddress(result->address) : std::nullopt;
      if (!resolved) {
        // A failed lookup drops the queued requests, so they are not tried again on each call.
        pendingPunchRequests_.clear();
        return;
      }
      nat_->SetRelayEndpoint(net::IpEndpoint{*resolved, static_cast<std::uint16_t>(NATPunchtroughPort)});
    }
  } else {
    auto endpoint = *nat_->RelayEndpoint();
    endpoint.port = static_cast<std::uint16_t>(NATPunchtroughPort);
    nat_->SetRelayEndpoint(endpoint);
  }
  for (const auto& datagram : pendingPunchRequests_) nat_->SendToRelay(datagram);
  pendingPunchRequests_.clear();
}

// Sends one-byte datagrams to the other side so that this device's NAT opens a mapping for it. The
// endpoint is passed by value because the routine outlives the packet it came from.
engine::Routine VantorTransport::PunchRoutine(std::uint32_t address, std::uint16_t port) {
  const std::uint8_t punch[1] = {1};
  for (int i = 0; i < kPunchRepeats; ++i) {
    // Checked on each round, since the puncher may be gone after the wait.
    if (!nat_) co_return;
    nat_->SendTo(net::IpEndpoint{address, port}, punch);
    co_await engine::WaitSeconds{kPunchInterval};
  }
}

// Handles both ends of a direct link. A host notes the expected guest and may punch towards it; a
// guest starts joining the offered address. An offer the guest cannot use sends it back to the
// relay, so the join goes on.
void VantorTransport::HandleDirectOffer(const DirectConnectIPPacket& p) {
  constexpr int kOp = static_cast<int>(OpCodes::DirectConnectIP);
  // A guest takes an offer only while it is still joining: not once joined through the relay.
  const bool guestSide = isClient_ && !directConnected_ && !clientConnectedRaised_;
  if (!isServer_ && !guestSide) return;
  // Both this device's setting and the offer must ask for punching; otherwise the offer is treated
  // as a plain direct connection.
  const bool punch = useNATPunch && p.usePunch;
  const auto address = p.address ? net::IpEndpoint::ParseAddress(*p.address) : std::nullopt;
  // The port matters to a guest, which connects to it, and to a punching host, which sends to it.
  // A host without punching ignores it, so an offer with port 0 is accepted there.
  std::string problem;
  if (!address) {
    problem = "offered address " + p.address.value_or("null") + " is not IPv4";
  } else if ((guestSide || punch) && !ValidPort(p.port)) {
    problem = "offered port " + std::to_string(p.port);
  }
  if (!problem.empty()) {
    BadPacket(kOp, problem);
    if (guestSide) FallBackToRelay();
    return;
  }
  const auto port = static_cast<std::uint16_t>(p.port);
  const std::uint32_t host = address.value_or(0);
  // Comes before the guest steps and returns, so a device that is hosting never joins through an
  // offer.
  if (isServer_) {
    if (punch) {
      nat_->Announce(net::IpEndpoint{host, port});
      if (nat_->HasSocket()) StartRoutine(PunchRoutine(host, port));
    } else {
      // Without punching the guest's source port is not known, so only its address is noted. The
      // LAN check in OnDirectServerConnected looks at the address alone.
      nat_->Announce(net::IpEndpoint{host, 0});
    }
    return;
  }
  VTRDirectConnectModule* module = Module();
  if (module == nullptr) {
    FallBackToRelay();
    return;
  }
  module->SetConnectTimeout(directConnectTimeout);
  if (punch) {
    // The guest's socket comes from an earlier HandleNatRequest; an offer does not create one.
    if (!nat_->HasSocket()) {
      Log::Warning("VTR | Punch offer without a NAT socket; joining through the relay.", this);
      FallBackToRelay();
      return;
    }
    nat_->SetOfferedHost(net::IpEndpoint{host, port});
    StartRoutine(PunchRoutine(host, port));
    nat_->EnsureGuestProxy();
    module->SetBindAddresses("127.0.0.1", "");
    // Set before JoinServer, because OnDirectClientConnected drops a connection without it and
    // OnDirectClientDisconnected falls back to the relay only with it.
    directAttempt_ = true;
    // The direct transport joins a loopback port in both cases. An offer of loopback itself uses
    // the offered port plus one, 7777 giving 7778; otherwise it is one below the NAT socket's
    // port, 16500 giving 16499.
    if (*p.address == "127.0.0.1") {
      module->JoinServer("127.0.0.1", port + 1);
    } else {
      module->JoinServer("127.0.0.1", nat_->Port() - 1);
    }
    return;
  }
  // Without a known local IPv4 the link binds to all interfaces.
  module->SetBindAddresses(localIPv4_.value_or("0.0.0.0"), localIPv4_.value_or(""));
  directAttempt_ = true;
  module->JoinServer(*p.address, port);
}

// --- direct link ---------------------------------------------------------------------------------

void VantorTransport::OnDirectServerConnected(int directId) {
  auto* module = Module();
  if (!isServer_) {
    if (module != nullptr) module->KickClient(directId);
    refusedDirect_.insert(directId);
    return;
  }
  // In LAN mode only addresses announced by an earlier offer may connect. An address that cannot
  // be parsed is refused as well.
  if (directServerLanMode_ && module != nullptr) {
    const std::string address = module->directConnectTransport->ServerGetClientAddress(directId);
    const auto parsed = net::IpEndpoint::ParseAddress(address);
    if (!parsed || !nat_->IsAnnouncedAddress(*parsed)) {
      Log::Warning("VTR | Refused direct connection from " + address + ".", this);
      // Noted before the kick, so OnDirectServerDisconnected recognises the id even if the kick
      // reports the disconnect at once.
      refusedDirect_.insert(directId);
      module->KickClient(directId);
      return;
    }
  }
  if (auto error = directMembers_.Add(directId, currentMemberId_)) {
    Log::Warning(*error, this);
    return;
  }
  // The networking package sees member ids, not direct ids: with the counter at 1, direct id 5 is
  // announced as member 1 and the next guest gets 2.
  RaiseServerConnected(currentMemberId_);
  ++currentMemberId_;
}

void VantorTransport::OnDirectServerData(int directId, std::span<const std::uint8_t> data, int channel) {
  int member = 0;
  // Data from a link without a member, such as a refused one, is dropped.
  if (isServer_ && directMembers_.TryGetByFirst(directId, member)) RaiseServerData(member, data, channel);
}

void VantorTransport::OnDirectServerDisconnected(int directId) {
  // The package never heard of a refused link, so its end is not reported. Erasing the id lets a
  // later link with the same id count normally.
  if (refusedDirect_.erase(directId) > 0) return;
  int member = 0;
  if (directMembers_.TryGetByFirst(directId, member)) {
    // Removed before the event, so a handler no longer finds the member. The entry goes even when
    // hosting has stopped; only the event depends on isServer_.
    directMembers_.Remove(directId);
    if (isServer_) RaiseServerDisconnected(member);
  }
}

void VantorTransport::OnDirectServerError(int directId, std::string_view text) { RaiseServerError(directId, text); }

void VantorTransport::OnDirectClientConnected() {
  // A link that comes up after the join was given up is closed, so the guest does not end up on
  // two paths.
  if (!isClient_ || !directAttempt_) {
    if (auto* module = Module()) module->ClientDisconnect();
    return;
  }
  directAttempt_ = false;
  directConnected_ = true;
  joinDeadline_.reset();
  // The package is told of the connection once per join, whichever path completes it.
  if (!clientConnectedRaised_) {
    clientConnectedRaised_ = true;
    RaiseClientConnected();
  }
}

void VantorTransport::OnDirectClientData(std::span<const std::uint8_t> data, int channel) {
  if (isClient_ && directConnected_) RaiseClientData(data, channel);
}

void VantorTransport::OnDirectClientDisconnected() {
  // Losing an established link ends the guest's connection, while a failed attempt goes back to
  // the relay. With neither flag set, as after the disconnect in OnDirectClientConnected, nothing
  // happens.
  if (directConnected_) {
    EndGuest(true);
    return;
  }
  if (directAttempt_) FallBackToRelay();
}

void VantorTransport::OnDirectClientError(std::string_view text) { RaiseClientError(text); }

}  // namespace relay
