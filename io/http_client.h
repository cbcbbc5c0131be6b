// One HTTP/1.1 request over one TCP connection, driven a step at a time from the frame loop.
//
// The constructor resolves the server, starts the connection and queues the whole request; the
// owner then calls `DoProcessing` once per frame or poll. Each call does a bounded amount of
// non-blocking work (send what the socket takes, read at most one chunk, parse it) and returns at
// once, also while the server sends nothing. A host name is looked up beside the caller, so an
// unreachable resolver cannot stall the loop either.
//
// The owner follows the transfer with `IsDone`, `GetStatus` and `GetResponseNum`:
// - `httpstatus_Done`: a whole response arrived (its code may still be any code);
// - `httpstatus_Error`: no usable response: the name did not resolve, the connection was refused
//   or broke, the server closed before the response was whole, the body passed
//   HTTP_BODY_MAX, the header was malformed or too long, the body came in a framing this client
//   does not read, or the destination file could not be saved.
// Success for an owner is Done with a code from 200 to 299.
//
// With a destination file the body goes to it through a safe save as it arrives: the file is
// replaced only when a whole 2xx body has arrived and its save succeeded. Any other outcome leaves
// an earlier file as it was. Without a destination the body is kept in memory (`GetPayload`).
//
// Main thread only; no alerts, no log lines: all reporting is the owner's.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class KVNTSocket;
class plat_ofstream_class;
class plat_net_lookup_class;

enum HTTPClient_Status : uint8_t {
  httpstatus_Connecting = 0,        // looking up the server or making the connection
  httpstatus_Requesting = 1,        // connected, request bytes remain to be sent
  httpstatus_ReceivingHeaders = 2,  // request sent, the final header block is not complete
  httpstatus_ReceivingPayload = 3,  // header block complete, receiving the body
  httpstatus_Done = 4,              // the whole response has arrived
  httpstatus_Error = 5              // the transfer failed (see above)
};

inline constexpr int32_t HTTP_BODY_MAX = 16 * 1024 * 1024;  // largest body accepted, bytes
inline constexpr int32_t HTTP_HEADER_MAX = 64 * 1024;       // largest header section, bytes
inline constexpr int32_t HTTP_READ_CHUNK = 1024;            // bytes read per DoProcessing

class HTTPClient {
 public:
  // `inServerIP`: a dotted IPv4 address or a host name. `inURL` goes into the request line as it
  // is. `inExtraFields` are sent in key order; nothing else is added (a "Host" field is sent
  // only when given here). A non-null `inContentBuffer` adds "Content-Length" and its
  // `inContentBufferLength` bytes. `inDestFile` is a system path (separators already turned to
  // '/'); null or empty keeps the body in memory.
  HTTPClient(const char* inServerIP, uint16_t inPort, const char* inURL, bool inIsPost,
             const std::map<std::string, std::string>& inExtraFields,
             const void* inContentBuffer, int32_t inContentBufferLength, const char* inDestFile);
  ~HTTPClient();
  HTTPClient(const HTTPClient&) = delete;
  HTTPClient& operator=(const HTTPClient&) = delete;

  // Advances the transfer by one bounded, non-blocking step.
  void DoProcessing();

  // The state; polls the socket, so it may advance it.
  HTTPClient_Status GetStatus();
  // Done or Error.
  bool IsDone();

  // 0 before a connection was started (also when the name did not resolve), -1 once it was
  // started, then the code of the last status line read.
  int32_t GetResponseNum() const { return mResponseNum; }
  // The reason text of the last status line.
  std::string GetResponseName() const { return mResponseName; }
  // -1 while the body length is unknown, else the share of it received, 0 to 100.
  float GetPercentDone() const;

  // The first value of a response header field, its name matched without regard to case;
  // false when the response has no such field.
  bool GetField(const std::string& name, std::string* value) const;
  // The body received so far when there is no destination file.
  const std::string& GetPayload() const { return mPayload; }

  // The response handling without a connection: a client of `inDestFile` (as above) takes
  // `response` as the socket's reads of HTTP_READ_CHUNK bytes would deliver it, then the
  // connection's end (the server's orderly close when `peer_released`), through the same steps
  // as a transfer. The fuzz target feeds the parser this way.
  static std::unique_ptr<HTTPClient> FromReceived(const std::string& response, bool peer_released,
                                                  const char* inDestFile);

 private:
  enum sink_enum { SINK_MEMORY, SINK_FILE, SINK_NONE };

  explicit HTTPClient(const char* inDestFile);  // connects nowhere (FromReceived)
  void StartConnection(uint32_t ip_net);
  void TakeReceived(const char* bytes, int32_t n);
  void TakeConnectionEnd(bool peer_released);
  void ParseMore();
  void StartBody();
  void TakeBody();
  void Complete();
  void Fail();
  void EndConnection();

  std::unique_ptr<plat_net_lookup_class> mLookup;  // set while the server's name is looked up
  std::unique_ptr<KVNTSocket> mSocket;             // null before the connection and after its end
  uint16_t mPort = 0;

  std::string mOutBuf;  // request bytes the socket has not taken yet
  std::string mInBuf;   // received bytes not consumed yet
  std::string mPayload; // the body, when it is kept in memory
  bool mGotWholeHeader = false;
  int32_t mHeaderBytes = 0;
  int32_t mResponseNum = 0;
  std::string mResponseName;
  std::map<std::string, std::string> mFields;  // first value of each field name, as received

  std::unique_ptr<plat_ofstream_class> mDestFile;  // the save under way, once the body starts
  std::string mDestFileName;
  sink_enum mSink = SINK_MEMORY;
  int32_t mIncomingLength = -1;  // body length from the header, -1 when not given
  int32_t mReceivedPayload = 0;  // body bytes received

  bool mComplete = false;  // the whole response arrived (and any save succeeded)
  bool mFailed = false;    // the transfer ended without a usable response
};
