#pragma once
// Implemented by components that want the physics events of the colliders on their node, or of the
// colliders below their node's rigid body. Trigger pairs: begin in the first step that overlaps, stay in
// every later step that still overlaps, end in the first step that no longer does. Contact pairs (two
// solid colliders, one on a dynamic body): OnContactBegin when the shapes first touch. Cells of a
// TriggerGrid: begin when a collider first overlaps one, end when it no longer does; no stay.
namespace physics {

class Collider;
struct Contact;
struct GridCell;

class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnTriggerBegin(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerEnd(Collider& /*other*/) {}
  virtual void OnContactBegin(const Contact& /*contact*/) {}
  virtual void OnGridCellBegin(const GridCell& /*cell*/) {}
  virtual void OnGridCellEnd(const GridCell& /*cell*/) {}
};

}  // namespace physics
