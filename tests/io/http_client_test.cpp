// The HTTP client and its socket against a loopback server run by the test itself.
//
// The server is a thread that takes one connection, reads the request until the client's
// half-close, and answers with scripted pieces, each held back until the test opens its gate.
// Every wait of the server is bounded, so it stops by itself even when the client misbehaves;
// the client side is driven by calling DoProcessing until the awaited state shows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "io/http_client.h"
#include "io/kvnt_socket.h"
#include "platform/files.h"
#include "platform/net_socket.h"
#include "platform/plat_test_seams.h"
#include "tests/support/test_support.h"

namespace {

// The longest any single wait of the test server lasts; a safety bound, never reached when the
// client works.
constexpr int kServerWaitMs = 20000;
// DoProcessing calls a test allows before it gives up on a state that should have come.
constexpr long kMaxPolls = 20000000;

// Sixteen of these, 16777216 bytes, is the body limit the tests probe. It is widened to int64_t
// before multiplying because sizes are kept in that type.
constexpr int32_t kMiB = 1024 * 1024;

// The thread sends `bytes` first and then generates `fill` block by block, so a 16 MiB body need
// not exist as one string. Leaving `fill` out gives a plain text piece.
struct piece_struct {
  std::string bytes;
  int64_t fill = 0;  // then this many 'x' bytes
};

// The test's thread and the server thread meet only through promises: one per piece, by which the
// test lets the server go on, and one by which the server hands over the request. The test must
// not touch the connection itself, which is a local of run().
class threaded_server_class {
 public:
  // `close_after`: close once the last piece is out; else wait for the client to close first.
  // `gated`: each piece waits for open_gate().
  // `read_request` false: answer at once, without waiting for the request.
  threaded_server_class(std::vector<piece_struct> pieces, bool close_after, bool gated = false,
                        bool read_request = true)
      : pieces_(std::move(pieces)), close_after_(close_after), gated_(gated),
        read_request_(read_request) {
    // One gate per piece, made before the thread starts because run() indexes this vector without
    // a lock. It must not be resized later.
    gates_.resize(pieces_.size());
    // The socket already listens when the constructor returns, so a client may connect before the
    // thread gets to accept. The chosen port comes back in `port_`.
    listen_ = PLAT_tcp_loopback(true, &port_);
    // Taken here because a promise gives out its future once, and because `request_` must be in
    // place before the other thread can fulfil the promise.
    request_ = request_promise_.get_future();
    thread_ = std::thread([this] { run(); });
  }
  ~threaded_server_class() {
    // Opens the gates the test left shut, so a thread waiting at one moves on instead of sitting
    // out its timeout. It starts at `next_gate_` because setting a promise twice throws: with
    // three pieces and one open_gate() call, gates 1 and 2 are set here.
    for (size_t i = next_gate_; i < gates_.size(); i++) gates_[i].set_value();
    // The join comes before the listening socket is closed and the members are destroyed, since
    // run() uses both. Destroying a thread that is still joinable would end the program.
    thread_.join();
    PLAT_tcp_close(listen_);
  }
  uint16_t port() const { return port_; }
  bool listening() const { return listen_ >= 0; }
  // A wait of zero seconds only polls. Call it before request(), which uses up the future.
  bool request_in() { return request_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Blocks until run() publishes what it read, and may be called once per server because get()
  // leaves the future without a state. The text is empty if no client connected.
  std::string request() { return request_.get(); }
  // Gates open in piece order, one per call, so there must be no more calls than pieces.
  void open_gate() { gates_[next_gate_++].set_value(); }

 private:
  // Accepts one connection, collects the request, publishes it, then sends the pieces. If no
  // client arrives in time, `conn` stays -1 and reading and sending are skipped, yet the promise
  // is still fulfilled.
  void run() {
    std::string got;
    int conn = -1;
    if (PLAT_tcp_wait(listen_, false, kServerWaitMs) == 1) conn = PLAT_tcp_accept(listen_);
    // The request is whole when the client shuts down its sending side.
    while (conn >= 0 && read_request_) {
      char buf[4096];
      int result = PLAT_NET_OK;
      // Zero bytes mean the client has shut down its sending side, which ends the request. With
      // nothing to read yet, the loop waits for more data and tries again; another error or a
      // timeout also ends it, keeping what has arrived so far.
      long n = PLAT_tcp_recv(conn, buf, sizeof(buf), &result);
      if (n > 0) {
        got.append(buf, static_cast<size_t>(n));
      } else if (n == 0 || result != PLAT_NET_WOULD_BLOCK ||
                 PLAT_tcp_wait(conn, false, kServerWaitMs) != 1) {
        break;
      }
    }
    // Fulfilled on every path, even with a partial or empty request, so request() cannot hang. It
    // has to precede the gates: a gated test waits for request_in() before it opens the first one.
    request_promise_.set_value(got);
    bool alive = conn >= 0;
    for (size_t i = 0; i < pieces_.size() && alive; i++) {
      // Each index is visited once, which get_future() requires. A gate that stays shut past the
      // time limit ends the sending, and the remaining pieces are dropped.
      if (gated_ && gates_[i].get_future().wait_for(std::chrono::milliseconds(kServerWaitMs)) !=
                        std::future_status::ready)
        break;
      alive = send_all(conn, pieces_[i].bytes);
      // The last block is cut to what is left. A fill of 16777217 goes out as 256 blocks of 65536
      // bytes and one of a single byte; `left` then drops below zero and ends the loop.
      std::string fill(64 * 1024, 'x');
      for (int64_t left = pieces_[i].fill; left > 0 && alive; left -= int64_t(fill.size()))
        alive = send_all(conn, fill.substr(0, size_t(std::min<int64_t>(left, fill.size()))));
    }
    if (alive && !close_after_) {
      // Wait for the client to end the connection.
      while (PLAT_tcp_wait(conn, false, kServerWaitMs) == 1) {
        char buf[256];
        int result = PLAT_NET_OK;
        if (PLAT_tcp_recv(conn, buf, sizeof(buf), &result) <= 0 && result != PLAT_NET_WOULD_BLOCK)
          break;
      }
    }
    PLAT_tcp_close(conn);
  }

  // A send may take just part of the data, so `off` advances by what was accepted and the rest is
  // tried again. A full send buffer is waited out; another error or a timeout gives false. An
  // empty string succeeds without sending, which is how a piece can stand for no answer at all.
  static bool send_all(int conn, const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
      int result = PLAT_NET_OK;
      long n = PLAT_tcp_send(conn, bytes.data() + off, bytes.size() - off, &result);
      if (n > 0) {
        off += size_t(n);
      } else if (result != PLAT_NET_WOULD_BLOCK || PLAT_tcp_wait(conn, true, kServerWaitMs) != 1) {
        return false;
      }
    }
    return true;
  }

  std::vector<piece_struct> pieces_;
  bool close_after_, gated_, read_request_;
  std::vector<std::promise<void>> gates_;
  // Used by the test's thread alone, in open_gate() and the destructor, so it needs no lock; run()
  // counts with its own index.
  size_t next_gate_ = 0;
  int listen_ = -1;
  uint16_t port_ = 0;
  std::promise<std::string> request_promise_;
  std::future<std::string> request_;
  // Started in the constructor body, when the members that run() uses are already built.
  std::thread thread_;
};

const std::map<std::string, std::string> kNoFields;

// Polls until `done` holds; false when it never did.
template <typename Pred>
bool drive_until(HTTPClient& client, Pred done) {
  // The state is tested before each call, so the client is not pushed past the one a test waits
  // for.
  for (long i = 0; i < kMaxPolls; i++) {
    if (done()) return true;
    client.DoProcessing();
    // Once every 1024 calls the loop gives up its time slice, so that busy polling does not starve
    // the server thread on a machine with few cores.
    if ((i & 1023) == 1023) std::this_thread::yield();
  }
  // The loop tests before it calls, so the effect of the very last call still has to be looked at
  // here.
  return done();
}

// True means the client has finished, not that it succeeded: a failed transfer is done too, so
// callers check GetStatus() afterwards.
bool drive_to_end(HTTPClient& client) {
  return drive_until(client, [&] { return client.IsDone(); });
}

// No scripted body equals this text, so finding it in the destination shows that the download did
// not replace the file.
const char* kOld = "old contents\n";

// An answer outside 2xx is still a completed transfer. The 404 case ends as httpstatus_Done with
// code 404 and 100 percent, but its page must not overwrite the destination.
TEST(HTTPClient, SendsTheRequestAndSavesOnlyA2xxBody) {
  struct case_struct {
    const char* name;
    bool post;
    const char* status_line;
    const char* body;
    bool replaces;
  };
  const case_struct cases[] = {
      {"200", false, "HTTP/1.1 200 OK", "I\n1 version\n8.10\n", true},
      {"299 is still success", false, "HTTP/1.1 299 Fine", "I\n1 version\n8.11\n", true},
      {"post", true, "HTTP/1.1 201 Created", "made", true},
      {"300", false, "HTTP/1.1 300 Multiple Choices", "<html>pick</html>", false},
      {"404", false, "HTTP/1.1 404 Not Found", "<html>nothing</html>", false},
      {"500", false, "HTTP/1.0 500 Internal Server Error", "<html>broken</html>", false},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    std::string dest = tmp / "version.txt";
    TEST_write_file(dest, kOld);
    std::string body = c.body;
    threaded_server_class server({{std::string(c.status_line) + "\r\nServer: t\r\nX-Rep: first\r\n"
                                   "X-Rep: second\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body}},
                                 false);
    ASSERT_TRUE(server.listening());
    // The map sorts by key, so Accept goes out before Host although it is listed second here. The
    // expected request below relies on that order.
    const std::map<std::string, std::string> fields{{"Host", "127.0.0.1"}, {"Accept", "*/*"}};
    // The zero byte in the middle checks that the content is sent by its given length: treated as
    // a C string it would stop after 'a'. The GET cases pass no content, and their length of 4
    // must leave no trace in the request.
    const char content[] = {'a', '\0', 'b', '\n'};
    HTTPClient client("127.0.0.1", server.port(), "/version.txt", c.post, fields,
                      c.post ? content : nullptr, 4, dest.c_str());
    EXPECT_EQ(client.GetResponseNum(), -1);
    ASSERT_TRUE(drive_to_end(client));

    std::string expected_request = std::string(c.post ? "POST" : "GET") +
                                   " /version.txt HTTP/1.1\r\nAccept: */*\r\nHost: 127.0.0.1\r\n" +
                                   (c.post ? "Content-Length: 4\r\n" : "") + "\r\n";
    if (c.post) expected_request.append(content, 4);
    EXPECT_EQ(server.request(), expected_request);

    EXPECT_EQ(client.GetStatus(), httpstatus_Done);
    // "HTTP/1.1 " takes nine characters, so the code sits at 9 to 11 and the reason text starts at
    // 13: "HTTP/1.1 404 Not Found" gives 404 and "Not Found".
    EXPECT_EQ(client.GetResponseNum(), std::stoi(std::string(c.status_line).substr(9, 3)));
    EXPECT_EQ(client.GetResponseName(), std::string(c.status_line).substr(13));
    std::string rep;
    // The server sends X-Rep twice. The lookup must ignore case and return the first value.
    EXPECT_TRUE(client.GetField("x-rep", &rep));
    EXPECT_EQ(rep, "first");
    EXPECT_EQ(TEST_read_file(dest), c.replaces ? body : std::string(kOld));
    EXPECT_EQ(client.GetPercentDone(), 100.0f);
  }
}

// Response shapes: framing, interim blocks, early ends. The body is saved to a file that held
// kOld, so a failure shows as the old contents surviving.
TEST(HTTPClient, ReadsResponseShapesAndFailsOnBrokenOnes) {
  struct case_struct {
    const char* name;
    std::string response;
    bool close_after;
    HTTPClient_Status status;
    // Stays -1 if no status line arrived. A response that breaks later keeps the code already
    // read, so an error can come with 200.
    int code;
    std::string file;  // expected destination contents
  };
  const std::string old = kOld;
  // The interim case must report the final 200, not 100. A body of 5 bytes with 10 announced is an
  // error, while extra bytes after a complete body are just ignored. The length 16777217 is 16 *
  // 1024 * 1024 + 1, the smallest one over the limit.
  const case_struct cases[] = {
      {"no length: the close ends the body", "HTTP/1.1 200 OK\r\n\r\nline 1\r\nline 2\n", true,
       httpstatus_Done, 200, "line 1\r\nline 2\n"},
      {"interim block and final response in one read",
       "HTTP/1.1 100 Continue\r\nX-I: 1\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc",
       true, httpstatus_Done, 200, "abc"},
      {"length field in lower case", "HTTP/1.1 200 OK\r\ncontent-length: 4\r\n\r\nwxyzEXTRA", true,
       httpstatus_Done, 200, "wxyz"},
      {"bytes past the length are not saved",
       "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", true, httpstatus_Done, 200,
       "hello"},
      {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nJUNK", true, httpstatus_Done,
       200, ""},
      {"204 has no body", "HTTP/1.1 204 No Content\r\n\r\nJUNK", true, httpstatus_Done, 204, ""},
      {"server keeps the connection after the body",
       "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nwxyz", false, httpstatus_Done, 200, "wxyz"},
      {"lone LF does not end a header line",
       "HTTP/1.1 200 OK\nContent-Length: 2\r\n\r\nzz", true, httpstatus_Done, 200, "zz"},
      {"body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", true,
       httpstatus_Error, 200, old},
      {"closed inside the header", "HTTP/1.1 200 OK\r\nContent-Len", true, httpstatus_Error, 200,
       old},
      {"closed before any answer", "", true, httpstatus_Error, -1, old},
      {"chunked framing is refused",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true,
       httpstatus_Error, 200, old},
      {"announced length past 16 MiB",
       "HTTP/1.1 200 OK\r\nContent-Length: 16777217\r\n\r\nabc", false, httpstatus_Error, 200,
       old},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\nabc", true,
       httpstatus_Error, 200, old},
      {"endless header line", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(70000, 'a'), false,
       httpstatus_Error, 200, old},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    std::string dest = tmp / "METAR.rwx";
    TEST_write_file(dest, kOld);
    threaded_server_class server({{c.response}}, c.close_after);
    ASSERT_TRUE(server.listening());
    HTTPClient client("127.0.0.1", server.port(), "/x", false, kNoFields, nullptr, 0,
                      dest.c_str());
    ASSERT_TRUE(drive_to_end(client));
    EXPECT_EQ(client.GetStatus(), c.status);
    EXPECT_EQ(client.GetResponseNum(), c.code);
    EXPECT_EQ(TEST_read_file(dest), c.file);
    // A finished transfer stays as it is.
    client.DoProcessing();
    EXPECT_EQ(client.GetStatus(), c.status);

    // The same bytes handed over without a socket end the same way.
    TEST_write_file(dest, kOld);
    // The destination is reset first because the socket run may have replaced it. Nothing is
    // polled here: the result must be final as soon as FromReceived returns.
    const std::unique_ptr<HTTPClient> fed =
        HTTPClient::FromReceived(c.response, c.close_after, dest.c_str());
    EXPECT_EQ(fed->GetStatus(), c.status);
    EXPECT_EQ(fed->GetResponseNum(), c.code);
    EXPECT_EQ(TEST_read_file(dest), c.file);
  }
}

TEST(HTTPClient, BodyIsCappedAt16MiB) {
  struct case_struct {
    const char* name;
    // Without a Content-Length the client cannot know the size beforehand, so the byte too many
    // can be noticed only while the body is arriving.
    bool announced;
    int64_t size;
    HTTPClient_Status status;
  };
  const case_struct cases[] = {
      {"exactly 16 MiB, announced", true, 16 * int64_t(kMiB), httpstatus_Done},
      {"one byte more, not announced", false, 16 * int64_t(kMiB) + 1, httpstatus_Error},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    std::string dest = tmp / "big.bin";
    TEST_write_file(dest, kOld);
    std::string head = "HTTP/1.1 200 OK\r\n";
    if (c.announced) head += "Content-Length: " + std::to_string(c.size) + "\r\n";
    // The added empty line ends the header, and the server thread produces the body as `fill`.
    threaded_server_class server({{head + "\r\n", c.size}}, true);
    ASSERT_TRUE(server.listening());
    HTTPClient client("127.0.0.1", server.port(), "/big", false, kNoFields, nullptr, 0,
                      dest.c_str());
    ASSERT_TRUE(drive_to_end(client));
    EXPECT_EQ(client.GetStatus(), c.status);
    EXPECT_EQ(client.GetResponseNum(), 200);
    std::string file = TEST_read_file(dest);
    if (c.status == httpstatus_Done) {
      EXPECT_EQ(int64_t(file.size()), c.size);
      // Every byte must be an 'x', so no header byte has slipped into the saved body.
      EXPECT_EQ(file.find_first_not_of('x'), std::string::npos);
    } else {
      EXPECT_EQ(file, kOld);
    }
  }
}

// With a null destination the body is kept for GetPayload() whatever the code is; here even the
// 404 text is available, though it would not have been saved to a file.
TEST(HTTPClient, BodyStaysInMemoryWithoutADestination) {
  threaded_server_class server({{"HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\n\r\nmissing"}},
                               false);
  ASSERT_TRUE(server.listening());
  HTTPClient client("127.0.0.1", server.port(), "/m", false, kNoFields, nullptr, 0, nullptr);
  ASSERT_TRUE(drive_to_end(client));
  EXPECT_EQ(client.GetStatus(), httpstatus_Done);
  EXPECT_EQ(client.GetResponseNum(), 404);
  EXPECT_EQ(client.GetPayload(), "missing");
}

// The server answers one step at a time; between steps the client keeps returning at once.
TEST(HTTPClient, ProcessingNeverWaitsForTheServer) {
  temp_folder_class tmp;
  std::string dest = tmp / "version.txt";
  // The announced 8 bytes are split into two pieces of 4, so the client can be held at exactly
  // half of the body.
  threaded_server_class server({{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n"}, {"I\n1 "},
                                {"ver\n"}},
                               false, true);
  ASSERT_TRUE(server.listening());
  HTTPClient client("127.0.0.1", server.port(), "/version.txt", false, kNoFields, nullptr, 0,
                    dest.c_str());
  // The client has to be driven while waiting, since its request goes out from within
  // DoProcessing.
  ASSERT_TRUE(drive_until(client, [&] { return server.request_in(); }));

  // The request is in and the server has sent nothing: every call returns, nothing changes.
  for (int i = 0; i < 1000; i++) client.DoProcessing();
  EXPECT_EQ(client.GetStatus(), httpstatus_ReceivingHeaders);
  EXPECT_FALSE(client.IsDone());
  EXPECT_EQ(client.GetResponseNum(), -1);
  // Progress is -1 as long as no header has told the length.
  EXPECT_EQ(client.GetPercentDone(), -1.0f);

  server.open_gate();
  ASSERT_TRUE(
      drive_until(client, [&] { return client.GetStatus() == httpstatus_ReceivingPayload; }));
  EXPECT_EQ(client.GetResponseNum(), 200);
  // This is stable because the first body bytes are still behind the second gate.
  EXPECT_EQ(client.GetPercentDone(), 0.0f);

  server.open_gate();
  // 4 of 8 bytes is 50 percent, which a float holds exactly, so comparing with == works.
  ASSERT_TRUE(drive_until(client, [&] { return client.GetPercentDone() == 50.0f; }));
  for (int i = 0; i < 1000; i++) client.DoProcessing();
  EXPECT_FALSE(client.IsDone());
  EXPECT_FALSE(PLAT_file_exists(dest));  // nothing replaces the file before the body is whole

  server.open_gate();
  ASSERT_TRUE(drive_to_end(client));
  EXPECT_EQ(client.GetStatus(), httpstatus_Done);
  EXPECT_EQ(TEST_read_file(dest), "I\n1 ver\n");
}

TEST(HTTPClient, RefusedConnectionIsAnError) {
  uint16_t port = 0;
  // Holding the port keeps other programs from taking it, and as nobody listens there the
  // connection is refused. The socket therefore stays open until the checks are over.
  int closed_port_holder = PLAT_tcp_loopback(false, &port);  // bound, never listening
  ASSERT_GE(closed_port_holder, 0);
  temp_folder_class tmp;
  std::string dest = tmp / "version.txt";
  HTTPClient client("127.0.0.1", port, "/version.txt", false, kNoFields, nullptr, 0,
                    dest.c_str());
  ASSERT_TRUE(drive_to_end(client));
  EXPECT_EQ(client.GetStatus(), httpstatus_Error);
  EXPECT_EQ(client.GetResponseNum(), -1);
  EXPECT_FALSE(PLAT_file_exists(dest));
  PLAT_tcp_close(closed_port_holder);
}

// Knows a single name and maps it to the loopback address, so the test does not depend on a real
// name service. False means the name does not resolve.
bool test_resolver(const std::string& host, uint32_t* ip_net) {
  if (host != "versions.test") return false;
  return PLAT_ipv4_parse("127.0.0.1", ip_net);
}

TEST(HTTPClient, HostNamesGoThroughTheResolver) {
  PLAT_net_set_lookup_hook(test_resolver);
  {
    SCOPED_TRACE("a name that does not resolve is an error at once");
    HTTPClient client("nowhere.invalid", 80, "/version.txt", false, kNoFields, nullptr, 0,
                      nullptr);
    // The lookup happens in the constructor, so the client is finished before the first
    // DoProcessing call.
    EXPECT_TRUE(client.IsDone());
    EXPECT_EQ(client.GetStatus(), httpstatus_Error);
    // A failed lookup leaves 0 here, unlike a refused connection, which leaves -1.
    EXPECT_EQ(client.GetResponseNum(), 0);
    client.DoProcessing();
    EXPECT_EQ(client.GetStatus(), httpstatus_Error);
    EXPECT_EQ(KVNTSocket::LookupAddress("nowhere.invalid"), 0u);
  }
  {
    SCOPED_TRACE("a name that resolves reaches the server");
    threaded_server_class server({{"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}}, false);
    ASSERT_TRUE(server.listening());
    HTTPClient client("versions.test", server.port(), "/v", false, {{"Host", "versions.test"}},
                      nullptr, 0, nullptr);
    ASSERT_TRUE(drive_to_end(client));
    EXPECT_EQ(client.GetStatus(), httpstatus_Done);
    EXPECT_EQ(client.GetPayload(), "ok");
    // The Host line comes from the map passed in; the client adds no field of its own to a GET.
    EXPECT_EQ(server.request(), "GET /v HTTP/1.1\r\nHost: versions.test\r\n\r\n");
  }
  // The hook outlives the test body, so it is taken out again to keep test_resolver away from
  // later tests.
  PLAT_net_set_lookup_hook(nullptr);
}

TEST(HTTPClient, FailedSaveKeepsTheOldFile) {
  struct case_struct {
    const char* name;
    const char* dest;
    plat_save_fault_enum fault;
  };
  const case_struct cases[] = {
      {"rename refused", "version.txt", PLAT_FAULT_RENAME},
      {"folder missing", "no folder/version.txt", PLAT_FAULT_NONE},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    std::string dest = tmp / c.dest;
    // Where the folder is missing there can be no old file, so that case checks instead that none
    // appears.
    if (c.fault != PLAT_FAULT_NONE) TEST_write_file(dest, kOld);
    threaded_server_class server({{"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew"}}, false);
    ASSERT_TRUE(server.listening());
    // Set after the old file is written, so the fault cannot disturb the preparation.
    PLAT_set_save_fault(c.fault);
    HTTPClient client("127.0.0.1", server.port(), "/v", false, kNoFields, nullptr, 0,
                      dest.c_str());
    bool ended = drive_to_end(client);
    // Cleared before the ASSERT, which returns from the test on failure and would leave the fault
    // active for the tests that follow.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    ASSERT_TRUE(ended);
    // The response itself was a complete 200; failing to save it is enough to make the transfer an
    // error.
    EXPECT_EQ(client.GetStatus(), httpstatus_Error);
    if (c.fault != PLAT_FAULT_NONE) EXPECT_EQ(TEST_read_file(dest), kOld);
    else EXPECT_FALSE(PLAT_file_exists(dest));
  }
}

// The socket reads a peer's orderly close as "nothing yet" until this side has released too.
TEST(KVNTSocket, PeerCloseEndsTheConnectionOnlyAfterRelease) {
  // This test sends nothing, so the server must answer without waiting for a request; it then
  // closes after "hi".
  threaded_server_class server({{"hi"}}, true, false, false);
  ASSERT_TRUE(server.listening());
  uint32_t ip = KVNTSocket::LookupAddress("127.0.0.1");
  ASSERT_NE(ip, 0u);
  KVNTSocket sock(0, false);
  ASSERT_EQ(sock.GetStatus(), kvntstatus_Ready);
  sock.Connect(ip, server.port());
  std::string got;
  for (long i = 0; i < kMaxPolls && !sock.PeerReleased(); i++) {
    KVNT_Status st = sock.GetStatus();
    // While the peer is there, these are the two acceptable states. Failing on another one at once
    // avoids spinning through the whole poll limit.
    ASSERT_TRUE(st == kvntstatus_Connecting || st == kvntstatus_Connected) << int(st);
    if (st != kvntstatus_Connected) continue;
    char buf[16];
    int32_t n = sock.ReadData(buf, sizeof(buf));
    // Zero means nothing has arrived yet; a negative result would mean that the connection has
    // ended.
    ASSERT_GE(n, 0);
    if (n > 0) got.append(buf, size_t(n));
  }
  // Tells a real close by the peer from a loop that merely ran out of polls.
  ASSERT_TRUE(sock.PeerReleased());
  EXPECT_EQ(got, "hi");

  char buf[16];
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(sock.ReadData(buf, sizeof(buf)), 0);
    EXPECT_EQ(sock.GetStatus(), kvntstatus_Connected);
  }
  sock.Release();
  // With both sides released, the same read that just gave 0 now reports the end with -1.
  EXPECT_EQ(sock.ReadData(buf, sizeof(buf)), -1);
  EXPECT_EQ(sock.GetStatus(), kvntstatus_Disconnected);
}

}  // namespace
