#include "tests/support/NetSoakRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/Transport.h"
#include "tests/support/NetForge.h"
#include "tests/support/NetItemShape.h"
#include "tests/support/NetPlayerShape.h"
#include "tests/support/NetTestPing.h"
#include "tests/support/NetUdpFaultProxy.h"

namespace testsupport {
namespace {

// A copy at rest is its authority's pose within the wire's steps.
constexpr float kNear = net::NetPoseBatch::kMaxPositionError;

// Equal neighbours fail too, so a message delivered twice is caught: {3, 5, 5} is false at i = 2.
// An empty or one-element list passes.
bool StrictlyIncreasing(const std::vector<int>& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] <= v[i - 1]) return false;
  }
  return true;
}

// Reads the number after the first parenthesis of a recorded call; stoi stops at the first
// non-digit, so "CmdBump(12)" gives 12. A call without a parenthesis gives -1, but one with no
// number after it would make stoi throw.
int SeqOf(const std::string& call) {
  const auto open = call.find('(');
  return open == std::string::npos ? -1 : std::stoi(call.substr(open + 1));
}

}  // namespace

// Handlers and observers go in before the session forms, so nothing that arrives early is missed.
// The steps after that depend on each other: links, then players, then the reserved items, then a
// wait until guest 1 holds what it will act on.
NetSoakRun::NetSoakRun(NetTransportKind kind, std::uint64_t seed, NetFaultModel faults) : kind_(kind), random_(seed) {
  const bool memory = kind == NetTransportKind::Memory || kind == NetTransportKind::MemoryLatency3;
  NetTestSession::Wrap wrap;
  if (memory) {
    wrap = [seed, faults](std::shared_ptr<net::Transport> inner, int peer) -> std::shared_ptr<net::Transport> {
      // Each peer gets its own fault sequence, repeatable from the seed: seed 2 gives 1954, 1955
      // and 1956 for peers 0, 1 and 2. These faults already apply while the session forms. For the
      // other transport kinds wrap stays empty.
      auto w = std::make_shared<FaultInjectingTransport>(inner, seed * 977 + static_cast<std::uint64_t>(peer));
      w->faults = {faults, faults};
      return w;
    };
  }
  session_ = std::make_unique<NetTestSession>(kind, 3, wrap, seed);
  NetTestSession& s = *session_;
  for (int p = 0; p < 3; ++p) {
    NetTestPeer& peer = s.Peer(p);
    peer.UseItemPool();
    peer.Client().RegisterHandler<NetTestPing>([this, p](const NetTestPing& m) {
      if (m.text == std::optional<std::string>("all")) gotAll_[p].push_back(m.value);
      // Kept for peer 1 only, because gotOne_ is compared with what the host sent to connection 1.
      if (m.text == std::optional<std::string>("one") && p == 1) gotOne_.push_back(m.value);
    });
    // Set on the template, before any item is made from it, so that the items report their calls
    // here whichever peer they live on.
    peer.ItemTemplate().Root().GetComponent<NetItemShape>()->observer = [this, p](NetItemShape& item, const std::string& call) {
      if (call.rfind("RpcPing", 0) != 0) return;
      ++rpcGot_[p];
      // A new entry starts at 0 and nextSeq_ starts at 1, so an item's first call passes. A pooled
      // item keeps its entry when it is used for another spawn; that is harmless because sequence
      // numbers only grow over the whole run.
      int& last = rpcLast_[p][&item];
      const int seq = SeqOf(call);
      if (seq <= last) rpcOrdered_ = false;
      last = seq;
    };
  }
  // Messages from connections other than 1 are ignored, since sentToServer_ records guest 1's
  // sends alone.
  s.Host().Server().RegisterHandler<NetTestPing>([this](net::NetConnection& from, const NetTestPing& m) {
    if (m.text == std::optional<std::string>("server") && from.connectionId == 1) gotServer_.push_back(m.value);
  });

  if (kind == NetTransportKind::Enet) {
    // ENet's resends count the host's frames, as the proxies do: on wall time the run depends on load.
    enetClock_ = std::make_unique<EnetTestClock>(
        [&s] { return static_cast<std::uint32_t>(s.Host().Engine().unscaledTime * 1000.0); });
    // The host listens first; then each guest is pointed at its own proxy, clean until formed.
    s.StartHost();
    // The port is read from the unwrapped transport, and only after StartHost, because the proxies
    // need the port the host is listening on.
    const auto hostPort = dynamic_cast<net::EnetTransport&>(*s.InnerTransport(0)).Port();
    NetTestPeer& host = s.Host();
    for (int g = 1; g <= 2; ++g) {
      proxies_.push_back(std::make_unique<UdpFaultProxy>(hostPort, NetFaultModel{}, seed * 31 + static_cast<std::uint64_t>(g),
                                                          [&host] { return host.Engine().unscaledTime; }));
      dynamic_cast<net::EnetTransport&>(*s.InnerTransport(g)).SetPort(proxies_.back()->Port());
    }
    EXPECT_TRUE(s.StepUntil([&] { Frame(); return s.Host().Client().IsReady(); }));
    // Guests join one at a time, so that connection 1 is guest 1 and connection 2 is guest 2, as
    // the rest of the run assumes. The expected count includes the host's own connection: with g =
    // 1 it is 2.
    for (int g = 1; g <= 2; ++g) {
      s.StartGuest(g);
      EXPECT_TRUE(s.StepUntil([&] {
        // Datagrams cross a proxy only when it is pumped, so the wait has to pump or the guest
        // would never get through.
        for (auto& proxy : proxies_) proxy->Pump();
        return s.Guest(g).Client().IsReady() && s.Host().Server().ConnectionCount() == g + 1;
      }));
    }
    // Faults start only once the session has formed; the spawns below already run under them.
    for (auto& proxy : proxies_) proxy->faults = faults;
  } else {
    EXPECT_TRUE(s.Form());
  }
  for (int c = 0; c <= 2; ++c) {
    const std::uint32_t id = s.SpawnPlayer(c);
    EXPECT_NE(id, 0u);
    // Kept because this player is steered by guest 1, receives the targeted calls and is compared
    // across peers by id.
    if (c == 1) guest1Player_ = id;
    playerFor_.insert(c);
  }
  NetTestPeer& host = s.Host();
  // These two items stay out of items_, so the unspawn and destroy operations can't pick them.
  // Check needs both alive at the end.
  host.Do([&] {
    engine::Node* guestItem = host.MakeItem();
    host.Server().Spawn(*guestItem, *host.Server().FindConnection(1));
    guestItem_ = guestItem;
    engine::Node* mover = host.MakeItem();
    host.Server().Spawn(*mover, *host.Server().LocalConnection());
    mover_ = mover;
  });
  const std::uint32_t guestItemId = guestItem_->GetComponent<net::NetIdentity>()->networkId;
  // The first commands and moves come from guest 1, so wait until it has its item, knows that it
  // owns it, and has its player.
  EXPECT_TRUE(s.StepUntil([&] {
    for (auto& proxy : proxies_) proxy->Pump();
    net::NetIdentity* own = s.Guest(1).Client().FindObject(guestItemId);
    return own != nullptr && own->isOwnedHere && s.Guest(1).Client().FindObject(guest1Player_) != nullptr;
  }));
}

NetSoakRun::~NetSoakRun() {
  // The clock reads the host: it goes first, so that the peers' shutdown reads the wall clock.
  enetClock_.reset();
  session_.reset();
  proxies_.clear();
}

long long NetSoakRun::ProxyDropped() const {
  long long n = 0;
  for (const auto& proxy : proxies_) n += proxy->Dropped();
  return n;
}

// Does nothing without proxies. Run calls it before each step, so datagrams waiting in a proxy can
// reach the peers in that step.
void NetSoakRun::Frame() {
  for (auto& proxy : proxies_) proxy->Pump();
}

// Returns null when there is nothing to pick, in which case no random number is drawn. References
// whose node is gone stay in items_ and are skipped here. The result may be an unspawned item with
// networkId 0, so callers that need a spawned one must check.
engine::Node* NetSoakRun::RandomItem(bool includeReserved) {
  std::vector<engine::Node*> live;
  for (auto& ref : items_) {
    if (ref) live.push_back(ref.Get());
  }
  if (includeReserved) {
    if (guestItem_) live.push_back(guestItem_.Get());
    if (mover_) live.push_back(mover_.Get());
  }
  if (live.empty()) return nullptr;
  // Range excludes its upper bound, so the size is a valid limit: three items give an index of 0,
  // 1 or 2.
  return live[static_cast<std::size_t>(random_.Range(0, static_cast<int>(live.size())))];
}

void NetSoakRun::SpawnMissingPlayers() {
  NetTestSession& s = *session_;
  for (const auto& [id, connection] : s.Host().Server().connections) {
    // A connection that isn't ready is left for a later frame. It is marked below only when the
    // spawn gave a non-zero id, so a failed attempt is made again.
    if (playerFor_.count(id) != 0 || !connection->isReady) continue;
    if (s.SpawnPlayer(id) != 0) playerFor_.insert(id);
  }
}

// Performs at most one operation, inside the host's engine. A send is recorded only if the call
// reported success, so the sent lists hold what the receivers must end up with; a number used for
// a failed send just leaves a gap.
void NetSoakRun::Operate() {
  NetTestSession& s = *session_;
  NetTestPeer& host = s.Host();
  net::NetServer& server = host.Server();
  const float roll = random_.Value();
  const int which = random_.Range(0, 12);
  // Both draws are made before this exit, so idle frames use up as much of the random sequence as
  // the choice itself does. With even draws about 35 % of frames act, or roughly 3 % for each of
  // the twelve cases.
  if (roll > 0.35f) return;
  host.Do([&] {
    switch (which) {
      case 0: {  // spawn an item, owned by nobody, the host or a guest
        engine::Node* item = host.MakeItem({random_.Range(-5.0f, 5.0f), 0, 0});
        // Gives -1 to 2. With -1, or when guest 2 is away and its connection isn't found, the item
        // is spawned without an owner.
        const int owner = random_.Range(-1, 3);
        net::NetConnection* c = owner >= 0 ? server.FindConnection(owner) : nullptr;
        if (c != nullptr) {
          server.Spawn(*item, *c);
        } else {
          server.Spawn(*item);
        }
        items_.emplace_back(item);
        break;
      }
      case 1: {  // unspawn, or spawn again what was unspawned
        engine::Node* item = RandomItem(false);
        if (item == nullptr) break;
        // An id of 0 marks an item that is not spawned. It stays in items_ after the unspawn,
        // which is what lets a later draw spawn it again, this time without an owner.
        if (item->GetComponent<net::NetIdentity>()->networkId != 0) {
          server.UnSpawn(*item);
        } else {
          server.Spawn(*item);
        }
        break;
      }
      case 2: {  // destroy
        engine::Node* item = RandomItem(false);
        // Half of these draws do nothing, so spawns tend to outnumber destroys and the set of
        // items grows over a long run.
        if (item != nullptr && random_.Value() < 0.5f) server.Destroy(*item);
        break;
      }
      case 3: {  // a value, same values included
        if (engine::Node* item = RandomItem(true)) item->GetComponent<NetItemShape>()->value = random_.Range(0, 4);
        break;
      }
      case 4: {  // a list change
        engine::Node* item = RandomItem(true);
        if (item == nullptr) break;
        auto& list = item->GetComponent<NetItemShape>()->numbers;
        const int op = random_.Range(0, 5);
        const int n = random_.Range(0, 100);
        // The cap of 50 bounds the state each peer has to carry, and clearing is made rare so that
        // lists get a chance to grow. Insert may use the end position: with 3 elements Range(0, 4)
        // gives 0 to 3, and 3 appends. Set and RemoveAt need an existing element, so an empty list
        // is left alone.
        if (op == 0 && list.Count() < 50) list.Add(n);
        if (op == 1 && random_.Value() < 0.2f) list.Clear();
        if (op == 2 && list.Count() < 50) list.Insert(static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.Count()) + 1)), n);
        if (op == 3 && !list.Empty()) list.Set(static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.Count()))), n);
        if (op == 4 && !list.Empty()) list.RemoveAt(static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.Count()))));
        break;
      }
      case 5: {  // player state
        for (const auto& [id, ref] : server.SpawnedObjects()) {
          net::NetIdentity* o = ref.Get();
          auto* player = o != nullptr ? o->GetNode().GetComponent<NetPlayerShape>() : nullptr;
          // Skips objects that aren't players, and about half of the players, so one operation can
          // change several of them in the same frame.
          if (player == nullptr || random_.Value() < 0.5f) continue;
          player->playerIndex = random_.Range(0, 6);
          player->DisplayName = "p" + std::to_string(random_.Range(0, 3));
          if (player->skillList.Count() < 6) player->skillList.Add({systems::SkillType::Bomb, random_.Range(0, 9)});
          if (random_.Value() < 0.1f) player->skillList.Clear();
        }
        break;
      }
      case 6: {  // guest 1's own command
        if (!s.Guest(1).Client().Connected()) break;
        const int seq = nextSeq_++;
        auto* own = s.Guest(1).Client().FindObject(guestItem_->GetComponent<net::NetIdentity>()->networkId);
        // The command has to be called on guest 1's own copy and inside guest 1's engine, although
        // the surrounding code runs in the host's.
        if (own != nullptr && s.Guest(1).Do([&] { return own->GetNode().GetComponent<NetItemShape>()->CmdBump(seq); })) {
          sentBumps_.push_back(seq);
        }
        break;
      }
      case 7: {  // a forged command from guest 2, sent under the faults like any of its packets
        if (!s.Guest(2).Client().Connected() || !guestItem_) break;
        net::NetWriter args;
        // This value never enters sentBumps_, so if the host ran the command, the extra bump would
        // make the comparison in Check fail.
        args.WriteInt32(1000);
        const std::uint32_t id = guestItem_->GetComponent<net::NetIdentity>()->networkId;
        // Written straight to the transport because guest 2 doesn't own the item; the packet is
        // built by hand instead of going through CmdBump.
        s.Peer(2).Transport()->ClientSend(NetPacketOf({NetEntryOf(net::NetInvokeCommand{id, 0, NetItemShape::kCmdBump, args.Data()})}), 0);
        break;
      }
      case 8: {  // a remote call
        engine::Node* item = RandomItem(true);
        if (item == nullptr || item->GetComponent<net::NetIdentity>()->networkId == 0) break;
        const int seq = nextSeq_++;
        if (item->GetComponent<NetItemShape>()->RpcPing(seq)) {
          net::NetConnection* one = server.FindConnection(1);
          // Guest 1 is expected to get the call only if it is ready at this moment, while the host
          // counts each one. Guest 2 has no count, since it is away for part of the run; only the
          // order of its calls is checked.
          if (one != nullptr && one->isReady) ++rpcSentGuest1_;
          ++rpcSentHost_;
        }
        break;
      }
      case 9: {  // a targeted call to guest 1
        net::NetIdentity* player = server.FindObject(guest1Player_);
        const int seq = nextSeq_++;
        if (player != nullptr && player->GetNode().GetComponent<NetPlayerShape>()->TargetFoodBar(seq)) sentTargets_.push_back(seq);
        break;
      }
      case 10: {  // messages to all and to one
        const int seq = nextSeq_++;
        if (server.SendToAll(NetTestPing{seq, "all"})) sentAll_.push_back(seq);
        // The second message takes its own number, so the two lists never share a value.
        if (net::NetConnection* one = server.FindConnection(1)) {
          const int seq1 = nextSeq_++;
          if (one->Send(NetTestPing{seq1, "one"})) sentToGuest1_.push_back(seq1);
        }
        break;
      }
      case 11: {  // a message to the server
        if (!s.Guest(1).Client().Connected()) break;
        const int seq = nextSeq_++;
        if (s.Guest(1).Client().Send(NetTestPing{seq, "server"})) sentToServer_.push_back(seq);
        break;
      }
      default:
        break;
    }
  });
}

// With moving false the last poses are still written each frame but no longer change, which gives
// the copies a fixed target to settle on.
void NetSoakRun::FollowPaths(bool moving) {
  NetTestSession& s = *session_;
  if (moving) {
    pathPhase_ += 1.0f / 60.0f;
    moverX_ += 0.05f;
  }
  // Guest 1 steers its player; sometimes it jumps far and says so.
  NetTestPeer& guest = s.Guest(1);
  if (net::NetIdentity* own = guest.Client().FindObject(guest1Player_)) {
    guest.Do([&] {
      // True on frames 599, 1199 and so on. Teleport is called before the new position is set, so
      // the jump of 30 is announced ahead of the pose that contains it.
      if (moving && frame_ % 600 == 599) {
        own->GetPositionSync()->Teleport();
        jump_ += 30.0f;
      }
      // A circle of radius 5 whose centre moves along x by jump_.
      own->GetTransform().SetPosition({jump_ + 5.0f * std::sin(pathPhase_), 0.0f, 5.0f * std::cos(pathPhase_)});
    });
  }
  // The host moves its own item and teleports it now and then.
  NetTestPeer& host = s.Host();
  host.Do([&] {
    if (!mover_) return;
    // Between teleports the item advances 450 * 0.05 = 22.5, then drops back by 40, so its jumps
    // go against its direction of travel.
    if (moving && frame_ % 450 == 449) {
      mover_->GetComponent<net::PositionSync>()->Teleport();
      moverX_ -= 40.0f;
    }
    mover_->GetTransform().SetPositionAndRotation({moverX_, 1.0f, 0.0f}, engine::Quat::Euler(0.0f, moverX_ * 10.0f, 0.0f));
  });
}

// Does nothing until guest 2 has been sent away. That flag is never cleared, so calling this each
// frame also restarts a client that stopped again later; one that is still active is left alone.
void NetSoakRun::Rejoin() {
  NetTestSession& s = *session_;
  if (!guest2Away_) return;
  // From now on guest 2 stays in: a connect or a link lost to the faults is made again.
  if (!s.Guest(2).Client().Active()) s.StartGuest(2);
}

// Plays the busy frames, then the quiet ones. frame_ carries on across calls, so the teleport
// schedule does too, and guest 2 leaves only once per object.
void NetSoakRun::Run(int busy, int quiet, double quietRealSeconds) {
  NetTestSession& s = *session_;
  for (int f = 0; f < busy; ++f, ++frame_) {
    // With busy = 900, guest 2 leaves at frame 300 and may return from frame 600. With fewer than
    // about 450 busy frames the return falls into the quiet part.
    if (f == busy / 3 && !guest2Away_) {
      s.Guest(2).Do([&] { s.Guest(2).Manager().StopClient(); });
      guest2Away_ = true;
    }
    if (f >= busy / 3 + 300) Rejoin();
    // The mark for connection 2 is rebuilt from the live connections, so it lasts only while that
    // connection holds a player. Otherwise guest 2 would come back and be passed over by
    // SpawnMissingPlayers.
    playerFor_.erase(2);
    for (const auto& [id, connection] : s.Host().Server().connections) {
      if (connection->identity) playerFor_.insert(id);
    }
    SpawnMissingPlayers();
    Operate();
    FollowPaths(true);
    Frame();
    s.Step();
  }
  for (int f = 0; f < quiet; ++f, ++frame_) {
    Rejoin();
    SpawnMissingPlayers();
    FollowPaths(false);
    Frame();
    s.Step();
  }
  // Real sockets need an unknown number of frames to settle, so stepping goes on until Agree holds
  // or the time is up. The outcome isn't used here; Check reports what still differs.
  if (s.RealNetwork()) {
    s.StepUntil([&] {
      Rejoin();
      SpawnMissingPlayers();
      FollowPaths(false);
      Frame();
      return Agree();
    }, 1, quietRealSeconds);
  }
}

// Joins the bytes written by the object's behaviours, in their order, so two peers can be compared
// without knowing the types. The host is read through its server, a guest through its client. An
// unknown id gives an empty result, which differs from that of a peer whose copy writes state.
std::vector<std::uint8_t> NetSoakRun::StateOf(NetTestPeer& peer, std::uint32_t id) {
  net::NetIdentity* o = peer.Server().Active() ? peer.Server().FindObject(id) : peer.Client().FindObject(id);
  std::vector<std::uint8_t> out;
  if (o == nullptr) return out;
  for (const auto& b : o->Behaviours()) {
    net::NetWriter w;
    if (b) b->WriteState(w, true);
    out.insert(out.end(), w.Data().begin(), w.Data().end());
  }
  return out;
}

bool NetSoakRun::Agree() {
  NetTestSession& s = *session_;
  const auto& spawned = s.Host().Server().SpawnedObjects();
  for (int p = 0; p < 3; ++p) {
    NetTestPeer& peer = s.Peer(p);
    if (!peer.Client().IsReady()) return false;
    if (peer.Client().SpawnedObjects().size() != spawned.size()) return false;
    for (const auto& [id, ref] : spawned) {
      if (peer.Client().FindObject(id) == nullptr) return false;
      if (p > 0 && StateOf(peer, id) != StateOf(s.Host(), id)) return false;
    }
  }
  if (gotOne_.size() != sentToGuest1_.size() || gotServer_.size() != sentToServer_.size()) return false;
  const std::uint32_t moverId = mover_->GetComponent<net::NetIdentity>()->networkId;
  net::NetIdentity* player = s.Guest(1).Client().FindObject(guest1Player_);
  if (player == nullptr) return false;
  for (int p = 0; p < 3; ++p) {
    net::NetIdentity* mover = s.Peer(p).Client().FindObject(moverId);
    net::NetIdentity* copy = s.Peer(p).Client().FindObject(guest1Player_);
    if (mover == nullptr || copy == nullptr) return false;
    if (engine::Vec3::Distance(mover->GetTransform().Position(), mover_->GetTransform().Position()) > kNear) return false;
    if (engine::Vec3::Distance(copy->GetTransform().Position(), player->GetTransform().Position()) > kNear) return false;
  }
  return true;
}

void NetSoakRun::Check() {
  NetTestSession& s = *session_;
  const auto& spawned = s.Host().Server().SpawnedObjects();
  EXPECT_GT(spawned.size(), 4u);
  for (int p = 0; p < 3; ++p) {
    NetTestPeer& peer = s.Peer(p);
    if (!peer.Client().IsReady()) {
      std::string log;
      for (const auto& e : s.Capture().Entries()) {
        if (e.engineName == peer.Name() || e.text.find("Position sample") == std::string::npos) {
          log += "  " + e.engineName + " [" + std::to_string(e.frame) + "] " + e.text + "\n";
        }
      }
      std::string slots;
      for (const auto& line : peer.Manager().slots) slots += "  " + line + "\n";
      std::string hostSlots;
      for (const auto& line : s.Host().Manager().slots) hostSlots += "  " + line + "\n";
      ADD_FAILURE() << "peer " << p << " is not ready; its log:\n" << log.substr(log.size() > 4000 ? log.size() - 4000 : 0)
                    << "its slots:\n" << slots << "the host's slots:\n" << hostSlots;
      return;
    }
    std::set<std::uint32_t> have;
    for (const auto& [id, ref] : peer.Client().SpawnedObjects()) {
      if (ref) have.insert(id);
    }
    std::set<std::uint32_t> want;
    for (const auto& [id, ref] : spawned) want.insert(id);
    EXPECT_EQ(have, want) << "objects of peer " << p;
    if (p == 0) continue;
    for (std::uint32_t id : want) EXPECT_EQ(StateOf(peer, id), StateOf(s.Host(), id)) << "state of " << id << " on peer " << p;
  }
  // Reliable traffic: once, in order; complete where the receiver stayed.
  EXPECT_EQ(gotAll_[0], sentAll_);
  EXPECT_EQ(gotAll_[1], sentAll_);
  EXPECT_TRUE(StrictlyIncreasing(gotAll_[2]));
  if (!s.RealNetwork()) EXPECT_FALSE(gotAll_[2].empty());
  EXPECT_EQ(gotOne_, sentToGuest1_);
  EXPECT_EQ(gotServer_, sentToServer_);
  std::vector<int> bumps;
  for (const std::string& call : guestItem_->GetComponent<NetItemShape>()->calls) {
    if (call.rfind("CmdBump", 0) == 0) bumps.push_back(SeqOf(call));
  }
  EXPECT_EQ(bumps, sentBumps_);
  std::vector<int> targets;
  for (const std::string& call : s.Guest(1).Client().FindObject(guest1Player_)->GetNode().GetComponent<NetPlayerShape>()->calls) {
    if (call.rfind("Target_FoodBarUIAnimation", 0) == 0) targets.push_back(SeqOf(call));
  }
  EXPECT_EQ(targets, sentTargets_);
  EXPECT_TRUE(rpcOrdered_);
  EXPECT_EQ(rpcGot_[0], rpcSentHost_);
  EXPECT_EQ(rpcGot_[1], rpcSentGuest1_);
  EXPECT_GT(sentBumps_.size(), 10u);
  EXPECT_GT(rpcSentGuest1_, 10);
  // Poses: every copy at its authority's final pose.
  const std::uint32_t moverId = mover_->GetComponent<net::NetIdentity>()->networkId;
  const engine::Vec3 moverAt = mover_->GetTransform().Position();
  const engine::Vec3 playerAt = s.Guest(1).Client().FindObject(guest1Player_)->GetTransform().Position();
  for (int p = 0; p < 3; ++p) {
    NetTestPeer& peer = s.Peer(p);
    if (p != 0) {
      const engine::Vec3 copy = peer.Client().FindObject(moverId)->GetTransform().Position();
      EXPECT_LT(engine::Vec3::Distance(copy, moverAt), kNear) << "mover on peer " << p;
      EXPECT_LT(engine::Quat::Angle(peer.Client().FindObject(moverId)->GetTransform().Rotation(), mover_->GetTransform().Rotation()),
                net::NetPoseBatch::kMaxRotationError);
    }
    if (p != 1) {
      const engine::Vec3 copy = peer.Client().FindObject(guest1Player_)->GetTransform().Position();
      EXPECT_LT(engine::Vec3::Distance(copy, playerAt), kNear) << "guest 1's player on peer " << p;
    }
  }
}

}  // namespace testsupport
