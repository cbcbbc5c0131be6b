// Reading older aircraft and weapon files: stored layout, version routing, both byte orders,
// cut-off files, bounded texts, what survives of earlier reads, and saving in the current version.
#include "aircraft/files/old_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/old_local.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/aircraft/acf_files_fixture.h"
#include "tests/aircraft/old_fixture.h"
#include "tests/support/test_support.h"

using namespace old_fixture;

namespace {

// Counts calls that reach the older aircraft reader. EachVersionTakesItsRoute sets it to 0 before
// each read, so the value belongs to a single file.
int g_old_acf_calls = 0;
int g_old_wpn_calls = 0;
// Counts the call and forwards it to the real reader unchanged, so a test sees the route taken and
// still gets a genuine result and a filled slot.
int spy_old_acf(const std::string& path, int p) {
  ++g_old_acf_calls;
  return OLD_IO_acf(path, p);
}
int spy_old_wpn(const std::string& path, int p, int en) {
  ++g_old_wpn_calls;
  return OLD_IO_wpn(path, p, en);
}

// Compares raw bytes, so 0.0 and -0.0 count as different and two NaNs with the same bits as equal.
// The sizes are compared first because memcmp takes its length from `a` alone and would otherwise
// run past a shorter `b`.
template <class T>
bool same_elements(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Slots a and b hold the same aircraft, `name` and `path` aside.
::testing::AssertionResult same_aircraft(int a, int b) {
  // Field offsets in acf_image_fields count from the start of veh_image_struct, so the slot is
  // first cast to that type and only then to bytes. The table walk names the first differing
  // field. The element vectors lie outside the image and are compared one by one afterwards.
  const veh_struct &A = veh[a], &B = veh[b];
  const unsigned char* ia =
      reinterpret_cast<const unsigned char*>(static_cast<const veh_image_struct*>(&A));
  const unsigned char* ib =
      reinterpret_cast<const unsigned char*>(static_cast<const veh_image_struct*>(&B));
  for (const fld_struct& f : acf_image_fields) {
    // These two belong to the caller: read() writes the path of the file being read into the slot,
    // so equal aircraft from different files differ here.
    if (std::strcmp(f.name, "name") == 0 || std::strcmp(f.name, "path") == 0) continue;
    if (std::memcmp(ia + f.offset, ib + f.offset, f.size) != 0)
      return ::testing::AssertionFailure() << "field " << f.name << " differs";
  }
  if (!same_elements(A.engn, B.engn)) return ::testing::AssertionFailure() << "engines differ";
  if (!same_elements(A.wing, B.wing)) return ::testing::AssertionFailure() << "wings differ";
  if (!same_elements(A.part, B.part)) return ::testing::AssertionFailure() << "parts differ";
  if (!same_elements(A.gear, B.gear)) return ::testing::AssertionFailure() << "gear differs";
  if (!same_elements(A.watt, B.watt)) return ::testing::AssertionFailure() << "attachments differ";
  if (!same_elements(A.door, B.door)) return ::testing::AssertionFailure() << "doors differ";
  if (!same_elements(A.sbrk, B.sbrk)) return ::testing::AssertionFailure() << "speed brakes differ";
  return ::testing::AssertionSuccess();
}

// Every byte of the image is 0 apart from the caller's name and path, which it holds.
bool cleared_with(int p, const std::string& name, const std::string& path) {
  const veh_struct& v = veh[p];
  if (name != v.name || path != v.path) return false;
  const unsigned char* img =
      reinterpret_cast<const unsigned char*>(static_cast<const veh_image_struct*>(&v));
  // The byte scan begins at tailnum. What lies ahead of it is covered by the two string
  // comparisons above, which stop at the terminator.
  for (size_t i = offsetof(veh_image_struct, tailnum); i < sizeof(veh_image_struct); ++i)
    if (img[i] != 0) return false;
  // Wings and parts are held outside the image, so the scan above can't see them. A few fields
  // that a successful read of the fixture aircraft fills stand for the whole element.
  for (const veh_wing_struct& w : v.wing)
    if (w.els != 0 || w.Rafl0[0] != 0) return false;
  for (const veh_part_struct& part : v.part)
    if (part.cd != 0.0f || part.top_t2 != 0.0f) return false;
  return true;
}

// Shared setup for the reading tests. GoogleTest builds a new object for each test, so a test may
// alter A or B before writing it to a file without affecting the others. Members are destroyed in
// reverse order: the log, folder and geometry hooks go before `guard`, which is declared first.
class OldIoTest : public ::testing::Test {
 protected:
  acf_fixture::settings_guard_class guard;
  geometry_hooks_class geometry;
  temp_folder_class dir;
  std::ostringstream log;
  // Held on the heap because one record takes 647,096 bytes, the file size less its five header
  // bytes.
  std::unique_ptr<OLD_veh_struct> A = make_aircraft(0);
  std::unique_ptr<OLD_veh_struct> B = make_aircraft(1);

  void SetUp() override {
    app_path = dir.path();
    ACF_set_log(&log);
    ACF_set_post_read_policy({0, 0, 0, 0});
    // The weapon tests load into slot 0 through read_weapon(), which doesn't clear the aircraft
    // first as read() does, so the slot is cleared here.
    clear_acf(0);
  }

  // Returns the full path so that a write can be nested in a read call. Loops reuse one file name,
  // which is fine because each case is read before the next is written.
  std::string put(const std::string& name, const std::string& bytes) {
    TEST_write_file(dir / name, bytes);
    return dir / name;
  }

  // Reads the aircraft file at `path` into slot p under the caller's name "plane.acf".
  int read(int p, const std::string& path) {
    // Clearing comes first because it would wipe the name and path set below. IO_acf finds its
    // file through veh[p].path, and its first argument selects reading (0) or saving (1).
    clear_acf(p);
    std::snprintf(veh[p].name, sizeof(veh[p].name), "%s", "plane.acf");
    std::snprintf(veh[p].path, sizeof(veh[p].path), "%s", path.c_str());
    return IO_acf(0, p, 0);
  }

  int read_weapon(int p, int en, const std::string& path) {
    // IO_wpn takes a pointer to a modifiable string, so it gets a copy and the caller's constant
    // path stays untouched.
    std::string where = path;
    return IO_wpn(0, p, en, "", &where, 1);
  }
};

TEST_F(OldIoTest, FilesHaveTheStoredSizesAndFieldPlaces) {
  const std::string acf = aircraft_file(*A, 'i', 740);
  const OLD_wpn_struct w = make_weapon();
  const std::string wpn = weapon_file(w, 'i');
  // Both sizes are asserted, not just expected, because the checks below use absolute positions
  // and std::string::compare throws when its start lies past the end. The expected sizes are
  // literals, so a change in a struct's size or padding shows up here.
  ASSERT_EQ(acf.size(), OLD_ACF_FILE_BYTES);
  ASSERT_EQ(wpn.size(), OLD_WPN_FILE_BYTES);

  // File offsets of the stored layouts.
  const struct {
    const char* name;
    int file_offset;
  } acf_places[] = {{"is_APL", 5},          {"name", 9},
                    {"tailnum", 1009},      {"ins_type", 2313},
                    {"num_engines", 9513},  {"Rafl0", 11249},
                    {"in_downwash", 88789}, {"body_X", 302241},
                    {"fuse_cd", 624317},    {"gear_door_geo", 624577},
                    {"wpn_name", 625705},   {"HUD_ctr_y", 640989},
                    {"ICAO", 646103},       {"part_psi", 646145},
                    {"rev_con", 647021},    {"xchr_overflow", 647094}};
  for (const auto& place : acf_places) {
    SCOPED_TRACE(place.name);
    const old_fld_struct* row = OLD_find(old_veh_fields, place.name);
    ASSERT_NE(row, nullptr);
    // Table offsets count from the record, file offsets from the order byte. The difference is one
    // order byte and four version bytes, so `name` at record offset 4 is found at 9 in the file.
    EXPECT_EQ(row->fld.offset + 5, place.file_offset);
  }
  // The designator has 39 characters and a terminator in a 40-byte field, so the next field starts
  // at 646103 + 40 = 646143.
  EXPECT_EQ(acf.compare(646103, 39, A->ICAO), 0);
  EXPECT_EQ(acf[646143],
            'x');  // the unused pair after the designator is stored too
  // Old element 9 is the left wing. Variant 0 stores 1 + (9 * 5) % 101 = 46 there, a single byte
  // that isn't reversed in either order.
  EXPECT_EQ(acf[647021 + 9], A->rev_con[9]);

  const struct {
    const char* name;
    int file_offset;
  } wpn_places[] = {{"type", 5},
                    {"mis_drag_co", 77},
                    {"mis_afl", 229},
                    {"xflt_overflow", 697},
                    {"xchr_overflow", 8561},
                    {"part_r", 9561},
                    {"body_z", 12445}};
  for (const auto& place : wpn_places) {
    SCOPED_TRACE(place.name);
    const old_fld_struct* row = OLD_find(old_wpn_fields, place.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->fld.offset + 5, place.file_offset);
  }
  // Fin names are 40 bytes apart, so the second one starts at 269. Its 39 characters match only if
  // the spacing is right.
  EXPECT_EQ(wpn.compare(229 + 40, 39, w.mis_afl[1]), 0);
}

TEST_F(OldIoTest, EachVersionTakesItsRoute) {
  // The current file of the same aircraft, saved by the current writer.
  ASSERT_EQ(read(1, put("v740.acf", aircraft_file(*A, 'i', 740))), 1);
  // Saving writes to veh[1].path, so the path is redirected first. Otherwise the current-format
  // file would replace v740.acf.
  std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", (dir / "v8000.acf").c_str());
  ASSERT_EQ(IO_acf(1, 1, 0), 1);

  struct route_case {
    const char* what;
    std::string bytes;
    int result;
    int old_reader_calls;
    int hud;           // has_HOOPS_HUD after the read: version 700 turns 2 into 1
    bool upper_slots;  // instrument slots 200-299 in use
  };
  // Version 8000 is the one row that bypasses the older reader. The last three rows do reach it
  // and are refused there, so they expect one call and a result of 0. Their last two columns
  // aren't checked.
  const route_case cases[] = {
      {"version 740", aircraft_file(*A, 'i', 740), 1, 1, 2, true},
      {"version 740, other order", aircraft_file(*A, 'a', 740), 1, 1, 2, true},
      {"version 700", aircraft_file(*A, 'i', 700), 1, 1, 1, false},
      {"version 700, other order", aircraft_file(*A, 'a', 700), 1, 1, 1, false},
      {"version 8000", TEST_read_file(dir / "v8000.acf"), 1, 0, 2, true},
      {"version 699", aircraft_file(*A, 'i', 699), 0, 1, 0, false},
      {"weapon version 1", weapon_file(make_weapon(), 'i'), 0, 1, 0, false},
      {"not a program file", "x" + aircraft_file(*A, 'i', 740).substr(1), 0, 1, 0, false},
  };
  ACF_set_old_acf_reader(spy_old_acf);
  for (const route_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = put("route.acf", c.bytes);
    // Created anew for each case, so an alert can be traced to its file. Refused files must be as
    // silent as accepted ones.
    alert_recorder_class alerts;
    g_old_acf_calls = 0;
    EXPECT_EQ(read(2, path), c.result);
    EXPECT_EQ(g_old_acf_calls, c.old_reader_calls);
    EXPECT_TRUE(alerts.alerts().empty());
    if (c.result == 0) {
      EXPECT_TRUE(cleared_with(2, "plane.acf", path));
      continue;
    }
    EXPECT_EQ(veh[2].has_HOOPS_HUD, c.hud);
    // Slot 250 is even, so the fixture stores (250 * 7) % 613 = 524 there, not the -1 of odd
    // slots. A -1 after the version 700 read therefore comes from the conversion and not from the
    // file.
    EXPECT_EQ(veh[2].ins_type[250] != -1, c.upper_slots);
    // The file carries its own name, "Old Trainer.acf", and its own path. The caller's values must
    // survive the read.
    EXPECT_STREQ(veh[2].name, "plane.acf");
    EXPECT_EQ(std::string(veh[2].path), path);
  }

  SCOPED_TRACE("weapons");
  ACF_set_old_wpn_reader(spy_old_wpn);
  wpn_struct current{};
  acf_fixture::fill_pattern_wpn(&current, 8);
  veh[0].wpn[1] = current;
  std::string saved = dir / "current.wpn";
  ASSERT_EQ(IO_wpn(1, 0, 1, "", &saved, 1), 1);
  const OLD_wpn_struct old_weapon = make_weapon();
  // The refused version 2 file comes last on purpose: slot 2 still holds type 8 from the case
  // before, so a type of 0 proves that the failed read reset it. That file is built with
  // file_bytes because weapon_file fixes the version at 1.
  const struct {
    const char* what;
    std::string bytes;
    int result, calls;
  } weapons[] = {
      {"version 1", weapon_file(old_weapon, 'i'), 1, 1},
      {"version 800", TEST_read_file(saved), 1, 0},
      {"version 2", file_bytes(&old_weapon, sizeof(old_weapon), old_wpn_fields, 'i', 2), 0, 1},
  };
  for (const auto& c : weapons) {
    SCOPED_TRACE(c.what);
    g_old_wpn_calls = 0;
    EXPECT_EQ(read_weapon(0, 2, put("route.wpn", c.bytes)), c.result);
    EXPECT_EQ(g_old_wpn_calls, c.calls);
    EXPECT_EQ(veh[0].wpn[2].type, c.result ? 8 : 0);
  }
}

TEST_F(OldIoTest, OtherByteOrderGivesTheSameRecord) {
  for (int version : {740, 700}) {
    SCOPED_TRACE(version);
    ASSERT_EQ(read(1, put("i.acf", aircraft_file(*A, 'i', version))), 1);
    ASSERT_EQ(read(2, put("a.acf", aircraft_file(*A, 'a', version))), 1);
    // Agreement between the slots shows that both orders convert alike, but an error common to
    // both would pass. The checks that follow compare the reversed-order read with the source
    // record itself.
    EXPECT_TRUE(same_aircraft(1, 2));

    const veh_struct& N = veh[2];
    EXPECT_EQ(std::string(N.tailnum), std::string(A->tailnum));
    EXPECT_EQ(std::string(N.tailnum).size(), 39u);
    EXPECT_EQ(std::string(N.ICAO), std::string(A->ICAO));
    EXPECT_EQ(std::string(N.author).size(), 499u);
    EXPECT_EQ(std::string(N.author), std::string(A->author));
    // Old element numbers differ from current ones, so oa_to_na translates them: the fin is old
    // element 30 and current wing 42, while the main wings keep 8 and 9.
    EXPECT_EQ(std::string(N.wing[oa_to_na(E_FIN)].Tafl1), std::string(A->Tafl1[E_FIN]));
    for (int i = 0; i < 44; ++i) EXPECT_EQ(N.wing[oa_to_na(i)].rev_con, A->rev_con[i]);
    EXPECT_EQ(N.Vne_kts, A->Vne_kts);
  }

  SCOPED_TRACE("weapon");
  const OLD_wpn_struct w = make_weapon();
  ASSERT_EQ(read_weapon(0, 3, put("i.wpn", weapon_file(w, 'i'))), 1);
  ASSERT_EQ(read_weapon(0, 4, put("a.wpn", weapon_file(w, 'a'))), 1);
  // Compares the complete slots, so fields that an older file doesn't carry must also come out the
  // same.
  EXPECT_EQ(std::memcmp(&veh[0].wpn[3], &veh[0].wpn[4], sizeof(wpn_struct)), 0);
  for (int f = 0; f < 4; ++f) EXPECT_STREQ(veh[0].wpn[4].mis_afl[f], w.mis_afl[f]);
  EXPECT_EQ(veh[0].wpn[4].mis_fin_sweep[2], w.mis_fin_sweep[2]);
}

TEST_F(OldIoTest, CutOffFilesReadNothingAndLeaveNothingBehind) {
  const std::string whole = aircraft_file(*A, 'i', 740);
  const struct {
    const char* what;
    std::string bytes;
    int result;
  } cases[] = {
      {"empty", "", 0},
      {"header only", whole.substr(0, 5), 0},
      {"cut at 300,000", whole.substr(0, 300000), 0},
      {"one byte short", whole.substr(0, OLD_ACF_FILE_BYTES - 1), 0},
      {"trailing bytes", whole + std::string(64, '\x7f'), 1},
  };
  // Slot 1 holds the complete read as a reference for the accepted case, where 64 extra bytes
  // after the record must change nothing.
  ASSERT_EQ(read(1, put("whole.acf", whole)), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = put("cut.acf", c.bytes);
    EXPECT_EQ(read(2, path), c.result);
    if (c.result)
      EXPECT_TRUE(same_aircraft(1, 2));
    else
      EXPECT_TRUE(cleared_with(2, "plane.acf", path));
  }

  SCOPED_TRACE("A, A cut off, then B");
  const std::string b_path = put("b.acf", aircraft_file(*B, 'i', 740));
  ASSERT_EQ(read(3, b_path), 1);  // B on its own
  ASSERT_EQ(read(1, put("a.acf", whole)), 1);
  // Slot 1 goes through a full A, a failed A and then B. It must end up equal to slot 3, which has
  // only seen B, so leftovers of either earlier read would show.
  EXPECT_EQ(read(1, put("a_cut.acf", whole.substr(0, 300000))), 0);
  ASSERT_EQ(read(1, b_path), 1);
  EXPECT_TRUE(same_aircraft(1, 3));
  // Makes sure the comparison above means something: had both slots somehow held A, they would
  // have matched as well.
  EXPECT_NE(veh[1].Vne_kts, A->Vne_kts);

  SCOPED_TRACE("two aircraft in a row into different slots");
  ASSERT_EQ(read(4, put("a.acf", whole)), 1);
  ASSERT_EQ(read(5, b_path), 1);
  // B is read between two reads of A, so state carried over from one conversion to the next would
  // make slots 4 and 6 differ.
  ASSERT_EQ(read(6, put("a.acf", whole)), 1);
  EXPECT_TRUE(same_aircraft(4, 6));
  // A and B differ in their numbers but not in their shape, and the texture coordinates checked
  // here must not depend on the numbers or on how many aircraft were read before.
  for (int n = 0; n < ACF_PARTS; ++n) {
    EXPECT_EQ(veh[4].part[n].top_s1, veh[5].part[n].top_s1) << n;
    EXPECT_EQ(veh[4].part[n].bot_t2, veh[5].part[n].bot_t2) << n;
  }

  SCOPED_TRACE("weapons");
  const std::string w_whole = weapon_file(make_weapon(), 'i');
  for (size_t cut : {size_t{0}, size_t{5}, size_t{6000}, OLD_WPN_FILE_BYTES - 1}) {
    SCOPED_TRACE(cut);
    veh[0].wpn[3] = wpn_struct{};
    // A marker value. A refused weapon read must leave the type at 0 yet not blank the rest of the
    // slot, so 4.5 has to survive.
    veh[0].wpn[3].cgZ = 4.5f;
    EXPECT_EQ(read_weapon(0, 3, put("cut.wpn", w_whole.substr(0, cut))), 0);
    EXPECT_EQ(veh[0].wpn[3].type, 0);
    EXPECT_EQ(veh[0].wpn[3].cgZ, 4.5f);
  }
}

// Fields of the weapon record that a version-1 file carries; everything else starts at 0.
bool weapon_field_carried(const char* name) {
  // Rows marked OLD_TO_SAME go to the field of the same name. The names listed after them reach
  // the slot through conversion. When the conversion starts to fill another field, it has to be
  // added here, or OldWeaponStartsFromAFreshSlot will demand zeros from it.
  if (const old_fld_struct* row = OLD_find(old_wpn_fields, name))
    if (row->to == OLD_TO_SAME) return true;
  for (const char* also : {"mis_afl", "part", "free_flyer", "action_mode"})
    if (std::strcmp(name, also) == 0) return true;
  return false;
}

// The counterpart for the body inside the weapon: its placement, drag, radius, grid and texture
// coordinates are set by the conversion, and the remaining part fields must be 0.
bool part_field_carried(const char* name) {
  for (const char* carried :
       {"part_x", "part_y", "part_z", "cd", "part_r", "s_dim", "r_dim", "geo_xyz", "top_s1",
        "bot_s1", "top_t1", "bot_t1", "top_s2", "bot_s2", "top_t2", "bot_t2"})
    if (std::strcmp(name, carried) == 0) return true;
  return false;
}

TEST_F(OldIoTest, OldWeaponStartsFromAFreshSlot) {
  wpn_struct earlier{};
  acf_fixture::fill_pattern_wpn(&earlier, 8);
  // These fields are absent from the older format, so nonzero values here would remain visible if
  // the older read failed to reset the slot.
  earlier.impact_time = 12.0f;
  earlier.x = 100.0f;
  earlier.q[0] = 1.0f;
  earlier.part.part_psi = 30.0f;
  earlier.part.scon = 5.0f;
  veh[0].wpn[6] = earlier;
  std::string path = dir / "earlier.wpn";
  ASSERT_EQ(IO_wpn(1, 0, 6, "", &path, 1), 1);
  ASSERT_EQ(read_weapon(0, 6, path), 1);
  // Confirms that the slot really holds the earlier weapon's data. Without this the zero checks
  // below could pass on a slot that was empty all along.
  ASSERT_EQ(veh[0].wpn[6].impact_time, 12.0f);

  ASSERT_EQ(read_weapon(0, 6, put("old.wpn", weapon_file(make_weapon(), 'i'))), 1);
  const wpn_struct& w = veh[0].wpn[6];
  const unsigned char* rec = reinterpret_cast<const unsigned char*>(&w);
  for (const fld_struct& f : wpn_fields) {
    if (weapon_field_carried(f.name)) continue;
    SCOPED_TRACE(f.name);
    for (int at = 0; at < f.size; ++at) ASSERT_EQ(rec[f.offset + at], 0);
  }
  // `part` counts as carried in the walk above and is skipped there as a whole. Here its fields
  // are checked singly, with offsets counted from the start of the body.
  const unsigned char* body = reinterpret_cast<const unsigned char*>(&w.part);
  for (const fld_struct& f : acf_part_fields) {
    if (part_field_carried(f.name)) continue;
    SCOPED_TRACE(std::string("part.") + f.name);
    for (int at = 0; at < f.size; ++at) ASSERT_EQ(body[f.offset + at], 0);
  }
}

TEST_F(OldIoTest, TextsStopAtTheirFields) {
  // Texts that fill their fields without a terminator, each followed by other text.
  std::memset(A->tailnum, 'T', sizeof(A->tailnum));
  std::memset(A->ICAO, 'I', sizeof(A->ICAO));
  std::memset(A->name, 'N', sizeof(A->name));
  std::memset(A->path, 'P', sizeof(A->path));
  // The old field is far longer than the current watt_name: 500 characters without a terminator
  // must be cut to 39 and terminated.
  std::memset(A->wpn_name[0], 'W', sizeof(A->wpn_name[0]));
  std::memset(A->Rafl0[E_WING_R], 'R', 40);
  // Old element 43 is unused in the fixture (its `els` is 0), yet its name must still arrive, at
  // current wing 55, and stop at the field's end.
  std::memset(A->Tafl1[43], 'Z', 40);
  alert_recorder_class alerts;
  const std::string path = put("texts.acf", aircraft_file(*A, 'i', 740));
  ASSERT_EQ(read(1, path), 1);
  const veh_struct& N = veh[1];
  const struct {
    const char* what;
    std::string got, want;
  } texts[] = {
      {"tailnum", N.tailnum, std::string(39, 'T')},
      {"ICAO", N.ICAO, std::string(39, 'I')},
      {"watt_name", N.watt[0].watt_name, std::string(39, 'W')},
      {"Rafl0", N.wing[E_WING_R].Rafl0, std::string(39, 'R')},
      {"Tafl1 of old element 43", N.wing[55].Tafl1, std::string(39, 'Z')},
      {"author", N.author, A->author},
      {"name", N.name, "plane.acf"},
      {"path", N.path, path},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.what);
    EXPECT_EQ(t.got, t.want);
  }
  EXPECT_TRUE(alerts.alerts().empty());

  SCOPED_TRACE("fin airfoil names");
  OLD_wpn_struct w = make_weapon();
  // The first and the last fin name are overfilled: one runs into the next name, the other into
  // the field behind the array. Fin 1 keeps its terminator and must come through intact.
  std::memset(w.mis_afl[0], 'F', 40);
  std::memset(w.mis_afl[3], 'L', 40);
  ASSERT_EQ(read_weapon(0, 2, put("texts.wpn", weapon_file(w, 'a'))), 1);
  EXPECT_EQ(std::string(veh[0].wpn[2].mis_afl[0]), std::string(39, 'F'));
  EXPECT_EQ(std::string(veh[0].wpn[2].mis_afl[3]), std::string(39, 'L'));
  EXPECT_EQ(std::string(veh[0].wpn[2].mis_afl[1]), std::string(w.mis_afl[1]));
}

// Compares the slot with the record in memory, not with another read. This works because the
// fixture's values stay clear of the reader's repairs, so each same-named field has to arrive bit
// for bit.
TEST_F(OldIoTest, SameNamedFieldsArriveUnchanged) {
  ASSERT_EQ(read(1, put("same.acf", aircraft_file(*A, 'i', 740))), 1);
  const unsigned char* from = reinterpret_cast<const unsigned char*>(A.get());
  const unsigned char* to =
      reinterpret_cast<const unsigned char*>(static_cast<const veh_image_struct*>(&veh[1]));
  int walked = 0;
  for (const old_fld_struct& row : old_veh_fields) {
    if (row.to != OLD_TO_SAME) continue;
    SCOPED_TRACE(row.fld.name);
    const fld_struct* current = FLD_find(acf_image_fields, row.fld.name);
    ASSERT_NE(current, nullptr);
    // Asserted before the memcmp, which uses the old size on both sides and would read beyond a
    // smaller current field.
    ASSERT_EQ(current->size, row.fld.size);
    EXPECT_EQ(std::memcmp(from + row.fld.offset, to + current->offset, row.fld.size), 0);
    ++walked;
  }
  // Pins the number of rows walked. A row that is dropped or gets another destination would
  // otherwise just be skipped and the test would still pass.
  EXPECT_EQ(walked, 365);
}

// Out-of-range counts are pulled to the nearest limit: 50 becomes 10, -3 becomes 0 and 12 detents
// become 9. NaN and infinity become 0. The fuselage is old element 44 and current part 56.
TEST_F(OldIoTest, ReadingSanitiserHoldsOldCountsToTheArrays) {
  A->els[E_WING_R] = 50;
  A->els[E_WING_L] = -3;
  A->flap_detents = 12;
  A->Vne_kts = std::numeric_limits<float>::quiet_NaN();
  A->part_x[E_FUSELAGE] = std::numeric_limits<float>::infinity();
  ASSERT_EQ(read(1, put("counts.acf", aircraft_file(*A, 'i', 740))), 1);
  EXPECT_EQ(veh[1].wing[E_WING_R].els, 10);
  EXPECT_EQ(veh[1].wing[E_WING_L].els, 0);
  EXPECT_EQ(veh[1].flap_detents, 9);
  EXPECT_EQ(veh[1].Vne_kts, 0.0f);
  EXPECT_EQ(veh[1].part[56].part_x, 0.0f);

  // The lower limit is tried in the other byte order, so the count must be reversed before it is
  // limited. With no detents left, slat_dn[1] must be 0 too.
  A->flap_detents = -1;
  ASSERT_EQ(read(1, put("counts.acf", aircraft_file(*A, 'a', 740))), 1);
  EXPECT_EQ(veh[1].flap_detents, 0);
  EXPECT_EQ(veh[1].slat_dn[1], 0.0f);
}

TEST_F(OldIoTest, ConvertedAircraftSavesAsCurrentFileAndReadsBack) {
  ASSERT_EQ(read(1, put("old.acf", aircraft_file(*A, 'i', 740))), 1);
  const std::string saved = dir / "Converted.acf";
  std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", saved.c_str());
  ASSERT_EQ(IO_acf(1, 1, 0), 1);
  const std::string bytes = TEST_read_file(saved);
  EXPECT_EQ(bytes.size(), 1409905u);
  // 8000 is 0x1F40, so in the "i" order the header is 'i' followed by the bytes 40, 1F, 00, 00.
  EXPECT_EQ(bytes.substr(0, 5), header('i', 8000));
  ASSERT_EQ(read(2, saved), 1);
  EXPECT_TRUE(same_aircraft(1, 2));
}

TEST_F(OldIoTest, OldWeaponFillsTheSlotInFileUnits) {
  OLD_wpn_struct w = make_weapon();
  w.type = 8;
  w.mis_drag_co = 0.3f;
  w.x_wpn_att = 1.5f;
  w.y_wpn_att = 0.25f;
  w.z_wpn_att = 2.0f;
  w.cgY = 0.25f;
  w.cgZ = 2.0f;
  w.part_r = 0.75f;
  const std::string path = put("missile.wpn", weapon_file(w, 'i'));
  ASSERT_EQ(read_weapon(0, 2, path), 1);
  // W and `body` refer to the slot itself and aren't copies. Checks through them must come before
  // convert_weapon, which changes part_x from 1.5 to 0.4572.
  const wpn_struct& W = veh[0].wpn[2];
  const veh_part_struct& body = W.part;
  EXPECT_EQ(body.cd, 0.3f);
  EXPECT_EQ(body.part_x, 1.5f);
  EXPECT_EQ(body.part_y, 0.25f);
  EXPECT_EQ(body.part_z, 2.0f);
  EXPECT_EQ(body.part_r, 0.75f);
  EXPECT_EQ(body.s_dim, 12);
  EXPECT_EQ(body.r_dim, 18);
  const float st[8] = {body.top_s1, body.bot_s1, body.top_t1, body.bot_t1,
                       body.top_s2, body.bot_s2, body.top_t2, body.bot_t2};
  // Top and bottom share the s range 0 to 0.5078125; the top takes the upper half of t and the
  // bottom the lower. The fractions are exact in binary, so plain equality is enough.
  const float want_st[8] = {0.0f, 0.0f, 0.5f, 0.0f, 0.5078125f, 0.5078125f, 1.0f, 0.5f};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(st[k], want_st[k]) << k;
  // Index 19 lies beyond the 12 stations that s_dim reports, so this shows that the full 20 x 18
  // grid is copied and not just the part in use.
  EXPECT_EQ(body.geo_xyz[19][17][0], w.body_x[19][17]);
  EXPECT_EQ(body.geo_xyz[15][3][2], w.body_z[15][3]);
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    EXPECT_STREQ(W.mis_afl[f], w.mis_afl[f]);
    EXPECT_EQ(W.mis_fin_z[f], w.mis_fin_z[f]);
    EXPECT_EQ(W.mis_fin_cr[f], w.mis_fin_cr[f]);
    EXPECT_EQ(W.mis_fin_ct[f], w.mis_fin_ct[f]);
    EXPECT_EQ(W.mis_fin_semilen[f], w.mis_fin_semilen[f]);
    EXPECT_EQ(W.mis_fin_sweep[f], w.mis_fin_sweep[f]);
    EXPECT_EQ(W.mis_fin_conrat[f], w.mis_fin_conrat[f]);
    EXPECT_EQ(W.mis_fin_steer[f], w.mis_fin_steer[f]);
    EXPECT_EQ(W.mis_fin_dihed[f][0], w.mis_fin_dihed[f][0]);
    EXPECT_EQ(W.mis_fin_dihed[f][1], w.mis_fin_dihed[f][1]);
  }
  EXPECT_EQ(W.bul_muzzle_speed, w.bul_muzzle_speed);
  EXPECT_EQ(W.mis_thrust[2], w.mis_thrust[2]);
  EXPECT_EQ(W.type, 8);
  // The file says action_mode 2 and free_flyer 7, but neither number is taken over. The mode
  // becomes 0 and the flag follows the type: 1 for this missile, 0 for the gun at the end.
  EXPECT_EQ(W.action_mode, 0);
  EXPECT_EQ(W.free_flyer, 1);

  // Saved by the aircraft editor: a current weapon file holding the same values.
  std::string saved = dir / "missile800.wpn";
  ASSERT_EQ(IO_wpn(1, 0, 2, "", &saved, 1), 1);
  const std::string bytes = TEST_read_file(saved);
  // Five header bytes and 13,060 bytes of record. The size is asserted because the comparison
  // below reads straight from the buffer.
  ASSERT_EQ(bytes.size(), 13065u);
  EXPECT_EQ(bytes.substr(0, 5), header('i', 800));
  EXPECT_EQ(std::memcmp(bytes.data() + 5, &W, sizeof(wpn_struct)), 0);

  // The simulator's weapon load converts the slot: 1.5 ft is 0.4572 m.
  convert_weapon(0, 2, "missile.wpn", nullptr);
  EXPECT_NEAR(veh[0].wpn[2].part.part_x, 0.4572f, 1e-6f);

  SCOPED_TRACE("a gun is no free flyer");
  w.type = 1;
  ASSERT_EQ(read_weapon(0, 2, put("gun.wpn", weapon_file(w, 'i'))), 1);
  EXPECT_EQ(veh[0].wpn[2].free_flyer, 0);
  EXPECT_EQ(veh[0].wpn[2].action_mode, 0);
}

}  // namespace
