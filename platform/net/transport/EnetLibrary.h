#pragma once
// ENet's process-wide initialisation, run once; every other ENet call stays on the main thread.
namespace net {

class EnetLibrary {
 public:
  // True when ENet is usable in this process.
  static bool Initialize();
};

}  // namespace net
