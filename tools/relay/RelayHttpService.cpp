/*
 * Answers GET requests from a cpp-httplib server on its own thread, and bends the answers of
 * chosen paths. A request is recorded first, may then wait in a hang, takes its body from made-up
 * rooms or from the route's handler, and last has its status and body overridden. Requests run on
 * the library's threads, so faults, records and hang state share one mutex, while handlers run
 * without it. Routes are added before Start, and Stop frees hung requests before it joins the
 * thread.
 */
#include "tools/relay/RelayHttpService.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/Room.h"

namespace tools {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  // The size check keeps std::equal from reading past the end of b. The casts matter because
  // tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string> RelayHttpRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    // When a header is repeated, the first one received wins.
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

struct RelayHttpService::Impl {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> finished{false};
  std::uint16_t port = 0;
  bool started = false;

  // Guards the fields below; port and started stay outside it and belong to the thread that calls
  // Start and Stop.
  mutable std::mutex mutex;
  std::condition_variable released;
  std::map<std::string, HttpFault> faults;
  std::vector<RelayHttpRequest> requests;
  relay::RelayAddress generatedRelay;
  // A hung request remembers this number and waits until it differs, so one release frees the
  // requests already waiting and leaves later ones to hang.
  std::uint64_t releaseGeneration = 0;
  int hanging = 0;
  bool stopping = false;

  void Serve(const Handler& handler, const httplib::Request& req, httplib::Response& res) {
    RelayHttpRequest request;
    request.path = req.path;
    for (const auto& [key, value] : req.headers) {
      // cpp-httplib adds these of its own; they are not the device's.
      if (SameName(key, "REMOTE_ADDR") || SameName(key, "REMOTE_PORT") || SameName(key, "LOCAL_ADDR") ||
          SameName(key, "LOCAL_PORT"))
        continue;
      request.headers.emplace_back(key, value);
    }
    std::optional<HttpFault> fault;
    relay::RelayAddress self;
    {
      std::unique_lock lock(mutex);
      requests.push_back(request);
      // The fault is copied, so ClearFaults or SetFault during a hang does not change what this
      // request answers.
      if (const auto it = faults.find(req.path); it != faults.end()) fault = it->second;
      self = generatedRelay;
      if (fault && fault->hang) {
        const std::uint64_t generation = releaseGeneration;
        ++hanging;
        // The wait gives up the mutex, so other requests and ReleaseHangs can go on meanwhile.
        // Once stopping is set it does not wait at all.
        released.wait(lock, [&] { return stopping || releaseGeneration != generation; });
        --hanging;
      }
    }
    RelayHttpAnswer answer;
    // Made-up rooms bypass the route's handler. A count of 2 gives "Room 0" with id G0 and host 1,
    // then "Room 1" with id G1 and host 2.
    if (fault && fault->generatedRooms) {
      std::vector<relay::Room> rooms;
      rooms.reserve(static_cast<std::size_t>(*fault->generatedRooms));
      for (int i = 0; i < *fault->generatedRooms; ++i) {
        relay::Room room;
        room.serverName = "Room " + std::to_string(i);
        room.serverId = "G" + std::to_string(i);
        room.maxPlayers = 6;
        room.hostId = i + 1;
        room.relayInfo = self;
        rooms.push_back(std::move(room));
      }
      answer.body = relay::RelayBody::Encode(relay::JsonUtilityHelper::ToJsonArray(rooms));
    } else {
      answer = handler(request);
    }
    // Overrides come after the normal answer is built, so a fault with only a status keeps the
    // usual body.
    if (fault && fault->status) answer.status = *fault->status;
    if (fault && fault->body) answer.body = *fault->body;
    res.status = answer.status;
    if (fault && fault->closeEarly) {
      // The provider runs after this method has returned, so it shares ownership of the text. The
      // padding leaves something to cut even for an empty body: 64 bytes are promised and 32 sent.
      auto body = std::make_shared<std::string>(answer.body + std::string(64, ' '));
      res.set_content_provider(body->size(), "text/plain",
                               [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;  // drop the connection half-way
                                 sink.write(body->data(), body->size() / 2);
                                 return true;
                               });
      return;
    }
    res.set_content(answer.body, "text/plain");
  }
};

RelayHttpService::RelayHttpService() : impl_(std::make_unique<Impl>()) {
  // One request per connection, so no idle client keeps a library thread busy.
  impl_->server.set_keep_alive_max_count(1);
  impl_->server.set_read_timeout(5, 0);
  impl_->server.set_write_timeout(5, 0);
}

RelayHttpService::~RelayHttpService() { Stop(); }

void RelayHttpService::Route(const std::string& path, Handler handler) {
  Impl* impl = impl_.get();
  impl->server.Get(path, [impl, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    // An exception from a handler becomes a 500 answer with its text as the body.
    try {
      impl->Serve(handler, req, res);
    } catch (const std::exception& e) {
      res.status = 500;
      res.set_content(e.what(), "text/plain");
    }
  });
}

bool RelayHttpService::Start(const std::string& address, std::uint16_t port, std::string& error) {
  if (impl_->started) return true;
  int bound = port;
  if (port == 0) {
    bound = impl_->server.bind_to_any_port(address);
    if (bound < 0) bound = 0;
  } else if (!impl_->server.bind_to_port(address, port)) {
    bound = 0;
  }
  if (bound <= 0) {
    error = "cannot listen for HTTP on " + address + ":" + std::to_string(port);
    return false;
  }
  impl_->port = static_cast<std::uint16_t>(bound);
  impl_->started = true;
  // Reset before the thread starts, because a leftover true would let Stop skip its loop and wait
  // in join on a running server.
  impl_->finished = false;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = false;
  }
  // The port is already bound here, so Start can report a failure and Port() is known before the
  // blocking listen begins.
  impl_->thread = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    impl->finished = true;
  });
  return true;
}

std::uint16_t RelayHttpService::Port() const { return impl_->port; }

void RelayHttpService::Stop() {
  if (!impl_->started) return;
  {
    // Set under the mutex so that a request about to wait cannot miss the change. The listen loop
    // waits for its workers, so a request left hanging would block the join below.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->released.notify_all();
  // stop() acts only once the listen loop runs; until the thread has left it, ask again.
  while (!impl_->finished) {
    impl_->server.stop();
    std::this_thread::yield();
  }
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->started = false;
}

void RelayHttpService::SetFault(const std::string& path, HttpFault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[path] = std::move(fault);
}

void RelayHttpService::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

void RelayHttpService::ReleaseHangs() {
  {
    std::lock_guard lock(impl_->mutex);
    ++impl_->releaseGeneration;
  }
  impl_->released.notify_all();
}

int RelayHttpService::Hanging() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->hanging;
}

void RelayHttpService::SetGeneratedRelay(relay::RelayAddress address) {
  std::lock_guard lock(impl_->mutex);
  impl_->generatedRelay = std::move(address);
}

std::vector<RelayHttpRequest> RelayHttpService::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

void RelayHttpService::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->requests.clear();
}

}  // namespace tools
