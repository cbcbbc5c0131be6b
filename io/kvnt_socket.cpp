// The simulator's non-blocking TCP endpoint over the platform's sockets.
#include "io/kvnt_socket.h"

#include <cstdio>
#include <string>

#include "platform/net_socket.h"

// A constructor has no result to return, so a fatal step stores kvntstatus_Error and stops there.
// Owners must check GetStatus before using the socket.
KVNTSocket::KVNTSocket(uint16_t inPort, bool inServer) : mLocalPort(inPort) {
  mWinSocket = PLAT_tcp_socket();
  if (mWinSocket < 0) {
    socketStatus = kvntstatus_Error;
    return;
  }
  // Losing this option costs only latency, so the failure is printed and the setup goes on.
  if (!PLAT_tcp_set_nodelay(mWinSocket))
    std::printf("-----------------------Could not set TCP_NODELAY on port %d-------------\n",
                static_cast<int>(inPort));
  if (!PLAT_tcp_bind_any(mWinSocket, inPort)) {
    socketStatus = kvntstatus_Error;
    return;
  }
  // Without non-blocking mode every later call could stall the frame loop, so a refusal here
  // makes the socket unusable rather than quietly blocking.
  if (!PLAT_tcp_set_nonblocking(mWinSocket)) {
    socketStatus = kvntstatus_Error;
    return;
  }
  if (inServer) {
    mIsAServer = true;
    if (!PLAT_tcp_listen(mWinSocket)) {
      std::printf("Could not enable listening!");
      socketStatus = kvntstatus_Error;
    }
  }
}

KVNTSocket::~KVNTSocket() { PLAT_tcp_close(mWinSocket); }

bool KVNTSocket::StartupNetworking(bool) { return PLAT_net_startup(); }

uint32_t KVNTSocket::LookupAddress(const char* inAddress) {
  if (!inAddress) return 0;
  uint32_t ip = 0;
  if (!PLAT_net_lookup_blocking(inAddress, &ip)) return 0;
  return ip;
}

// A server is polled only while Ready and a client only while Connecting. Once connected, a lost
// connection shows up through ReadData or WriteData, not here.
KVNT_Status KVNTSocket::GetStatus() {
  if (socketStatus == kvntstatus_Ready && mIsAServer) {
    int waiting = PLAT_tcp_accept_poll(mWinSocket);
    if (waiting > 0) {
      socketStatus = kvntstatus_Connecting;
      return socketStatus;
    }
    if (waiting < 0) socketStatus = kvntstatus_Error;
  }
  // For a server Connecting means that a peer is waiting, not that a connect of its own is
  // pending, so it is left out of this poll.
  if (socketStatus == kvntstatus_Connecting && !mIsAServer) {
    switch (PLAT_tcp_connect_poll(mWinSocket)) {
      case PLAT_CONNECT_UP:
        socketStatus = kvntstatus_Connected;
        break;
      case PLAT_CONNECT_FAILED:
        socketStatus = kvntstatus_Disconnected;
        break;
      case PLAT_CONNECT_POLL_ERROR:
        socketStatus = kvntstatus_Error;
        break;
      default:
        break;
    }
  }
  return socketStatus;
}

void KVNTSocket::Connect(uint32_t inIP, uint16_t inPort) {
  // Set before the call so that the would-block case below can leave it alone, and GetStatus then
  // polls for the outcome.
  socketStatus = kvntstatus_Connecting;
  if (mWinSocket < 0) {
    socketStatus = kvntstatus_Error;
    return;
  }
  switch (PLAT_tcp_connect(mWinSocket, inIP, inPort)) {
    case PLAT_NET_OK:
      socketStatus = kvntstatus_Connected;
      break;
    case PLAT_NET_WOULD_BLOCK:
      break;
    case PLAT_NET_GONE:
      // Refused before the call returned: the same end as a refusal found by a later poll.
      socketStatus = kvntstatus_Disconnected;
      break;
    default:
      socketStatus = kvntstatus_Error;
      break;
  }
}

int32_t KVNTSocket::ReadData(void* outBuf, int32_t inLength) {
  // A zero-length receive would also return 0 and be mistaken below for the peer's close.
  if (inLength <= 0) return 0;
  int result = PLAT_NET_OK;
  long n = PLAT_tcp_recv(mWinSocket, outBuf, static_cast<size_t>(inLength), &result);
  if (n > 0) return static_cast<int32_t>(n);
  if (n == 0) {
    // The peer's orderly close reads as "nothing yet" until this side has released as well, so
    // the owner can still finish sending.
    mReceivedRelease = true;
    // Once the peer has closed, further receives keep returning 0, so the first read after Release
    // ends the connection even if the close was seen earlier.
    if (mSentRelease) {
      socketStatus = kvntstatus_Disconnected;
      return -1;
    }
    return 0;
  }
  switch (result) {
    case PLAT_NET_WOULD_BLOCK:
      return 0;
    case PLAT_NET_GONE:
      socketStatus = kvntstatus_Disconnected;
      return -1;
    default:
      socketStatus = kvntstatus_Error;
      return -1;
  }
}

int32_t KVNTSocket::WriteData(const void* inBuf, int32_t inLength) {
  if (inLength <= 0) return 0;
  int result = PLAT_NET_OK;
  long n = PLAT_tcp_send(mWinSocket, inBuf, static_cast<size_t>(inLength), &result);
  // A short count is normal on a non-blocking socket; the caller must send the remaining bytes
  // itself in a later call.
  if (n >= 0) return static_cast<int32_t>(n);
  switch (result) {
    case PLAT_NET_WOULD_BLOCK:
      return 0;
    case PLAT_NET_GONE:
    case PLAT_NET_SHUTDOWN:
      socketStatus = kvntstatus_Disconnected;
      return -1;
    default:
      socketStatus = kvntstatus_Error;
      return -1;
  }
}

// The handle stays open until the destructor closes it; only the sending side and the state change
// here.
void KVNTSocket::Disconnect() {
  PLAT_tcp_shutdown_send(mWinSocket);
  socketStatus = kvntstatus_Disconnected;
}

// Unlike Disconnect, this leaves the state alone on success. The owner goes on calling ReadData,
// which reports the end once the peer has closed too.
void KVNTSocket::Release() {
  if (!PLAT_tcp_shutdown_send(mWinSocket)) socketStatus = kvntstatus_Error;
  mSentRelease = true;
}
