#pragma once
// Whether the machine reports network access, per engine. The game asks it before it hands a request to
// an advertisement provider. True unless murlo runs with --offline or a test switches it off; nothing
// probes an interface.
namespace engine {

class Engine;

class Reachability {
 public:
  // The current engine's answer.
  static bool IsNetworkReachable();
  static void SetNetworkReachable(bool reachable);
  static void SetNetworkReachable(Engine& engine, bool reachable);
};

}  // namespace engine
