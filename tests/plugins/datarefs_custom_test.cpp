// The custom datarefs: values converted, translated or replayed as key commands on their way
// between a plug-in and the records, and the arrays that walk the aircraft's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "plugins/datarefs.h"
#include "plugins/plugin_hooks.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// One registered dataref as cx_record captured it. The brace list there fills the fields by
// position, so both orders have to match. The double accessors and the second refcon are not kept;
// the tests hand ref to getters and setters alike.
struct cx_row {
  int type = 0;
  AVPIGetInt_fn gi = nullptr;
  AVPISetInt_fn si = nullptr;
  AVPIGetFloat_fn gf = nullptr;
  AVPISetFloat_fn sf = nullptr;
  AVPIGetIntArray_fn gia = nullptr;
  AVPISetIntArray_fn sia = nullptr;
  AVPIGetFloatArray_fn gfa = nullptr;
  AVPISetFloatArray_fn sfa = nullptr;
  AVPIGetBytes_fn gb = nullptr;
  AVPISetBytes_fn sb = nullptr;
  void* ref = nullptr;
};

// Registration calls back through a plain function that knows nothing of the fixture, so the row
// map is reached through this pointer. It points at a fixture member and is set only between SetUp
// and TearDown.
std::map<std::string, cx_row>* cx_rows;

int cx_record(char* name, int type, int, AVPIGetInt_fn gi, AVPISetInt_fn si, AVPIGetFloat_fn gf,
              AVPISetFloat_fn sf, AVPIGetDouble_fn, AVPISetDouble_fn, AVPIGetIntArray_fn gia,
              AVPISetIntArray_fn sia, AVPIGetFloatArray_fn gfa, AVPISetFloatArray_fn sfa,
              AVPIGetBytes_fn gb, AVPISetBytes_fn sb, void* rref, void*) {
  // emplace keeps the first row when a name is registered twice; a later one is dropped without a
  // failure.
  cx_rows->emplace(name, cx_row{type, gi, si, gf, sf, gia, sia, gfa, sfa, gb, sb, rref});
  return 1;
}

std::vector<int>* cx_keys;
// Records a key only while a fixture is bound and only for use_code 0, so keys sent with another
// code don't show up in the expected lists.
void cx_handlekey(int use_code, int key) {
  if (cx_keys && use_code == 0) cx_keys->push_back(key);
}
int cx_bleed_air_mode;
float cx_tran_alpha;
// Resolves the two setting ids these tests need to the variables above; an id other than those
// gets a default-built field.
AVP_field_struct cx_stg_field(int id) {
  if (id == INT_STG_BASE + 8) return AVP_field_of(&cx_bleed_air_mode);
  if (id == FLOAT_STG_BASE + 3) return AVP_field_of(&cx_tran_alpha);
  return {};
}

// Keeps the records the custom rows touch and puts them back afterwards; binds a recording key
// hook and two settings fields of its own.
class CustomDatarefs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests index wing and engn directly, so empty records are rebuilt first. This comes
    // before the copies below, so that TearDown puts back records that have elements.
    if (veh[0].wing.empty() || flt[0].engn.empty()) {
      clear_acf(0);
      clear_flt(0);
    }
    veh0_ = veh[0];
    flt0_ = flt[0];
    nav_ = nav;
    ren_ = ren;
    atm_ = atm;
    env_ = env;
    net_ = net;
    mnw_ = mnw;
    // The previous hooks are kept for TearDown. The replacement starts default-built and sets two
    // hooks only.
    hooks_ = AVP_plugin_hooks();
    plugin_hooks_struct h;
    h.handlekey = cx_handlekey;
    h.stg_field = cx_stg_field;
    AVP_set_plugin_hooks(h);
    // Both pointers have to be set before RegisterDataAccessors, because cx_record dereferences
    // cx_rows without a check.
    cx_keys = &keys_;
    cx_rows = &rows_;
    RegisterDataAccessors(cx_record);
  }
  void TearDown() override {
    // The pointers refer to members that end with the fixture, so they are cleared before anything
    // else is put back.
    cx_keys = nullptr;
    cx_rows = nullptr;
    AVP_set_plugin_hooks(hooks_);
    veh[0] = veh0_;
    flt[0] = flt0_;
    nav = nav_;
    ren = ren_;
    atm = atm_;
    env = env_;
    net = net_;
    mnw = mnw_;
    // The override flags are not part of the saved records, so all ten slots go back to 0 rather
    // than to an earlier value.
    for (int p = 0; p < 10; ++p) sPlaneAIOverride[p] = sPlanePathOverride[p] = 0;
  }
  // Looks a row up by its registered name. A missing name fails the test with that name and yields
  // an empty row, static so that the reference stays valid; its accessors are null. References to
  // found rows last as long as rows_, since a map does not move its nodes.
  const cx_row& row(const std::string& name) {
    auto it = rows_.find(name);
    EXPECT_NE(it, rows_.end()) << name;
    static cx_row none;
    return it == rows_.end() ? none : it->second;
  }

  global_guard_class guard_;
  std::map<std::string, cx_row> rows_;
  std::vector<int> keys_;
  veh_struct veh0_;
  flt_struct flt0_;
  nav_struct nav_;
  ren_struct ren_;
  atm_struct atm_;
  env_struct env_;
  inet_struct net_;
  mnw_struct mnw_;
  plugin_hooks_struct hooks_;
};

TEST_F(CustomDatarefs, ViewAndCloudCodesTranslateBothWays) {
  const cx_row& view = row("sim/graphics/view/view_type");
  EXPECT_EQ(view.si, nullptr);  // read-only: the setter is reached only directly
  struct view_case {
    int sim_in, read, write, stored;
  };
  // Each case stores sim_in, checks the code a plug-in reads, then writes another code and checks
  // what is stored. The two directions are separate: 1503 reads as 1001, yet writing 1002 stores
  // 1503. Codes without a translation pass unchanged, as 1541 does on reading and 1003 on writing.
  for (const view_case& c : std::initializer_list<view_case>{
           {1503, 1001, 1002, 1503}, {1500, 1000, 1003, 1003}, {1514, 1018, 1024, 1525},
           {1541, 1541, 1000, 1500}}) {
    SCOPED_TRACE(c.sim_in);
    ren.view_type_act = c.sim_in;
    EXPECT_EQ(view.gi(view.ref), c.read);
    AVSetIntDataCustom(view.ref, c.write);
    EXPECT_EQ(ren.view_type_act, c.stored);
  }

  const cx_row& cloud = row("sim/weather/cloud_type[0]");
  // Stored and plug-in codes differ in both directions: a stored 3 reads as 2, and writing 5 below
  // stores 2.
  atm.cld_type[0] = 3;
  EXPECT_EQ(cloud.gi(cloud.ref), 2);
  temp_folder_class tmp;
  xer.open(tmp / "Error.out");
  // real_time stays at 70 through both refused writes, which the one-line check on the log depends
  // on.
  mnw.real_time = 70.0f;
  // The result is dropped on purpose: the call clears refusals counted earlier, so the 0 and the 2
  // below belong to this test's writes alone.
  AVDataWritesRefused();
  cloud.si(cloud.ref, 5);
  EXPECT_EQ(atm.cld_type[0], 2);
  EXPECT_EQ(AVDataWritesRefused(), 0);
  cloud.si(cloud.ref, 7);  // would index past the cloud tables: refused
  EXPECT_EQ(atm.cld_type[0], 2);
  cloud.si(cloud.ref, -1);
  EXPECT_EQ(atm.cld_type[0], 2);
  EXPECT_EQ(AVDataWritesRefused(), 2) << "counted, so the plug-in's write answers failure";
  // Both refusals fell within one second: one line, as the tables' refusals get.
  xer.flush();
  const std::string log = TEST_read_file(tmp / "Error.out");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("cloud type outside 0..5 refused"), std::string::npos) << log;
  xer.close();
  // Set in the record directly, since the setter has just been shown to refuse 7.
  atm.cld_type[0] = 7;  // an unknown type read passes through
  EXPECT_EQ(cloud.gi(cloud.ref), 7);
  const cx_row& upper = row("sim/weather/cloud_type[1]");
  upper.si(upper.ref, 2);
  EXPECT_EQ(atm.cld_type[1], 3);
}

TEST_F(CustomDatarefs, AutopilotStateReadsModesAndReplaysKeyCommands) {
  // Gives command k the letter 'A' + k % 26, so a recorded key tells which command was replayed:
  // command 9 is 'J'. Letters repeat after 26 commands, so 35 would be 'J' too; commands from 64
  // on are bound to 0.
  for (int k = 0; k < MNW_KEY_COMMANDS; ++k) mnw.key[k] = char(k < 64 ? 'A' + k % 26 : 0);
  const cx_row& ap = row("sim/cockpit/autopilot/autopilot_state");
  nav.mode_thro = 10;
  nav.mode_hdng = 12;
  nav.mode_alt_ = 15;
  nav.mode_hnav = 9;
  nav.mode_vnav = 21;
  // The bits add up to 2085. Five modes are set but four bits are expected, so the state is not
  // simply one bit per mode.
  EXPECT_EQ(ap.gi(ap.ref), 1 + 4 + 32 + 2048);

  struct ap_case {
    int value;
    std::vector<int> keys;  // key commands replayed, as their bound characters
  };
  // Keys are compared in order as well as by value. 1025 is 1024 + 1 and replays commands 10 and
  // then 20; 258 is 256 + 2 and replays 11 and then 18. The values 512, 2048 and 4096 replay
  // nothing, while 0 still sends command 9.
  for (const ap_case& c : std::initializer_list<ap_case>{
           {0, {'A' + 9}},
           {512, {}},
           {2048, {}},
           {1 << 12, {}},
           {1025, {'A' + 10, 'A' + 20}},
           {2 + 256, {'A' + 11, 'A' + 18}}}) {
    SCOPED_TRACE(c.value);
    // The hook appends to one list, so it is emptied before each case.
    keys_.clear();
    ap.si(ap.ref, c.value);
    EXPECT_EQ(keys_, c.keys);
  }
}

TEST_F(CustomDatarefs, SwitchesReduceToTwoStates) {
  const cx_row& bleed = row("sim/cockpit/pressure/bleed_air_on");
  for (int v : {1, 5}) {
    SCOPED_TRACE(v);
    // Reset on each pass, so that the 2 checked below comes from this write and not from the one
    // before.
    cx_bleed_air_mode = 0;
    bleed.si(bleed.ref, v);
    EXPECT_EQ(cx_bleed_air_mode, 2);
    EXPECT_EQ(bleed.gi(bleed.ref), 1);
  }
  bleed.si(bleed.ref, 0);
  EXPECT_EQ(cx_bleed_air_mode, 0);
  EXPECT_EQ(bleed.gi(bleed.ref), 0);

  // The single nearest 0.3 lies above 0.3; the next smaller single lies below.
  const cx_row& light = row("sim/cockpit/radios/transponder_light");
  // 0.3f is about 0.300000012 and its lower neighbour about 0.299999982, so the switch point is
  // pinned between two adjacent singles. A strict single-precision comparison with 0.3f would read
  // 0 here.
  cx_tran_alpha = 0.3f;
  EXPECT_EQ(light.gi(light.ref), 1);
  cx_tran_alpha = std::nextafter(0.3f, 0.0f);
  EXPECT_EQ(light.gi(light.ref), 0);
}

TEST_F(CustomDatarefs, ThrottleOverrideStaysWithinTheEngines) {
  const cx_row& thro = row("sim/flightmodel/engine/ENGN_thro_override");
  // The loop below writes engines 0 to 7 by index, so the test stops here if fewer are held.
  ASSERT_GE(flt[0].engn.size(), 8u);
  for (int i = 0; i < 8; ++i) flt[0].engn[i].thro_use = 0.25f;
  veh[0].num_engines = 2;
  // With two engines, the write reaches engines 0 and 1 and leaves engine 2 at 0.25. It also
  // raises getting_thro, which marks the override as active.
  thro.sf(thro.ref, -1.0f);
  EXPECT_EQ(net.getting_thro, 1);
  EXPECT_EQ(flt[0].engn[0].thro_use, -1.0f);
  EXPECT_EQ(flt[0].engn[1].thro_use, -1.0f);
  EXPECT_EQ(flt[0].engn[2].thro_use, 0.25f);
  EXPECT_EQ(thro.gf(thro.ref), -1.0f);
  thro.sf(thro.ref, -2.0f);  // hands the throttle back, throttles kept
  EXPECT_EQ(net.getting_thro, 0);
  EXPECT_EQ(flt[0].engn[1].thro_use, -1.0f);
  // An engine count a plug-in wrote past the engines held reaches the eighth at most (ASan).
  veh[0].num_engines = 1000;
  thro.sf(thro.ref, 0.75f);
  EXPECT_EQ(flt[0].engn[7].thro_use, 0.75f);
  // NaN is dropped. Had it been stored, the comparison below would fail, since NaN equals nothing.
  thro.sf(thro.ref, NAN);
  EXPECT_EQ(flt[0].engn[7].thro_use, 0.75f);
}

TEST_F(CustomDatarefs, TrueDirectionsAreMagneticLessVariation) {
  env.mag_var = 10.0f;
  atm.set_wind_dir_mag[1] = 100.0f;
  const cx_row& wind1 = row("sim/weather/wind_direction_degt[1]");
  EXPECT_FLOAT_EQ(wind1.gf(wind1.ref), 90.0f);
  // Writing adds the variation back: 350 + 10 is stored as 360 and not turned into 0.
  wind1.sf(wind1.ref, 350.0f);
  EXPECT_FLOAT_EQ(atm.set_wind_dir_mag[1], 360.0f);  // no wrap either way
  nav.sel_crs_mag[4][0] = 5.0f;
  const cx_row& crs = row("sim/cockpit/gps/course");
  // 5 - 10 reads as -5, not 355.
  EXPECT_FLOAT_EQ(crs.gf(crs.ref), -5.0f);
  EXPECT_EQ(crs.sf, nullptr);
}

TEST_F(CustomDatarefs, EngineReadingsAreFractionsOfTheirLimits) {
  const cx_row& egt = row("sim/flightmodel/engine/ENGN_EGT");
  flt[0].engn[2].EGT = 800.0f;
  veh[0].max_EGT = 1000.0f;
  // A value no reading here gives, so a getter that filled nothing would be noticed.
  float v = -9.0f;
  // The arguments after the buffer are the offset and the count, so this reads engine 2 alone: 800
  // / 1000 = 0.8. The write below goes the other way, 0.5 * 1000 = 500.
  EXPECT_EQ(egt.gfa(egt.ref, &v, 2, 1), 1);
  EXPECT_FLOAT_EQ(v, 0.8f);
  float half = 0.5f;
  egt.sfa(egt.ref, &half, 2, 1);
  EXPECT_FLOAT_EQ(flt[0].engn[2].EGT, 500.0f);
  // A zero limit reads 0 and takes no write.
  veh[0].max_EGT = 0.0f;
  // The value still counts as filled, so the call returns 1 although there is no limit to divide
  // by.
  EXPECT_EQ(egt.gfa(egt.ref, &v, 2, 1), 1);
  EXPECT_EQ(v, 0.0f);
  egt.sfa(egt.ref, &half, 2, 1);
  EXPECT_FLOAT_EQ(flt[0].engn[2].EGT, 500.0f);

  const cx_row& cht = row("sim/flightmodel/engine/ENGN_CHT");
  veh[0].max_CHT = 400.0f;
  flt[0].engn[6].CHT = 100.0f;
  flt[0].engn[7].CHT = 300.0f;
  float out[5] = {-1, -1, -1, -1, -1};
  // Five values are asked for from engine 6, but only engines 6 and 7 remain, so two are filled:
  // 100 / 400 and 300 / 400.
  EXPECT_EQ(cht.gfa(cht.ref, out, 6, 5), 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.75f);
  EXPECT_EQ(out[2], -1.0f);  // nothing filled past the count returned
  // A null buffer asks for the length of the row. An offset below 0 or at that length, as in the
  // two calls after it, returns 0.
  EXPECT_EQ(cht.gfa(cht.ref, nullptr, 0, 0), 8);
  EXPECT_EQ(cht.gfa(cht.ref, out, -1, 2), 0);
  EXPECT_EQ(cht.gfa(cht.ref, out, 8, 2), 0);
  // The oil temperature row is read-only: registered without a setter.
  EXPECT_EQ(row("sim/flightmodel/engine/ENGN_oil_temp").sfa, nullptr);
}

TEST_F(CustomDatarefs, RecordWalksFlattenEachRecordInTurn) {
  for (int j = 0; j < 10; ++j) {
    veh[0].wing[0].el_s[j] = float(j);
    veh[0].wing[1].el_s[j] = float(100 + j);
  }
  const cx_row& s = row("sim/aircraft/parts/acf_s");
  float out[20] = {};
  EXPECT_EQ(s.gfa(s.ref, out, 0, 20), 20);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[9], 9.0f);
  EXPECT_EQ(out[10], 100.0f);
  EXPECT_EQ(out[19], 109.0f);
  // Offsets count values: offset 15 is element 1's sixth value.
  EXPECT_EQ(s.gfa(s.ref, out, 15, 1), 1);
  EXPECT_EQ(out[0], 105.0f);

  // Never past the wing elements that exist (ASan), though the row is laid out for 73.
  const int held = s.gfa(s.ref, nullptr, 0, 0);
  EXPECT_LE(held, int(veh[0].wing.size()) * 10);
  EXPECT_GT(held, 20);
  EXPECT_EQ(s.gfa(s.ref, out, held - 1, 20), 1);
  EXPECT_EQ(s.gfa(s.ref, out, held, 20), 0);
  // 729 is the last offset of a row laid out for 73 elements of ten values, 73 * 10 - 1; no
  // element is held there.
  EXPECT_EQ(s.gfa(s.ref, out, 729, 20), 0);
  const float big[2] = {1.0f, 2.0f};
  s.sfa(s.ref, const_cast<float*>(big), 729, 2);  // nothing there to write

  // Airfoil r, tables i, j, row k: value ((r * 2 + i) * 2 + j) * 721 + k.
  const cx_row& cl = row("sim/airfoils/afl_cl");
  veh[0].afl[1].cl[1][0][5] = 7.5f;
  // The offset is (3 * 2 + 0) * 721 + 5 = 4331.
  EXPECT_EQ(cl.gfa(cl.ref, out, ((1 * 2 + 1) * 2 + 0) * 721 + 5, 1), 1);
  EXPECT_EQ(out[0], 7.5f);
  float w = -3.0f;
  // The offset is (4 * 2 + 1) * 721 + 720 = 7209, the last value of its table. One more would land
  // in cl[1][0] of the same airfoil.
  cl.sfa(cl.ref, &w, ((2 * 2 + 0) * 2 + 1) * 721 + 720, 1);
  EXPECT_EQ(veh[0].afl[2].cl[0][1][720], -3.0f);

  // Gear-door geometry: a read of 120 fills exactly 120 values.
  const cx_row& geo = row("sim/aircraft/gear/acf_gear_door_geo");
  veh[0].door[2].geo[1][3][2] = 4.0f;  // door 2's value 1 * 12 + 3 * 3 + 2 = 23
  std::vector<float> doors(200, -1.0f);
  // Door 2 starts at 96, so a door takes 48 values and the row's 120 end halfway through door 2.
  // The value set above sits at 96 + 23 = 119, the last one served, and the spare 80 entries show
  // that nothing follows it.
  EXPECT_EQ(geo.gfa(geo.ref, doors.data(), 0, 200), 120);
  EXPECT_EQ(doors[96 + 23], 4.0f);
  EXPECT_EQ(doors[120], -1.0f);

  // Same field, two names; the flight-state rows take no writes.
  flt[0].wing[3].Q_centroid_MULT[2] = 0.5f;
  float a = 0, b = 0;
  row("sim/flightmodel/misc/Q_centroid_MULT").gfa(row("sim/flightmodel/misc/Q_centroid_MULT").ref,
                                                  &a, 14, 1);
  row("sim/flightmodel/parts/Q_centroid_MULT")
      .gfa(row("sim/flightmodel/parts/Q_centroid_MULT").ref, &b, 14, 1);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.5f);
  const cx_row& vel = row("sim/flightmodel/parts/v_el");
  EXPECT_EQ(vel.sfa, nullptr);
  flt[0].wing[0].v_el[0][0] = 1.0f;
  // The row has no setter, so the write function is called directly. w still holds -3, which would
  // replace the 1 if the write were taken.
  AVSetFloatArrayDataCustom(vel.ref, &w, 0, 1);
  EXPECT_EQ(flt[0].wing[0].v_el[0][0], 1.0f);

  // Int walks: element 1's fourth aileron flag is value 13.
  const cx_row& ail = row("sim/aircraft/parts/acf_ail1");
  int flag = 1;
  ail.sia(ail.ref, &flag, 13, 1);
  EXPECT_EQ(veh[0].wing[1].ail1[3], 1);
  int got = 0;
  EXPECT_EQ(ail.gia(ail.ref, &got, 13, 1), 1);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(AVGetFloatArrayDataCustom(ail.ref, out, 0, 1), 0);  // not a float row
}

TEST_F(CustomDatarefs, PlanePathOverrideReachesSlotsZeroToSeven) {
  const cx_row& path = row("sim/operation/override/override_planepath");
  // Turning the override on moves update_type from 1 to 3. Setting it back to 1 by hand afterwards
  // makes a second call visible, because that would turn it into 3 again.
  flt[2].update_type = 1;
  int one = 1, zero = 0;
  path.sia(path.ref, &one, 2, 1);
  EXPECT_EQ(flt[2].update_type, 3);
  flt[2].update_type = 1;  // writing the value the slot has calls nothing
  path.sia(path.ref, &one, 2, 1);
  EXPECT_EQ(flt[2].update_type, 1);
  path.sia(path.ref, &zero, 2, 1);
  EXPECT_EQ(flt[2].update_type, 1);
  EXPECT_EQ(sPlanePathOverride[2], 0);
  int two[2] = {1, 1};
  // Starting at slot 8 this writes nothing. The next call starts at slot 7 and stores only the
  // first of its two values, so slots 8 and 9 stay 0 although the array has them.
  path.sia(path.ref, two, 8, 2);
  path.sia(path.ref, two, 7, 2);
  EXPECT_EQ(sPlanePathOverride[7], 1);
  EXPECT_EQ(sPlanePathOverride[8], 0);
  EXPECT_EQ(sPlanePathOverride[9], 0);
  int out[8];
  EXPECT_EQ(path.gia(path.ref, nullptr, 0, 0), 8);
  // Slots 6 and 7 are all that is left of the eight, so out[1] is slot 7, set above.
  EXPECT_EQ(path.gia(path.ref, out, 6, 8), 2);
  EXPECT_EQ(out[1], 1);
}

TEST_F(CustomDatarefs, AirfoilNamesAreOneTerminatedTextEach) {
  const cx_row& names = row("sim/aircraft/parts/acf_Rafl0");
  for (veh_wing_struct& w : veh[0].wing) std::memset(w.Rafl0, 0, sizeof w.Rafl0);
  std::strcpy(veh[0].wing[0].Rafl0, "a.afl");
  std::strcpy(veh[0].wing[2].Rafl0, "b.afl");
  char out[16];
  std::memset(out, 'z', sizeof out);
  // The 13 bytes are "a.afl" with its terminator (6), the lone terminator of the empty second name
  // (1) and "b.afl" with its terminator (6). Offset 7 is therefore where the third name begins.
  EXPECT_EQ(names.gb(names.ref, out, 0, 13), 13);
  EXPECT_EQ(std::memcmp(out, "a.afl\0\0b.afl\0", 13), 0);
  EXPECT_EQ(out[13], 'z');
  EXPECT_EQ(names.gb(names.ref, out, 7, 3), 3);  // offsets count bytes of the stream
  EXPECT_EQ(std::memcmp(out, "b.a", 3), 0);
  // The first three names take 13 bytes, and each remaining empty name adds its terminator alone.
  EXPECT_EQ(names.gb(names.ref, nullptr, 0, 0), 13 + int(veh[0].wing.size()) - 3);

  // A 45-character name keeps 39 characters and its terminator; the rest of it is skipped and
  // the next name goes to the next element.
  std::string text(45, 'x');
  // Appended as a single char, because a string literal would end at its first zero byte. The text
  // is 45 + 1 + 5 + 1 = 52 bytes, and its size is passed on so that the inner terminators count.
  text += '\0';
  text += "c.afl";
  text += '\0';
  names.sb(names.ref, text.data(), 0, int32_t(text.size()));
  EXPECT_EQ(std::string(veh[0].wing[0].Rafl0), std::string(39, 'x'));
  EXPECT_EQ(std::string(veh[0].wing[1].Rafl0), "c.afl");
  // The text held two names, so the third element keeps what it had.
  EXPECT_EQ(std::string(veh[0].wing[2].Rafl0), "b.afl");
  // A text without a terminator still leaves one.
  names.sb(names.ref, const_cast<char*>("qq"), 0, 2);
  EXPECT_EQ(std::string(veh[0].wing[0].Rafl0).substr(0, 2), "qq");
  EXPECT_LT(std::strlen(veh[0].wing[0].Rafl0), 40u);
  // These three calls return nothing to check. A null buffer, a negative offset and an offset far
  // past the names have to come back without a bad access.
  names.sb(names.ref, nullptr, 0, 5);
  names.sb(names.ref, text.data(), -1, 5);
  names.sb(names.ref, text.data(), 1 << 30, 5);
}

TEST_F(CustomDatarefs, GearLegRowsServeOneValuePerLeg) {
  ASSERT_GE(veh[0].gear.size(), 10u);
  const cx_row& cyc = row("sim/aircraft/overflow/acf_gear_cyc_time");
  const cx_row& steers = row("sim/aircraft/overflow/acf_gear_steers");
  ASSERT_EQ(cyc.type, AVPI_TYPE_FLOAT_ARRAY);
  ASSERT_EQ(steers.type, AVPI_TYPE_INT_ARRAY);
  // Each leg gets a value of its own, half its index, and steers alternates 0 and 1, so a read
  // shifted by one leg shows up.
  for (int g = 0; g < 10; ++g) {
    veh[0].gear[g].cyc_time = 0.5f * float(g);
    veh[0].gear[g].steers = g % 2;
  }
  EXPECT_EQ(cyc.gfa(cyc.ref, nullptr, 0, 0), 10);
  float t[12];
  std::fill(std::begin(t), std::end(t), -1.0f);
  // Twelve are asked for from leg 2, but the row ends at leg 9, so eight are filled.
  EXPECT_EQ(cyc.gfa(cyc.ref, t, 2, 12), 8);
  EXPECT_EQ(t[0], 1.0f);   // leg 2
  EXPECT_EQ(t[7], 4.5f);   // leg 9
  EXPECT_EQ(t[8], -1.0f);  // nothing past the tenth leg
  int s[3] = {};
  EXPECT_EQ(steers.gia(steers.ref, s, 7, 3), 3);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[1], 0);
  EXPECT_EQ(s[2], 1);
  int on[2] = {1, 1};
  steers.sia(steers.ref, on, 8, 2);
  EXPECT_EQ(veh[0].gear[8].steers, 1);
  EXPECT_EQ(veh[0].gear[9].steers, 1);
  float six = 6.0f;
  // Only leg 4 changes; leg 5 keeps 0.5 * 5 = 2.5.
  cyc.sfa(cyc.ref, &six, 4, 1);
  EXPECT_EQ(veh[0].gear[4].cyc_time, 6.0f);
  EXPECT_EQ(veh[0].gear[5].cyc_time, 2.5f);
  EXPECT_EQ(cyc.gfa(cyc.ref, t, 10, 1), 0);
}

TEST_F(CustomDatarefs, CockpitLightLevelsReadTheManualLighting) {
  // These globals are not among the records the fixture keeps, so the test saves them and puts
  // them back itself.
  const float saved[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  // Three different values, so rows wired to the wrong colour would fail; all are exact in single
  // precision, which lets the check below use plain equality.
  r_manual_lighting = 0.25f;
  g_manual_lighting = 0.5f;
  b_manual_lighting = 0.75f;
  struct light_case {
    const char* name;
    float expect;
  };
  for (const light_case& c : std::initializer_list<light_case>{
           {"sim/graphics/misc/cockpit_light_level_r", 0.25f},
           {"sim/graphics/misc/cockpit_light_level_g", 0.5f},
           {"sim/graphics/misc/cockpit_light_level_b", 0.75f}}) {
    SCOPED_TRACE(c.name);
    const cx_row& r = row(c.name);
    ASSERT_EQ(r.type, AVPI_TYPE_FLOAT);
    EXPECT_EQ(r.gf(r.ref), c.expect);
    EXPECT_EQ(r.sf, nullptr);  // the renderer sets them each frame
  }
  r_manual_lighting = saved[0];
  g_manual_lighting = saved[1];
  b_manual_lighting = saved[2];
}

}  // namespace
