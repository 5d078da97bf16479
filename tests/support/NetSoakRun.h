#pragma once
// The soak of the network layer: a host and two guests under seeded random operations (spawns,
// unspawns, destroys, value and list changes, owner and forged commands, remote and targeted calls,
// messages to one, to all and to the server, a guest leaving and rejoining, moving objects that
// teleport), over faulty links; then a quiet spell and the checks that every peer agrees.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Random.h"
#include "tests/support/EnetTestClock.h"
#include "tests/support/NetFaultInjectingTransport.h"
#include "tests/support/NetTestSession.h"

namespace engine {
class Node;
}

namespace testsupport {

class UdpFaultProxy;

class NetSoakRun {
 public:
  // Memory: each peer's transport in a FaultInjectingTransport. Enet: the guests reach the host
  // through UdpFaultProxy instances applying the same faults to datagrams.
  NetSoakRun(NetTransportKind kind, std::uint64_t seed, NetFaultModel faults = DefaultFaults());
  ~NetSoakRun();

  static NetFaultModel DefaultFaults() { return NetFaultModel{0.2, 0.05, 0.05, 0.1, 0.02}; }

  // `busy` frames of random operations, then quiet frames (for real sockets: until the peers agree,
  // within `quietRealSeconds`).
  void Run(int busy, int quiet, double quietRealSeconds = 30.0);
  // Adds a gtest failure for each disagreement.
  void Check();
  NetTestSession& Session() { return *session_; }
  bool Agree();
  // Datagrams the proxies dropped (ENet runs).
  long long ProxyDropped() const;

 private:
  void Frame();
  void Operate();
  void FollowPaths(bool moving);
  engine::Node* RandomItem(bool includeReserved);
  std::vector<std::uint8_t> StateOf(NetTestPeer& peer, std::uint32_t id);
  void SpawnMissingPlayers();
  void Rejoin();

  NetTransportKind kind_;
  engine::Random random_;
  std::unique_ptr<NetTestSession> session_;
  std::vector<std::unique_ptr<UdpFaultProxy>> proxies_;
  std::unique_ptr<EnetTestClock> enetClock_;  // over ENet only
  int frame_ = 0;

  // Host objects
  std::vector<engine::Ref<engine::Node>> items_;      // spawned or kept after an unspawn
  engine::Ref<engine::Node> guestItem_;               // owned by guest 1, never removed
  engine::Ref<engine::Node> mover_;                   // moved by the host
  std::uint32_t guest1Player_ = 0;
  std::set<int> playerFor_;                           // connections that have a player
  bool guest2Away_ = false;

  // What was sent and what arrived, by category.
  int nextSeq_ = 1;
  std::vector<int> sentAll_;
  std::vector<int> sentToGuest1_;
  std::vector<int> sentToServer_;
  std::vector<int> sentBumps_;
  std::vector<int> sentTargets_;
  long long rpcSentGuest1_ = 0;
  long long rpcSentHost_ = 0;
  std::map<int, std::vector<int>> gotAll_;      // by peer
  std::vector<int> gotOne_;                     // guest 1, the host's sends to it
  std::vector<int> gotServer_;                  // host, from guest 1
  std::map<int, long long> rpcGot_;             // by peer
  std::map<int, std::map<const void*, int>> rpcLast_;  // by peer and item: the last seq, for order
  bool rpcOrdered_ = true;
  float pathPhase_ = 0.0f;
  float jump_ = 0.0f;
  float moverX_ = 0.0f;
};

}  // namespace testsupport
