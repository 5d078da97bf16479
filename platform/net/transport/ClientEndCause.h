#pragma once
// Why a transport's client connection ended, as far as the transport can tell. The layer reads it when
// the disconnected callback comes, to tell a close by the server from a lost link.
namespace net {

enum class ClientEndCause { Unknown, ClosedByPeer, Lost };

}  // namespace net
