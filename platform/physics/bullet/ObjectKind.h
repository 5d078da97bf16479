#pragma once
// What a collision object stands for, kept in its user index. Each collider has one event object: its
// static object, or the sensor twin that follows its body. A body's solid colliders also sit in its
// compound, which gives the contact response and produces no events.
namespace physics {

enum class ObjectKind : int { Event = 1, Compound = 2 };

}  // namespace physics
