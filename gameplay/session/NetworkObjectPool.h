#pragma once
// Makes the networking package take the networked arena items from the game's object pools: on every
// client it registers a spawn and an unspawn handler per pooled template; on the host it takes items
// from the pools and hands them back. One per engine, reachable through Instance().
#include <cstdint>
#include <string>
#include <vector>

#include "framework/IInjectable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"

namespace engine {
class Node;
class Template;
class Transform;
}  // namespace engine

namespace utility {
class PoolableObject;
}

namespace gameplay {

class MainGamePlayData;

class NetworkObjectPool : public engine::Cloneable<NetworkObjectPool, engine::Behaviour>,
                          public framework::IInjectable {
 public:
  struct SpawnData {
    // A template whose root carries a NetIdentity and a PoolableObject.
    engine::Ref<engine::Template> spawnTemplate;
    std::int32_t initSize = 0;  // not read

    // The asset id of the template's identity; 0 without one.
    std::uint32_t spawnAssetId() const;
    utility::PoolableObject* Poolable() const;
  };

  NetworkObjectPool() = default;
  NetworkObjectPool(const NetworkObjectPool& other) : Cloneable(other), spawnDatas(other.spawnDatas) {}

  // The current engine's pool, or null.
  static NetworkObjectPool* Instance();

  // Injected; null until the match's rules object is this game's (items then go to the scene root).
  MainGamePlayData* mainGamePlayData = nullptr;
  std::vector<SpawnData> spawnDatas;

  void InjectMembers(framework::Injector& inject) override;

  // Registers every entry with the client's spawn and unspawn handlers. Throws engine::Error naming
  // both templates when two entries share an asset id, or for an entry without one.
  void RegisterTemplate();
  // A pooled object for a spawn the host announced; null (logged) for an asset id not in the table.
  engine::Node* ClientSpawnHandler(std::uint32_t assetId, engine::Vec3 position, engine::Quat rotation);
  void ClientUnSpawnHandler(engine::Node& object);
  utility::PoolableObject* GenerateItem(utility::PoolableObject* objectTemplate, engine::Vec3 position,
                                        engine::Quat rotation, engine::Transform* parent);
  // Host only: back to its pool and off the network. An object that is not spawned, or already back,
  // is left alone.
  void Recovery(utility::PoolableObject* object);
  // Recovery by the current engine's pool; without one (no session), straight back to its own pool.
  static void RecoverItem(utility::PoolableObject& object);

  // The text of a content error for two entries with one asset id (or an entry without one), or empty.
  static std::string CheckSpawnDatas(const std::vector<SpawnData>& datas);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Transform* Folder() const;
};

}  // namespace gameplay
