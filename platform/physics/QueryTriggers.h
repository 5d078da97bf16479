#pragma once
// Whether an overlap query returns trigger colliders.
namespace physics {

enum class QueryTriggers { Include, Ignore };

}  // namespace physics
