#include "gameplay/session/NetworkObjectPool.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "utility/pool/ObjectPoolManager.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {
namespace {

engine::EngineLocal<engine::Ref<NetworkObjectPool>> instance;

std::string TemplateName(const NetworkObjectPool::SpawnData& data) {
  return data.spawnTemplate ? data.spawnTemplate->Name() : std::string("(none)");
}

}  // namespace

std::uint32_t NetworkObjectPool::SpawnData::spawnAssetId() const {
  if (!spawnTemplate) return 0;
  const auto* identity = spawnTemplate->Root().GetComponent<net::NetIdentity>();
  return identity != nullptr ? identity->assetId : 0;
}

utility::PoolableObject* NetworkObjectPool::SpawnData::Poolable() const {
  return spawnTemplate ? spawnTemplate->Root().GetComponent<utility::PoolableObject>() : nullptr;
}

NetworkObjectPool* NetworkObjectPool::Instance() { return instance.Get().Get(); }

void NetworkObjectPool::InjectMembers(framework::Injector& inject) { inject(mainGamePlayData); }

std::string NetworkObjectPool::CheckSpawnDatas(const std::vector<SpawnData>& datas) {
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (datas[i].spawnAssetId() == 0 || datas[i].Poolable() == nullptr) {
      return "NetworkObjectPool: the template " + TemplateName(datas[i]) +
             " needs a NetIdentity with an asset id and a PoolableObject";
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (datas[j].spawnAssetId() == datas[i].spawnAssetId()) {
        return "NetworkObjectPool: the templates " + TemplateName(datas[j]) + " and " + TemplateName(datas[i]) +
               " share the asset id " + std::to_string(datas[i].spawnAssetId());
      }
    }
  }
  return "";
}

void NetworkObjectPool::OnCreate() {
  instance.Get() = engine::Ref<NetworkObjectPool>(this);
  if (auto* application = framework::ApplicationController::Instance()) application->ResolveInjection(*this);
  RegisterTemplate();
}

void NetworkObjectPool::OnDestroyed() {
  if (instance.Get().Get() == this) instance.Get() = nullptr;
}

void NetworkObjectPool::RegisterTemplate() {
  const std::string problem = CheckSpawnDatas(spawnDatas);
  if (!problem.empty()) throw engine::Error(problem);
  net::NetWorld* world = net::NetWorld::Find(*OwnerEngine());
  if (world == nullptr) return;
  engine::Ref<NetworkObjectPool> self(this);
  for (const SpawnData& data : spawnDatas) {
    world->Client().RegisterSpawnTemplate(
        *data.spawnTemplate,
        [self](std::uint32_t assetId, engine::Vec3 position, engine::Quat rotation) -> engine::Node* {
          return self ? self->ClientSpawnHandler(assetId, position, rotation) : nullptr;
        },
        [self](engine::Node& object) {
          if (self) self->ClientUnSpawnHandler(object);
        });
  }
}

engine::Transform* NetworkObjectPool::Folder() const {
  return mainGamePlayData != nullptr ? mainGamePlayData->TempFolder.Get() : nullptr;
}

engine::Node* NetworkObjectPool::ClientSpawnHandler(std::uint32_t assetId, engine::Vec3 position,
                                                    engine::Quat rotation) {
  for (const SpawnData& data : spawnDatas) {
    if (data.spawnAssetId() != assetId) continue;
    utility::PoolableObject* copy = GenerateItem(data.Poolable(), position, rotation, Folder());
    return copy != nullptr ? &copy->GetNode() : nullptr;
  }
  engine::Log::Limited("pool-unknown-asset", engine::LogLevel::Warning,
                       "NetworkObjectPool: no template for asset id " + std::to_string(assetId), this);
  return nullptr;
}

void NetworkObjectPool::ClientUnSpawnHandler(engine::Node& object) {
  if (auto* poolable = object.GetComponent<utility::PoolableObject>()) {
    poolable->RecoverSelf();
  } else {
    object.SetActive(false);
  }
}

utility::PoolableObject* NetworkObjectPool::GenerateItem(utility::PoolableObject* objectTemplate, engine::Vec3 position,
                                                         engine::Quat rotation, engine::Transform* parent) {
  if (objectTemplate == nullptr) return nullptr;
  return utility::ObjectPoolManager::GetObject(objectTemplate, position, rotation, parent);
}

void NetworkObjectPool::Recovery(utility::PoolableObject* object) {
  net::NetWorld* world = net::NetWorld::Find(*OwnerEngine());
  if (object == nullptr || world == nullptr || !world->Server().Active()) return;
  auto* identity = object->GetComponent<net::NetIdentity>();
  if (identity == nullptr || identity->networkId == 0 || object->IsIdleInPool()) {
    engine::Log::Debug("NetworkObjectPool.Recovery: " + object->GetNode().Name() + " is not out, left alone", this);
    return;
  }
  object->RecoverSelf();
  world->Server().UnSpawn(object->GetNode());
}

void NetworkObjectPool::RecoverItem(utility::PoolableObject& object) {
  if (NetworkObjectPool* pool = Instance()) {
    pool->Recovery(&object);
  } else {
    object.RecoverSelf();
  }
}

}  // namespace gameplay
