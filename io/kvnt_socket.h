// The simulator's TCP endpoint: one non-blocking stream socket whose state the owner polls.
//
// Nothing here waits. `Connect` only starts a connection; `GetStatus` settles it with a zero-wait
// poll; `ReadData` and `WriteData` move what the system has or takes right now. Failures show
// only in the state and in the -1 results, never as alerts or exceptions. There is no way back
// from `kvntstatus_Disconnected` or `kvntstatus_Error`: a new transfer makes a new socket.
//
// Main thread only (the HTTP client driven from the frame loop); no locks.
#pragma once
#include <cstdint>

enum KVNT_Status : uint8_t {
  kvntstatus_Ready = 1,         // made and bound, nothing under way
  kvntstatus_Connecting = 2,    // connection started, not yet seen complete (server: one waits)
  kvntstatus_Connected = 3,     // connection up
  kvntstatus_Disconnected = 4,  // closed by either side, or refused
  kvntstatus_Error = 5          // a socket call failed; the socket is of no further use
};

class KVNTSocket {
 public:
  // Makes, configures and binds the socket: Nagle off, non-blocking, local port `inPort` (0: the
  // system picks) on every local address; a server socket also listens.
  KVNTSocket(uint16_t inPort, bool inServer);
  virtual ~KVNTSocket();
  KVNTSocket(const KVNTSocket&) = delete;
  KVNTSocket& operator=(const KVNTSocket&) = delete;

  // Starts the system's sockets for the process; the argument has no effect. True on success.
  static bool StartupNetworking(bool inFlag);

  // A dotted IPv4 address or a host name as an address in network byte order; 0 when it does not
  // resolve. A dotted address needs no lookup; a name goes to the system resolver and may wait as
  // long as it does (the HTTP client resolves names without waiting instead).
  static uint32_t LookupAddress(const char* inAddress);

  // Polls the socket (zero wait) and returns the possibly updated state.
  KVNT_Status GetStatus();

  // Starts a connection to `inIP` (network byte order) at `inPort` (host byte order).
  void Connect(uint32_t inIP, uint16_t inPort);

  // At most `inLength` bytes into `outBuf`: the count (> 0), 0 when nothing can be read now, or
  // -1 when the connection is over or broken (the state says which).
  int32_t ReadData(void* outBuf, int32_t inLength);

  // Up to `inLength` bytes from `inBuf`: the count the system took (may be fewer), 0 when it would
  // block, or -1 on failure.
  int32_t WriteData(const void* inBuf, int32_t inLength);

  // Shuts down the sending side and marks the socket disconnected.
  void Disconnect();

  // Shuts down the sending side only (reading goes on) and records that this side released.
  void Release();

  // Whether a receive has seen the peer's orderly close (as opposed to a reset or a refusal).
  bool PeerReleased() const { return mReceivedRelease; }

 private:
  int mWinSocket = -1;  // the system's socket handle; -1 when it could not be made
  uint16_t mLocalPort = 0;
  KVNT_Status socketStatus = kvntstatus_Ready;
  bool mReceivedRelease = false;  // the peer has shut down its sending side
  bool mSentRelease = false;      // this side has shut down its sending side
  bool mIsAServer = false;
};
