// The start-up defaults: the chatter slots from a chatter folder made in the test, the key table
// from a keys file made in the test, every default a fresh run gets, the random draws at the ends
// of their ranges, what the main preferences file replaces afterwards and what it leaves, and the
// fatal alerts of a broken installation (death tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/keys_file.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/prefs_io.h"
#include "core/ren_struct.h"
#include "platform/random.h"
#include "tests/support/call_record.h"
#include "sim/init_gen.h"
#include "sim/key_commands.h"
#include "sim/prefs_sim.h"
#include "sim/stg_struct.h"
#include "tests/support/death_folder.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/support/sound_recorder.h"

namespace {

namespace fs = std::filesystem;

// The records init_gen writes, put back when a test ends (the global guard keeps the paths, the
// window record and the generator).
class init_gen_records_class {
 public:
  // The constructor copies whole records, so a field added to one of these structs is kept without
  // a change here. Of veh[0] just the path and the name are kept: a test that makes init_gen write
  // another aircraft field has to add it in both places.
  init_gen_records_class()
      : stg_(stg), atm_(atm), env_(env), con_(con), nav_(nav), net_(net), ren_(ren), msc_(msc) {
    std::memcpy(path_, veh[0].path, sizeof path_);
    std::memcpy(name_, veh[0].name, sizeof name_);
  }
  ~init_gen_records_class() {
    stg = stg_;
    atm = atm_;
    env = env_;
    con = con_;
    nav = nav_;
    net = net_;
    ren = ren_;
    msc = msc_;
    std::memcpy(veh[0].path, path_, sizeof path_);
    std::memcpy(veh[0].name, name_, sizeof name_);
  }
  // A copy would put the saved records back a second time when it is destroyed, undoing whatever
  // was set in between.
  init_gen_records_class(const init_gen_records_class&) = delete;
  init_gen_records_class& operator=(const init_gen_records_class&) = delete;

 private:
  stg_struct stg_;
  atm_struct atm_;
  env_struct env_;
  con_struct con_;
  nav_struct nav_;
  inet_struct net_;
  ren_struct ren_;
  msc_struct msc_;
  // Sized from the fields themselves, so the memcpy calls carry the full arrays, bytes after the
  // terminator included.
  char path_[sizeof veh[0].path];
  char name_[sizeof veh[0].name];
};

// The default keys file, as the generator writes it.
std::string default_keys_file() {
  char keys[KEY_COMMANDS];
  const char* texts[KEY_COMMANDS];
  for (int i = 0; i < KEY_COMMANDS; i++) {
    keys[i] = KEY_DEFAULT_MAP[i].key;
    texts[i] = KEY_DEFAULT_MAP[i].text;
  }
  return KEYS_file_bytes(keys, texts, "version");
}

// An installation in `root` (ending with '/'): app_path and the folders below it, the chatter
// folder with the given files and sub-folders, and the default keys file.
void make_installation(const std::string& root, const std::vector<std::string>& wavs,
                       const std::vector<std::string>& folders) {
  // The root is in slash form and what is joined to it for the globals uses colons, while the
  // files below are made with slashes throughout. The code under test has to turn the colon form
  // into the platform's before it can find them.
  app_path = root;
  wav_path = app_path + "Resources:sounds:";
  key_path = app_path + "Instructions:keys:";
  const std::string chatter = root + "Resources/sounds/radio chatter/";
  fs::create_directories(chatter);
  // Four bytes are enough: the tests read which file name each slot was given, from the recorded
  // calls, and not the sound data.
  for (const std::string& w : wavs) TEST_write_file(chatter + w, "RIFF");
  for (const std::string& f : folders) fs::create_directories(chatter + f);
  fs::create_directories(root + "Instructions/keys");
  TEST_write_file(root + "Instructions/keys/Aviorna.txt", default_keys_file());
}

// The file each chatter slot was given, in slot order (the slot must run 71..120).
std::vector<std::string> chatter_fills() {
  std::vector<std::string> files;
  // Counting up from 71 checks the order and catches a skipped or repeated slot, but not the end
  // of the run. The callers check that with the size: 50 files are slots 71 to 120.
  int slot = 71;
  for (const standin_call_struct& c : STANDIN_calls_of("SOUND_fill_buffer")) {
    EXPECT_EQ(c.args.at(0), slot++);
    EXPECT_EQ(c.text.rfind("radio chatter:", 0), 0u) << c.text;
    // Drops the folder prefix, so "radio chatter:only.wav" gives "only.wav". The check above does
    // not stop the test, so a text with another prefix still loses its first 14 characters.
    files.push_back(c.text.substr(std::strlen("radio chatter:")));
  }
  return files;
}

// How many draws the generator has given since its reset: where the next four values first
// appear in its sequence from the start. Leaves the generator at its start.
int draws_since_reset() {
  // Takes four values from where the generator stands, then looks for that run in a fresh
  // sequence. After 16 draws the four are the 17th to 20th, found at n = 16. One value alone could
  // turn up earlier by chance; four in a row hardly can. The count is right only if the generator
  // was at its start before the code under test ran.
  std::vector<int> next(4);
  for (int& v : next) v = PLAT_rand();
  PLAT_rand_reset();
  std::vector<int> seq;
  for (int n = 0; n < 200000; n++) seq.push_back(PLAT_rand());
  PLAT_rand_reset();
  for (size_t n = 0; n + 4 <= seq.size(); n++)
    if (std::equal(next.begin(), next.end(), seq.begin() + long(n))) return int(n);
  // Not found within 200000 values. The callers expect 0, 16 or more than 100, so -1 fails in each
  // of them.
  return -1;
}

// The fixture saves the globals, builds the unit record and turns call recording on before each
// test, so the tests can write the globals directly. A test makes its installation first, which
// sets the paths, then calls the INITGEN function, then reads the globals or the recorded calls.
class InitGen : public ::testing::Test {
 protected:
  void SetUp() override {
    // This runs after records_ has copied con, so the earlier contents come back when the test
    // ends.
    CON_set_units(con);
    STANDIN_record(true);
  }
  void TearDown() override { STANDIN_reset(); }

  // Members are destroyed in reverse order: the temporary folder first, then the records, and the
  // guard last. The guard is also the first one built, before anything else in the fixture can
  // change a global.
  global_guard_class guard_;
  init_gen_records_class records_;
  temp_folder_class tmp_;
};

// ---- chatter ------------------------------------------------------------------------------------

TEST_F(InitGen, OneWavFileFillsEverySlotWithoutADraw) {
  make_installation(tmp_.path(), {"only.wav"}, {});
  INITGEN_chatter();
  const std::vector<std::string> files = chatter_fills();
  ASSERT_EQ(files.size(), 50u);
  for (const std::string& f : files) EXPECT_EQ(f, "only.wav");
  // Zero means that the next four values are the first four of the sequence: with a single entry
  // there is nothing to choose.
  EXPECT_EQ(draws_since_reset(), 0);
  // The browser keeps the chatter folder, in the platform's form.
  EXPECT_EQ(wrk_path, tmp_.path() + "Resources/sounds/radio chatter/");
}

TEST_F(InitGen, PicksOfSubFoldersAreDrawnAgain) {
  // The upper-case extension is deliberate: the check on two used files below fails if only ".wav"
  // counts as a WAV file.
  const std::vector<std::string> wavs = {"a.wav", "b.WAV"};
  make_installation(tmp_.path(), wavs, {"f1", "f2", "f3", "f4", "f5", "f6"});
  INITGEN_chatter();
  const std::vector<std::string> first = chatter_fills();
  ASSERT_EQ(first.size(), 50u);
  std::set<std::string> used;
  for (const std::string& f : first) {
    EXPECT_TRUE(f == wavs[0] || f == wavs[1]) << f;
    used.insert(f);
  }
  // Two files for fifty slots: files fill several slots. Three picks in four land on a folder,
  // so far more than fifty draws were made.
  EXPECT_EQ(used.size(), 2u);
  // Two files among eight entries make four picks per slot on average, about 200 draws for fifty
  // slots. The bound of 100 leaves wide room for chance.
  EXPECT_GT(draws_since_reset(), 100);

  // The same sequence again from the generator's start.
  STANDIN_record(true);
  // The second run must be recorded alone: chatter_fills() starts again at slot 71, so calls left
  // from the first run would fail both its slot check and the comparison.
  PLAT_rand_reset();
  INITGEN_chatter();
  EXPECT_EQ(chatter_fills(), first);
}

TEST_F(InitGen, AListingOfExactlyAThousandEntriesReachesItsLast) {
  // 999 sub-folders sort before the one WAV file, which is the listing's last entry.
  std::vector<std::string> folders;
  // The numbers run from 1000 to 1998, all of four digits, so that order by name is order by
  // number and "z.wav" comes after every one.
  for (int i = 0; i < 999; i++) folders.push_back("d" + std::to_string(1000 + i));
  make_installation(tmp_.path(), {"z.wav"}, folders);
  INITGEN_chatter();
  const std::vector<std::string> files = chatter_fills();
  ASSERT_EQ(files.size(), 50u);
  // Only index 999 is a file, so a pick that stopped one entry short would never find it.
  for (const std::string& f : files) EXPECT_EQ(f, "z.wav");
}

// Two different alerts are told apart here. A folder with just a text file gives the same alert as
// an empty one, so such files do not count as entries. Sub-folders do count, which takes that case
// past the first alert to the one about WAV files.
TEST_F(InitGen, ChatterFolderFaultsAreFatal) {
  death_folder_class folder;
  struct {
    const char* name;
    std::vector<std::string> wavs, folders;
    bool make;
    // A regular expression searched for in the dying process's error output. The group (.|\n)*
    // lets the path stand on a later line than the message.
    const char* alert;
  } cases[] = {
      {"missing", {}, {}, false, "Could not find ATC chatter files!(.|\n)*radio chatter/"},
      {"empty", {}, {}, true, "Could not find ATC chatter files!"},
      {"other files only", {"notes.txt"}, {}, true, "Could not find ATC chatter files!"},
      {"sub-folders only", {}, {"a", "b"}, true,
       "Could not find WAV files for radio chatter in the following path:(.|\n)*Resources:sounds:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = folder / (std::string(c.name) + "/");
    // The child process of a death test can run this body again from the start, so only the parent
    // builds the tree.
    if (death_folder_class::in_parent() && c.make) make_installation(root, c.wavs, c.folders);
    // Set outside the parent's branch because the child needs the paths too, and because the
    // "missing" case never calls make_installation().
    app_path = root;
    wav_path = app_path + "Resources:sounds:";
    EXPECT_DEATH(INITGEN_chatter(), c.alert);
  }
}

TEST_F(InitGen, AWavFileCutFromAFullListingLeavesOnlyFolders) {
  // 1000 sub-folders fill the listing; the WAV file sorts after them and is not listed.
  death_folder_class folder;
  const std::string root = folder / "full/";
  if (death_folder_class::in_parent()) {
    std::vector<std::string> folders;
    // One folder more than in the test above, d1000 to d1999, which pushes "z.wav" to place 1001.
    for (int i = 0; i < 1000; i++) folders.push_back("d" + std::to_string(1000 + i));
    make_installation(root, {"z.wav"}, folders);
  }
  app_path = root;
  wav_path = app_path + "Resources:sounds:";
  // The file is on the disk, yet the alert is the one for a folder without WAV files: the check
  // goes by the listing. Drawing again until a file comes up could not end on a listing of folders
  // alone.
  EXPECT_DEATH(INITGEN_chatter(), "Could not find WAV files for radio chatter");
}

// ---- keys file ----------------------------------------------------------------------------------

TEST_F(InitGen, KeysFileFillsTheKeyTable) {
  make_installation(tmp_.path(), {"only.wav"}, {});
  // Cleared so that keys left by earlier code cannot pass for keys read from the file.
  std::memset(mnw.key, 0, sizeof mnw.key);
  INITGEN_keys();
  for (int i = 0; i < KEY_COMMANDS; i++) EXPECT_EQ(mnw.key[i], KEY_DEFAULT_MAP[i].key) << i;

  // A user's file: an LF file with an empty line for command 2 and a blank as command 0's key.
  std::string edited = "I\n2 mine\n";
  // Writes one line more than there are commands, because the empty line makes the reader use up
  // two lines for one key. Without the extra line the last command would have none.
  for (int i = 0; i < KEY_COMMANDS + 1; i++)
    edited += i == 0 ? " blank\n" : (i == 2 ? "\n" : std::string(1, char('!' + i)) + "\n");
  TEST_write_file(tmp_ / "Instructions/keys/Aviorna.txt", edited);
  INITGEN_keys();
  EXPECT_EQ(mnw.key[0], ' ');
  EXPECT_EQ(mnw.key[1], '"');
  // The reader takes a line's first character as the key and then skips past the next line end. On
  // the empty line the key is the line end itself, and the skip swallows the line after it, '$'.
  // Command 3 therefore gets '%', which is '!' + 4.
  EXPECT_EQ(mnw.key[2], '\n');
  EXPECT_EQ(mnw.key[3], char('!' + 4));  // every later key one line down
  EXPECT_EQ(mnw.key[96], char('!' + 97));
}

TEST_F(InitGen, KeysFileFaultsAreFatal) {
  death_folder_class folder;
  const std::string good = default_keys_file();
  // The search starts three characters before the end, so it passes over the file's final line end
  // and finds the one before it. Keeping the two characters found there leaves a file that ends
  // cleanly but is one key line short.
  std::string ninety_six = good.substr(0, good.rfind("\r\n", good.size() - 3) + 2);
  struct {
    const char* name;
    // The file opens with 'I', a line end of two characters and the version digit at index 3. The
    // faulty files replace just index 0 or index 3, so the rest stays good and the alert can only
    // come from that one character.
    std::string bytes;
    bool write;
    const char* alert;
  } cases[] = {
      {"missing", "", false, "Cannot open the keys file!(.|\n)*Instructions:keys:Aviorna.txt"},
      {"starts with X", "X" + good.substr(1), true, "Cannot open the keys file!"},
      {"version 1", "I\r\n1" + good.substr(4), true,
       "wrong version for this version of Aviorna:(.|\n)*Instructions/keys/Aviorna.txt"},
      {"96 key lines", ninety_six, true,
       "File-scanning error!(.|\n)*Instructions:keys:Aviorna.txt"},
      {"last key line without a line end", good.substr(0, good.size() - 2), true,
       "File-scanning error!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = folder / (std::string(c.name) + "/");
    if (death_folder_class::in_parent()) {
      // The folder is made for the "missing" case as well, so the file is the only thing absent.
      fs::create_directories(root + "Instructions/keys");
      if (c.write) TEST_write_file(root + "Instructions/keys/Aviorna.txt", c.bytes);
    }
    key_path = root + "Instructions:keys:";
    EXPECT_DEATH(INITGEN_keys(), c.alert);
  }
}

// ---- defaults -----------------------------------------------------------------------------------

TEST_F(InitGen, AFreshRunsDefaults) {
  make_installation(tmp_.path(), {"only.wav"}, {});
  // Marker values that are not defaults: where 7 or 5 is still there after init_gen(), the
  // start-up code left the axis alone. The radio entries 4 and 5 below are marked in the same way.
  for (int& a : mnw.joy_AXIS_use) a = 7;
  for (int& r : mnw.joy_rev_axis) r = 5;
  nav.Nfreq[4] = 3;
  nav.NfreqSTDBY[4] = 4;
  nav.NfreqSTDBY[5] = 5;
  init_gen();

  EXPECT_EQ(std::string(veh[0].path), app_path + "Aircraft:General Aviation:Trainer:Trainer.acf");
  EXPECT_STREQ(veh[0].name, "Trainer.acf");
  EXPECT_STREQ(stg.def_pln_file, "Trainer.acf");
  EXPECT_STREQ(msc.apt_id_str, "KSBD");
  EXPECT_STREQ(stg.def_apt_idst, "KSBD");
  EXPECT_EQ(std::string(stg.acf_path_tow), std::string(veh[0].path));
  EXPECT_EQ(std::string(stg.acf_path_ref_navy), std::string(stg.acf_path_ref_airforce));
  EXPECT_EQ(std::string(stg.acf_path_ref_navy), app_path + "Aircraft:Heavy Metal:Tanker:Tanker.acf");
  EXPECT_EQ(std::string(stg.acf_path_carry),
            app_path + "Aircraft:Heavy Metal:Carrier Plane:Carrier Plane.acf");
  EXPECT_EQ(std::string(stg.acf_path_shuttle),
            app_path + "Aircraft:Space Ships:Space Shuttle:Shuttle Orbiter.acf");
  for (const char* s : {stg.cus_sit_1, stg.cus_sit_2, stg.cus_sit_3})
    EXPECT_STREQ(s, "not yet selected");
  // The minimum starts far above the maximum, so the range is empty until real values replace
  // both.
  EXPECT_EQ(mnw.PFC_thro_min[8], 9999.9f);
  EXPECT_EQ(mnw.PFC_thro_max[0], -9999.9f);

  // 08:00 local on day 90 (1 April), 16:00 universal.
  EXPECT_EQ(mnw.locl_time, 28800.0f);
  // Days count from 0 for 1 January: 31 + 28 + 31 = 90 days lie before 1 April. The times are
  // seconds, 8 x 3600 and 16 x 3600.
  EXPECT_EQ(mnw.locl_date_jan1, 90);
  EXPECT_EQ(mnw.zulu_time, 57600.0f);

  // 8500 ft = 2590.8 m, 10 NM = 18520 m, 5000/7500/25000 ft = 1524/2286/7620 m.
  EXPECT_EQ(atm.cld_type[0], 1);
  EXPECT_EQ(atm.cld_type[1], 0);
  EXPECT_NEAR(atm.base_h_MSL[0], 2590.8f, 0.01f);
  // Tops equal to the base give the layer no thickness.
  EXPECT_EQ(atm.tops_h_MSL[0], atm.base_h_MSL[0]);
  EXPECT_NEAR(atm.vis_rep, 18520.0f, 0.01f);
  EXPECT_NEAR(atm.set_wind_alt_mtrs[0], 1524.0f, 0.01f);
  EXPECT_NEAR(atm.set_wind_alt_mtrs[1], 2286.0f, 0.01f);
  EXPECT_NEAR(atm.set_wind_alt_mtrs[2], 7620.0f, 0.01f);
  // Waves 4 ft high, 60 ft long (18.288 m); 1.34 sqrt(60) kt = 10.38 kt = 5.34 m/s.
  EXPECT_NEAR(atm.wave_length, 18.288f, 0.001f);
  EXPECT_NEAR(atm.wave_speed, 1.34 * std::sqrt(60.0) * 1852.0 / 3600.0, 0.002);

  EXPECT_EQ(nav.Nfreq[0], 11170);
  EXPECT_EQ(nav.Nfreq[1], 11170);
  EXPECT_EQ(nav.Nfreq[2], 210);
  EXPECT_EQ(nav.Nfreq[3], 210);
  EXPECT_EQ(nav.Nfreq[5], 11170);
  EXPECT_EQ(nav.Cfreq[0], 12100);
  EXPECT_EQ(nav.CfreqSTDBY[1], 12100);
  EXPECT_EQ(nav.transponder, 1200);
  EXPECT_EQ(nav.audio_sel, 10);
  EXPECT_EQ(nav.baro_setting_HG[1], 29.92f);
  EXPECT_EQ(nav.Nfreq[4], 3);
  EXPECT_EQ(nav.NfreqSTDBY[4], 4);
  EXPECT_EQ(nav.NfreqSTDBY[5], 5);

  EXPECT_STREQ(msc.log_pilot, "Aviorna Pilot.txt");
  EXPECT_NEAR(stg.cus_alt, 1524.0f, 0.01f);
  // 200 knots in metres per second: 200 x 1852 / 3600 = 102.89.
  EXPECT_NEAR(stg.cus_v, 102.89f, 0.01f);
  for (int d : net.mp_dig) EXPECT_EQ(d, 128);
  EXPECT_EQ(net.auto_set_mp, 0);

  // Axis 0 rolls, 1 pitches, 3 is the reversed throttle; the rest as they were.
  for (int i = 0; i < MNW_RAW_AXES; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mnw.joy_AXIS_use[i], i == 0 ? 2 : i == 1 ? 1 : i == 3 ? 4 : 7);
    // Axes 0 and 1 are given a use but keep the marker here: their reverse flags are not written.
    EXPECT_EQ(mnw.joy_rev_axis[i], i == 3 ? 1 : 5);
  }
  for (int i = 0; i < KEY_COMMANDS; i++) EXPECT_EQ(mnw.key[i], KEY_DEFAULT_MAP[i].key);
}

TEST_F(InitGen, DrawsAtTheEndsOfTheirRanges) {
  struct {
    int draw;
    // The fields follow the order of the initialisers: direction 0 to 60, shear direction 10 to
    // 20, speed 0 to 10, shear speed 0 to 5, turbulence 0 to 1.
    float dir, shear_dir, spd, shear_spd, turb;
  } winds[] = {{0, 0, 10, 0, 0, 0}, {32767, 60, 20, 10, 5, 1}};
  for (const auto& w : winds) {
    SCOPED_TRACE(w.draw);
    // Every draw returns the forced value, so all fields of all layers reach the same end of their
    // ranges at once, and exact comparison holds there.
    PLAT_rand_force(w.draw);
    INITGEN_wind_layers();
    for (int k = 0; k < ATM_WIND_LAYERS; k++) {
      EXPECT_EQ(atm.set_wind_dir_mag[k], w.dir);
      EXPECT_EQ(atm.set_shear_dir[k], w.shear_dir);
      EXPECT_EQ(atm.set_wind_spd_kts[k], w.spd);
      EXPECT_EQ(atm.set_shear_spd_kts[k], w.shear_spd);
      EXPECT_EQ(atm.set_turb_inc[k], w.turb);
    }
  }
  struct {
    // The seed is draw x 128 / 32768 in whole numbers, so it steps once every 256 draws: 255 gives
    // 0, 256 gives 1, and 32512 is the first to give 127.
    int draw, seed;
  } seeds[] = {{0, 0}, {255, 0}, {256, 1}, {32511, 126}, {32512, 127}, {32767, 127}};
  for (const auto& s : seeds) {
    SCOPED_TRACE(s.draw);
    PLAT_rand_force(s.draw);
    INITGEN_world();
    EXPECT_EQ(atm.weather_seed, s.seed);
  }
  PLAT_rand_reset();
}

TEST_F(InitGen, DrawOrderChatterThenWindsThenSeed) {
  // A one-file chatter folder draws nothing: the fifteen wind draws come first, the seed last.
  make_installation(tmp_.path(), {"only.wav"}, {});
  init_gen();
  EXPECT_EQ(draws_since_reset(), 16);
  std::vector<int> draws;
  // draws_since_reset() has left the generator at its start, so these are the same sixteen values
  // init_gen() was given.
  for (int i = 0; i < 16; i++) draws.push_back(PLAT_rand());
  for (int k = 0; k < ATM_WIND_LAYERS; k++)
    EXPECT_EQ(atm.set_turb_inc[k], float(draws[size_t(5 * k + 4)]) / 32767.0f) << k;
  // Five draws for each of three layers take indexes 0 to 14, turbulence being the last of each
  // five (4, 9 and 14). The seed takes index 15.
  EXPECT_EQ(int(atm.weather_seed), draws[15] * 128 / 32768);
}

TEST_F(InitGen, JoinedAircraftPathsUpTo499Characters) {
  // The orbiter's path is the longest joined one: 54 characters.
  ASSERT_EQ(std::strlen("Aircraft:Space Ships:Space Shuttle:Shuttle Orbiter.acf"), 54u);
  // 1 + 443 + 1 characters of root and 54 of joined path make 499. The root below is one longer,
  // and 500 is refused.
  app_path = "/" + std::string(443, 'a') + "/";
  INITGEN_start_aircraft();
  EXPECT_EQ(std::strlen(stg.acf_path_shuttle), 499u);

  death_folder_class folder;
  app_path = "/" + std::string(444, 'a') + "/";
  EXPECT_DEATH(INITGEN_start_aircraft(), "String too long!");
}

// ---- the main preferences on top ----------------------------------------------------------------

struct pref_field_struct {
  // One field of the round trip: set_other writes a value that is not the default, has_other tells
  // whether it is there now, and stored says whether the preferences file should bring it back.
  const char* name;
  bool stored;
  std::function<void()> set_other;
  std::function<bool()> has_other;
};
// The lambdas capture nothing because the fields are globals. The value is worked out at each
// call, so an entry built on app_path follows the path in force then.
#define INITGEN_NUM(lv, other, stored) \
  {#lv, stored, [] { lv = other; }, [] { return lv == other; }}
// Wrapping the value in std::string lets an entry be a literal or a joined path. The copy has no
// length check, so the text must fit its field.
#define INITGEN_TEXT(lv, other, stored)                        \
  {#lv, stored, [] { std::strcpy(lv, std::string(other).c_str()); }, \
   [] { return std::string(lv) == std::string(other); }}

// Each value must be one that init_gen() cannot produce, or the test below fails at its second
// start. For drawn fields that means outside the range: a wind of 33 knots where draws end at 10,
// a seed of -56 where they run from 0 to 127.
std::vector<pref_field_struct> pref_fields() {
  return {
      INITGEN_TEXT(veh[0].path, app_path + "Aircraft:Other:Other.acf", true),
      INITGEN_TEXT(veh[0].name, "Other.acf", true),
      INITGEN_TEXT(msc.apt_id_str, "KXYZ", true),
      INITGEN_TEXT(stg.acf_path_shuttle, app_path + "Aircraft:A:A.acf", true),
      INITGEN_TEXT(stg.acf_path_tow, app_path + "Aircraft:B:B.acf", true),
      INITGEN_TEXT(stg.acf_path_ref_airforce, app_path + "Aircraft:C:C.acf", true),
      INITGEN_TEXT(stg.acf_path_ref_navy, app_path + "Aircraft:D:D.acf", true),
      INITGEN_TEXT(stg.acf_path_carry, app_path + "Aircraft:E:E.acf", true),
      INITGEN_NUM(stg.ref_v_ktas, 410.0f, true),
      INITGEN_NUM(stg.car_alt_ft, 41000.0f, true),
      INITGEN_NUM(stg.for_v_rat, 1.5f, true),
      INITGEN_NUM(stg.text_out, 0, true),
      INITGEN_NUM(stg.num_acf, 3, true),
      INITGEN_NUM(stg.draw_reso_04, 4, true),
      INITGEN_NUM(stg.start_running, 0, true),
      INITGEN_NUM(stg.warn_frame, 0, true),
      INITGEN_NUM(stg.real_MTBF_hours, 200.0f, true),
      INITGEN_NUM(mnw.PFC_thro_min[4], 12.0f, true),
      INITGEN_NUM(mnw.joy_AXIS_use[3], 3, true),
      INITGEN_NUM(mnw.locl_date_jan1, 200, true),
      INITGEN_NUM(mnw.zulu_time, 1000.0f, true),
      INITGEN_NUM(mnw.radio_chatter_on, 0, true),
      INITGEN_NUM(atm.vis_rep, 5000.0f, true),
      INITGEN_NUM(atm.cld_type[1], 4, true),
      INITGEN_NUM(atm.set_wind_spd_kts[2], 33.0f, true),
      INITGEN_NUM(atm.wave_height, 2.0f, true),
      INITGEN_NUM(atm.therm_vvi_fpm, 300.0f, true),
      INITGEN_NUM(atm.rwx_max_vis_nm, 9.0f, true),
      INITGEN_NUM(nav.Nfreq[0], 10990, true),
      INITGEN_NUM(nav.transponder, 7000, true),
      INITGEN_NUM(nav.gps_apt_index, 5, true),
      INITGEN_NUM(net.mp_dig[2], 7, true),
      INITGEN_NUM(ren.draw_shadows, 0, true),
      // Kept in no file: these hold the start-up defaults at every start.
      INITGEN_NUM(mnw.locl_time, 100.0f, false),
      INITGEN_NUM(atm.therm_alt_ft, 3000.0f, false),
      INITGEN_NUM(atm.weather_seed, char(-56), false),
      INITGEN_NUM(nav.audio_sel, 2, false),
      INITGEN_NUM(nav.marker_aud, 0, false),
      INITGEN_NUM(ren.apt_lite_rat, 0.5f, false),
      INITGEN_NUM(ren.hud_brt, 0.25f, false),
      INITGEN_NUM(ren.pan_brt, 0.3f, false),
      INITGEN_NUM(ren.ins_brt, 0.35f, false),
      INITGEN_NUM(stg.cus_alt, 99.0f, false),
      INITGEN_NUM(stg.cus_v, 9.0f, false),
      INITGEN_NUM(stg.cus_pwr, 0.1f, false),
      INITGEN_TEXT(stg.def_apt_idst, "KXYZ", false),
      INITGEN_TEXT(stg.def_pln_path, "Aircraft:Other:Other.acf", false),
      INITGEN_TEXT(stg.def_pln_file, "Other.acf", false),
  };
}

TEST_F(InitGen, MainPreferencesReplaceWhatTheyStore) {
  make_installation(tmp_.path(), {"only.wav"}, {});
  init_gen();
  const std::vector<pref_field_struct> fields = pref_fields();
  for (const pref_field_struct& f : fields) f.set_other();
  const std::string prefs = tmp_ / "main.prf";
  ASSERT_EQ(handle_prefs(PRF_MAIN, PREF_WRITE, prefs), 1);

  // The second start overwrites the values just written to the file. The loop after it proves that
  // they are gone, so any that return can only have come from reading the file.
  init_gen();
  for (const pref_field_struct& f : fields) EXPECT_FALSE(f.has_other()) << f.name;
  ASSERT_EQ(handle_prefs(PRF_MAIN, PREF_READ, prefs), 1);
  for (const pref_field_struct& f : fields) EXPECT_EQ(f.has_other(), f.stored) << f.name;
  // For fields the file does not hold, the loop shows only that the other value is absent. These
  // three check that the default itself is still there.
  EXPECT_EQ(mnw.locl_time, 28800.0f);
  EXPECT_STREQ(stg.def_pln_path, "Aircraft:General Aviation:Trainer:Trainer.acf");
  EXPECT_EQ(ren.hud_brt, 0.75f);
}

// ---- the generated installation -----------------------------------------------------------------

TEST_F(InitGen, GeneratedTreeStartsWithoutAnAlert) {
  const std::string tree = std::string(CORVESSA_TREE) + "/";
  for (const char* sub : {"Resources/sounds/radio chatter", "Instructions/keys"}) {
    ASSERT_TRUE(fs::is_directory(tree + sub)) << sub;
    // The target has to exist first: the recursive copy then puts the source folder's contents
    // into it. Working on a copy keeps the generated tree out of the test's reach.
    fs::create_directories(tmp_ / sub);
    fs::copy(tree + sub, tmp_ / sub, fs::copy_options::recursive);
  }
  app_path = tmp_.path();
  wav_path = app_path + "Resources:sounds:";
  key_path = app_path + "Instructions:keys:";
  // Must exist before the two calls, so that an alert raised by either is recorded.
  alert_recorder_class alerts;
  INITGEN_chatter();
  INITGEN_keys();
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(chatter_fills().size(), 50u);
  for (int i = 0; i < KEY_COMMANDS; i++) EXPECT_EQ(mnw.key[i], KEY_DEFAULT_MAP[i].key) << i;
}

}  // namespace
