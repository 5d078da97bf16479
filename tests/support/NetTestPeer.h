#pragma once
// One peer of a multi-peer test: a headless engine with the network module, a NetTestManager on a scene
// node, the test templates (player, item) and a small item pool for spawn handlers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetTestManager.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace net {
class NetClient;
class NetServer;
class NetWorld;
class Transport;
}  // namespace net

namespace testsupport {

class NetItemShape;
class NetPlayerShape;

class NetTestPeer {
 public:
  static constexpr std::uint32_t kPlayerAsset = 100;
  static constexpr std::uint32_t kBodyPlayerAsset = 101;
  static constexpr std::uint32_t kItemAsset = 200;

  NetTestPeer(const std::string& name, std::shared_ptr<net::Transport> transport, std::uint64_t seed = 1);
  ~NetTestPeer();
  NetTestPeer(const NetTestPeer&) = delete;
  NetTestPeer& operator=(const NetTestPeer&) = delete;

  const std::string& Name() const { return name_; }
  engine::Engine& Engine() { return headless_.Engine(); }
  net::NetWorld& World();
  net::NetServer& Server();
  net::NetClient& Client();
  NetTestManager& Manager() { return *manager_; }
  std::shared_ptr<net::Transport> Transport() const;
  void Step(double dt = 1.0 / 60.0) { headless_.Step(dt); }

  // Runs fn with this peer's engine current.
  template <class Fn>
  decltype(auto) Do(Fn&& fn) {
    engine::EngineScope scope(Engine());
    return fn();
  }

  engine::Template& PlayerTemplate() const { return *player_; }
  engine::Template& BodyPlayerTemplate() const { return *bodyPlayer_; }
  engine::Template& ItemTemplate() const { return *item_; }
  // New objects from the templates, in this peer's scene (not spawned).
  engine::Node* MakePlayer(engine::Vec3 position = {});
  engine::Node* MakeBodyPlayer(engine::Vec3 position = {});
  engine::Node* MakeItem(engine::Vec3 position = {});

  // Registers the item template on this peer's client: plain instantiate and destroy.
  void RegisterItemTemplate();
  // Registers the item template on this peer's client with the pool's spawn and unspawn handlers.
  void UseItemPool();
  int PoolCreated() const { return poolCreated_; }
  int PoolTaken() const { return poolTaken_; }
  int PoolReturned() const { return poolReturned_; }
  std::uint32_t lastSpawnAsset = 0;
  engine::Vec3 lastSpawnPosition;
  engine::Quat lastSpawnRotation;

  // Players and items of this peer's client or server by network id.
  NetPlayerShape* PlayerShape(std::uint32_t networkId);
  NetItemShape* ItemShape(std::uint32_t networkId);

 private:
  std::string name_;
  HeadlessEngine headless_;
  NetTestManager* manager_ = nullptr;
  engine::Template* player_ = nullptr;
  engine::Template* bodyPlayer_ = nullptr;
  engine::Template* item_ = nullptr;
  std::vector<engine::Ref<engine::Node>> pool_;
  int poolCreated_ = 0;
  int poolTaken_ = 0;
  int poolReturned_ = 0;
};

}  // namespace testsupport
