/*
 * Bridges a second transport to the VantorTransport on the same object. OnCreate hooks the
 * callbacks of directConnectTransport and passes their events on to that transport's OnDirect
 * methods; starting, joining, sending and kicking go the other way. usable_ joins the two halves:
 * it is set once the hooks are in, the traffic calls do nothing without it, and Uninstall clears
 * it together with the hooks.
 */
#include "relay/VTRDirectConnectModule.h"

#include <cmath>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/transport/EnetTransport.h"
#include "relay/VantorTransport.h"

namespace relay {

// usable_ is not copied, so a clone starts without hooks and must go through OnCreate itself.
VTRDirectConnectModule::VTRDirectConnectModule(const VTRDirectConnectModule& other)
    : Cloneable(other),
      directConnectTransport(other.directConnectTransport),
      showDebugLogs(other.showDebugLogs),
      vantorTransport(other.vantorTransport) {}

// Covers a module that ends without OnDestroyed: the hooks capture `this`, and the shared
// transport can outlive the module.
VTRDirectConnectModule::~VTRDirectConnectModule() { Uninstall(); }

void VTRDirectConnectModule::Debug(const std::string& text) const {
  if (showDebugLogs) engine::Log::Info(text, this);
}

void VTRDirectConnectModule::OnCreate() {
  vantorTransport = GetComponent<VantorTransport>();
  if (!directConnectTransport) {
    engine::Log::Error("Direct Connect Transport is null!", this);
    return;
  }
  // Returning here, as above, leaves usable_ false and installs no hooks.
  if (dynamic_cast<VantorTransport*>(directConnectTransport.get()) != nullptr) {
    engine::Log::Error("Direct Connect Transport Cannot be the relay, silly. :P", this);
    return;
  }
  net::Transport& t = *directConnectTransport;
  t.OnServerConnected = [this](int id) {
    Debug("Direct Connect Client Connected");
    // The reference is read at the time of the event, so an event with no relay transport to take
    // it is dropped.
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectServerConnected(id);
  };
  t.OnServerDataReceived = [this](int id, std::span<const std::uint8_t> data, int channel) {
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectServerData(id, data, channel);
  };
  t.OnServerDisconnected = [this](int id) {
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectServerDisconnected(id);
  };
  t.OnServerError = [this](int id, std::string_view text) {
    Debug("Direct Server Error: " + std::string(text));
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectServerError(id, text);
  };
  t.OnClientConnected = [this] {
    Debug("Direct Connect Client Joined");
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectClientConnected();
  };
  t.OnClientDataReceived = [this](std::span<const std::uint8_t> data, int channel) {
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectClientData(data, channel);
  };
  t.OnClientDisconnected = [this] {
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectClientDisconnected();
  };
  t.OnClientError = [this](std::string_view text) {
    Debug("Direct Client Error: " + std::string(text));
    if (auto* vtr = vantorTransport.Get()) vtr->OnDirectClientError(text);
  };
  usable_ = true;
}

void VTRDirectConnectModule::OnDestroyed() {
  // Shut down while the hooks are still in place, so that events raised by it can reach the relay
  // transport; Uninstall then cuts the link.
  if (usable_ && directConnectTransport) directConnectTransport->Shutdown();
  Uninstall();
}

void VTRDirectConnectModule::Uninstall() {
  if (!usable_ || !directConnectTransport) return;
  net::Transport& t = *directConnectTransport;
  t.OnServerConnected = nullptr;
  t.OnServerDataReceived = nullptr;
  t.OnServerDisconnected = nullptr;
  t.OnServerError = nullptr;
  t.OnClientConnected = nullptr;
  t.OnClientDataReceived = nullptr;
  t.OnClientDisconnected = nullptr;
  t.OnClientError = nullptr;
  usable_ = false;
}

void VTRDirectConnectModule::StartServer(int port) {
  if (!usable_) return;
  // ServerStart passes 0 for the LAN server, which keeps the transport's own port, and the punch
  // port plus 1 for the punched one. A positive port needs an EnetTransport, or SetTransportPort
  // throws.
  if (port > 0) SetTransportPort(port);
  directConnectTransport->ServerStart();
  Debug("Direct Connect Server Created!");
}

void VTRDirectConnectModule::StopServer() {
  if (usable_) directConnectTransport->ServerStop();
}

void VTRDirectConnectModule::ClientDisconnect() {
  if (usable_) directConnectTransport->ClientDisconnect();
}

void VTRDirectConnectModule::ServerSend(int id, std::span<const std::uint8_t> data, int channel) {
  if (usable_) directConnectTransport->ServerSend(id, data, channel);
}

void VTRDirectConnectModule::ClientSend(std::span<const std::uint8_t> data, int channel) {
  if (usable_) directConnectTransport->ClientSend(data, channel);
}

void VTRDirectConnectModule::JoinServer(const std::string& address, int port) {
  if (!usable_) return;
  // Other transports ignore the port here, because SetTransportPort would throw for them.
  if (SupportsNATPunch()) SetTransportPort(port);
  directConnectTransport->ClientConnect(address);
}

bool VTRDirectConnectModule::SupportsNATPunch() const {
  // Support is decided by type alone, and a null transport gives false as well.
  return dynamic_cast<net::EnetTransport*>(directConnectTransport.get()) != nullptr;
}

int VTRDirectConnectModule::GetTransportPort() const {
  auto* enet = dynamic_cast<net::EnetTransport*>(directConnectTransport.get());
  if (enet == nullptr) throw engine::Error(kPortError);
  return enet->Port();
}

void VTRDirectConnectModule::SetTransportPort(int port) {
  auto* enet = dynamic_cast<net::EnetTransport*>(directConnectTransport.get());
  // The range is tested before the narrowing cast, which would turn 65536 into 0. Port 0 itself is
  // accepted.
  if (enet == nullptr || port < 0 || port > 65535) throw engine::Error(kPortError);
  enet->SetPort(static_cast<std::uint16_t>(port));
}

bool VTRDirectConnectModule::KickClient(int id) {
  if (!usable_) return false;
  Debug("Kicked direct connect client.");
  // The id is the direct transport's own, not the member number that the game uses;
  // ServerDisconnect translates it first.
  return directConnectTransport->ServerDisconnect(id);
}

void VTRDirectConnectModule::SetBindAddresses(const std::string& server, const std::string& client) {
  // Unlike the port calls, this leaves a transport of another type as it is, without an error.
  if (auto* enet = dynamic_cast<net::EnetTransport*>(directConnectTransport.get())) {
    enet->bindAddress = server;
    enet->clientBindAddress = client;
  }
}

void VTRDirectConnectModule::SetConnectTimeout(double seconds) {
  if (auto* enet = dynamic_cast<net::EnetTransport*>(directConnectTransport.get())) {
    // Rounded to the nearest millisecond: 2.5 seconds become 2500.
    enet->connectTimeoutMs = static_cast<int>(std::lround(seconds * 1000.0));
  }
}

}  // namespace relay
