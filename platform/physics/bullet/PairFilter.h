#pragma once
// Decides which collision objects may pair: the layer matrix, "a body on at least one side", no pairs
// inside one body, no solid pairs without a dynamic body, and the split between event objects (which
// give the events) and the bodies' simulated objects (which give the contact response).
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/bullet/Bullet.h"

namespace physics {

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& matrix) : matrix_(matrix) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  bool Allows(const btCollisionObject& a, const btCollisionObject& b) const;

 private:
  const LayerMatrix& matrix_;
};

}  // namespace physics
