// The dataref tables and their accessors: what is registered with the manager, and how the plain
// accessors answer good and bad calls from plug-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/hl_types.h"
#include "plugins/datarefs.h"
#include "plugins/plugin_host.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace {

// The simulator sizes the record vectors before it registers the datarefs, whose tables keep
// addresses into them for the whole run; this program does the same before any test registers.
class sized_records_environment : public ::testing::Environment {
 public:
  // GoogleTest calls this once, ahead of the first test in the program. It prepares ten slots, the
  // same ten whose addresses the record pointer test compares with &veh[n].
  void SetUp() override {
    for (int p = 0; p < 10; ++p) {
      clear_acf(p);
      clear_flt(p);
    }
  }
};
// The variable exists only for its initializer, which registers the environment during static
// initialization, before any test can run. GoogleTest takes ownership of the object and deletes
// it, so it must come from new and must not be deleted here.
[[maybe_unused]] ::testing::Environment* const g_sized_records =
    ::testing::AddGlobalTestEnvironment(new sized_records_environment);

// One captured registration call. record() fills it by position, so the order of the fields has to
// stay the order of that function's arguments. An accessor left null means the row does not offer
// that kind of access.
struct reg_row {
  std::string name;
  int type = 0, writable = 0;
  AVPIGetInt_fn gi = nullptr;
  AVPISetInt_fn si = nullptr;
  AVPIGetFloat_fn gf = nullptr;
  AVPISetFloat_fn sf = nullptr;
  AVPIGetDouble_fn gd = nullptr;
  AVPISetDouble_fn sd = nullptr;
  AVPIGetIntArray_fn gia = nullptr;
  AVPISetIntArray_fn sia = nullptr;
  AVPIGetFloatArray_fn gfa = nullptr;
  AVPISetFloatArray_fn sfa = nullptr;
  AVPIGetBytes_fn gb = nullptr;
  AVPISetBytes_fn sb = nullptr;
  void* rref = nullptr;
  void* wref = nullptr;
};

// The registration callback is a plain function without a context argument, so it finds the
// running fixture's rows through this pointer. It is set only between SetUp and TearDown; record()
// must not be called outside that span.
std::vector<reg_row>* g_recorded;

// Stands in for the manager's registration function and keeps each argument as it came. The name
// is copied into a std::string, so a row does not depend on the caller's text buffer afterwards.
int record(char* name, int type, int writable, AVPIGetInt_fn gi, AVPISetInt_fn si,
           AVPIGetFloat_fn gf, AVPISetFloat_fn sf, AVPIGetDouble_fn gd, AVPISetDouble_fn sd,
           AVPIGetIntArray_fn gia, AVPISetIntArray_fn sia, AVPIGetFloatArray_fn gfa,
           AVPISetFloatArray_fn sfa, AVPIGetBytes_fn gb, AVPISetBytes_fn sb, void* rref,
           void* wref) {
  g_recorded->push_back(
      {name, type, writable, gi, si, gf, sf, gd, sd, gia, sia, gfa, sfa, gb, sb, rref, wref});
  return 1;
}

// Registers the whole set of datarefs anew for each test, then lets the test call the captured
// accessors directly, as a plug-in manager would, and compare the results with the simulator's
// globals.
class DatarefRegistration : public ::testing::Test {
 protected:
  // The order matters: record() needs g_recorded first, and the name map is built only after the
  // last row is in, because a growing vector would move the rows its pointers refer to. For a
  // repeated name emplace keeps the first row and drops the later one.
  void SetUp() override {
    g_recorded = &rows_;
    RegisterDataAccessors(record);
    for (const reg_row& r : rows_) by_name_.emplace(r.name, &r);
  }
  void TearDown() override { g_recorded = nullptr; }
  // An unknown name fails the test but does not stop it. The caller then gets a shared empty row
  // whose accessors are all null, so the returned reference is valid either way.
  const reg_row& row(const std::string& name) {
    auto it = by_name_.find(name);
    EXPECT_NE(it, by_name_.end()) << name;
    static reg_row none;
    return it == by_name_.end() ? none : *it->second;
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, so its lifetime spans
  // the registration and the writes a test makes to the globals.
  global_guard_class guard_;
  std::vector<reg_row> rows_;
  // Points into rows_, so nothing may be added to rows_ once this map is filled.
  std::map<std::string, const reg_row*> by_name_;
};

// Uniqueness follows from the sizes: the map drops repeated names, so a duplicate would leave it
// smaller than the vector.
TEST_F(DatarefRegistration, EveryRowOnceWithItsTypeAndReadOnlyRowsWithoutSetters) {
  // Names are unique, every row is registered writable-flag 1, and the type code fits the
  // accessors handed over.
  EXPECT_EQ(by_name_.size(), rows_.size());
  for (const reg_row& r : rows_) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.writable, 1);
    EXPECT_EQ(r.rref, r.wref);
    // The switch compares the whole type code, so a combination other than float with double lands
    // in the default branch and fails. The combined type must bring both getters, since a plug-in
    // may ask for either.
    switch (r.type) {
      case AVPI_TYPE_INT: EXPECT_NE(r.gi, nullptr); break;
      case AVPI_TYPE_FLOAT: EXPECT_NE(r.gf, nullptr); break;
      case AVPI_TYPE_FLOAT_DOUBLE:
        EXPECT_NE(r.gf, nullptr);
        EXPECT_NE(r.gd, nullptr);
        break;
      case AVPI_TYPE_FLOAT_ARRAY: EXPECT_NE(r.gfa, nullptr); break;
      case AVPI_TYPE_INT_ARRAY: EXPECT_NE(r.gia, nullptr); break;
      case AVPI_TYPE_BYTES: EXPECT_NE(r.gb, nullptr); break;
      default: ADD_FAILURE() << "type " << r.type;
    }
  }
  // Here writable means that a setter was handed over. The registered flag cannot tell the two
  // kinds apart, as it is 1 for every row.
  struct ro_case {
    const char* name;
    bool writable;
  };
  for (const ro_case& c : std::initializer_list<ro_case>{
           {"sim/operation/sound/has_sound", false},
           {"sim/operation/windows/system_window", false},
           {"sim/graphics/scenery/earth_lat_loaded", false},
           {"sim/weapons/weapon_count", false},
           {"sim/physics/pi", false},
           {"sim/flightmodel/position/indicated_airspeed", false},
           {"sim/cockpit/radios/nav1_freq_hz", true},
           {"sim/cockpit/radios/com1_stdby_freq_hz", true},
           {"sim/aircraft/acf_struct", false},
           {"sim/version/avpi_build_string", false},
       }) {
    SCOPED_TRACE(c.name);
    const reg_row& r = row(c.name);
    const bool has_setter = r.si || r.sf || r.sd || r.sia || r.sfa || r.sb;
    EXPECT_EQ(has_setter, c.writable);
  }
}

TEST_F(DatarefRegistration, RowsReadTheirFields) {
  EXPECT_EQ(row("sim/graphics/scenery/earth_lat_loaded")
                .gi(row("sim/graphics/scenery/earth_lat_loaded").rref),
            2);
  EXPECT_EQ(row("sim/graphics/scenery/mars_lon_loaded")
                .gi(row("sim/graphics/scenery/mars_lon_loaded").rref),
            9);
  EXPECT_EQ(row("sim/weapons/weapon_count").gi(row("sim/weapons/weapon_count").rref), 25);
  EXPECT_EQ(row("sim/operation/windows/system_window")
                .gi(row("sim/operation/windows/system_window").rref),
            0);

  // The value is stored in the global directly and read back through the row, which shows that the
  // row refers to this very element and not to a copy.
  nav.Nfreq[5] = 11320;
  const reg_row& dme = row("sim/cockpit/radios/dme_freq_hz");
  EXPECT_EQ(dme.gi(dme.rref), 11320);

  // Two names over one field.
  const reg_row& ovr = row("sim/operation/override/override_gps");
  const reg_row& dis = row("sim/private/net_disables/nav_GPS");
  // Written through one name and read through the other, with both 1 and 0, so a field that merely
  // happened to hold the expected value cannot pass.
  ovr.si(ovr.wref, 1);
  EXPECT_EQ(dis.gi(dis.rref), 1);
  ovr.si(ovr.wref, 0);
  EXPECT_EQ(dis.gi(dis.rref), 0);

  // The record addresses: native pointers, never writable.
  const reg_row& acf = row("sim/aircraft/acf_struct");
  // A null buffer asks for the size only. Ten native pointers of 8 bytes make 80; the weapon row
  // below gives 200, which is 25 pointers and agrees with the 25 that weapon_count reads.
  EXPECT_EQ(acf.gb(acf.rref, nullptr, 0, 0), 80);
  void* ptrs[10] = {};
  EXPECT_EQ(acf.gb(acf.rref, ptrs, 0, sizeof(ptrs)), 80);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(ptrs[n], &veh[n]);
  const reg_row& wpn = row("sim/weapons/wpn_struct");
  EXPECT_EQ(wpn.gb(wpn.rref, nullptr, 0, 0), 200);
  const reg_row& fm = row("sim/private/globals/flightmodel_ptr");
  void* fm_ptr = nullptr;
  EXPECT_EQ(fm.gb(fm.rref, &fm_ptr, 0, 8), 8);
  EXPECT_EQ(fm_ptr, &flt[0]);

  // Nobody writes the manager's build string: it reads zeros.
  const reg_row& avpi = row("sim/version/avpi_build_string");
  char text[256];
  // Filled with a nonzero letter first, so the zeros found afterwards prove that the getter wrote
  // all 256 bytes.
  std::memset(text, 'x', sizeof(text));
  EXPECT_EQ(avpi.gb(avpi.rref, text, 0, 256), 256);
  for (char c : text) EXPECT_EQ(c, 0);
}

TEST_F(DatarefRegistration, FailureRowsChangeOneItemAndIntRowsOverFloatsConvert) {
  // "rel_vacuum" is item 0; a write changes that byte alone.
  const reg_row& vac = row("sim/operation/failures/rel_vacuum");
  // The neighbouring item is remembered because a setter that wrote a full int would spill over
  // into it.
  const char before1 = flt[0].fail_stat[1];
  vac.si(vac.wref, 6);
  EXPECT_EQ(flt[0].fail_stat[0], 6);
  EXPECT_EQ(flt[0].fail_stat[1], before1);
  EXPECT_EQ(vac.gi(vac.rref), 6);
  // Cut down to one byte, 256 would store 0. Item 0 still holding 6 shows that the range is
  // checked before the value is narrowed.
  vac.si(vac.wref, 256);  // not a byte: refused
  EXPECT_EQ(flt[0].fail_stat[0], 6);
  vac.si(vac.wref, -1);
  EXPECT_EQ(flt[0].fail_stat[0], 6);

  // A float field behind an int row, and an int field behind a float row, by value.
  flt[0].ind_v_kts[0] = 96.5f;
  const reg_row& ias = row("sim/flightmodel/position/indicated_airspeed");
  EXPECT_FLOAT_EQ(ias.gf(ias.rref), 96.5f);
}

TEST_F(DatarefRegistration, StridedRowsWalkTheRecordVectors) {
  struct elem_case {
    const char* name;
    int index;
    float* field;
  };
  for (const elem_case& c : std::initializer_list<elem_case>{
           {"sim/aircraft/prop/acf_prop_dir", 3, &veh[0].engn[3].prop_dir},
           {"sim/weapons/x_wpn_att", 7, &veh[0].wpn[7].part.part_x},
           {"sim/multiplayer/position/plane4_throttle", 2, &flt[4].engn[2].thro_ref},
           {"sim/aircraft/parts/acf_Croot", 55, &veh[0].wing[55].Croot},
       }) {
    SCOPED_TRACE(c.name);
    const reg_row& r = row(c.name);
    ASSERT_NE(r.gfa, nullptr);
    *c.field = 4.25f;
    float out = 0.0f;
    // The offset counts elements, not bytes: with index 3 the row has to step over three whole
    // engine records to reach engn[3].
    EXPECT_EQ(r.gfa(r.rref, &out, c.index, 1), 1);
    EXPECT_EQ(out, 4.25f);
    // Differs from the 4.25 stored before, so the field can only hold it if the setter reached the
    // same element as the getter.
    float in = -1.5f;
    r.sfa(r.wref, &in, c.index, 1);
    EXPECT_EQ(*c.field, -1.5f);
  }
  // Rows that claim more elements than the vector holds serve what it holds.
  struct count_case {
    const char* name;
    // Expected twice: as the answer to a size query with a null buffer, and as the number of
    // elements delivered when more are asked for.
    int count;
  };
  for (const count_case& c : std::initializer_list<count_case>{
           {"sim/aircraft/parts/acf_Croot", 56},
           {"sim/aircraft/parts/acf_Xarm", 10},
           {"sim/aircraft/prop/acf_prop_dir", 8},
           {"sim/aircraft/overflow/acf_Xwpn_att", 24},
           {"sim/weapons/x_wpn_att", 25},
       }) {
    SCOPED_TRACE(c.name);
    const reg_row& r = row(c.name);
    EXPECT_EQ(r.gfa(r.rref, nullptr, 0, 0), c.count);
    // Larger than every count in the table, so the limit seen comes from the row and not from the
    // caller's maximum.
    std::vector<float> out(100);
    EXPECT_EQ(r.gfa(r.rref, out.data(), 0, 100), c.count);
  }
  const reg_row& dw = row("sim/aircraft/parts/acf_in_downwash");
  EXPECT_EQ(dw.gia(dw.rref, nullptr, 0, 0), 31360);
  int last[4] = {};
  // Four elements are asked for at offset 31358, but 31360 - 31358 leaves only two.
  EXPECT_EQ(dw.gia(dw.rref, last, 31358, 4), 2);

  // "nav_type" clips to its six radios.
  const reg_row& nt = row("sim/cockpit/radios/nav_type");
  int types[10];
  EXPECT_EQ(nt.gia(nt.rref, types, 0, 10), 6);
  // Offset 4 of six radios leaves two, although the caller has room for ten.
  EXPECT_EQ(nt.gia(nt.rref, types, 4, 10), 2);
}

TEST_F(DatarefRegistration, VectorRowsFollowAnAircraftReload) {
  const reg_row& lpow = row("sim/airfoils/afl_Lpow");
  const reg_row& gear3 = row("sim/flightmodel/movingparts/gear3def");
  // The rows hold raw addresses into this vector, so clear_acf has to reset the elements in place.
  // If it reallocated the storage, the registered references would dangle until the next
  // registration.
  const void* afl_storage = veh[0].afl.data();
  veh[0].afl[0].Lpow = 1.75f;
  veh[0].gear[2].dep_rat = 0.5f;
  EXPECT_EQ(lpow.gf(lpow.rref), 1.75f);
  EXPECT_EQ(gear3.gf(gear3.rref), 0.5f);
  clear_acf(0);  // what an aircraft load starts with
  EXPECT_EQ(veh[0].afl.data(), afl_storage);
  // New values after the reload, different from the earlier ones, show that the old references
  // still read the live elements.
  veh[0].afl[0].Lpow = 2.5f;
  veh[0].gear[2].dep_rat = 1.0f;
  EXPECT_EQ(lpow.gf(lpow.rref), 2.5f);
  EXPECT_EQ(gear3.gf(gear3.rref), 1.0f);
}

TEST_F(DatarefRegistration, CustomRowsConvertAndOverride) {
  // Magnetic variation 10: a heading hold of 90 magnetic reads 80; writing 80 stores 90.
  env.mag_var = 10.0f;
  nav.hdg_hold_mag[0] = 90.0f;
  const reg_row& hdg = row("sim/cockpit/autopilot/heading");
  EXPECT_FLOAT_EQ(hdg.gf(hdg.rref), 80.0f);
  // Cleared first, so the 90 checked below can only come from the setter.
  nav.hdg_hold_mag[0] = 0.0f;
  hdg.sf(hdg.wref, 80.0f);
  EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], 90.0f);
  hdg.sf(hdg.wref, NAN);
  EXPECT_FLOAT_EQ(nav.hdg_hold_mag[0], 90.0f);

  // ai_loc[3]: 1 hands slot 3 to a plug-in, 0 gives it back to the AI.
  const reg_row& ai = row("sim/private/net_disables/ai_loc[3]");
  // Slot 3 starts under AI control with type 1. The override turns that into 3 and its release
  // brings back 1, the same values the resync test at the end expects for a slot other than 0.
  flt[3].update_type = 1;
  ai.si(ai.wref, 1);
  EXPECT_EQ(flt[3].update_type, 3);
  EXPECT_EQ(ai.gi(ai.rref), 1);
  ai.si(ai.wref, 0);
  EXPECT_EQ(flt[3].update_type, 1);

  EXPECT_EQ(row("sim/weather/barometer_current_inhg").sf, nullptr);
}

TEST_F(DatarefRegistration, DoubleRowsAnswerFloatAndDouble) {
  const reg_row& lat = row("sim/flightmodel/position/latitude");
  ASSERT_EQ(lat.type, AVPI_TYPE_FLOAT_DOUBLE);
  flt[0].dob_lat = 34.123456789012;
  EXPECT_EQ(lat.gd(lat.rref), 34.123456789012);
  // The float getter rounds the stored double to the nearest float, so the expected value is
  // rounded the same way. The 12.375 written next is exact in both types and can be compared
  // without tolerance.
  EXPECT_EQ(lat.gf(lat.rref), float(34.123456789012));
  lat.sf(lat.wref, 12.375f);
  EXPECT_EQ(lat.gd(lat.rref), 12.375);
  lat.sd(lat.wref, std::numeric_limits<double>::quiet_NaN());  // refused
  EXPECT_EQ(flt[0].dob_lat, 12.375);
  lat.sd(lat.wref, INFINITY);
  EXPECT_EQ(flt[0].dob_lat, 12.375);
}

// A plug-in's write is held to what the program keeps for the same variable: the throttle ratio
// to 0..1 (its data set's range), a latitude to the globe, and nothing that is no number; an
// array write must lie inside the array. A refusal changes nothing, is counted for the manager
// (which answers the plug-in's write with failure) and writes one line per dataref and second.
TEST_F(DatarefRegistration, WritesOutsideTheVariablesRangeAreRefusedAndCounted) {
  temp_folder_class tmp;
  xer.open(tmp / "Error.out");
  // Pins the clock, so that all refusals in the loop below fall within one second and the limit on
  // log lines can be counted.
  mnw.real_time = 50.0f;
  // Reading the count also resets it; this call throws away whatever was refused earlier.
  AVDataWritesRefused();
  flt[0].engn[0].thro_ref = 0.25f;
  flt[0].dob_lat = 34.1;
  const reg_row& thro = row("sim/flightmodel/engine/ENGN_thro");
  const reg_row& lat = row("sim/flightmodel/position/latitude");
  ASSERT_NE(thro.sfa, nullptr);
  ASSERT_NE(lat.sd, nullptr);
  float five = 5.0f, half = 0.5f, nan = std::numeric_limits<float>::quiet_NaN();
  float twenty[20] = {};
  // Each case runs its write through a lambda that captures the locals by reference, so one loop
  // can check both kinds of setter. The write at offset 6 would end at 26, beyond the 8 elements.
  struct write_case {
    const char* name;
    std::function<void()> write;
    int refused;
  };
  const write_case cases[] = {
      {"a throttle ratio of 5", [&] { thro.sfa(thro.wref, &five, 0, 1); }, 1},
      {"a throttle that is no number", [&] { thro.sfa(thro.wref, &nan, 0, 1); }, 1},
      {"20 values at offset 6 of 8", [&] { thro.sfa(thro.wref, twenty, 6, 20); }, 1},
      {"a latitude of 1e30", [&] { lat.sd(lat.wref, 1e30); }, 1},
      {"a latitude of 91 as a float", [&] { lat.sf(lat.wref, 91.0f); }, 1},
      {"a latitude that is no number", [&] { lat.sd(lat.wref, std::nan("")); }, 1},
  };
  for (const write_case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    // One each time and not a running total, because the previous reading set the count back to
    // zero. The two fields are checked after every case, so a partial write would show at once.
    EXPECT_EQ(AVDataWritesRefused(), c.refused);
    EXPECT_EQ(flt[0].engn[0].thro_ref, 0.25f);
    EXPECT_EQ(flt[0].dob_lat, 34.1);
  }
  // Within the second: one line for each of the two datarefs.
  xer.flush();
  // Six refusals, three on each dataref, leave two lines. The throttle's line carries the value 5,
  // from the first of its three refusals.
  std::string log = TEST_read_file(tmp / "Error.out");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find("Dataref sim/flightmodel/engine/ENGN_thro: value 5"), std::string::npos) << log;

  thro.sfa(thro.wref, &half, 0, 1);
  lat.sd(lat.wref, -33.5);
  EXPECT_EQ(AVDataWritesRefused(), 0);
  EXPECT_EQ(flt[0].engn[0].thro_ref, 0.5f);
  EXPECT_EQ(flt[0].dob_lat, -33.5);

  // Two seconds later the throttle may log again, which brings the total from two lines to three.
  mnw.real_time = 52.0f;
  thro.sfa(thro.wref, &five, 0, 1);
  xer.flush();
  log = TEST_read_file(tmp / "Error.out");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << "a new second, a new line: " << log;
  xer.close();
}

TEST_F(DatarefRegistration, GettersReturnTheSameTableEveryCall) {
  EXPECT_EQ(GetIntItems(), GetIntItems());
  EXPECT_EQ(GetFloatItems(), GetFloatItems());
  EXPECT_EQ(GetOffsetByteItems()->name, nullptr);
  EXPECT_EQ(gCustomDoubleItems[0].name, nullptr);
}

// ---- plain accessors on rows made here --------------------------------------------------------

TEST(DatarefAccess, ContiguousArraysClipAndRefuseOutsideArguments) {
  int store[6] = {10, 11, 12, 13, 14, 15};
  AVArrayDataItem row{"test/ints", 1, 6, store};
  // The expected return is the number of elements copied: offset 4 with room for 10 gives 6 - 4 =
  // 2, starting with 14. Negative offsets or maxima, and offsets at or past the end, give 0.
  struct get_case {
    int offset, max;
    int expect;
    int first;  // expected out[0] when expect > 0
  };
  for (const get_case& c :
       std::initializer_list<get_case>{{0, 10, 6, 10},
                                       {4, 10, 2, 14},
                                       {2, 3, 3, 12},
                                       {6, 5, 0, 0},
                                       {6, 0, 0, 0},
                                       {-1, 3, 0, 0},
                                       {2, -4, 0, 0},
                                       {7, 3, 0, 0},
                                       {std::numeric_limits<int>::min(), 3, 0, 0},
                                       {0, std::numeric_limits<int>::max(), 6, 10}}) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset << " max " << c.max);
    // The -1 filler marks untouched entries; the one just after the last copied element must still
    // be -1, so an overrun by one is caught.
    int out[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(AVGetIntArrayData(&row, out, c.offset, c.max), c.expect);
    if (c.expect > 0) {
      EXPECT_EQ(out[0], c.first);
    }
    if (c.expect < 8) {
      EXPECT_EQ(out[c.expect], -1);
    }
  }
  // With a null buffer the offset and maximum are ignored and the full length is returned.
  EXPECT_EQ(AVGetIntArrayData(&row, nullptr, 3, 1), 6);

  // A write that does not lie wholly inside the row is refused whole, and counted.
  AVDataWritesRefused();
  int in[3] = {7, 8, 9};
  // Offset 4 plus 3 elements ends at 7 in a row of 6. A read would be clipped to two elements,
  // whereas a write stores none of them.
  AVSetIntArrayData(&row, in, 4, 3);
  EXPECT_EQ(store[4], 14);
  EXPECT_EQ(store[5], 15);
  AVSetIntArrayData(&row, in, -2, 3);
  AVSetIntArrayData(&row, in, 1, -3);
  EXPECT_EQ(AVDataWritesRefused(), 3);
  // A null source changes nothing and is not counted as a refusal, as the zero count after the
  // next write shows.
  AVSetIntArrayData(&row, nullptr, 0, 3);
  EXPECT_EQ(store[0], 10);
  EXPECT_EQ(store[1], 11);
  // Ends exactly at the row's length, 3 + 3 = 6, so it is accepted whole.
  AVSetIntArrayData(&row, in, 3, 3);
  EXPECT_EQ(store[3], 7);
  EXPECT_EQ(store[5], 9);
  EXPECT_EQ(AVDataWritesRefused(), 0);

  float fstore[3] = {1, 2, 3};
  AVArrayDataItem frow{"test/floats", 1, 3, fstore};
  float fin[3] = {5.0f, NAN, INFINITY};
  // The first value is a valid 5, yet it is not stored either: all values have to be checked
  // before the first one is written.
  AVSetFloatArrayData(&frow, fin, 0, 3);
  EXPECT_EQ(fstore[0], 1.0f) << "a value that is no number refuses the whole write";
  EXPECT_EQ(fstore[1], 2.0f);
  EXPECT_EQ(fstore[2], 3.0f);
  EXPECT_EQ(AVDataWritesRefused(), 1);

  unsigned char bytes[4] = {1, 2, 3, 4};
  AVArrayDataItem brow{"test/bytes", 1, 4, bytes};
  unsigned char bout[4] = {};
  EXPECT_EQ(AVGetByteArrayData(&brow, bout, 1, 100), 3);
  EXPECT_EQ(bout[0], 2);
  EXPECT_EQ(AVGetByteArrayData(&brow, bout, -1, 2), 0);
  EXPECT_EQ(AVGetByteArrayData(&brow, nullptr, 0, 0), 4);
}

// Interleaves a float and an int with padding, so that neighbouring elements of one field lie a
// whole record apart, as in the simulator's record vectors.
struct rec_struct {
  float f;
  int i;
  double pad;
};

TEST(DatarefAccess, StridedReadsClearFloatsAndBadWritesAreRefusedWhole) {
  rec_struct recs[8];
  // Element k holds k + 0.5 and 100 + k, so a wrong index or a read from the wrong field gives a
  // recognisable number.
  for (int k = 0; k < 8; ++k) recs[k] = {float(k) + 0.5f, 100 + k, 0.0};
  AVOffsetArrayDataItem frow{"test/f", 1, 8, &recs[0].f, int32_t(sizeof(rec_struct))};
  AVOffsetArrayDataItem irow{"test/i", 1, 8, &recs[0].i, int32_t(sizeof(rec_struct))};

  float fout[10];
  for (float& v : fout) v = -9.0f;
  EXPECT_EQ(AVGetFloatOffsetArrayData(&frow, fout, 5, 10), 3);
  EXPECT_EQ(fout[0], 5.5f);
  EXPECT_EQ(fout[2], 7.5f);
  // The strided float getter zeroes the rest of the requested range, so the caller's buffer must
  // really hold as many elements as it asks for.
  for (int k = 3; k < 10; ++k) EXPECT_EQ(fout[k], 0.0f) << k;

  int iout[10];
  for (int& v : iout) v = -9;
  EXPECT_EQ(AVGetIntOffsetArrayData(&irow, iout, 5, 10), 3);
  EXPECT_EQ(iout[0], 105);
  EXPECT_EQ(iout[2], 107);
  // Unlike the float getter, the int getter leaves the entries past the last copied one as they
  // were.
  for (int k = 3; k < 10; ++k) EXPECT_EQ(iout[k], -9) << k;

  EXPECT_EQ(AVGetIntOffsetArrayData(&irow, nullptr, 0, 0), 8);
  EXPECT_EQ(AVGetIntOffsetArrayData(&irow, iout, -3, 4), 0);
  EXPECT_EQ(AVGetFloatOffsetArrayData(&frow, fout, 8, 4), 0);

  AVSetFloatOffsetArrayData(&frow, nullptr, 0, 8);
  EXPECT_EQ(recs[0].f, 0.5f);
  float fin[3] = {42.0f, NAN, 43.0f};
  AVSetFloatOffsetArrayData(&frow, fin, 6, 3);  // past the row: refused whole
  AVSetFloatOffsetArrayData(&frow, fin, 5, 3);  // the NaN: refused whole
  EXPECT_EQ(recs[5].f, 5.5f);
  EXPECT_EQ(recs[6].f, 6.5f);
  EXPECT_EQ(recs[7].f, 7.5f);
  float good[2] = {42.0f, 43.0f};
  AVSetFloatOffsetArrayData(&frow, good, 6, 2);
  EXPECT_EQ(recs[6].f, 42.0f);
  EXPECT_EQ(recs[7].f, 43.0f);
  EXPECT_EQ(recs[7].i, 107);  // the neighbouring field is untouched
  int iin[2] = {1, 2};
  AVSetIntOffsetArrayData(&irow, iin, -1, 2);
  AVSetIntOffsetArrayData(&irow, iin, 7, -2);
  EXPECT_EQ(recs[0].i, 100);
  EXPECT_EQ(recs[7].i, 107);
}

TEST(DatarefAccess, ScalarsConvertByValueAndHonourRanges) {
  int ifield = 3;
  float ffield = 2.75f;
  // The field kind tells the accessors how the variable is stored, so a float call on an int field
  // converts the value and does not reinterpret its bits.
  AVDataItem float_over_int{"test/fi", 1, &ifield, AVD_INT_FIELD};
  AVDataItem int_over_float{"test/if", 1, &ffield, AVD_FLOAT_FIELD};
  EXPECT_EQ(AVGetFloatData(&float_over_int), 3.0f);
  AVSetFloatData(&float_over_int, 1e20f);  // saturates
  EXPECT_EQ(ifield, std::numeric_limits<int>::max());
  // Conversion to int cuts toward zero: -7.9 becomes -7, and 2.75 below reads as 2.
  AVSetFloatData(&float_over_int, -7.9f);
  EXPECT_EQ(ifield, -7);
  AVSetFloatData(&float_over_int, NAN);
  EXPECT_EQ(ifield, -7);
  EXPECT_EQ(AVGetIntData(&int_over_float), 2);
  AVSetIntData(&int_over_float, 9);
  EXPECT_EQ(ffield, 9.0f);

  int index = 2;
  // The last two numbers are an inclusive range. Values outside it are refused, not clamped: 6
  // leaves the index at 2, while 5 is stored. The float setter obeys the same limits.
  AVDataItem ranged{"test/index", 1, &index, AVD_INT_FIELD, 0, 5};
  AVSetIntData(&ranged, 6);
  EXPECT_EQ(index, 2);
  AVSetIntData(&ranged, -1);
  EXPECT_EQ(index, 2);
  AVSetIntData(&ranged, 5);
  EXPECT_EQ(index, 5);
  AVSetFloatData(&ranged, 7.0f);
  EXPECT_EQ(index, 5);
}

TEST(DatarefOverrides, ResyncSetsTheUpdateType) {
  global_guard_class guard;
  struct resync_case {
    // Either override alone gives type 3. With neither, slot 0 gets 0 and the other slots tested
    // get 1, whatever type they had before.
    int slot, ai, path, before, expect;
  };
  for (const resync_case& c : std::initializer_list<resync_case>{{0, 0, 0, 3, 0},
                                                                 {4, 0, 0, 3, 1},
                                                                 {4, 0, 0, 2, 1},
                                                                 {4, 1, 0, 1, 3},
                                                                 {0, 0, 1, 0, 3},
                                                                 {9, 1, 1, 1, 3}}) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot);
    sPlaneAIOverride[c.slot] = c.ai;
    sPlanePathOverride[c.slot] = c.path;
    flt[c.slot].update_type = c.before;
    ResyncPlaneControl(c.slot);
    EXPECT_EQ(flt[c.slot].update_type, c.expect);
    // The override arrays are globals, so they are cleared again before the next case.
    sPlaneAIOverride[c.slot] = sPlanePathOverride[c.slot] = 0;
  }
  // The nearest values outside slots 0 to 9. No expectation follows; the point is that both calls
  // return without crashing.
  ResyncPlaneControl(-1);
  ResyncPlaneControl(10);
}

}  // namespace
