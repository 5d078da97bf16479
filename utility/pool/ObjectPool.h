#pragma once
// A simpler pool of plain scene nodes of one template, placed and configured on a scene node (the
// reward trails use it).
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"

namespace utility {

class ObjectPool : public engine::Cloneable<ObjectPool, engine::Behaviour> {
 public:
  ObjectPool() = default;
  // Copies the editor fields only.
  ObjectPool(const ObjectPool& other);

  engine::Ref<engine::Node> poolRoot;
  // The node copied (the game calls it the template).
  engine::Ref<engine::Node> poolTemplate;
  int initailSize = 20;
  bool autoInit = false;
  bool stayTransform = true;

  void Init();
  void Init(engine::Node* templateNode, int size);
  // The oldest idle copy, or a new one under the root; placed and activated where it is.
  engine::Node* ReUse(engine::Vec3 position, engine::Quat rotation);
  // Throws when the copy has no T; the copy then stays active and in use.
  template <class T>
  T* ReUse(engine::Vec3 position, engine::Quat rotation) {
    engine::Node* copy = ReUse(position, rotation);
    T* component = copy != nullptr ? copy->GetComponent<T>() : nullptr;
    if (component == nullptr) throw engine::Error("Object doesn't contain given Components");
    return component;
  }
  // A node that is idle already is left alone; one that this pool did not make is queued with the
  // pool's copies (deactivated and put under the root), with a debug log.
  void Recovery(engine::Node* node);
  // After `sec` seconds of game time; dropped if the copy was returned or handed out again meanwhile.
  void Recovery(engine::Node* node, float sec);
  void RecoveryAll();
  int Count() const;
  bool isReachPoolMax() const { return Count() == 0; }

 protected:
  void OnCreate() override;

 private:
  struct Copy {
    engine::Ref<engine::Node> node;
    std::uint64_t generation = 0;
    bool idle = false;
  };
  Copy* Find(const engine::Node* node);
  engine::Node* NewOne();
  void PutAway(Copy& copy);

  std::deque<Copy> copies_;  // every copy made; a deque so that pointers stay valid
  std::deque<engine::Ref<engine::Node>> m_pool;
  std::vector<engine::Ref<engine::Node>> m_pool_using;
};

}  // namespace utility
