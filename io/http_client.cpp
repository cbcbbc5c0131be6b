// The minimal HTTP/1.1 client: one request, one response, polled from the frame loop.
#include "io/http_client.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "io/kvnt_socket.h"
#include "platform/files.h"
#include "platform/net_socket.h"

// ---- text helpers ------------------------------------------------------------------------------

static bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

static std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Leading blanks, an optional sign, then digits up to the first other character; 0 when there
// are none. Saturates instead of overflowing, so a huge length reads as huge, not as negative.
static int64_t decimal_value(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; i++) {
    v = v * 10 + (s[i] - '0');
    if (v > INT64_MAX / 100) break;
  }
  return negative ? -v : v;
}

// ---- life --------------------------------------------------------------------------------------

HTTPClient::HTTPClient(const char* inServerIP, uint16_t inPort, const char* inURL, bool inIsPost,
                       const std::map<std::string, std::string>& inExtraFields,
                       const void* inContentBuffer, int32_t inContentBufferLength,
                       const char* inDestFile)
    : mPort(inPort), mDestFileName(inDestFile ? inDestFile : "") {
  int32_t content_len = inContentBuffer ? std::max<int32_t>(inContentBufferLength, 0) : 0;
  mOutBuf = inIsPost ? "POST " : "GET ";
  mOutBuf += inURL ? inURL : "";
  mOutBuf += " HTTP/1.1\r\n";
  for (const auto& field : inExtraFields) mOutBuf += field.first + ": " + field.second + "\r\n";
  if (inContentBuffer) mOutBuf += "Content-Length: " + std::to_string(content_len) + "\r\n";
  mOutBuf += "\r\n";
  if (inContentBuffer) mOutBuf.append(static_cast<const char*>(inContentBuffer), content_len);

  // A dotted address (or a test's lookup hook) answers at once; a name is looked up on a thread
  // of its own and the connection starts from DoProcessing when the answer is in.
  mLookup = std::make_unique<plat_net_lookup_class>();
  mLookup->start(inServerIP ? inServerIP : "");
  uint32_t ip = 0;
  int state = mLookup->poll(&ip);
  if (state == PLAT_LOOKUP_PENDING) return;
  mLookup.reset();
  if (state == PLAT_LOOKUP_DONE && ip != 0)
    StartConnection(ip);
  else
    mFailed = true;
}

HTTPClient::~HTTPClient() {
  // An unfinished save is dropped: the destination keeps its earlier contents.
  if (mDestFile) mDestFile->discard();
}

void HTTPClient::StartConnection(uint32_t ip_net) {
  mResponseNum = -1;
  mSocket = std::make_unique<KVNTSocket>(0, false);
  mSocket->Connect(ip_net, mPort);
}

// ---- the outcome -------------------------------------------------------------------------------

// Closing the whole socket (not only the sending side) makes a server that is still sending stop
// at once instead of filling a buffer nobody reads.
void HTTPClient::EndConnection() { mSocket.reset(); }

void HTTPClient::Complete() {
  if (mSink == SINK_FILE && mDestFile) {
    if (!mDestFile->commit()) {
      mDestFile.reset();
      Fail();
      return;
    }
    mDestFile.reset();
  }
  mComplete = true;
  EndConnection();
}

void HTTPClient::Fail() {
  if (mDestFile) {
    mDestFile->discard();
    mDestFile.reset();
  }
  mFailed = true;
  EndConnection();
}

// ---- polling -----------------------------------------------------------------------------------

HTTPClient_Status HTTPClient::GetStatus() {
  if (mFailed) return httpstatus_Error;
  if (mComplete) return httpstatus_Done;
  if (!mSocket) return mLookup ? httpstatus_Connecting : httpstatus_Error;
  switch (mSocket->GetStatus()) {
    case kvntstatus_Connecting:
      return httpstatus_Connecting;
    case kvntstatus_Disconnected:
    case kvntstatus_Error:
      // Refused, reset, or closed before the response was whole: a complete response has
      // already ended the transfer above.
      Fail();
      return httpstatus_Error;
    default:
      if (!mOutBuf.empty()) return httpstatus_Requesting;
      return mGotWholeHeader ? httpstatus_ReceivingPayload : httpstatus_ReceivingHeaders;
  }
}

bool HTTPClient::IsDone() {
  HTTPClient_Status s = GetStatus();
  return s == httpstatus_Done || s == httpstatus_Error;
}

float HTTPClient::GetPercentDone() const {
  if (mIncomingLength < 0) return -1.0f;
  if (mIncomingLength == 0) return 100.0f;
  return static_cast<float>(mReceivedPayload * 100.0 / mIncomingLength);
}

bool HTTPClient::GetField(const std::string& name, std::string* value) const {
  for (const auto& field : mFields) {
    if (same_ignoring_case(field.first, name)) {
      if (value) *value = field.second;
      return true;
    }
  }
  return false;
}

void HTTPClient::DoProcessing() {
  if (mFailed || mComplete) return;
  if (!mSocket) {
    if (!mLookup) return;
    uint32_t ip = 0;
    int state = mLookup->poll(&ip);
    if (state == PLAT_LOOKUP_PENDING) return;
    mLookup.reset();
    if (state == PLAT_LOOKUP_DONE && ip != 0)
      StartConnection(ip);
    else
      mFailed = true;
    return;
  }

  KVNT_Status st = mSocket->GetStatus();
  if (st == kvntstatus_Disconnected || st == kvntstatus_Error) {
    Fail();
    return;
  }
  if (st != kvntstatus_Connected) return;

  if (!mOutBuf.empty()) {
    int32_t want = static_cast<int32_t>(std::min<size_t>(mOutBuf.size(), INT32_MAX));
    int32_t sent = mSocket->WriteData(mOutBuf.data(), want);
    if (sent > 0) mOutBuf.erase(0, static_cast<size_t>(sent));
    // The half-close tells the server the request is over; the answer still comes in.
    if (mOutBuf.empty()) mSocket->Release();
  }

  char chunk[HTTP_READ_CHUNK];
  int32_t got = mSocket->ReadData(chunk, HTTP_READ_CHUNK);
  if (got > 0)
    TakeReceived(chunk, got);
  else if (got < 0)
    TakeConnectionEnd(mSocket->PeerReleased());
}

void HTTPClient::TakeReceived(const char* bytes, int32_t n) {
  mInBuf.append(bytes, static_cast<size_t>(n));
  ParseMore();
}

void HTTPClient::TakeConnectionEnd(bool peer_released) {
  // Without a length, the server's orderly close is what ends the body; anything else that
  // ends the connection before the response is whole is a failure.
  if (mGotWholeHeader && mIncomingLength < 0 && peer_released)
    Complete();
  else
    Fail();
}

HTTPClient::HTTPClient(const char* inDestFile) : mDestFileName(inDestFile ? inDestFile : "") {
  mResponseNum = -1;  // as a started connection
}

std::unique_ptr<HTTPClient> HTTPClient::FromReceived(const std::string& response,
                                                     bool peer_released, const char* inDestFile) {
  std::unique_ptr<HTTPClient> client(new HTTPClient(inDestFile));
  for (size_t at = 0; at < response.size() && !client->mFailed && !client->mComplete;
       at += HTTP_READ_CHUNK) {
    const size_t n = std::min<size_t>(response.size() - at, HTTP_READ_CHUNK);
    client->TakeReceived(response.data() + at, static_cast<int32_t>(n));
  }
  if (!client->mFailed && !client->mComplete) client->TakeConnectionEnd(peer_released);
  return client;
}

// ---- parsing -----------------------------------------------------------------------------------

void HTTPClient::ParseMore() {
  while (!mGotWholeHeader) {
    size_t eol = mInBuf.find("\r\n");
    if (eol == std::string::npos) {
      if (mHeaderBytes + static_cast<int64_t>(mInBuf.size()) > HTTP_HEADER_MAX) Fail();
      return;
    }
    mHeaderBytes += static_cast<int32_t>(eol + 2);
    if (mHeaderBytes > HTTP_HEADER_MAX) {
      Fail();
      return;
    }
    if (eol == 0) {
      mInBuf.erase(0, 2);
      if (mResponseNum >= 200) {
        mGotWholeHeader = true;
        StartBody();
        if (mFailed || mComplete) return;
        break;
      }
      // The end of an interim (1xx) block, or a blank line before any status line: the final
      // response may already be behind it in the same read.
      continue;
    }
    std::string line = mInBuf.substr(0, eol);
    mInBuf.erase(0, eol + 2);
    if (line.compare(0, 5, "HTTP/") == 0) {
      std::string code = line.size() > 9 ? line.substr(9, 3) : std::string();
      mResponseNum = static_cast<int32_t>(std::clamp<int64_t>(decimal_value(code), -1, 999));
      mResponseName = line.size() > 13 ? line.substr(13) : std::string();
    } else {
      size_t sep = line.find(": ");
      if (sep != std::string::npos) mFields.emplace(line.substr(0, sep), line.substr(sep + 2));
    }
  }
  TakeBody();
}

void HTTPClient::StartBody() {
  // A chunked (or otherwise encoded) body would reach the file with its framing in it.
  std::string value;
  if (GetField("Transfer-Encoding", &value) && !same_ignoring_case(trimmed(value), "identity")) {
    Fail();
    return;
  }
  bool no_body = (mResponseNum == 204 || mResponseNum == 304);
  if (no_body) {
    mIncomingLength = 0;
  } else if (GetField("Content-Length", &value)) {
    int64_t len = decimal_value(value);
    if (len < 0 || len > HTTP_BODY_MAX) {
      Fail();
      return;
    }
    mIncomingLength = static_cast<int32_t>(len);
  }

  bool success = mResponseNum >= 200 && mResponseNum <= 299;
  if (mDestFileName.empty()) {
    mSink = SINK_MEMORY;
  } else if (success) {
    mDestFile = std::make_unique<plat_ofstream_class>();
    mDestFile->open(mDestFileName, std::ios_base::out | std::ios_base::binary);
    if (!mDestFile->is_open() || !mDestFile->good()) {
      Fail();
      return;
    }
    mSink = SINK_FILE;
  } else {
    // An error page is not what the owner asked for: the destination keeps what it had.
    mSink = SINK_NONE;
  }
  if (mIncomingLength == 0) Complete();
}

void HTTPClient::TakeBody() {
  if (mInBuf.empty()) return;
  int64_t take = static_cast<int64_t>(mInBuf.size());
  // Bytes past the announced length are not part of this body.
  if (mIncomingLength >= 0) take = std::min<int64_t>(take, mIncomingLength - mReceivedPayload);
  if (mReceivedPayload + take > HTTP_BODY_MAX) {
    Fail();
    return;
  }
  if (mSink == SINK_FILE) {
    mDestFile->write(mInBuf.data(), static_cast<std::streamsize>(take));
    if (!mDestFile->good()) {
      Fail();
      return;
    }
  } else if (mSink == SINK_MEMORY) {
    mPayload.append(mInBuf, 0, static_cast<size_t>(take));
  }
  mReceivedPayload += static_cast<int32_t>(take);
  mInBuf.clear();
  if (mIncomingLength >= 0 && mReceivedPayload >= mIncomingLength) Complete();
}
