// The status broadcast: its phases and destinations as NET_send's recording sees them, the
// "STAT" bytes, the "VEHN" paths and the probe's addresses.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "platform/udp_socket.h"
#include "sim/net_status.h"
#include "sim/stg_struct.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/global_guard_udp.h"
#include "tests/support/udp_capture.h"
#include "tests/support/udp_peer.h"

namespace {

// Steps the status broadcast frame by frame and checks what goes out, to which destination and in
// which phase. NetStatusTest clears the network record, points the destinations at a loopback
// capture and turns pulse frames into a list of these entries. Other tests fill the records
// directly, without sending, to check scaling, failure bits and path rules. The last one drops the
// capture and reads real datagrams from loopback peers. Phases are numbered 0 to 10; after a reset
// the first pulse runs phase 1, so eleven pulses end on phase 0.
struct ns_sent {
  std::string label;
  int slot;
  // Payload bytes only, without the four label bytes and the destination byte, so a bare PING has
  // 0.
  int len;
  int vehn_p;  // the "VEHN" record's slot when it was sent, else -1
};

// The broadcast with every destination off but addressed to one loopback peer, so a destination a
// test switches on is heard there; one aircraft; the shared records the broadcast reads are put
// back afterwards.
class NetStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stg_ = stg;
    // The paths are kept apart from stg because set_path overwrites them in veh for every slot.
    for (int p = 0; p < ACF_SLOTS; ++p) std::memcpy(saved_paths_[p], veh[p].path, 500);
    NETSTAT_reset();
    net = inet_struct{};
    stg.num_acf = 1;
    // The trailing slash matters: names are sent relative to this folder, and the slash keeps a
    // longer folder name from matching.
    app_path = "/inst/Corvessa/";
    for (int p = 0; p < ACF_SLOTS; ++p) set_path(p, app_path + "Aircraft:Slot " + std::to_string(p) + ".acf");
    wire_ = std::make_unique<udp_capture_class>();
    ASSERT_TRUE(wire_->ok());
    address_all();
  }
  // Has to be repeated whenever a test clears net, because the destination addresses are lost with
  // it.
  void address_all() {
    for (int slot = 0; slot < NET_DEST_MAX; ++slot) wire_->address(slot);
  }
  void TearDown() override {
    wire_.reset();
    STANDIN_reset();
    NETSTAT_reset();
    stg = saved_stg_;
    for (int p = 0; p < ACF_SLOTS; ++p) std::memcpy(veh[p].path, saved_paths_[p], 500);
  }
  static void set_path(int p, const std::string& path) {
    std::snprintf(veh[p].path, sizeof veh[p].path, "%s", path.c_str());
  }
  // n pulse frames; what each sent, in order.
  std::vector<ns_sent> pulses(int n) {
    // Runs one step per frame and drains the capture at once, so the list keeps the order of the
    // frames and net_vehN still holds the record just sent.
    std::vector<ns_sent> out;
    for (int i = 0; i < n; ++i) {
      // Each probe moves to the next address: the peer's stays the next one.
      if (probe_peer_) std::memcpy(net.mp_dig, kProbeBefore, sizeof kProbeBefore);
      // Set again for every frame, since the broadcast advances only in a frame that carries the
      // pulse.
      mnw.puff20 = 1;
      NETSTAT_step();
      // Tests that have dropped the capture still use this function to move the phases on.
      if (!wire_) continue;
      for (const udp_sent_struct& s : wire_->take())
        out.push_back({s.label, s.slot, s.len, s.label == "VEHN" ? net_vehN.p : -1});
      // The probe goes to its own peer and not to the capture, so its datagram is taken apart
      // here: four label bytes, the destination, then the payload.
      udp_bytes ping;
      if (probe_peer_ && probe_peer_->receive_one(&ping, 0) && ping.size() >= 5)
        out.push_back({std::string(ping.begin(), ping.begin() + 4), ping[4],
                       int(ping.size()) - 5, -1});
    }
    return out;
  }
  static std::vector<ns_sent> only(const std::vector<ns_sent>& all, const std::string& label) {
    std::vector<ns_sent> out;
    for (const ns_sent& s : all)
      if (s.label == label) out.push_back(s);
    return out;
  }

  // Declared first, so it is destroyed after the capture and the saved records.
  global_guard_class guard_;
  std::unique_ptr<udp_capture_class> wire_;
  // Where the probe's "PING" goes when a test aims it at a loopback address of its own
  // (127.0.0.2, the one after kProbeBefore).
  const udp_peer_class* probe_peer_ = nullptr;
  static constexpr int kProbeBefore[4] = {127, 0, 0, 1};

 private:
  stg_struct saved_stg_;
  char saved_paths_[ACF_SLOTS][500];
};

// Starting from 0 the cycle visits 1 to 13, jumps to 17 and returns to 0, fifteen destinations in
// all. A value outside the cycle leads back to 0.
TEST(NetStatusOrder, DestinationCycle) {
  std::vector<int> seen;
  int d = 0;
  for (int i = 0; i < 16; ++i) seen.push_back(d = ret_next_SATE(d));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 0, 1}));
  for (int other : {14, 15, 16, 18, 39, 40, -1}) EXPECT_EQ(ret_next_SATE(other), 0) << other;
}

TEST_F(NetStatusTest, WithNothingOnNothingIsSentAndNothingOpened) {
  wire_.reset();
  net = inet_struct{};
  mnw.puff20 = 0;
  // Without the pulse the step must leave the phase where it is.
  NETSTAT_step();
  EXPECT_EQ(NETSTAT_state().frame_TYPE, 0) << "no pulse, no phase";
  // Only the "TEST" phases act, each to the next destination, and every one is off.
  for (int k = 1; k <= 3; ++k) {
    pulses(11);
    EXPECT_EQ(NETSTAT_state().p_index_for_tst, k);
  }
  // Thirty-three pulses with every destination off must not even open the socket.
  EXPECT_EQ(g_NET_inited, 0);
}

// Every phase wanted (destinations 0..18 on, the probe on a loopback address of its own): the
// eleven phases in their order, and each destination of 0..18 one "TEST" per 19 "TEST" phases.
TEST_F(NetStatusTest, PhasesRunInTheirOrder) {
  for (int d = 0; d < 19; ++d) net.use_ip[d] = 1;
  udp_peer_class probe("127.0.0.2");
  ASSERT_TRUE(probe.ok());
  // Entry 21 is the probe's own destination; its port has to be the one this peer listens on.
  std::snprintf(net.their_port_str[21], sizeof net.their_port_str[21], "%s",
                probe.port_text().c_str());
  probe_peer_ = &probe;
  net.auto_set_mp = 1;
  const std::vector<ns_sent> sent = pulses(11 * 19);
  probe_peer_ = nullptr;
  // 209 frames give 209 datagrams: with everything on, no phase is idle and none sends twice.
  ASSERT_EQ(sent.size(), 11u * 19u);
  const char* order[] = {"TEST", "VEHN", "PING", "VEHN", "STAT", "VEHN",
                         "PING", "VEHN", "PING", "VEHN", "STAT"};
  // Entry 0 is phase 1 and entry 10 is phase 0, so the STAT at the end of the table belongs to
  // phase 0.
  for (size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(sent[i].label, order[i % 11]) << i;
  std::vector<int> tests(19, 0);
  for (const ns_sent& s : only(sent, "TEST")) ++tests[size_t(s.slot)];
  // Nineteen rounds hold nineteen TEST phases, one for each destination from 0 to 18.
  EXPECT_EQ(tests, std::vector<int>(19, 1));
  for (const ns_sent& s : only(sent, "STAT")) EXPECT_EQ(s.len, 164);
  for (const ns_sent& s : only(sent, "VEHN")) EXPECT_EQ(s.len, 156);
}

TEST_F(NetStatusTest, DestinationsOfStatusAndNames) {
  stg.num_acf = 3;
  {
    SCOPED_TRACE("only 17: every slot in turn, after two phases still on destination 0");
    net.use_ip[17] = 1;
    // Four rounds of eleven hold 20 VEHN phases. The first two fall on destination 0, which is
    // off, leaving 18, or six passes over three slots. STAT has two phases a round, hence 8.
    const std::vector<ns_sent> sent = pulses(44);
    std::vector<int> vehn;
    for (const ns_sent& s : only(sent, "VEHN")) {
      EXPECT_EQ(s.slot, 17);
      vehn.push_back(s.vehn_p);
    }
    EXPECT_EQ(vehn, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
    for (const ns_sent& s : only(sent, "STAT")) EXPECT_EQ(s.slot, 17);
    EXPECT_EQ(only(sent, "STAT").size(), 8u);
  }
  {
    SCOPED_TRACE("only 3: slot 0 only, every third phase");
    NETSTAT_reset();
    net = inet_struct{};
    address_all();
    net.use_ip[3] = 1;
    std::vector<int> phases_with_vehn;
    int vehn_phase = 0;
    for (int i = 0; i < 66; ++i) {
      const std::vector<ns_sent> sent = pulses(1);
      const int phase = NETSTAT_state().frame_TYPE;
      // The VEHN phases are the even ones except 0. They are counted even when nothing is sent, so
      // that the gaps show in the result.
      if (phase % 2 != 0 || phase == 0) continue;
      ++vehn_phase;
      for (const ns_sent& s : only(sent, "VEHN")) {
        EXPECT_EQ(s.slot, 3);
        EXPECT_EQ(s.vehn_p, 0);
        phases_with_vehn.push_back(vehn_phase);
      }
    }
    // The count still runs over three slots, but destination 3 gets only slot 0, so two phases of
    // three stay silent: 10 sends in 30 phases.
    EXPECT_EQ(phases_with_vehn, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
  }
  {
    SCOPED_TRACE("all on: status in turn over 0..13 and 17");
    NETSTAT_reset();
    net = inet_struct{};
    address_all();
    for (int d = 0; d < 19; ++d) net.use_ip[d] = 1;
    std::vector<int> stat;
    // Sixteen rounds with two STAT phases each make 32 sends, enough to go round the fifteen
    // destinations twice and begin again.
    for (const ns_sent& s : only(pulses(11 * 16), "STAT")) stat.push_back(s.slot);
    std::vector<int> want;
    int d = 0;
    for (size_t i = 0; i < stat.size(); ++i) want.push_back(d = ret_next_SATE(d));
    EXPECT_EQ(stat, want);
    EXPECT_EQ(stat.size(), 32u);
  }
}

// A "VEHN" cycle stays on its destination while it counts, even after that is switched off.
TEST_F(NetStatusTest, NameCycleKeepsItsDestinationUntilTheCountWraps) {
  stg.num_acf = 3;
  net.use_ip[12] = 1;
  // Phases 1 to 6, with VEHN at 2, 4 and 6.
  pulses(6);  // the third "VEHN" phase moves the cycle onto 12
  EXPECT_EQ(NETSTAT_state().ip_index_for_vehn, 12);
  net.use_ip[12] = 0;
  net.use_ip[17] = 1;
  // The two names still due go to 12, which is off now: nothing reaches 17 meanwhile.
  EXPECT_TRUE(only(pulses(4), "VEHN").empty());
  // Phases 8 and 10 used up slots 1 and 2 without choosing a destination; that happens only when
  // the count returns to slot 0.
  EXPECT_EQ(NETSTAT_state().ip_index_for_vehn, 12);
  EXPECT_EQ(NETSTAT_state().p_index_for_vehn, 2);
  // Phases 0, 1 and 2: the single VEHN phase wraps the count, picks 17 and begins with slot 0.
  const std::vector<ns_sent> wrapped = only(pulses(3), "VEHN");
  ASSERT_EQ(wrapped.size(), 1u);
  EXPECT_EQ(wrapped[0].slot, 17);
  EXPECT_EQ(wrapped[0].vehn_p, 0);
}

// A plug-in manager's count past the ten slots, or none at all, still names real slots.
TEST_F(NetStatusTest, NameCountIsHeldToTheSlots) {
  net.use_ip[17] = 1;
  for (int num : {1000, 0, -5}) {
    SCOPED_TRACE(num);
    NETSTAT_reset();
    stg.num_acf = num;
    // Thirty rounds hold 150 VEHN phases, far more than the slots, so a count running past the end
    // would show.
    for (const ns_sent& s : only(pulses(11 * 30), "VEHN")) {
      EXPECT_GE(s.vehn_p, 0);
      // A count of 1000 may reach any real slot, while 0 and -5 must stay on slot 0.
      EXPECT_LT(s.vehn_p, num > 0 ? ACF_SLOTS : 1);
    }
  }
}

TEST_F(NetStatusTest, NamesArePathsUnderTheInstallation) {
  // The length limit applies to the part after the installation folder: 145 letters plus the four
  // of the extension make 149, the longest accepted, and one more letter is refused.
  struct row {
    const char* name;
    std::string path;
    bool sent;
    std::string rel;
  } rows[] = {
      {"under the folder", app_path + "Aircraft:General Aviation:Trainer:Trainer.acf", true,
       "Aircraft:General Aviation:Trainer:Trainer.acf"},
      {"149 characters", app_path + std::string(145, 'a') + ".acf", true,
       std::string(145, 'a') + ".acf"},
      {"150 characters", app_path + std::string(146, 'a') + ".acf", false, ""},
      {"outside the folder", "/elsewhere/Aircraft:Trainer.acf", false, ""},
      {"the folder's name as a prefix", "/inst/Corvessa2/Aircraft:Trainer.acf", false, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    vehN_struct v{};
    // A marker that no call here passes as a slot, so an early write to a refused record shows.
    v.p = 77;
    ASSERT_EQ(NETSTAT_fill_vehN(v, 4, r.path.c_str(), app_path), r.sent);
    if (r.sent) {
      EXPECT_EQ(v.p, 4);
      EXPECT_EQ(std::string(v.path), r.rel);
    } else {
      EXPECT_EQ(v.p, 77) << "a refused path leaves the record alone";
    }
  }
}

// A refused slot is skipped as if sent, with one line in the error log until its path changes.
TEST_F(NetStatusTest, RefusedNamesAreLoggedOnce) {
  stg.num_acf = 2;
  net.use_ip[17] = 1;
  set_path(1, "/elsewhere/Aircraft:Trainer.acf");
  std::stringstream log;
  std::ostream& err = xer;
  // The error stream writes into a local buffer from here on; the old one must be put back before
  // this function returns, or the stream would point at a destroyed object.
  std::streambuf* old = err.rdbuf(log.rdbuf());
  std::vector<ns_sent> sent = only(pulses(44), "VEHN");
  // Copied before the path changes, so the later growth of the log can come only from the new
  // path.
  const std::string once = log.str();
  // This one lies under the installation but is 213 characters long, so it is refused for its
  // length and not for its folder.
  set_path(1, app_path + "Aircraft:" + std::string(200, 'b') + ".acf");
  std::vector<ns_sent> later = only(pulses(11), "VEHN");
  err.rdbuf(old);
  // Slot 1 never goes out, yet slot 0 keeps getting its turns, so a refusal does not stall the
  // cycle.
  for (const ns_sent& s : sent) EXPECT_EQ(s.vehn_p, 0);
  EXPECT_GE(sent.size(), 8u);
  size_t lines = 0;
  // Moving on by one after a match keeps the search from finding the same place again.
  for (size_t at = 0; (at = once.find("slot 1", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << once;
  EXPECT_NE(once.find("/elsewhere/Aircraft:Trainer.acf"), std::string::npos);
  EXPECT_GT(log.str().size(), once.size()) << "a new refused path is logged again";
}

// ---- "STAT" ------------------------------------------------------------------------------------

struct ns_world {
  std::unique_ptr<mnw_struct> w = std::make_unique<mnw_struct>();
  std::unique_ptr<atm_struct> a = std::make_unique<atm_struct>();
  std::unique_ptr<con_struct> c = std::make_unique<con_struct>();
  std::unique_ptr<flt_struct> f = std::make_unique<flt_struct>();
  std::unique_ptr<veh_struct> v = std::make_unique<veh_struct>();
  int planet = 0;
  // The reference values: temperature, pressure and centre of gravity then all land on the middle
  // byte, 128.
  ns_world() {
    c->sl_T_cel = 15.0f;
    c->sl_P_pas = 101325.0f;
    v->average_MAC_acf = 1.5f;
  }
  stat_struct fill() const {
    stat_sources_struct s;
    s.mnw = w.get();
    s.atm = a.get();
    s.con = c.get();
    s.flt0 = f.get();
    s.veh0 = v.get();
    s.num_acf = 3;
    s.planet = planet;
    s.cloud_origin_x = 1.5f;
    s.cloud_origin_z = -2.5f;
    stat_struct out;
    // Filled with a pattern first, so a byte that the fill leaves unwritten, padding included,
    // does not pass for zero.
    std::memset(&out, 0xAB, sizeof out);
    NETSTAT_fill_stat(out, s);
    return out;
  }
};

TEST(NetStatusRecord, ScaledBytes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A row changes one source value and names the byte offset in the record where the result must
  // appear.
  struct row {
    const char* name;
    void (*set)(ns_world&);
    int byte;
    // A half of the range gives 128 and a quarter gives 64. Noon is 43200 of 86400 seconds, so
    // 128; half a chord forward is a quarter of the way from one chord forward to one chord aft,
    // so 64.
    int want;
  } rows[] = {
      {"15 C", [](ns_world&) {}, 25, 128},
      {"101325 Pa", [](ns_world&) {}, 26, 128},
      {"centre of gravity at the reference", [](ns_world&) {}, 29, 128},
      {"Mars temperature", [](ns_world& x) { x.c->sl_T_cel = -60.0f; }, 25, 0},
      {"Mars pressure", [](ns_world& x) { x.c->sl_P_pas = 920.0f; }, 26, 0},
      {"65 C", [](ns_world& x) { x.c->sl_T_cel = 65.0f; }, 25, 255},
      {"one chord aft", [](ns_world& x) { x.f->cgz_ref_to_default = 1.5f; }, 29, 255},
      {"half a chord forward", [](ns_world& x) { x.f->cgz_ref_to_default = -0.75f; }, 29, 64},
      {"zero chord", [](ns_world& x) { x.v->average_MAC_acf = 0.0f; x.f->cgz_ref_to_default = 0.3f; }, 29, 128},
      {"visibility at the maximum", [](ns_world& x) { x.a->vis_rep = 46300.0f; }, 22, 255},
      {"visibility beyond it", [](ns_world& x) { x.a->vis_rep = 90000.0f; }, 22, 255},
      {"visibility not a number", [](ns_world& x) { x.a->vis_rep = std::numeric_limits<float>::quiet_NaN(); }, 22, 0},
      {"a quarter of Mars's maximum", [](ns_world& x) { x.planet = 1; x.a->vis_rep = 46300.0f; }, 22, 64},
      {"wind from 180", [](ns_world& x) { x.a->set_wind_dir_mag[1] = 180.0f; }, 6, 128},
      {"negative wind direction", [](ns_world& x) { x.a->set_wind_dir_mag[0] = -10.0f; }, 5, 0},
      {"wind 100 kt", [](ns_world& x) { x.a->set_wind_spd_kts[2] = 100.0f; }, 10, 128},
      {"turbulence 9", [](ns_world& x) { x.a->set_turb_inc[0] = 9.0f; }, 17, 255},
      {"noon", [](ns_world& x) { x.w->zulu_time = 43200.0f; }, 20, 128},
      {"paused", [](ns_world& x) { x.w->paused = 1; }, 0, 1},
      {"slots", [](ns_world&) {}, 1, 3},
      {"weather seed", [](ns_world& x) { x.a->weather_seed = 99; }, 2, 99},
      {"upper cloud type", [](ns_world& x) { x.a->cld_type[1] = 5; }, 4, 5},
      {"padding", [](ns_world&) {}, 30, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new world for each row, so one row's change cannot reach the next.
    ns_world x;
    r.set(x);
    const stat_struct s = x.fill();
    EXPECT_EQ(int(reinterpret_cast<const unsigned char*>(&s)[r.byte]), r.want);
  }
  // Infinities end at the limits, while a value that is not a number becomes 0.
  EXPECT_EQ(NETSTAT_scale(std::numeric_limits<float>::infinity()), 255);
  EXPECT_EQ(NETSTAT_scale(-std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(NETSTAT_scale(nan), 0);
}

TEST(NetStatusRecord, FailureBitsMassesAndCloudOrigin) {
  ns_world x;
  // An item's word is its number divided by 32 and its bit the remainder: 31 is the top bit of
  // word 0, 32 the lowest of word 1, and 587 is bit 11 of word 18, since 18 times 32 is 576.
  x.f->fail_stat[31] = FLT_FAILED;
  x.f->fail_stat[32] = FLT_FAILED;
  x.f->fail_stat[587] = FLT_FAILED;
  x.f->fail_stat[100] = 5;  // armed, not failed
  x.f->m_fuel[0] = 10.0f;
  x.f->m_fuel[1] = 20.0f;
  x.f->m_fuel[2] = 30.0f;
  x.f->m_fixed = 80.0f;
  x.f->m_jettison = 5.0f;
  x.a->tops_h_MSL[1] = 4000.0f;
  x.a->set_wind_alt_mtrs[2] = 9000.0f;
  {
    const stat_struct s = x.fill();
    EXPECT_EQ(static_cast<uint32_t>(s.fail_int_dat[0]), 0x80000000u);
    EXPECT_EQ(static_cast<uint32_t>(s.fail_int_dat[1]), 0x00000001u);
    EXPECT_EQ(static_cast<uint32_t>(s.fail_int_dat[18]), 1u << (587 - 576));
    // Item 100 would sit in word 3, so this loop also shows that an armed failure sets no bit.
    for (int k = 2; k < 18; ++k) EXPECT_EQ(s.fail_int_dat[k], 0) << k;
    // Without the change to top_win below, the three fuel masses go out as -999.9, while the fixed
    // and jettison masses are sent as they are.
    const float want[5] = {-999.9f, -999.9f, -999.9f, 80.0f, 5.0f};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s.m_payloads[k], want[k]) << k;
    EXPECT_EQ(s.tops_h_MSL[1], 4000.0f);
    EXPECT_EQ(s.wind_h_MSL[2], 9000.0f);
    EXPECT_EQ(s.cld_buc00_origin_x, 1.5f);
    EXPECT_EQ(s.cld_buc00_origin_z, -2.5f);
  }
  // With this value the same sources yield the real fuel masses.
  x.w->top_win = 6;
  const stat_struct s = x.fill();
  const float want[5] = {10.0f, 20.0f, 30.0f, 80.0f, 5.0f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.m_payloads[k], want[k]) << k;
}

// ---- the probe ---------------------------------------------------------------------------------

// The next address from the octets, parsed back through the link's own parser. No address here is
// contacted: the platform fails each probe's send before it leaves, and the link counts it.
TEST_F(NetStatusTest, ProbeAddressesAreBuiltFromTheOctets) {
  struct row {
    // The octets before the probe, then those after it. The last one goes up by one and returns to
    // 0 after 255 with no carry into its neighbour; the others are held to 0 to 255, so 300
    // becomes 255 and -4 becomes 0.
    int dig[4];
    int next[4];
    const char* text;
  } rows[] = {
      {{10, 0, 0, 255}, {10, 0, 0, 0}, "10.0.0.0"},
      {{192, 168, 1, 7}, {192, 168, 1, 8}, "192.168.1.8"},
      {{192, 168, 1, 63}, {192, 168, 1, 64}, "192.168.1.64"},
      {{192, 168, 1, 98}, {192, 168, 1, 99}, "192.168.1.99"},
      {{192, 168, 1, 99}, {192, 168, 1, 100}, "192.168.1.100"},
      {{300, 8, -4, 10}, {255, 8, 0, 11}, "255.8.0.11"},
      {{10, 9, 8, 300}, {10, 9, 8, 0}, "10.9.8.0"},
  };
  const int sent_before = mnw.bps_snd;
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    std::snprintf(net.their_port_str[21], sizeof net.their_port_str[21], "%s", "49000");
    std::memcpy(net.mp_dig, r.dig, sizeof r.dig);
    PLAT_udp_fail_next_sends(1);
    NETSTAT_probe();
    // Clears the request, so a failure that was not used up cannot hit a later send.
    PLAT_udp_fail_next_sends(0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(net.mp_dig[k], r.next[k]) << k;
    EXPECT_STREQ(net.their_ip_str[21], r.text);
    // Copying the octets in written order gives the address as it lies in memory, whatever the
    // byte order of the host.
    const unsigned char b[4] = {static_cast<unsigned char>(r.next[0]),
                                static_cast<unsigned char>(r.next[1]),
                                static_cast<unsigned char>(r.next[2]),
                                static_cast<unsigned char>(r.next[3])};
    uint32_t want = 0;
    std::memcpy(&want, b, sizeof want);
    int parsed = 0;
    ip_str_to_int(&parsed, net.their_ip_str[21]);
    EXPECT_EQ(static_cast<uint32_t>(parsed), want);
    EXPECT_EQ(their_address[21], want);
    EXPECT_EQ(net.got_ip[21], 1);
    EXPECT_EQ(net.use_ip[21], 1);
  }
  // One header-only "PING" per probe.
  EXPECT_EQ(mnw.bps_snd - sent_before, int(5 * std::size(rows)));
}

// ---- on the wire -------------------------------------------------------------------------------

// The link bound to 127.0.0.1, its peers on other loopback addresses: the probe's datagram, the
// probe that never reaches this machine, and a "STAT" in wire order.
TEST_F(NetStatusTest, OnTheWire) {
  wire_.reset();  // the link as a new process has it: the probe opens it
  net = inet_struct{};
  // Has to come before the first probe, which opens the socket.
  NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
  net.auto_set_mp = 1;
  {
    SCOPED_TRACE("the probe of 127.0.0.1, this machine, sends nothing");
    udp_peer_class self("127.0.0.1");
    ASSERT_TRUE(self.ok());
    std::snprintf(net.their_port_str[21], sizeof net.their_port_str[21], "%s",
                  self.port_text().c_str());
    // One below this machine's address, because the probe steps the last octet before it sends.
    const int dig[4] = {127, 0, 0, 0};
    std::memcpy(net.mp_dig, dig, sizeof dig);
    // Phases 1 to 3; the third is the first PING phase.
    pulses(3);
    EXPECT_EQ(g_NET_inited, 1) << "the probe opens the socket";
    EXPECT_EQ(net.mp_dig[3], 1);
    // The machine's own address is not kept as a destination.
    EXPECT_EQ(net.use_ip[21], 0);
    EXPECT_FALSE(self.has_waiting());
  }
  {
    SCOPED_TRACE("the probe of 127.0.0.2");
    udp_peer_class peer("127.0.0.2");
    ASSERT_TRUE(peer.ok());
    std::snprintf(net.their_port_str[21], sizeof net.their_port_str[21], "%s",
                  peer.port_text().c_str());
    pulses(4);  // the next "PING" phase, 7
    udp_bytes got;
    ASSERT_TRUE(peer.receive_one(&got));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(std::string(got.begin(), got.begin() + 4), "PING");
    EXPECT_EQ(got[4], 21);
    EXPECT_FALSE(peer.has_waiting());
  }
  // Keeps the PING phase 9, which falls within the pulses below, from probing another address.
  net.auto_set_mp = 0;
  {
    SCOPED_TRACE("status and names to destination 17");
    udp_peer_class peer("127.0.0.3");
    ASSERT_TRUE(peer.ok());
    std::snprintf(net.their_ip_str[17], sizeof net.their_ip_str[17], "%s", "127.0.0.3");
    std::snprintf(net.their_port_str[17], sizeof net.their_port_str[17], "%s",
                  peer.port_text().c_str());
    net.use_ip[17] = 1;
    NET_re_init();
    const flt_struct saved_flt = flt[0];
    const atm_struct saved_atm = atm;
    flt[0].fail_stat[33] = FLT_FAILED;
    flt[0].m_fixed = 81.5f;
    atm.tops_h_MSL[0] = 1234.5f;
    set_path(0, app_path + "Aircraft:Trainer.acf");
    pulses(4);  // to phase 0 of the next cycle: 8 "VEHN", 9, 10 "VEHN", 0 "STAT"
    // Put back before the assertions, since a fatal one would leave the function early.
    flt[0] = saved_flt;
    atm = saved_atm;
    udp_bytes got;
    ASSERT_TRUE(peer.receive_one(&got));
    // Five header bytes and the 156 of the record.
    ASSERT_EQ(got.size(), 161u);
    EXPECT_EQ(std::string(got.begin(), got.begin() + 4), "VEHN");
    EXPECT_EQ(read_be32(&got[5]), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&got[9]), "Aircraft:Trainer.acf");
    ASSERT_TRUE(peer.receive_one(&got));
    EXPECT_EQ(std::string(got.begin(), got.begin() + 4), "VEHN");
    ASSERT_TRUE(peer.receive_one(&got));
    ASSERT_EQ(got.size(), 169u);
    EXPECT_EQ(std::string(got.begin(), got.begin() + 4), "STAT");
    EXPECT_EQ(got[4], 17);
    const unsigned char* host = reinterpret_cast<const unsigned char*>(&net_stat);
    // The first 32 bytes are single-byte fields and travel unchanged; the remaining 132 are 33
    // four-byte words, sent with the high byte first.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(got[5 + size_t(i)], host[i]) << i;
    for (int off = 32; off < 164; off += 4) {
      uint32_t word = 0;
      std::memcpy(&word, host + off, 4);
      EXPECT_EQ(read_be32(&got[5 + size_t(off)]), word) << off;
    }
    // Item 33 is bit 1 of the second failure word, hence the value 2 four bytes into the words
    // that start at 32.
    EXPECT_EQ(read_be32(&got[5 + 32 + 4]), 2u) << "item 33";
    // The masses start at byte 136, and the fixed mass is the fourth of them, 12 bytes further on.
    EXPECT_EQ(read_be_float(&got[5 + 136 + 12]), 81.5f);
    EXPECT_EQ(read_be_float(&got[5 + 108]), 1234.5f);
    EXPECT_FALSE(peer.has_waiting());
  }
}

}  // namespace
