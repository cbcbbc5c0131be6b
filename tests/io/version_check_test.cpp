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
#include "io/version_check_internal.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_support.h"

namespace {

// Passes of the about box's loop a transfer may take; loopback needs a handful.
constexpr int kMaxPasses = 200000;

class version_check_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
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
  int run(loopback_server_class& server, std::string* version) {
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
    loopback_server_class server(true, loopback_http_response(c.code, c.body));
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
    loopback_server_class server(c.listen, c.listen ? loopback_http_response(c.code, c.body) : "");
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
  loopback_server_class server(true, loopback_http_response(200, "I\n1 version\n8.10"));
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
