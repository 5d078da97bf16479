#pragma once
// Why the client's last session ended.
namespace net {

enum class DisconnectReason {
  None,           // no session has ended yet
  LocalStop,      // this peer stopped it
  ClosedByServer, // the server closed the connection (or refused it)
  Lost,           // the link went down
  ConnectFailed,  // it never connected
};

const char* DisconnectReasonName(DisconnectReason reason);

}  // namespace net
