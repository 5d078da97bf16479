#pragma once
// What a collision object stands for, kept in its user index. Each collider has one event object: its
// static object, or the sensor twin that follows its body. A body's simulated object carries its solid
// colliders' shapes and gives the contact response; it produces no events.
namespace physics {

enum class ObjectKind : int { Event = 1, Body = 2 };

}  // namespace physics
