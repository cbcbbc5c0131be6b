// The aircraft file: layout, round trips, the other byte order, failed reads and saves, the
// post-read policies of the programs and the cockpit objects.
#include "aircraft/files/acf_io.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plat_test_seams.h"
#include "tests/aircraft/acf_files_fixture.h"
#include "tests/support/test_support.h"

using namespace acf_fixture;

namespace {

// What the recording fakes saw, in order.
std::vector<std::string> g_calls;

// Each fake appends one line with its step and arguments, so comparing g_calls with an expected
// list checks order, arguments and absence of calls together.
void fake_autoset(int p) { g_calls.push_back("autoset " + std::to_string(p)); }
void fake_check(int p, int is_batch) {
  g_calls.push_back("check " + std::to_string(p) + " " + std::to_string(is_batch));
}
void fake_panel(int p) { g_calls.push_back("panel " + std::to_string(p)); }
// Records the lookup and whether the simulator's repairs ran before it (max_CHT repaired).
int fake_build_obs(const std::string& path, int, int) {
  // The marker looks at slot 0 whatever aircraft is being read, so it means something only in
  // tests that read into slot 0 with a known max_CHT.
  g_calls.push_back("obs " + path + (veh[0].max_CHT == 500.0f ? " repaired" : ""));
  // -1 stands for no object found, which makes the lookup go on from the single cockpit object to
  // the _inn and _out names; all three therefore show up in the record.
  return -1;
}
// Returning 0 reports that the old format could not be read either, so the whole read has to end
// as failed.
int fake_old_reader_fails(const std::string& path, int) {
  g_calls.push_back("old " + path);
  return 0;
}
int fake_old_reader_reads(const std::string& path, int p) {
  g_calls.push_back("old " + path);
  // One field is enough to stand for an old aircraft. max_CHT stays as the reader left it, which
  // lets the simulator's repair show in the later object lookups.
  veh[p].Vne_kts = 150.0f;
  return 1;
}

// Empties the record as well as setting the hooks, so call it after any setup whose calls should
// not count. The old-format reader is not set here; tests that need it choose their own.
void install_recorders() {
  g_calls.clear();
  ACF_set_autoset_hook(fake_autoset);
  ACF_set_check_hook(fake_check);
  ACF_set_base_panel_hook(fake_panel);
  ACF_set_build_obs_hook(fake_build_obs);
}

void set_name_path(int p, const std::string& name, const std::string& path) {
  // snprintf cuts an overlong text and still terminates it, but leaves the bytes behind the
  // terminator as they were. That matters wherever a test compares the whole image byte for byte.
  std::snprintf(veh[p].name, sizeof(veh[p].name), "%s", name.c_str());
  std::snprintf(veh[p].path, sizeof(veh[p].path), "%s", path.c_str());
}

// Tells whether a failed read wiped slot p while keeping the caller's name and path. It is meant
// for a slot filled by fill_pattern_acf beforehand, since an already empty slot would pass as
// well.
bool slot_is_cleared_except_name_path(int p, const std::string& name, const std::string& path) {
  veh_struct& v = veh[p];
  if (name != v.name || path != v.path) return false;
  const unsigned char* img =
      reinterpret_cast<const unsigned char*>(static_cast<const veh_image_struct*>(&v));
  // The image is checked as raw bytes, so even a negative zero counts as not cleared. Everything
  // from name up to tailnum is skipped, because the bytes behind the two texts are not part of the
  // promise.
  for (size_t i = 0; i < sizeof(veh_image_struct); ++i) {
    if (i >= offsetof(veh_image_struct, name) && i < offsetof(veh_image_struct, tailnum)) continue;
    if (img[i] != 0) return false;
  }
  // The pattern gives every wing a Croot of at least 1.25 and a Rafl0 starting with 'D', so a wing
  // that was not cleared is noticed even where its els is 0, as for wing 0.
  for (const veh_wing_struct& w : v.wing)
    if (w.els != 0 || w.Croot != 0.0f || w.Rafl0[0] != 0) return false;
  // Clearing must zero the records and not empty the vectors, since other code indexes them up to
  // the fixed counts.
  return v.engn.size() == ACF_ENGINES && v.part.size() == ACF_PARTS;
}

class AcfIoTest : public ::testing::Test {
 protected:
  // Constructed before SetUp runs and, as members are destroyed in reverse order, released after
  // log and dir. A test body may thus change hooks, policy and save faults freely, even if an
  // ASSERT leaves it early.
  settings_guard_class guard;
  temp_folder_class dir;
  std::ostringstream log;
  void SetUp() override {
    // With the test folder as the installation folder, paths in it count as inside the
    // installation, which decides both the path stored on saving and whether cockpit objects are
    // looked up.
    app_path = dir.path();
    ACF_set_log(&log);
  }
  // Slot 0 patterned and saved under the briefing tool's policy; the file's bytes.
  std::string write_pattern(const std::string& file = "plane.acf") {
    fill_pattern_acf(0, file, dir / file);
    // This policy stays in force after the function returns. A test that reads as another program
    // has to set or reset the policy itself.
    ACF_set_post_read_policy(ACF_policy_of_program(PROG_METEODESK));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(IO_acf(1, 0, 0), 1);
    return TEST_read_file(dir / file);
  }
};

TEST_F(AcfIoTest, PatternFileHasTheLayoutAndReadsBackEqual) {
  const std::string file = write_pattern();
  ASSERT_EQ(file.size(), ACF_FILE_BYTES);
  // The letter i, then version 8000 (0x1F40) with its low byte first. The explicit length keeps
  // the two closing zero bytes, at which a plain C string would end.
  EXPECT_EQ(file.substr(0, 5), std::string("\x69\x40\x1F\x00\x00", 5));

  veh_struct& v = veh[0];
  struct probe_row {
    const char* what;
    size_t file_offset;
    const void* field;
    size_t size;
  };
  // Offsets count from the start of the file, including the 5-byte header. Wing 8 starts at 158429
  // + 8 * 1740 = 172349 and Rafl0 lies 12 bytes in, giving 172361. The last probe ends at 1409901
  // + 4 = 1409905, exactly the file size.
  const probe_row probes[] = {
      {"Vso_kts", 2101, &v.Vso_kts, 4},
      {"flap_detents", 10573, &v.flap_detents, 4},
      {"last in_downwash", 136233, &v.in_downwash[55][55][9], 4},
      {"gear_retract", 136237, &v.gear_retract, 4},
      {"ins_specs[0]", 137205, &v.ins_specs[0], 1},
      {"xflt_overflow", 137553, &v.xflt_overflow[0], 4},
      {"engine 0", 157149, &v.engn[0], sizeof(veh_engn_struct)},
      {"wing 0", 158429, &v.wing[0], sizeof(veh_wing_struct)},
      {"wing 8 Rafl0", 172361, v.wing[8].Rafl0, 40},
      {"wing 9 rev_con", 174377, &v.wing[9].rev_con, 4},
      {"part 0", 255869, &v.part[0], sizeof(veh_part_struct)},
      {"part 56 s_dim", 928209, &v.part[56].s_dim, 4},
      {"part 56 locked", 939737, v.part[56].locked, 360},
      {"gear 0", 1396249, &v.gear[0], sizeof(veh_gear_struct)},
      {"gear 0 tire_radius", 1396285, &v.gear[0].tire_radius, 4},
      {"attachment 0", 1397329, &v.watt[0], sizeof(veh_watt_struct)},
      {"attachment 23 watt_name", 1398985, v.watt[23].watt_name, 40},
      {"door 0", 1399057, &v.door[0], sizeof(veh_door_struct)},
      {"speed brake 0", 1408097, &v.sbrk[0], sizeof(veh_door_struct)},
      {"speed brake 3 out_t2", 1409901, &v.sbrk[3].out_t2, 4},
  };
  for (const probe_row& r : probes) {
    SCOPED_TRACE(r.what);
    // Stops before the comparison could read past the end of the file's bytes.
    ASSERT_LE(r.file_offset + r.size, file.size());
    EXPECT_TRUE(same_bytes(file.data() + r.file_offset, r.field, r.size));
  }

  // Read into another slot with the same name and path: every stored byte arrives.
  set_name_path(1, v.name, v.path);
  ASSERT_EQ(IO_acf(0, 1, 0), 1);
  veh_struct& b = veh[1];
  // The cast narrows the comparison to the plain image. The rest of veh_struct holds vectors,
  // whose internal pointers differ between slots even when their contents agree.
  EXPECT_TRUE(same_bytes(static_cast<veh_image_struct*>(&v), static_cast<veh_image_struct*>(&b),
                         sizeof(veh_image_struct)));
  for (int i = 0; i < ACF_WINGS; ++i)
    EXPECT_TRUE(same_bytes(&v.wing[i], &b.wing[i], sizeof(veh_wing_struct))) << "wing " << i;
  for (int i = 0; i < ACF_PARTS; ++i)
    EXPECT_TRUE(same_bytes(&v.part[i], &b.part[i], sizeof(veh_part_struct))) << "part " << i;
  EXPECT_TRUE(same_bytes(v.engn.data(), b.engn.data(), ACF_ENGINES * sizeof(veh_engn_struct)));
  EXPECT_TRUE(same_bytes(v.gear.data(), b.gear.data(), ACF_GEAR * sizeof(veh_gear_struct)));
  EXPECT_TRUE(same_bytes(v.watt.data(), b.watt.data(), ACF_WATTS * sizeof(veh_watt_struct)));
  EXPECT_TRUE(same_bytes(v.door.data(), b.door.data(), ACF_DOORS * sizeof(veh_door_struct)));
  EXPECT_TRUE(same_bytes(v.sbrk.data(), b.sbrk.data(), ACF_SBRKS * sizeof(veh_door_struct)));
  EXPECT_EQ(log.str(), "");  // nothing needed repair
}

TEST_F(AcfIoTest, ReadThenWriteGivesTheSameBytesInEditorAndBriefingTool) {
  const std::string original = write_pattern();
  for (int program : {PROG_HULLCRAFT, PROG_METEODESK}) {
    SCOPED_TRACE(program);
    // write_pattern fixed the briefing tool's policy; after the reset the policy follows
    // app_program again.
    ACF_reset_post_read_policy();
    app_program = program;
    // Wipes what the previous program's pass left in the slot, so a field the reader failed to
    // fill cannot pass on leftover data.
    clear_acf(2);
    // Name and path are stored in the file, so both must equal those of the first save for the
    // bytes to match. Each pass also overwrites the file that the next one reads.
    set_name_path(2, "plane.acf", dir / "plane.acf");
    ASSERT_EQ(IO_acf(0, 2, 0), 1);
    ASSERT_EQ(IO_acf(1, 2, 0), 1);
    EXPECT_TRUE(TEST_read_file(dir / "plane.acf") == original);
  }
}

TEST_F(AcfIoTest, ReaderKeepsCallersNameAndPathAndTheVectorsInPlace) {
  write_pattern();
  clear_acf(1);
  // A plug-in may have changed both so that the name is not the path's tail.
  set_name_path(1, "Other Name.acf", dir / "plane.acf");
  // Pointers into these vectors must survive a read. A reader that replaced or reallocated a
  // vector would change data() and leave such pointers dangling.
  const veh_wing_struct* wings = veh[1].wing.data();
  const wpn_struct* weapons = veh[1].wpn.data();
  ASSERT_EQ(IO_acf(0, 1, 0), 1);
  EXPECT_STREQ(veh[1].name, "Other Name.acf");
  EXPECT_EQ(veh[1].path, dir / "plane.acf");
  EXPECT_EQ(veh[1].wing.data(), wings);
  EXPECT_EQ(veh[1].wpn.data(), weapons);
}

TEST_F(AcfIoTest, OtherByteOrderReadsEveryFieldAndResavesAsLittleEndian) {
  const std::string i_file = write_pattern();
  const std::string a_file = acf_a_twin(i_file);
  // Without a real difference between the files the test would pass while proving nothing about
  // byte order.
  ASSERT_NE(a_file, i_file);
  TEST_write_file(dir / "twin.acf", a_file);

  set_name_path(1, "plane.acf", dir / "twin.acf");
  ASSERT_EQ(IO_acf(0, 1, 0), 1);
  // The reader keeps the caller's path, here the twin's, so it is set to slot 0's path before the
  // images are compared. The twin's path is one character shorter and is overwritten completely.
  std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", (dir / "plane.acf").c_str());
  EXPECT_TRUE(same_bytes(static_cast<veh_image_struct*>(&veh[0]),
                         static_cast<veh_image_struct*>(&veh[1]), sizeof(veh_image_struct)));
  EXPECT_STREQ(veh[1].ICAO, veh[0].ICAO);
  // Single bytes must not be reversed with the words around them. Wing 9 holds 1, 3, 5, 9 in these
  // four bytes; reversed, rev_con would read 9 instead of 1.
  EXPECT_EQ(veh[1].wing[9].rev_con, veh[0].wing[9].rev_con);
  EXPECT_TRUE(same_bytes(veh[1].part[56].locked, veh[0].part[56].locked, 360));
  EXPECT_STREQ(veh[1].watt[23].watt_name, veh[0].watt[23].watt_name);

  std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", (dir / "resaved.acf").c_str());
  ASSERT_EQ(IO_acf(1, 1, 0), 1);
  std::string resaved = TEST_read_file(dir / "resaved.acf");
  // Only the stored path differs: where it was saved, inside the installation folder (the test
  // folder here).
  std::string expect = i_file;
  // The full 500 bytes are built with zeros behind the text, so any remnant of a longer path in
  // the saved field would show. The equal length also keeps every later offset in place.
  std::string path_field(500, '\0');
  const std::string resaved_path = "resaved.acf";
  path_field.replace(0, resaved_path.size(), resaved_path);
  expect.replace(5 + 512, 500, path_field);
  EXPECT_TRUE(resaved == expect);
}

TEST_F(AcfIoTest, FailedReadsClearTheSlotAndRunNoSuccessSteps) {
  const std::string good = write_pattern();
  struct case_row {
    const char* what;
    std::string bytes;  // empty with missing: no file at all
    bool missing;
    // True where the header is missing or not accepted. Once the header says i and 8000, a short
    // file is simply damaged and the old reader is not asked.
    bool reaches_old_reader;
    int fault;  // what the read reports
  };
  std::string v7999 = good;
  v7999[1] = '\x3F';  // 0x1F3F = 7999
  std::string x_first = good;
  x_first[0] = 'x';
  const case_row cases[] = {
      {"missing file", "", true, true, ACF_READ_UNREADABLE},
      {"empty file", "", false, true, ACF_READ_DAMAGED},
      {"header only", good.substr(0, 5), false, false, ACF_READ_DAMAGED},
      {"one byte short", good.substr(0, ACF_FILE_BYTES - 1), false, false, ACF_READ_DAMAGED},
      {"version 7999", v7999, false, true, ACF_READ_OTHER_VERSION},
      {"first byte x", x_first, false, true, ACF_READ_DAMAGED},
  };
  // The simulator has the most steps after a good read, namely lookups, autoset and check, so an
  // otherwise empty record shows that none of them ran.
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_AVIORNA));
  ACF_set_old_acf_reader(fake_old_reader_fails);
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir / "bad.acf";
    std::filesystem::remove(path);
    if (!c.missing) TEST_write_file(path, c.bytes);
    // Refilled for every case, because the previous failure left the slot cleared and a reader
    // that cleared nothing would go unnoticed.
    fill_pattern_acf(3, "bad.acf", path);
    install_recorders();
    EXPECT_EQ(IO_acf(0, 3, 0), 0);
    EXPECT_TRUE(slot_is_cleared_except_name_path(3, "bad.acf", path));
    std::vector<std::string> expect;
    if (c.reaches_old_reader) expect.push_back("old " + path);
    EXPECT_EQ(g_calls, expect);
    EXPECT_EQ(ACF_last_read_report().fault, c.fault);
  }

  SCOPED_TRACE("one byte extra");
  TEST_write_file(dir / "long.acf", good + "z");
  set_name_path(3, "long.acf", dir / "long.acf");
  // A trailing byte does not spoil the read; it is only counted in the report. The failing old
  // reader is still installed, so the 1 can only come from the current format.
  EXPECT_EQ(IO_acf(0, 3, 0), 1);
  EXPECT_EQ(ACF_last_read_report().fault, ACF_READ_OK);
  EXPECT_EQ(ACF_last_read_report().extra_bytes, 1);
  EXPECT_EQ(ACF_last_read_report().repaired, "");
}

// Bytes flipped past the header read as values no aircraft holds: the read reports what it
// repaired, so a program can say the file is damaged; a clean read reports nothing.
TEST_F(AcfIoTest, ARepairedReadReportsWhatItRepaired) {
  std::string bytes = write_pattern();
  // The clean read comes first to show that the pattern itself needs no repair; whatever is
  // reported later stems from the changed bytes.
  set_name_path(2, "plane.acf", dir / "plane.acf");
  ASSERT_EQ(IO_acf(0, 2, 0), 1);
  EXPECT_EQ(ACF_last_read_report().repaired, "");
  const size_t s_dim = 928209;  // part 56's station count
  // Four bytes of 0x7f make 2139062143, far beyond the stations a part can hold. The pattern had
  // stored 56 % 21 = 14 there.
  for (size_t i = 0; i < 4; ++i) bytes[s_dim + i] = '\x7f';
  for (size_t i = 0; i < 4; ++i) bytes[2101 + i] = '\xff';  // Vso_kts: NaN
  TEST_write_file(dir / "plane.acf", bytes);
  // Impossible values are repaired and do not fail the read, so the result is still 1 and the
  // fault stays ACF_READ_OK.
  ASSERT_EQ(IO_acf(0, 2, 0), 1);
  const std::string repaired = ACF_last_read_report().repaired;
  EXPECT_NE(repaired.find("s_dim"), std::string::npos) << repaired;
  EXPECT_NE(repaired.find("Vso_kts"), std::string::npos) << repaired;
  EXPECT_EQ(ACF_last_read_report().fault, ACF_READ_OK);
}

TEST_F(AcfIoTest, UnknownTypeAndSlotTouchNothing) {
  write_pattern();
  fill_pattern_acf(4, "plane.acf", dir / "plane.acf");
  // Pattern words end in .25 or .75, so 123 cannot come from the file: either clearing the slot or
  // reading into it would lose the marker.
  veh[4].Vne_kts = 123.0f;
  install_recorders();
  EXPECT_EQ(IO_acf(2, 4, 0), 0);
  EXPECT_EQ(IO_acf(-1, 4, 0), 0);
  EXPECT_EQ(IO_acf(0, ACF_SLOTS, 0), 0);
  EXPECT_EQ(IO_acf(1, -1, 0), 0);
  EXPECT_EQ(veh[4].Vne_kts, 123.0f);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(AcfIoTest, FailedSaveKeepsTheOldFileAndSkipsTheCheck) {
  const std::string before = write_pattern();
  struct case_row {
    const char* what;
    std::string path;
    plat_save_fault_enum fault;
  };
  const case_row cases[] = {
      {"missing folder", dir / "no such folder/plane.acf", PLAT_FAULT_NONE},
      {"write fails part-way", dir / "plane.acf", PLAT_FAULT_WRITE},
      {"rename fails", dir / "plane.acf", PLAT_FAULT_RENAME},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    fill_pattern_acf(0, "plane.acf", c.path);
    // Makes the new bytes differ from the saved ones, so a save that touched the old file despite
    // failing is caught by the comparison below.
    veh[0].Vne_kts = 999.0f;  // a different aircraft than the one on disk
    install_recorders();
    alert_recorder_class alerts;
    PLAT_set_save_fault(c.fault);
    EXPECT_EQ(IO_acf(1, 0, 0), 0);
    // The fault is lifted before the checks, so it covers this one save and nothing after it.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    EXPECT_EQ(alerts.alerts().size(), 1u);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(TEST_read_file(dir / "plane.acf") == before);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.insert(e.path().filename().string());
    // The old file must be alone in the folder: no temporary file may be left by a failed write or
    // rename, and the missing folder must not have been created.
    EXPECT_EQ(names, std::set<std::string>{"plane.acf"});
  }
}

TEST_F(AcfIoTest, EachProgramRunsItsStepsInOrder) {
  // A zero gauge limit shows whether the simulator's repairs ran before the cockpit objects.
  fill_pattern_acf(0, "plane.acf", dir / "plane.acf");
  veh[0].max_CHT = 0.0f;
  // The zero has to reach the file unrepaired, since the editor rows expect lookups without the
  // repaired mark.
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_METEODESK));
  ASSERT_EQ(IO_acf(1, 0, 0), 1);
  const std::string path = dir / "plane.acf";
  const std::string obs_base = "plane";  // app_path is the test folder
  struct case_row {
    const char* what;
    int program;
    bool file_ok;
    int old_reader;  // 0 none, 1 a fake old reader that succeeds
    std::vector<std::string> expect;
  };
  // The editor's panel step comes first and also runs when the read fails; the other steps need a
  // successful read. The old reader is called only when the current format was refused.
  const case_row cases[] = {
      {"simulator",
       PROG_AVIORNA,
       true,
       0,
       {"obs " + obs_base + "_cockpit.obj repaired",
        "obs " + obs_base + "_cockpit_inn.obj repaired",
        "obs " + obs_base + "_cockpit_out.obj repaired", "autoset 0", "check 0 1"}},
      {"simulator, old file",
       PROG_AVIORNA,
       false,
       1,
       {"old " + path, "obs " + obs_base + "_cockpit.obj repaired",
        "obs " + obs_base + "_cockpit_inn.obj repaired",
        "obs " + obs_base + "_cockpit_out.obj repaired", "autoset 0", "check 0 1"}},
      {"editor",
       PROG_HULLCRAFT,
       true,
       0,
       {"panel 0", "obs " + obs_base + "_cockpit.obj", "obs " + obs_base + "_cockpit_inn.obj",
        "obs " + obs_base + "_cockpit_out.obj", "autoset 0", "check 0 1"}},
      {"editor, failed read", PROG_HULLCRAFT, false, 0, {"panel 0"}},
      {"briefing tool", PROG_METEODESK, true, 0, {"check 0 1"}},
      {"briefing tool, old file", PROG_METEODESK, false, 1, {"old " + path, "check 0 1"}},
      {"briefing tool, failed read", PROG_METEODESK, false, 0, {}},
  };
  const std::string good = TEST_read_file(path);
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    // A lone x is no valid header, so the read depends on the old reader, if one is installed.
    TEST_write_file(path, c.file_ok ? good : std::string("x"));
    ACF_reset_post_read_policy();
    app_program = c.program;
    install_recorders();
    if (c.old_reader)
      ACF_set_old_acf_reader(fake_old_reader_reads);
    else
      ACF_set_old_acf_reader(nullptr);
    set_name_path(0, "plane.acf", path);
    // The result is not checked because the rows mix good and failed reads. The last argument, 1,
    // reappears as the final number of the check line.
    IO_acf(0, 0, 1);
    EXPECT_EQ(g_calls, c.expect);
  }

  SCOPED_TRACE("writing");
  TEST_write_file(path, good);
  install_recorders();
  // The reads above overwrote slot 0, so it is filled again before saving. A save runs the check
  // and none of the reading steps.
  fill_pattern_acf(0, "plane.acf", path);
  EXPECT_EQ(IO_acf(1, 0, 1), 1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"check 0 1"});
}

TEST_F(AcfIoTest, CockpitObjectsAreFoundBesideTheAircraft) {
  struct case_row {
    const char* what;
    std::string path;
    std::set<std::string> present;
    int expect_inn, expect_out;
    std::vector<std::string> looked_up;
  };
  // Static, so that the loader can reach both without capturing anything and still convert to a
  // plain function pointer. They outlast each row and are therefore reset in the loop.
  static std::set<std::string> present;
  static std::vector<std::string> looked_up;
  auto loader = [](const std::string& p, int, int) -> int {
    looked_up.push_back(p);
    if (!present.count(p)) return -1;
    // The rank among the present names plus 10, so a found object gives 10 here, distinct from -1
    // and from the 77 set beforehand.
    return static_cast<int>(std::distance(present.begin(), present.find(p))) + 10;
  };
  ACF_set_build_obs_hook(loader);
  const std::string ap = app_path;
  // A single object serves for inside and outside and ends the search. A path outside app_path
  // causes no lookup at all, even if a matching name is present. The four-character remainder J.ac
  // is kept whole, where Aircraft:Jet.acf loses its last four characters.
  const case_row cases[] = {
      {"single object",
       ap + "Aircraft:Jet.acf",
       {"Aircraft:Jet_cockpit.obj"},
       10,
       10,
       {"Aircraft:Jet_cockpit.obj"}},
      {"inside only",
       ap + "Aircraft:Jet.acf",
       {"Aircraft:Jet_cockpit_inn.obj"},
       10,
       -1,
       {"Aircraft:Jet_cockpit.obj", "Aircraft:Jet_cockpit_inn.obj",
        "Aircraft:Jet_cockpit_out.obj"}},
      {"none",
       ap + "Aircraft:Jet.acf",
       {},
       -1,
       -1,
       {"Aircraft:Jet_cockpit.obj", "Aircraft:Jet_cockpit_inn.obj",
        "Aircraft:Jet_cockpit_out.obj"}},
      {"outside the program folder",
       "/elsewhere/Aircraft:Jet.acf",
       {"Aircraft:Jet_cockpit.obj"},
       -1,
       -1,
       {}},
      {"short remainder", ap + "J.ac", {"J.ac_cockpit.obj"}, 10, 10, {"J.ac_cockpit.obj"}},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    present = c.present;
    looked_up.clear();
    clear_acf(5);
    set_name_path(5, "Jet.acf", c.path);
    // Stale indices that io_coc must replace in every row, including the one where it looks
    // nothing up.
    veh[5].cockpit_M_inn = veh[5].cockpit_M_out = 77;
    io_coc(5);
    EXPECT_EQ(veh[5].cockpit_M_inn, c.expect_inn);
    EXPECT_EQ(veh[5].cockpit_M_out, c.expect_out);
    EXPECT_EQ(looked_up, c.looked_up);
  }
}

}  // namespace
