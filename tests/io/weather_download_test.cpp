// The real-weather download through the HTTP client against a loopback server the test steps
// between polls: the request, a good file, and every way a transfer can end badly, none of which
// may touch the report file already there or block a frame.
#include "io/weather_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/weather_download.h"
#include "shell/macibm_init.h"
#include "tests/support/global_guard.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_support.h"

namespace {

// Polls a transfer may take; loopback needs a handful.
constexpr int WDT_MAX_POLLS = 20000;

// It differs from the old file in wind, 15 knots against 5, so both the bytes on disk and the
// scanned wind tell which of the two files was used.
const std::string WDT_REPORT = "ABCD 121756Z 28015G25KT 10SM FEW008 BKN030 14/09 A3001\n";
const std::string WDT_OLD_FILE = "ABCD 121756Z 09005KT 10SM FEW008 14/09 A3001\n";

class WeatherDownloadTest : public ::testing::Test {
 protected:
  // The initialisers of the saved_ members copy the globals when the fixture is constructed, which
  // is before SetUp changes them.
  global_guard_class guard_;
  con_struct saved_con_ = con;
  atm_struct saved_atm_ = atm;
  mnw_struct saved_mnw_ = mnw;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::unordered_map<long, long> saved_hash_ = apt_hash;
  fm_hooks_struct saved_hooks_ = FM_hooks();
  temp_folder_class folder_;
  rwx_state_struct s_;

  void SetUp() override {
    MACIBM_set_constants();
    clear_flt(0);
    atm = atm_struct{};
    atm.use_rwx = atm.download_rwx = 1;
    atm.rwx_check_minutes = 10.0f;
    atm.rwx_max_vis_nm = 100.0f;
    atm.vis_rep = 20000.0f;
    mnw.real_time = 100.0f;
    mnw.zulu_time = 1.5f * 3600.0f;
    mnw.prd_FM = 0.05f;
    mnw.puff20 = 1;
    // Error.out and METAR.rwx then both live in the temporary folder, which is why files() expects
    // the log beside the report in every listing.
    app_path = folder_.path();
    xer.open(folder_ / "Error.out");
    vec_apt.clear();
    apt_hash.clear();
    vec_apt_struct a;
    for (int i = 0; i < 4; ++i) a.apt_id[i] = "ABCD"[i];
    vec_rwy_struct r{};
    r.lat = 40.0f;
    r.lon = -75.0f;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    // The value is the airport's index in vec_apt, so it must stay 0 while this is the one airport
    // pushed.
    apt_hash[apt_id_key("ABCD")] = 0;
    // A tenth of a degree of latitude north of the runway, about 6 nautical miles, so the
    // reporting station is close by.
    flt[0].dob_lat = 40.1;
    flt[0].dob_lon = -75.0;

    fm_hooks_struct h;
    h.transfer_start = RWX_transfer_start;
    h.transfer_step = RWX_transfer_step;
    h.transfer_state = RWX_transfer_state;
    h.transfer_delete = RWX_transfer_delete;
    FM_set_hooks(h);
  }
  void TearDown() override {
    // This has to come before atm is restored: atm.rwx_download_object holds the transfer, and the
    // saved copy would overwrite the pointer. The transfer hooks are also still installed here.
    RWX_drop_transfer();
    RWX_set_server("", 0);
    FM_set_hooks(saved_hooks_);
    if (xer.is_open()) xer.close();
    vec_apt = saved_apt_;
    apt_hash = saved_hash_;
    con = saved_con_;
    atm = saved_atm_;
    mnw = saved_mnw_;
  }

  // Frames until the transfer is gone (or the limit), the server stepped after each; checks the
  // progress shown on every frame.
  void run(loopback_server_class& server) {
    // Returns in the first frame that leaves no transfer, so the check must be due on entry.
    // Otherwise the loop would end after one frame without having asked for anything.
    RWX_set_server("127.0.0.1", server.port());
    for (int i = 0; i < WDT_MAX_POLLS; ++i) {
      RWX_weather_stage(s_);
      EXPECT_GE(atm.rwx_percent_downloaded, 0.0f);
      EXPECT_LE(atm.rwx_percent_downloaded, 100.0f);
      if (!atm.rwx_download_object) return;
      // The server moves only here, on the same thread as the frame. A stage that waited for an
      // answer would therefore hang instead of passing.
      server.pump();
    }
    ADD_FAILURE() << "the transfer never ended";
  }

  // A frame without the poll tick: a transfer that starts stays to be seen.
  void start_frame() {
    mnw.puff20 = 0;
    RWX_weather_stage(s_);
    mnw.puff20 = 1;
  }

  // Directory order is unspecified, hence the sort. Comparing the whole list also catches a
  // partial or temporary file left behind.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WeatherDownloadTest, RequestsThePreviousHoursFileFromTheServer) {
  // 5400 s is 01:30 and asks for hour 00; 86340 s is 23:59 and asks for 22. At 600 s, 00:10, the
  // hour stays 00 and does not wrap to 23.
  struct {
    float zulu;
    const char* hour;
  } cases[] = {{1.5f * 3600.0f, "00"}, {600.0f, "00"}, {23.0f * 3600.0f + 59.0f * 60.0f, "22"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hour);
    loopback_server_class server(true, loopback_http_response(200, WDT_REPORT));
    ASSERT_TRUE(server.ok());
    mnw.zulu_time = c.zulu;
    // Makes the check due again; the previous case's download has already scheduled a later one.
    atm.rwx_next_check_time = 0.0f;
    run(server);
    EXPECT_EQ(server.request(), std::string("GET /pub/data/observations/metar/cycles/") +
                                    c.hour + "Z.TXT HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  }
}

TEST_F(WeatherDownloadTest, AGoodFileIsSavedAndScannedInTheFrameThatSawItsEnd) {
  TEST_write_file(folder_ / "METAR.rwx", WDT_OLD_FILE);
  loopback_server_class server(true, loopback_http_response(200, WDT_REPORT));
  ASSERT_TRUE(server.ok());
  run(server);
  EXPECT_EQ(TEST_read_file(folder_ / "METAR.rwx"), WDT_REPORT);
  EXPECT_EQ(files(), (std::vector<std::string>{"Error.out", "METAR.rwx"}));
  // run() returned in the frame where the transfer vanished and no frame followed, so the scan
  // must have happened in that same frame.
  EXPECT_EQ(atm.has_rwx, 1);
  EXPECT_FLOAT_EQ(atm.set_wind_spd_kts[0], 15.0f);
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(WeatherDownloadTest, EveryBadEndKeepsTheOldFileAndTheNextCheckAsksAgain) {
  // The 300 response carries a complete report, so its status alone must refuse it. The cut one
  // promises 500 bytes and sends fewer before closing.
  struct {
    const char* name;
    bool listen;
    std::string response;
    bool pump;  // the server answers at all
  } cases[] = {
      {"404", true, loopback_http_response(404, "<html>not here</html>"), true},
      {"300", true, loopback_http_response(300, WDT_REPORT), true},
      {"cut short", true,
       "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + WDT_REPORT, true},
      {"closed in the header", true, "HTTP/1.1 200 OK\r\nContent-Le", true},
      {"refused", false, "", true},
      {"never answers", true, loopback_http_response(200, WDT_REPORT), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEST_write_file(folder_ / "METAR.rwx", WDT_OLD_FILE);
    atm.rwx_next_check_time = 0.0f;
    atm.has_rwx = 0;
    loopback_server_class server(c.listen, c.response);
    ASSERT_TRUE(server.ok());
    RWX_set_server("127.0.0.1", server.port());
    // Starting without a poll lets the next line see the transfer even when the connection is
    // refused.
    start_frame();
    ASSERT_NE(atm.rwx_download_object, nullptr);
    // The test does not move the clock in this loop, so the silent server uses up all 2000 frames
    // with its transfer still pending.
    for (int i = 0; i < 2000 && atm.rwx_download_object; ++i) {
      RWX_weather_stage(s_);
      if (c.pump) server.pump();
    }
    if (!c.pump) {
      EXPECT_NE(atm.rwx_download_object, nullptr) << "no frame waits for the server";
      mnw.real_time += 10.0f * 60.0f;
      start_frame();  // dropped for its time, and asked again at once
      EXPECT_NE(atm.rwx_download_object, nullptr);
      RWX_drop_transfer();
    } else {
      EXPECT_EQ(atm.rwx_download_object, nullptr);
      // The log is still open, so its buffered text has to reach the disk before the file is read
      // back.
      xer.flush();
      EXPECT_NE(TEST_read_file(folder_ / "Error.out").find("download failed"), std::string::npos);
      const int before = server.connections();
      // 600 s is exactly the ten minutes set in rwx_check_minutes, so the next check falls due.
      mnw.real_time += 10.0f * 60.0f;
      start_frame();
      ASSERT_NE(atm.rwx_download_object, nullptr) << "the next due check starts a new transfer";
      // Gives the new connection time to be accepted and counted; without a listener there is no
      // count to compare.
      for (int i = 0; i < 50; ++i) {
        RWX_weather_stage(s_);
        server.pump();
      }
      if (c.listen) EXPECT_EQ(server.connections(), before + 1);
      // The pending transfer must not survive into the next case, which expects its own
      // start_frame to create one.
      RWX_drop_transfer();
    }
    EXPECT_EQ(TEST_read_file(folder_ / "METAR.rwx"), WDT_OLD_FILE);
    EXPECT_EQ(files(), (std::vector<std::string>{"Error.out", "METAR.rwx"}));
    EXPECT_EQ(atm.has_rwx, 0) << "no scan after a failed transfer";
  }
}

}  // namespace
