// The about box's version download against a loopback server the test drives step by step: the
// answers that count as a version, the ones that mean "could not connect" (logged when the code
// is not 2xx), and that nothing over the net ends the program or is tried twice in a run.
#include "io/version_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/hl_types.h"
#include "core/program.h"
#include "platform/net_socket.h"
#include "tests/support/test_support.h"

namespace {

// Passes of the about box's loop a transfer may take; loopback needs a handful.
constexpr int kMaxPasses = 200000;

// One HTTP server on 127.0.0.1 that answers a single canned response, stepped by pump() between
// the client's steps so nothing waits. A refusing server is bound but never listens.
class loopback_server_class {
 public:
  loopback_server_class(bool listen, std::string response) : response_(std::move(response)) {
    sock_ = PLAT_tcp_loopback(listen, &port_);
  }
  ~loopback_server_class() {
    if (conn_ >= 0) PLAT_tcp_close(conn_);
    if (sock_ >= 0) PLAT_tcp_close(sock_);
  }
  loopback_server_class(const loopback_server_class&) = delete;
  loopback_server_class& operator=(const loopback_server_class&) = delete;

  bool ok() const { return sock_ >= 0; }
  uint16_t port() const { return port_; }
  int connections() const { return connections_; }
  const std::string& request() const { return request_; }

  void pump() {
    if (conn_ < 0) {
      const int c = PLAT_tcp_accept(sock_);
      if (c < 0) return;
      conn_ = c;
      ++connections_;
    }
    char buf[1024];
    int result = 0;
    const long n = PLAT_tcp_recv(conn_, buf, sizeof buf, &result);
    if (n > 0) request_.append(buf, static_cast<size_t>(n));
    const bool asked = request_.find("\r\n\r\n") != std::string::npos;
    if (asked && sent_ < response_.size()) {
      const long k =
          PLAT_tcp_send(conn_, response_.data() + sent_, response_.size() - sent_, &result);
      if (k > 0) sent_ += static_cast<size_t>(k);
    }
    if (asked && sent_ == response_.size() && !shut_) {
      PLAT_tcp_shutdown_send(conn_);
      shut_ = true;
    }
    // Closed only once the client has gone, so no unread byte turns the close into a reset.
    if (shut_ && (n == 0 || (n < 0 && result != PLAT_NET_WOULD_BLOCK))) {
      PLAT_tcp_close(conn_);
      conn_ = -1;
    }
  }

 private:
  int sock_ = -1;
  int conn_ = -1;
  uint16_t port_ = 0;
  int connections_ = 0;
  std::string response_;
  std::string request_;
  size_t sent_ = 0;
  bool shut_ = false;
};

std::string http_response(int code, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(code) +
         " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

class version_check_test : public ::testing::Test {
 protected:
  void SetUp() override {
    app_program = PROG_AVIORNA;
    app_path = folder_.path();
    std::filesystem::create_directories(folder_ / "Resources/Preferences");
    xer.open(folder_ / "Error.out");
    version_check_reset();
  }
  void TearDown() override {
    version_check_reset();
    version_check_set_server("", 0);
    if (xer.is_open()) xer.close();
    app_program = PROG_AVIORNA;
  }

  // Runs the about box's passes until the download is over; returns the last result.
  int run(loopback_server_class& server, std::string* version, int* passes_with_result = nullptr) {
    version_check_set_server("127.0.0.1", server.port());
    int found = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      found = version_check(version);
      server.pump();
      if (!version_check_pending()) break;
    }
    EXPECT_FALSE(version_check_pending()) << "the download never ended";
    return found;
  }

  std::string log() {
    xer.flush();
    return TEST_read_file(folder_ / "Error.out");
  }

  temp_folder_class folder_;
};

TEST_F(version_check_test, a_good_answer_gives_the_version_once_and_asks_once) {
  struct case_struct {
    const char* name;
    int code;
    std::string body;
    std::string version;
  };
  const case_struct cases[] = {
      {"200", 200, "I\n1 version\n8.10", "8.10"},
      {"299 counts as success", 299, "I\r\n1 version\r\n8.11 beta\r\n", "8.11 beta"},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    version_check_reset();
    alert_recorder_class alerts;
    loopback_server_class server(true, http_response(c.code, c.body));
    ASSERT_TRUE(server.ok());
    std::string version;
    EXPECT_EQ(run(server, &version), 1);
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(server.request().rfind("GET /version.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0), 0u)
        << server.request();

    // Later passes keep the answer and never ask again.
    std::string later;
    for (int pass = 0; pass < 100; ++pass) {
      EXPECT_EQ(version_check(&later), 1);
      server.pump();
    }
    EXPECT_EQ(server.connections(), 1);
    EXPECT_TRUE(later.empty()) << "the text is stored only on the step that read it";
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_EQ(log().find("Could not connect"), std::string::npos);
  }
}

TEST_F(version_check_test, anything_else_means_could_not_connect_and_is_never_fatal) {
  struct case_struct {
    const char* name;
    bool listen;
    int code;
    std::string body;
    const char* logged;  // the log line, or null for none
  };
  const case_struct cases[] = {
      {"300 is not success", true, 300, "I\n1 version\n8.10", "responseNum=300"},
      {"404", true, 404, "not here", "responseNum=404"},
      {"500", true, 500, "I\n1 version\n8.10", "responseNum=500"},
      {"refused", false, 0, "", nullptr},
      {"another file version", true, 200, "I\n2 version\n8.10", nullptr},
      {"no version number", true, 200, "I\nabc", nullptr},
      {"empty body", true, 200, "", nullptr},
      {"no version text", true, 200, "I\n1 version\n", nullptr},
      {"not a program file", true, 200, "<html>8.10</html>", nullptr},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    version_check_reset();
    xer.close();
    xer.open(folder_ / "Error.out");
    alert_recorder_class alerts;
    loopback_server_class server(c.listen, c.listen ? http_response(c.code, c.body) : "");
    ASSERT_TRUE(server.ok());
    std::string version;
    EXPECT_EQ(run(server, &version), 0);
    EXPECT_TRUE(version.empty());
    EXPECT_TRUE(alerts.alerts().empty());
    const std::string logged = log();
    if (c.logged)
      EXPECT_NE(logged.find(std::string("Could not connect to net, ") + c.logged + "\n"),
                std::string::npos)
          << logged;
    else
      EXPECT_EQ(logged.find("Could not connect to net"), std::string::npos) << logged;

    // A failed download stays failed for the run: no second attempt.
    for (int pass = 0; pass < 100; ++pass) {
      EXPECT_EQ(version_check(&version), 0);
      server.pump();
    }
    EXPECT_LE(server.connections(), 1);
  }
}

TEST_F(version_check_test, the_tools_never_download) {
  loopback_server_class server(true, http_response(200, "I\n1 version\n8.10"));
  ASSERT_TRUE(server.ok());
  version_check_set_server("127.0.0.1", server.port());
  for (int program : {PROG_GEOWEAVE, PROG_HULLCRAFT, PROG_METEODESK, PROG_CAMBREL}) {
    SCOPED_TRACE(program);
    app_program = program;
    std::string version;
    for (int pass = 0; pass < 100; ++pass) {
      EXPECT_EQ(version_check(&version), 0);
      server.pump();
    }
    EXPECT_FALSE(version_check_pending());
    EXPECT_TRUE(version.empty());
  }
  EXPECT_EQ(server.connections(), 0);
}

}  // namespace
