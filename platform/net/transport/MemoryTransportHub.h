#pragma once
// The in-memory network of one test: named listeners and the links between memory transports. With a
// latency of k frames, what is sent in frame n arrives in the early update of frame n + 1 + k; connects
// and disconnects too. Frames are read from a clock, by default the current engine's frame count, so the
// peers of one hub are stepped in lockstep.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace net {

class MemoryTransport;

class MemoryTransportHub {
 public:
  using FrameClock = std::function<long long()>;

  explicit MemoryTransportHub(int latencyFrames = 0, FrameClock clock = {});
  MemoryTransportHub(const MemoryTransportHub&) = delete;
  MemoryTransportHub& operator=(const MemoryTransportHub&) = delete;

  int LatencyFrames() const { return latency_; }
  void SetLatencyFrames(int frames) { latency_ = frames < 0 ? 0 : frames; }
  long long Now() const;
  bool HasListener(const std::string& name) const { return listeners_.count(name) != 0; }

 private:
  friend class MemoryTransport;

  struct Event {
    enum class Kind { Connect, Accept, Refuse, Data, Disconnect } kind;
    long long due = 0;
    int channel = 0;
    std::vector<std::uint8_t> bytes;
  };
  struct Link {
    MemoryTransport* server = nullptr;
    MemoryTransport* client = nullptr;
    int serverId = 0;
    std::string name;
    std::deque<Event> toServer;
    std::deque<Event> toClient;
  };

  long long Due() const { return Now() + 1 + latency_; }
  void Prune();

  int latency_;
  FrameClock clock_;
  std::map<std::string, MemoryTransport*> listeners_;
  std::vector<std::shared_ptr<Link>> links_;
};

}  // namespace net
