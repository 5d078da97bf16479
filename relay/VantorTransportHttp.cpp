// The relay transport's HTTP side: the room list, the load balancer's relay, and the load-balanced join.
// Bodies are decoded on the network worker; the main thread only takes the result.
#include "relay/VantorTransport.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/routine/Wait.h"
#include "platform/net/web/WebRequest.h"
#include "platform/net/web/WebRequestWorker.h"
#include "relay/RelayAddressCheck.h"
#include "relay/protocol/JsonUtilityHelper.h"
#include "relay/protocol/RelayBody.h"
#include "relay/protocol/RelayHttpApi.h"

namespace relay {

namespace {

using engine::Log;

}  // namespace

// What the worker makes of a room list body.
struct VantorTransport::RoomListResult {
  // On a successful request this vector is moved into relayServerList on the main thread, so
  // building it on the worker leaves the shown list untouched until then.
  std::vector<Room> rooms;
  // Set when the list was cut to kMaxRooms, for example 1200 decoded rooms become 1000. The worker
  // only records it; ApplyRoomList logs the warning on the main thread.
  bool capped = false;
};

// What the worker makes of the load balancer's answer.
struct VantorTransport::RelayChoice {
  // Has already passed RelayAddressCheck on the worker. The allow list is checked later, in
  // LoadBalancerRoutine.
  RelayAddress address;
};

// --- HTTP ----------------------------------------------------------------------------------------

bool VantorTransport::RelayAllowed(const std::string& address) const {
  // An empty list means no restriction. Otherwise the address must equal an entry character for
  // character, so a host name does not match an entry that holds its IP, and different letter case
  // does not match either.
  if (relayAllowList.empty()) return true;
  return std::find(relayAllowList.begin(), relayAllowList.end(), address) != relayAllowList.end();
}

// Fills in the target and the limits that both HTTP routines share; the callers add headers and
// the process step. The two timeouts here go to the worker, while the limit on the whole request,
// httpTimeout, is kept by the waiting routines.
net::WebRequestOptions VantorTransport::RequestTo(const std::string& host, std::uint16_t port,
                                                  const std::string& path) const {
  net::WebRequestOptions options;
  options.host = host;
  options.port = port;
  options.path = path;
  options.connectTimeout = httpConnectTimeout;
  options.readTimeout = httpReadTimeout;
  options.maxBodyBytes = RelayBody::kMaxTextBytes;
  return options;
}

// The worker is created on the first request, so a transport that makes none has none. The result
// can be null, and both callers check for it.
std::shared_ptr<net::WebRequest> VantorTransport::StartRequest(net::WebRequestOptions options) {
  if (!web_) web_ = std::make_unique<net::WebRequestWorker>();
  return web_->Get(std::move(options));
}

// Drops the wait handle: this caller learns of the new list through serverListUpdated, and a
// failure is only logged.
void VantorTransport::RequestServerList(VTRRegions listRegion) { StartListRequest(listRegion); }

// The returned handle is never null. It is already done when the request is refused here, so a
// waiter cannot hang on a routine that was never started.
std::shared_ptr<VantorTransport::ListWait> VantorTransport::StartListRequest(VTRRegions listRegion) {
  auto wait = std::make_shared<ListWait>();
  if (!isAuthenticated_ || !connectedToRelay_) {
    Log::Warning("You must be connected to Relay to request server list!", this);
    wait->done = true;
    return wait;
  }
  StartRoutine(ListRoutine(listRegion, wait));
  return wait;
}

// Picks the source, hands decoding to the worker, then polls once a frame until the request is
// done or too old. Each way out sets wait->done, so done means finished and not succeeded.
engine::Routine VantorTransport::ListRoutine(VTRRegions listRegion, std::shared_ptr<ListWait> wait) {
  net::WebRequestOptions options;
  if (useLoadBalancer) {
    options = RequestTo(loadBalancerAddress, loadBalancerPort, std::string(RelayHttpApi::kMasterListPath));
    options.headers.emplace_back(RelayHttpApi::kRegionHeader, std::to_string(static_cast<int>(listRegion)));
  } else {
    options = RequestTo(connectedRelayAddress_, endpointServerPort, std::string(RelayHttpApi::kServersPath));
    for (const auto& [name, value] : RelayHttpApi::kCorsHeaders) options.headers.emplace_back(name, value);
  }
  // Copied into a local because the process step runs on the network worker: it captures this one
  // bool by value and touches no member of the transport.
  const bool checkRelays = useLoadBalancer;
  options.process = [checkRelays](const std::string& body, std::string& error) -> std::shared_ptr<void> {
    const auto json = RelayBody::Decode(body);
    if (!json) {
      error = json.error;
      return nullptr;
    }
    auto rooms = JsonUtilityHelper::FromJson<Room>(*json.value);
    if (!rooms) {
      error = rooms.error;
      return nullptr;
    }
    auto result = std::make_shared<RoomListResult>();
    result->rooms = std::move(*rooms.value);
    // The cap comes before the relay check, so the rooms cut off are not checked and cannot fail
    // the list.
    if (result->rooms.size() > kMaxRooms) {
      result->rooms.resize(kMaxRooms);
      result->capped = true;
    }
    // Only the load balancer's list has its relay addresses checked. One unusable address rejects
    // the whole list rather than dropping that room, and the previous list then stays.
    if (checkRelays) {
      for (const auto& room : result->rooms) {
        if (!RelayAddressCheck::Valid(room.relayInfo)) {
          error = "a room names an unusable relay";
          return nullptr;
        }
      }
    }
    return result;
  };
  auto request = StartRequest(std::move(options));
  if (!request) {
    Log::Warning("VTR | Network Error while retreiving the server list!", this);
    wait->done = true;
    co_return;
  }
  // Measured on the transport's own clock from the moment the request is handed over. With
  // httpTimeout at 10 and Now() at 50, the first frame on which Now() is above 60 abandons the
  // request.
  const double deadline = Now() + httpTimeout;
  while (!request->Done()) {
    if (Now() > deadline) {
      request->Abandon();
      break;
    }
    co_await engine::NextFrame{};
  }
  // An abandoned request that is still not done fails in ApplyRoomList, which is why the log line
  // below tells "timed out" apart from the request's own error.
  if (!ApplyRoomList(request)) {
    Log::Info("VTR | Room list request: " + (request->Done() ? request->Error() : std::string("timed out")), this);
    Log::Warning("VTR | Network Error while retreiving the server list!", this);
  }
  // Set after ApplyRoomList, so whoever waits on it sees the replaced list, and the
  // serverListUpdated handlers have already run.
  wait->done = true;
}

// Returns true only when a decoded list was taken over. An unfinished request, a failed one or one
// without a value returns false before anything changes.
bool VantorTransport::ApplyRoomList(const std::shared_ptr<net::WebRequest>& request) {
  if (!request->Done() || request->Result() != net::WebRequestResult::Success) return false;
  auto result = request->Value<RoomListResult>();
  if (!result) return false;
  // Decoded first, replaced on success: a failure keeps the old list.
  relayServerList = std::move(result->rooms);
  if (result->capped) Log::Warning("VTR | Room list capped at 1000 rooms.", this);
  if (useLoadBalancer) serverListUpdated_ = true;
  // Raised last, so that handlers reading relayServerList already find the new rooms.
  serverListUpdated.Raise();
  return true;
}

// Asks the load balancer for a relay in the configured region and connects to it. A failure at any
// step logs a warning and ends the routine without connecting or changing endpointServerPort.
engine::Routine VantorTransport::LoadBalancerRoutine() {
  auto options = RequestTo(loadBalancerAddress, loadBalancerPort, std::string(RelayHttpApi::kJoinPath));
  options.headers.emplace_back(RelayHttpApi::kRegionHeader, std::to_string(static_cast<int>(region)));
  for (const auto& [name, value] : RelayHttpApi::kCorsHeaders) options.headers.emplace_back(name, value);
  options.process = [](const std::string& body, std::string& error) -> std::shared_ptr<void> {
    const auto json = RelayBody::Decode(body);
    if (!json) {
      error = json.error;
      return nullptr;
    }
    auto address = JsonUtilityHelper::FromJsonObject<RelayAddress>(*json.value);
    if (!address) {
      error = address.error;
      return nullptr;
    }
    // A decoded but unusable address counts as a failed request, so the main thread sees no
    // RelayChoice for it.
    if (!RelayAddressCheck::Valid(*address.value)) {
      error = "the relay address is not usable";
      return nullptr;
    }
    return std::make_shared<RelayChoice>(RelayChoice{*address.value});
  };
  auto request = StartRequest(std::move(options));
  if (request) {
    const double deadline = Now() + httpTimeout;
    while (!request->Done()) {
      if (Now() > deadline) {
        request->Abandon();
        break;
      }
      co_await engine::NextFrame{};
    }
  }
  // Stays null when the request could not start, timed out, failed or was rejected by the process
  // step, so one check below covers all of these.
  std::shared_ptr<RelayChoice> choice;
  if (request && request->Done() && request->Result() == net::WebRequestResult::Success) {
    choice = request->Value<RelayChoice>();
  }
  if (!choice) {
    Log::Warning("VTR | Network Error while getting a relay to join from Load Balancer.", this);
    co_return;
  }
  // Checked here and not in the process step, because relayAllowList is a member that belongs to
  // the main thread.
  if (!RelayAllowed(choice->address.Address)) {
    Log::Warning("VTR | Relay " + choice->address.Address + " is not allowed.", this);
    co_return;
  }
  // Overwrites the configured port with the chosen relay's own. ListRoutine pairs this port with
  // connectedRelayAddress_ when it asks a relay directly.
  endpointServerPort = choice->address.EndpointPort;
  ConnectTo(choice->address.Address, choice->address.Port);
}

// Searches the last list received, and the first match wins. The pointer leads into
// relayServerList, so it must not be kept across frames: the next successful list request replaces
// the vector.
const Room* VantorTransport::GetServerForID(const std::string& code) const {
  for (const auto& room : relayServerList) {
    if (room.serverId == code) return &room;
  }
  return nullptr;
}

}  // namespace relay
