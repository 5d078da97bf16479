#pragma once
// The direct link of the relay transport: a second transport (reliable UDP) on the same object that
// carries a room's traffic between a guest and its host once the relay has offered their addresses.
// Its events go to the VantorTransport on the same object.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/net/transport/Transport.h"

namespace relay {

class VantorTransport;

class VTRDirectConnectModule : public engine::Cloneable<VTRDirectConnectModule, engine::Behaviour> {
 public:
  static constexpr const char* kPortError = "DIRECT CONNECT MODULE ONLY SUPPORTS KCP AT THE MOMENT.";

  VTRDirectConnectModule() = default;
  VTRDirectConnectModule(const VTRDirectConnectModule& other);
  ~VTRDirectConnectModule() override;

  std::shared_ptr<net::Transport> directConnectTransport;
  bool showDebugLogs = false;
  engine::Ref<VantorTransport> vantorTransport;

  // Its creation found a usable direct transport; otherwise the module counts as absent.
  bool Usable() const { return usable_; }

  // Port > 0 is set on the direct transport first.
  void StartServer(int port);
  void StopServer();
  void ClientDisconnect();
  void ServerSend(int id, std::span<const std::uint8_t> data, int channel);
  void ClientSend(std::span<const std::uint8_t> data, int channel);
  // Sets the port when the transport can punch, then connects its client.
  void JoinServer(const std::string& address, int port);
  bool SupportsNATPunch() const;
  // Throws engine::Error for a transport without ports of its own.
  int GetTransportPort() const;
  void SetTransportPort(int port);
  bool KickClient(int id);
  // Where the direct server listens and what the direct client binds (reliable UDP only).
  void SetBindAddresses(const std::string& server, const std::string& client);
  void SetConnectTimeout(double seconds);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Debug(const std::string& text) const;
  void Uninstall();

  bool usable_ = false;
};

}  // namespace relay
