#pragma once
// Multi-peer fixture of the match session. A SessionPeer is one engine with the game systems over a
// memory store, the player registry, the network manager, the object pool, the MainGamePlayData shell
// as rules object (or a scripted one) and the recording seams. A SessionWorld steps a host and its
// guests in lockstep over one transport; errors logged by any peer fail the test unless expected.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/session/SessionScene.h"
#include "framework/ApplicationController.h"
#include "framework/ResolveTargets.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/core/ScopedConnection.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/loop/EngineScope.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/SystemsContent.h"

namespace gameplay {
class GroundBlockController;
class MainGamePlayData;
class MurloNetworkManager;
class NetworkObjectPool;
class PlayerController;
class RuntimePlayerSystem;
}  // namespace gameplay

namespace net {
class MemoryTransportHub;
class NetClient;
class NetServer;
class NetWorld;
class Transport;
}  // namespace net

namespace systems {
class PlayerSystem;
class SkillSystem;
}  // namespace systems

namespace testsupport {

class RecordingArenaEffectsLink;
class RecordingFoodBarLink;
class RecordingModeSwitchButton;
class RecordingPageLink;
class RecordingTeamPlayerPanelLink;
class RecordingWelcomePlayerView;
class ScriptedGamePlayData;

struct SessionPeerOptions {
  std::function<void(SystemsContent&)> editContent;
  // A scripted rules object whose play lasts until the test ends it, in place of MainGamePlayData.
  bool scriptedRules = false;
  content::SessionNodesOptions nodes;
  // More resolve targets, and more scene nodes built after the session's and the ground's.
  std::function<void(framework::ResolveTargets&)> addTargets;
  std::function<void(engine::Scene&)> buildMore;
};

class SessionPeer {
 public:
  SessionPeer(const std::string& name, std::uint64_t seed, SessionPeerOptions options);
  ~SessionPeer();
  SessionPeer(const SessionPeer&) = delete;
  SessionPeer& operator=(const SessionPeer&) = delete;

  const std::string& Name() const { return name_; }
  engine::Engine& Engine() { return headless_.Engine(); }
  engine::HeadlessPlatform& Platform() { return headless_.Platform(); }
  void Step(double dt = 1.0 / 60.0) { headless_.Step(dt); }
  template <class Fn>
  decltype(auto) Do(Fn&& fn) {
    engine::EngineScope scope(Engine());
    return fn();
  }

  framework::ApplicationController& App() const { return *app_; }
  gameplay::MurloNetworkManager& Manager() const { return *manager_; }
  gameplay::RuntimePlayerSystem& Registry() const;
  gameplay::NetworkObjectPool& Pool() const;
  gameplay::GroundBlockController& Ground() const;
  // Null with scripted rules.
  gameplay::MainGamePlayData* Rules() const;
  ScriptedGamePlayData* Scripted() const;
  systems::PlayerSystem& Player() const;
  systems::SkillSystem& Skills() const;
  net::NetWorld& World();
  net::NetServer& Server();
  net::NetClient& Client();

  RecordingPageLink& Pages() const { return Seam<RecordingPageLink>("IPageLink"); }
  RecordingFoodBarLink& FoodBar() const { return Seam<RecordingFoodBarLink>("IFoodBarLink"); }
  RecordingTeamPlayerPanelLink& Panel() const { return Seam<RecordingTeamPlayerPanelLink>("ITeamPlayerPanelLink"); }
  RecordingWelcomePlayerView& Welcome() const { return Seam<RecordingWelcomePlayerView>("IWelcomePlayerView"); }
  RecordingArenaEffectsLink& Effects() const { return Seam<RecordingArenaEffectsLink>("IArenaEffectsLink"); }
  RecordingModeSwitchButton& ModeButton() const { return Seam<RecordingModeSwitchButton>("IModeSwitchButton"); }

  // Times OnNetworkStatusChanged was raised on this peer.
  int statusChanges = 0;
  // The frame time the world steps this peer with (a tiny one holds its clocks while its network runs).
  double frameTime = 1.0 / 60.0;

  // The registry's players as "seat:name:colour:eye:mouth", in registry order.
  std::vector<std::string> Seats() const;

 private:
  template <class T>
  T& Seam(const char* which) const {
    return *static_cast<T*>(SeamOf(which));
  }
  void* SeamOf(const std::string& which) const;

  std::string name_;
  HeadlessEngine headless_;
  std::unique_ptr<framework::ResolveTargets> targets_;
  SystemsContent content_;
  framework::ApplicationController* app_ = nullptr;
  gameplay::MurloNetworkManager* manager_ = nullptr;
  engine::ScopedConnection status_;
};

enum class SessionTransport { Memory, MemoryLatency3, Enet };
const char* SessionTransportName(SessionTransport kind);

class SessionWorld {
 public:
  using Configure = std::function<void(int peer, SessionPeerOptions& options)>;

  // Peer 0 is the host, 1.. the guests; peer i's engine is seeded with firstSeed + i.
  SessionWorld(SessionTransport kind, int peers, Configure configure = {}, std::uint64_t firstSeed = 7);
  ~SessionWorld();
  SessionWorld(const SessionWorld&) = delete;
  SessionWorld& operator=(const SessionWorld&) = delete;

  SessionTransport Kind() const { return kind_; }
  SessionPeer& Host() { return *peers_[0]; }
  SessionPeer& Guest(int index) { return *peers_.at(static_cast<std::size_t>(index)); }
  SessionPeer& Peer(int index) { return *peers_.at(static_cast<std::size_t>(index)); }
  int PeerCount() const { return static_cast<int>(peers_.size()); }

  // The in-memory hub (none over ENet), for a hand-driven peer of a test.
  std::shared_ptr<net::MemoryTransportHub> Hub() const { return hub_; }
  // The transport of a peer as the session uses it.
  std::shared_ptr<net::Transport> TransportOf(int peer) const { return transports_.at(static_cast<std::size_t>(peer)); }
  // Stepped after the peers in every frame (a hand-driven peer).
  void AlsoStep(std::function<void()> step) { extraSteps_.push_back(std::move(step)); }

  void Step(int frames = 1);
  // Steps until `done` holds; false when maxFrames or (over ENet) realSeconds ran out first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200, double realSeconds = 20.0);

  // The host's StartRoom, stepped until its own player sits in seat 0.
  bool HostRoom();
  // A guest's ManualJoinRoom, stepped until every peer's registry holds its player.
  bool Join(int guest);
  bool Form();
  // The address a guest joins with.
  std::string HostAddress() const;

  void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }
  std::size_t CountLines(const std::string& text) const;
  std::vector<std::string> UnexpectedErrors() const;
  engine::LogCapture& Capture() { return capture_; }

 private:
  SessionTransport kind_;
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  std::shared_ptr<net::MemoryTransportHub> hub_;
  std::vector<std::shared_ptr<net::Transport>> transports_;
  std::vector<std::unique_ptr<SessionPeer>> peers_;
  std::vector<std::string> expectedErrors_;
  std::vector<std::function<void()>> extraSteps_;
};

}  // namespace testsupport
