#pragma once
// Destroying engine objects: queued to the destroy pass of the frame in which the scaled delay runs out,
// or at once.
namespace engine {

class Object;

void Destroy(Object* object, double delay = 0.0);
void DestroyImmediate(Object* object);

}  // namespace engine
