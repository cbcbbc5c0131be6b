// Situations and movies: saving and opening on temporary files with the generated trainer, the
// start snapshot of a movie, the checks on the aircraft a file names, the "LSIT" datagram, the
// height kept out of the ground and the replay a movie starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/prefs_io.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "plugins/plugin_host.h"
#include "shell/service_hooks.h"
#include "sim/flight_start.h"
#include "sim/prefs_sim.h"
#include "sim/sitmov.h"
#include "sim/snapshot.h"
#include "tests/sim/menu_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_capture.h"

namespace {

using menu_fixture::MenuTest;

constexpr size_t kSituationSize = 11756;
constexpr size_t kPathAt = 5 + 500;  // after the header and the aircraft's name

class SitmovTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    if (HasFatalFailure()) return;
    // The aircraft loader's plug-in event goes to the plug-in host, as the simulator binds it.
    saved_services_ = MACIBM_service_hooks();
    service_hooks_struct h = saved_services_;
    h.event_hook = AVPEventHook;
    MACIBM_set_service_hooks(h);
    zero_path();
  }
  void TearDown() override {
    MACIBM_set_service_hooks(saved_services_);
    MenuTest::TearDown();
  }
  service_hooks_struct saved_services_;

  // The aircraft in the air at local (x, y, z) heading psi, at rest in the frame.
  void fly_at(double x, double y, double z, float psi) {
    flight_place_struct p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.psi = psi;
    p.airspeed = 40.0f;
    p.throttle = 0.7f;
    harness_->place(p);
  }

  // The aircraft's state saved into ring slot `slot` at total time t.
  void record(int slot, double x, double y, double z, float t) {
    fly_at(x, y, z, 30.0f);
    mnw.totl_time = t;
    snap_save(&pat.snap[slot], 0);
  }

  std::string save(int prf, const std::string& name) {
    const std::string path = tmp_ / name;
    EXPECT_EQ(sitmov_save(prf, path), 1);
    return path;
  }

  // A saved file with its stored aircraft path replaced (the name field before it kept).
  std::string with_stored_path(const std::string& path, const std::string& stored) {
    std::string bytes = TEST_read_file(path);
    std::string field(500, '\0');
    std::memcpy(field.data(), stored.data(), std::min<size_t>(stored.size(), 500));
    bytes.replace(kPathAt, 500, field);
    const std::string out = tmp_ / "patched.sit";
    TEST_write_file(out, bytes);
    return out;
  }

  temp_folder_class tmp_;
};

TEST_F(SitmovTest, SituationRoundTrip) {
  const std::string rel = "Aircraft:General Aviation:Trainer:Trainer.acf";
  ASSERT_EQ(std::string(veh[0].path), app_path + rel);

  // Right after a start the ring is empty: the aircraft as it stands goes into the file.
  fly_at(150.0, 400.0, -80.0, 75.0f);
  harness_->run(50);
  const double fresh_x = flt[0].dob_x, fresh_y = flt[0].dob_y, fresh_z = flt[0].dob_z;
  const std::string fresh = save(PRF_SITUATION, "fresh.sit");

  // Later the newest slot of the ring is what the file holds.
  record(7, -300.0, 600.0, 250.0, 12.0f);
  pat.cntr_record = 7;
  harness_->run(50);
  const std::string later = save(PRF_SITUATION, "later.sit");

  const std::string bytes = TEST_read_file(later);
  ASSERT_EQ(bytes.size(), kSituationSize);
  EXPECT_EQ(bytes.substr(kPathAt, rel.size() + 1), rel + std::string(1, '\0'));
  EXPECT_EQ(bytes.substr(kPathAt + rel.size(), 500 - rel.size()),
            std::string(500 - rel.size(), '\0'));
  EXPECT_EQ(std::string(veh[0].path), app_path + rel);

  struct {
    const char* name;
    std::string path;
    double x, y, z;
  } cases[] = {{"fresh", fresh, fresh_x, fresh_y, fresh_z},
               {"from the ring", later, -300.0, 600.0, 250.0}};
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.address(17);  // where the situation would go, were destination 17 on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fly_at(2000.0, 900.0, 2000.0, 200.0f);
    std::memset(veh[0].path, 0, sizeof veh[0].path);
    ren.view_type_act = 1511;
    STANDIN_record(true);
    ASSERT_EQ(load_sitmov(303, PRF_SITUATION, "x.sit", c.path), 1);
    EXPECT_EQ(std::string(veh[0].path), app_path + rel);
    EXPECT_NEAR(flt[0].dob_x, c.x, 1.0);
    EXPECT_NEAR(flt[0].dob_y, c.y, 1.0);
    EXPECT_NEAR(flt[0].dob_z, c.z, 1.0);
    EXPECT_EQ(ren.view_type_act, 1500);
    EXPECT_EQ(mnw.replay_mode, 0);
    // The forward view (above) came as one whole menu command, with its plug-in event.
    int menu_events = 0;
    for (const standin_call_struct& e : STANDIN_calls_of("AVPEventHook")) menu_events += e.args[0] == 1;
    EXPECT_EQ(menu_events, 1);
    EXPECT_TRUE(wire.take().empty());  // destination 17 is off
  }
}

TEST_F(SitmovTest, AircraftOutsideTheFolderIsNotSaved) {
  const std::string kept = veh[0].path;
  const std::string outside[] = {
      "/elsewhere/Aircraft/Trainer.acf",                      // not below the program folder
      app_path + "Aircraft:General Aviation:Trainer:Trainer.txt",  // not an aircraft file
      app_path + "Aircraft:..:..:Trainer.acf",                 // climbs out again
      app_path + "Output:Trainer.acf",                         // not in the aircraft folder
  };
  for (const std::string& p : outside) {
    SCOPED_TRACE(p);
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", p.c_str());
    STANDIN_record(true);
    EXPECT_EQ(sitmov_save(PRF_SITUATION, tmp_ / "out.sit"), 0);
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "out.sit"));
    EXPECT_EQ(std::string(veh[0].path), p);
    const std::vector<standin_call_struct> alerts = STANDIN_calls_of("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].args[0], 2.0);
    EXPECT_NE(alerts[0].text.find("\"Aircraft\" folder"), std::string::npos);
  }
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", kept.c_str());
}

TEST_F(SitmovTest, FilesNamingAnUnsafeAircraftAreRefusedBeforeAnythingChanges) {
  fly_at(0.0, 500.0, 0.0, 10.0f);
  const std::string good = save(PRF_SITUATION, "good.sit");
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.aim(17);
  const size_t fits = 500 - app_path.size();  // app_path + this many characters is 500
  const std::string long_rel = "Aircraft:" + std::string(fits - 13, 'x') + ".acf";
  ASSERT_EQ(app_path.size() + long_rel.size(), 500u);
  const std::string cases[] = {long_rel, "Aircraft:..:Trainer.acf", "/tmp/Trainer.acf",
                               "Aircraft:Trainer.txt", "Trainer.acf", ""};
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    const std::string path = with_stored_path(good, stored);
    const std::string path_before = veh[0].path;
    atm.vis_rep = 1234.0f;
    pat.snap[0].byt_dat[0] = 0;
    const double x_before = flt[0].dob_x;
    STANDIN_record(true);
    EXPECT_EQ(load_sitmov(303, PRF_SITUATION, "good.sit", path), 0);
    EXPECT_TRUE(wire.take().empty());
    EXPECT_EQ(std::string(veh[0].path), path_before);
    EXPECT_EQ(atm.vis_rep, 1234.0f);
    EXPECT_EQ(pat.snap[0].byt_dat[0], 0);
    EXPECT_EQ(flt[0].dob_x, x_before);
  }
  // Missing files, files of another kind and paths the opener cannot take read nothing either.
  EXPECT_EQ(load_sitmov(303, PRF_SITUATION, "x.sit", tmp_ / std::string(500, 'x')), 0);
  EXPECT_EQ(load_sitmov(303, PRF_SITUATION, "none.sit", tmp_ / "none.sit"), 0);
  TEST_write_file(tmp_ / "text.sit", "I\n804 version\n");
  EXPECT_EQ(load_sitmov(303, PRF_SITUATION, "text.sit", tmp_ / "text.sit"), 0);
}

TEST_F(SitmovTest, PeersGetTheSituationsNameFirst) {
  fly_at(0.0, 500.0, 0.0, 10.0f);
  const std::string path = save(PRF_SITUATION, "peer.sit");
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.aim(17);
  struct {
    const char* name;
    std::string file;
  } cases[] = {{"menu: the name", "peer.sit"}, {"joystick: the whole path", path}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    STANDIN_record(true);
    ASSERT_EQ(load_sitmov(303, PRF_SITUATION, c.file, path), 1);
    const std::vector<udp_sent_struct> sent = wire.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].label, "LSIT");
    EXPECT_EQ(sent[0].slot, 17);
    EXPECT_EQ(std::string(sent[0].payload.begin(), sent[0].payload.end()), "peer.sit");
  }
}

TEST_F(SitmovTest, MovieStartsAtTheEarliestUsableSnapshot) {
  struct {
    const char* name;
    std::vector<std::pair<int, float>> slots;  // slot, recording time
    int start;
  } cases[] = {{"first slots empty", {{5, 30.0f}, {9, 20.0f}, {400, 25.0f}}, 9},
               {"equal times: the lower slot", {{4, 10.0f}, {2, 10.0f}, {3, 11.0f}}, 2},
               {"a situation's slot 0", {{0, 50.0f}, {1, 5.0f}}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zero_path();
    for (const auto& s : c.slots)
      record(s.first, 10.0 * s.first, 300.0 + s.first, -5.0 * s.first, s.second);
    const double want_x = 10.0 * c.start;
    const std::string path = save(PRF_MOVIE, "m.smo");
    fly_at(5000.0, 900.0, 5000.0, 0.0f);
    zero_path();
    mnw.replay_mode = 0;
    STANDIN_record(true);
    ASSERT_EQ(load_sitmov(306, PRF_MOVIE, "m.smo", path), 1);
    EXPECT_NEAR(flt[0].dob_x, want_x, 1.0);
    // The aircraft's load (its plug-in event 3), then the view and the replay, each a whole
    // command with its own event.
    EXPECT_EQ(calls({"AVPEventHook"}),
              (std::vector<std::string>{"AVPEventHook 3", "AVPEventHook 1", "AVPEventHook 1"}));
    EXPECT_EQ(ren.view_type_act, 1500);
    EXPECT_EQ(mnw.replay_mode, 5);
  }
}

TEST_F(SitmovTest, UnusableSnapshotsAreNeverChosen) {
  record(3, 0.0, 300.0, 0.0, 40.0f);
  const snap_struct good = pat.snap[3];
  struct {
    const char* name;
    void (*spoil)(snap_struct*);
  } cases[] = {
      {"slot byte 12", [](snap_struct* s) { s->byt_dat[1] = 12; }},
      {"slot byte 200", [](snap_struct* s) { s->byt_dat[1] = 200; }},
      {"NaN latitude",
       [](snap_struct* s) { s->lat_lon_ele[0] = std::numeric_limits<double>::quiet_NaN(); }},
      {"latitude past the pole", [](snap_struct* s) { s->lat_lon_ele[0] = 91.0; }},
      {"infinite time",
       [](snap_struct* s) { s->lcl_tot_time[1] = -std::numeric_limits<float>::infinity(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zero_path();
    pat.snap[3] = good;
    pat.snap[1] = good;
    pat.snap[1].lcl_tot_time[1] = 5.0f;  // the earliest, but spoilt
    c.spoil(&pat.snap[1]);
    EXPECT_EQ(SITMOV_start_slot(306), 3);
    pat.snap[0] = pat.snap[1];
    EXPECT_EQ(SITMOV_start_slot(303), -1);
  }
  zero_path();
  EXPECT_EQ(SITMOV_start_slot(306), -1);
}

TEST_F(SitmovTest, MovieWithoutAFlightAlertsAndStartsNoReplay) {
  zero_path();
  const std::string path = save(PRF_MOVIE, "empty.smo");
  fly_at(700.0, 800.0, 0.0, 0.0f);
  ren.view_type_act = 1511;
  STANDIN_record(true);
  ASSERT_EQ(load_sitmov(306, PRF_MOVIE, "empty.smo", path), 1);
  EXPECT_EQ(mnw.replay_mode, 0);
  // The aircraft's load (its plug-in event 3), the alert, then the forward view as a whole menu
  // command with its own event.
  EXPECT_EQ(calls({"AVPEventHook", "alert"}),
            (std::vector<std::string>{"AVPEventHook 3", "alert This movie holds no recorded flight.",
                                      "AVPEventHook 1"}));
  EXPECT_EQ(ren.view_type_act, 1500);
  EXPECT_NEAR(flt[0].dob_x, 700.0, 1.0);
}

TEST_F(SitmovTest, MovieOpenedDuringReplayReturnsToTheLiveState) {
  record(0, 1000.0, 500.0, 0.0, 3.0f);
  const std::string path = save(PRF_MOVIE, "r.smo");
  // Replay runs; the live state parked in snap is somewhere else.
  fly_at(-800.0, 700.0, 600.0, 120.0f);
  mnw.replay_mode = 0;
  APP_handlemenu(1535);
  ASSERT_EQ(mnw.replay_mode, 5);
  fly_at(0.0, 900.0, 0.0, 0.0f);
  ASSERT_EQ(load_sitmov(306, PRF_MOVIE, "r.smo", path), 1);
  EXPECT_EQ(mnw.replay_mode, 0);
  EXPECT_NEAR(flt[0].dob_x, -800.0, 1.0);
  EXPECT_NEAR(flt[0].dob_z, 600.0, 1.0);
}

TEST_F(SitmovTest, HeightIsKeptOutOfTheGround) {
  const float ground = ground_under();
  struct {
    const char* name;
    double y;
    float want;
  } cases[] = {{"below the ground", ground - 20.0, ground + veh[0].h_eqlbm},
               {"above it", ground + 250.25, static_cast<float>(ground + 250.25)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zero_path();
    record(0, 10.0, c.y, 10.0, 1.0f);
    const std::string path = save(PRF_MOVIE, "h.smo");
    fly_at(0.0, 2000.0, 0.0, 0.0f);
    mnw.replay_mode = 0;
    ASSERT_EQ(load_sitmov(306, PRF_MOVIE, "h.smo", path), 1);
    EXPECT_NEAR(flt[0].dob_y, c.want, 0.05);
    EXPECT_EQ(flt[0].dob_y, static_cast<double>(static_cast<float>(flt[0].dob_y)));
  }
}

}  // namespace

TEST_F(SitmovTest, APeersSituationIsNotSentOnAndAMissingAircraftGivesTheTrainer) {
  fly_at(0.0, 500.0, 0.0, 10.0f);
  const std::string path = save(PRF_SITUATION, "net.sit");
  const udp_capture_class wire;
  ASSERT_TRUE(wire.ok());
  wire.aim(17);
  const std::string missing = "Aircraft:General Aviation:Gone:Gone.acf";
  struct {
    const char* name;
    std::string file;
  } cases[] = {{"the aircraft it names", path},
               {"a missing aircraft", with_stored_path(path, missing)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    STANDIN_reset();
    STANDIN_record(true);
    std::memset(veh[0].path, 0, sizeof veh[0].path);
    ren.view_type_act = 1511;
    ASSERT_EQ(load_sitmov_net(c.file), 1);
    EXPECT_TRUE(wire.take().empty()) << "a peer's situation is not sent back";
    EXPECT_EQ(std::string(veh[0].path), app_path + ACF_DEFAULT_AIRCRAFT);
    EXPECT_EQ(ren.view_type_act, 1500);
  }
  // A file that names an aircraft outside the aircraft folder is refused as from the menu.
  EXPECT_EQ(load_sitmov_net(with_stored_path(path, "../../etc/x.acf")), 0);
}
