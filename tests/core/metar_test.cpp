// Weather reports: the choice of the station and the reading of each kind of group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "platform/random.h"
#include "tests/support/test_support.h"

namespace {

constexpr float UNSET = -777.0f;  // outputs a report must not touch keep this
constexpr int UNSET_INT = -7;

// Every output, starting at values no report gives.
struct weather_struct {
  float z_time = UNSET;
  int cld_type[2] = {UNSET_INT, UNSET_INT};
  float cld_base[2] = {UNSET, UNSET};
  float cld_tops[2] = {UNSET, UNSET};
  float vis = UNSET;
  int obs_vis = UNSET_INT, obs_den = UNSET_INT;
  float temp_SL = UNSET, dewp_SL = UNSET;
  float wnd_dir_mag = UNSET, wnd_spd_kts = UNSET, wnd_gus = UNSET;
  float baro_inhg = UNSET;
};

class program_guard_class {
 public:
  explicit program_guard_class(int prog) : old_(app_program) { app_program = prog; }
  ~program_guard_class() { app_program = old_; }

 private:
  int old_;
};

class MetarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CON_set_units(con);
    src.folder = dir.path();
    src.con = &con;
    src.apt = &apts;
    src.find_apt = [this](int32_t key) -> long {
      auto it = hash.find(key);
      return it == hash.end() ? -1 : it->second;
    };
  }

  long add_airport(const char* id, float lat, float lon, float ele_m) {
    vec_apt_struct a;
    C_copy(id, a.apt_id);
    a.ele = ele_m;
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
    apts.push_back(a);
    const long index = static_cast<long>(apts.size()) - 1;
    hash[apt_id_key(id)] = index;
    return index;
  }

  static void C_copy(const char* id, char* out) {
    for (int i = 0; i < 4 && id[i]; ++i) out[i] = id[i];
  }

  void write_reports(const std::string& text, const char* name = "METAR.rwx") {
    TEST_write_file(dir / name, text);
  }

  int read_at(float lat, float lon, weather_struct* w) {
    return get_METAR_from(src, lat, lon, &w->z_time, w->cld_type, w->cld_base, w->cld_tops,
                          &w->vis, &w->obs_vis, &w->obs_den, &w->temp_SL, &w->dewp_SL,
                          &w->wnd_dir_mag, &w->wnd_spd_kts, &w->wnd_gus, &w->baro_inhg);
  }

  // One report of station ABCD (at 40 N, 75 W, elevation 0) with these groups, read 0.1 degree
  // north of it.
  weather_struct read_groups(const std::string& groups) {
    add_airport("ABCD", 40.0f, -75.0f, 0.0f);
    write_reports("ABCD 121756Z " + groups + "\n");
    weather_struct w;
    EXPECT_EQ(read_at(40.1f, -75.0f, &w), 0);
    return w;
  }

  temp_folder_class dir;
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  con_struct con{};
  metar_sources_struct src;
};

const float FT = 0.3048f;
const float DEFAULT_CLOUD_M = 10000 * FT;  // 3048 m

TEST_F(MetarTest, ReadsEveryGroupOfAFullReport) {
  add_airport("ABCD", 40.0f, -75.0f, 4.0f);
  write_reports("ABCD 121756Z 28015G25KT 10SM FEW008 BKN030 14/09 A3001 RMK AO2\n");
  weather_struct w;
  // The station is the first airport: index 0 is an airport like any other.
  ASSERT_EQ(read_at(40.1f, -75.0f, &w), 0);
  EXPECT_FLOAT_EQ(w.z_time, 17 * 3600 + 56 * 60);  // 64560 s
  EXPECT_FLOAT_EQ(w.wnd_dir_mag, 280);
  EXPECT_FLOAT_EQ(w.wnd_spd_kts, 15);
  EXPECT_FLOAT_EQ(w.wnd_gus, 10);
  EXPECT_NEAR(w.vis, 16093.44f, 0.05f);  // 10 statute miles
  EXPECT_EQ(w.cld_type[0], 3);
  EXPECT_NEAR(w.cld_base[0], 247.84f, 0.01f);  // 800 ft above a 4 m station
  EXPECT_NEAR(w.cld_tops[0], 3247.84f, 0.01f);
  EXPECT_EQ(w.cld_type[1], 4);
  EXPECT_NEAR(w.cld_base[1], 918.4f, 0.01f);
  EXPECT_NEAR(w.cld_tops[1], 3918.4f, 0.01f);
  EXPECT_FLOAT_EQ(w.dewp_SL, 9);
  EXPECT_NEAR(w.temp_SL, 14.026f, 0.001f);  // 2 deg per 1000 ft of 13.1 ft
  EXPECT_NEAR(w.baro_inhg, 30.01f, 1e-4f);
  EXPECT_EQ(w.obs_vis, 0);
  EXPECT_EQ(w.obs_den, 0);
}

TEST_F(MetarTest, ReadsAMetricReportAfterTheReportWord) {
  struct {
    const char* weather;
    int obs_vis, obs_den;
  } cases[] = {{"-RA", 1, 3}, {"+TSRA", 2, 3}};
  add_airport("WXYZ", -33.9f, 151.2f, 100.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weather);
    write_reports(std::string("METAR WXYZ 121730Z VRB02KT 9999 ") + c.weather +
                  " SCT020 M02/M05 Q1013\n");
    weather_struct w;
    PLAT_rand_reset();
    PLAT_rand();
    ASSERT_EQ(read_at(-33.95f, 151.25f, &w), 0);
    EXPECT_FLOAT_EQ(w.z_time, 17 * 3600 + 30 * 60);
    // The second draw of the generator, 18467, scaled to 0..360.
    EXPECT_FLOAT_EQ(w.wnd_dir_mag, 202);
    EXPECT_FLOAT_EQ(w.wnd_spd_kts, 2);
    EXPECT_FLOAT_EQ(w.wnd_gus, 0);
    EXPECT_FLOAT_EQ(w.vis, 9999);  // metres, right after the wind
    EXPECT_EQ(w.obs_vis, c.obs_vis);
    EXPECT_EQ(w.obs_den, c.obs_den);
    EXPECT_EQ(w.cld_type[0], 3);
    EXPECT_NEAR(w.cld_base[0], 609.6f + 100.0f, 0.01f);
    EXPECT_EQ(w.cld_type[1], 0);
    EXPECT_FLOAT_EQ(w.cld_base[1], DEFAULT_CLOUD_M);
    EXPECT_NEAR(w.temp_SL, -2.0f + 0.656168f, 1e-4f);  // 328.08 ft of station height
    EXPECT_FLOAT_EQ(w.dewp_SL, -5);
    EXPECT_NEAR(w.baro_inhg, 29.9126f, 1e-4f);  // 1013 hPa
  }
}

TEST_F(MetarTest, MeteodeskKeepsHeightsAboveTheStationAndTheReportedTemperature) {
  program_guard_class prog(PROG_METEODESK);
  add_airport("ABCD", 40.0f, -75.0f, 4.0f);
  write_reports("ABCD 121756Z 28015G25KT 10SM FEW008 BKN030 14/09 A3001 RMK AO2\n");
  weather_struct w;
  ASSERT_EQ(read_at(40.1f, -75.0f, &w), 0);
  EXPECT_NEAR(w.cld_base[0], 243.84f, 0.01f);
  EXPECT_NEAR(w.cld_tops[0], 243.84f + 498.819f, 0.01f);  // 152.04 x 3.2808
  EXPECT_NEAR(w.cld_base[1], 914.4f, 0.01f);
  EXPECT_NEAR(w.cld_tops[1], 914.4f + 498.819f, 0.01f);
  EXPECT_FLOAT_EQ(w.temp_SL, 14);
  EXPECT_FLOAT_EQ(w.dewp_SL, 9);
}

// Which report is used: each file below holds reports marked by their altimeter setting.
TEST_F(MetarTest, ChoosesTheFirstReportOfTheNearestStationWithinOneDegree) {
  // Positions in binary fractions, so that the one-degree differences are exact.
  add_airport("NEAR", 40.25f, -75.5f, 0.0f);   // 0
  add_airport("FARR", 40.5f, -76.25f, 0.0f);   // 1
  add_airport("LATX", 41.5f, -75.5f, 0.0f);    // 2: 1.0 degree north of the position
  add_airport("LONX", 40.5f, -74.5f, 0.0f);    // 3: 1.0 degree east of the position
  add_airport("EDGE", 39.5625f, -75.5f, 0.0f); // 4: 0.9375 degree south
  add_airport("LATS", 39.5f, -75.5f, 0.0f);    // 5: 1.0 degree south
  const float lat = 40.5f, lon = -75.5f;

  // Lines of a station no airport has, filling the file up to a chosen size.
  auto fill_to = [](size_t size) {
    std::string f;
    while (f.size() + 40 <= size) f += "QQQQ 121756Z 27005KT 9999 FEW030 A2900\n";
    f += std::string(size - f.size() - 1, 'x') + "\n";
    return f;
  };
  const std::string farr = "FARR 121756Z A2900\n";
  const std::string straddling = farr + fill_to(4090 - farr.size()) + "NEAR 121756Z A2950\n";
  ASSERT_EQ(straddling.find("NEAR"), 4090u);  // the report runs from byte 4090 to 4108

  const std::string long_line = "NEAR 121756Z A2950 " + std::string(581, 'Z') + "\n";
  std::string line_499 = "NEAR 121756Z A2950 ";
  while (line_499.size() + 5 <= 499) line_499 += "NIL ";  // more groups than are examined
  line_499 += std::string(499 - line_499.size(), 'X');
  const std::string line_500 = line_499 + "X";

  struct {
    const char* name;
    std::string text;
    int index;
    float baro;
  } cases[] = {
      {"nearer station wins", "FARR 121756Z A2900\nNEAR 121756Z A2950\n", 0, 29.50f},
      {"first of two reports wins", "NEAR 121756Z A2950\nNEAR 121856Z A2900\n", 0, 29.50f},
      {"1.0 degree in latitude is too far", "LATX 121756Z A2950\n", -1, UNSET},
      {"1.0 degree in longitude is too far", "LONX 121756Z A2950\n", -1, UNSET},
      {"1.0 degree south is too far", "LATS 121756Z A2950\n", -1, UNSET},
      {"under a degree counts", "EDGE 121756Z A2950\n", 4, 29.50f},
      {"unknown station", "QQQQ 121756Z A2950\n", -1, UNSET},
      {"report words skipped", "SPECI NEAR 121756Z A2950\n", 0, 29.50f},
      {"ten characters are no report", "NEAR A2950\n", -1, UNSET},
      {"identifier must be four characters", "NEARX 121756Z A2950\n", -1, UNSET},
      {"identifier must not start blank", " NEA 121756Z A2950\n", -1, UNSET},
      {"last line without line end", "FARR 121756Z A2900\nNEAR 121756Z A2950", 0, 29.50f},
      {"CR LF and lone CR line ends", "FARR 121756Z A2900\r\nNEAR 121756Z A2950\r", 0, 29.50f},
      {"report straddling byte 4096", straddling, 0, 29.50f},
      {"600-character line skipped, reading goes on",
       long_line + "FARR 121756Z A2900\nNEAR 121656Z A2992\n", 0, 29.92f},
      {"499 characters is a report", line_499 + "\n", 0, 29.50f},
      {"500 characters is not", line_500 + "\n", -1, UNSET},
      {"no report at all", "", -1, UNSET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_reports(c.text);
    weather_struct w;
    EXPECT_EQ(read_at(lat, lon, &w), c.index);
    EXPECT_NEAR(w.baro_inhg, c.baro, 1e-4f);
    if (c.index < 0) {
      EXPECT_EQ(w.cld_type[0], UNSET_INT);  // nothing written
    }
  }
}

TEST_F(MetarTest, FindsTheFileWhateverTheCaseOfItsName) {
  add_airport("ABCD", 40.0f, -75.0f, 0.0f);
  struct {
    const char* written_as;
    int index;
  } cases[] = {{"METAR.rwx", 0}, {"metar.rwx", 0}, {"Metar.RWX", 0}, {"METAR.txt", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written_as);
    temp_folder_class own;
    src.folder = own.path();
    TEST_write_file(own / c.written_as, "ABCD 121756Z A2992\n");
    weather_struct w;
    EXPECT_EQ(read_at(40.1f, -75.0f, &w), c.index);
  }
}

// Groups that do not fit their rule change nothing and do not stop the reading: the altimeter
// after them is still read. Groups after "RMK" are never read.
TEST_F(MetarTest, ShortOrMalformedGroupsChangeNothing) {
  const float sm = 0.868976f * 1852.0f;  // one statute mile in metres
  struct {
    const char* groups;
    float vis, dir, spd, gus, baro;
  } cases[] = {
      {"KT A2992", UNSET, UNSET, UNSET, UNSET, 29.92f},
      {"SM A2992", UNSET, UNSET, UNSET, UNSET, 29.92f},
      {"WS1/x A2992", UNSET, UNSET, UNSET, UNSET, 29.92f},
      {"1/0SM A2992", UNSET, UNSET, UNSET, UNSET, 29.92f},
      {"3SM 1/0SM A2992", 3 * sm, UNSET, UNSET, UNSET, 29.92f},
      {"1/2SM A2992", 0.5f * sm, UNSET, UNSET, UNSET, 29.92f},
      {"270100KT A2992", UNSET, 270, 100, 0, 29.92f},  // three-digit speed
      {"27015KT WS020/27045KT A2992", UNSET, 270, 15, 30, 29.92f},
      {"27015KT WS020/27KT A2992", UNSET, 270, 15, 0, 29.92f},
      {"A299 A30011 A2992", UNSET, UNSET, UNSET, UNSET, 29.92f},
      {"RMK 28015KT 10SM A2992", UNSET, UNSET, UNSET, UNSET, UNSET},
      {"A2992 RMK A3001", UNSET, UNSET, UNSET, UNSET, 29.92f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    apts.clear();
    hash.clear();
    const weather_struct w = read_groups(c.groups);
    EXPECT_NEAR(w.vis, c.vis, 0.05f);
    EXPECT_FLOAT_EQ(w.wnd_dir_mag, c.dir);
    EXPECT_FLOAT_EQ(w.wnd_spd_kts, c.spd);
    EXPECT_FLOAT_EQ(w.wnd_gus, c.gus);
    EXPECT_NEAR(w.baro_inhg, c.baro, 1e-4f);
    EXPECT_FLOAT_EQ(w.z_time, 64560);
    EXPECT_FLOAT_EQ(w.temp_SL, UNSET);
  }
}

TEST_F(MetarTest, KeepsTwoCloudLayersCappedAtTenThousandFeet) {
  struct {
    const char* groups;
    int type[2];
    float base[2], tops[2];
  } cases[] = {
      {"FEW008 BKN030 OVC050", {3, 4}, {800 * FT, 3000 * FT}, {800 * FT + 3000, 3000 * FT + 3000}},
      {"OVC250", {5, 0}, {DEFAULT_CLOUD_M, DEFAULT_CLOUD_M},
       {DEFAULT_CLOUD_M + 3000, DEFAULT_CLOUD_M}},
      {"BKN020CB VV002 SKC SCT010", {4, 3}, {2000 * FT, 1000 * FT},
       {2000 * FT + 3000, 1000 * FT + 3000}},
      {"NSC", {0, 0}, {DEFAULT_CLOUD_M, DEFAULT_CLOUD_M}, {DEFAULT_CLOUD_M, DEFAULT_CLOUD_M}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    apts.clear();
    hash.clear();
    const weather_struct w = read_groups(c.groups);
    for (int L = 0; L < 2; ++L) {
      EXPECT_EQ(w.cld_type[L], c.type[L]);
      EXPECT_NEAR(w.cld_base[L], c.base[L], 0.01f);
      EXPECT_NEAR(w.cld_tops[L], c.tops[L], 0.01f);
    }
    EXPECT_EQ(w.obs_vis, 0);
    EXPECT_EQ(w.obs_den, 0);
  }
}

TEST_F(MetarTest, ReadsMetresOnlyRightAfterTheWind) {
  struct {
    const char* groups;
    float vis;
  } cases[] = {
      {"27015KT 1200", 1200},
      {"1200", UNSET},
      {"27015KT 10SM 1200", 16093.44f},
      {"27015KT 0800 1200", 800},
      {"9999", 15 * 1852.0f},
      {"27015KT 9999", 9999},
      {"27015KT 12345", UNSET},
      {"27015KT ", UNSET},  // the empty group a trailing blank leaves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    apts.clear();
    hash.clear();
    const weather_struct w = read_groups(c.groups);
    EXPECT_NEAR(w.vis, c.vis, 0.05f);
  }
}

TEST_F(MetarTest, RaisesPrecipitationByCode) {
  struct {
    const char* groups;
    int obs_vis, obs_den;
  } cases[] = {
      {"10SM -RA", 1, 3},   {"10SM +TSRA", 2, 3},     {"10SM SHSN", 1, 3},
      {"10SM FZDZ", 1, 1},  {"10SM -SG", 1, 2},       {"10SM GS", 2, 2},
      {"10SM BR", 0, 0},    {"10SM FEW008 -DZ", 0, 0}, {"10SM FEW008 RA", 1, 3},
      {"10SM DZ SQ", 2, 3}, {"10SM GR -DZ", 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    apts.clear();
    hash.clear();
    const weather_struct w = read_groups(c.groups);
    EXPECT_EQ(w.obs_vis, c.obs_vis);
    EXPECT_EQ(w.obs_den, c.obs_den);
  }
}

TEST_F(MetarTest, ReadsTemperatureAndDewPointOnlyInTheirExactForms) {
  struct {
    const char* group;
    float temp, dewp;
  } cases[] = {
      {"14/09", 14, 9},          {"M02/M05", -2, -5},   {"05/M01", 5, -1},
      {"M10/12", -10, 12},       {"12/", 12, UNSET}, {"1/2", UNSET, UNSET},
      {"14/09X", UNSET, UNSET},  {"M1/05", UNSET, UNSET}, {"14-09", UNSET, UNSET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    apts.clear();
    hash.clear();
    const weather_struct w = read_groups(c.group);
    EXPECT_FLOAT_EQ(w.temp_SL, c.temp);
    EXPECT_FLOAT_EQ(w.dewp_SL, c.dewp);
  }
}

// Reports as stations write them, each read whole and checked field by field. Station ABCD lies
// at sea level, so layer bases are the reported heights.
const float SM = 1609.344f;            // one statute mile in metres
const float KT_PER_MPS = 3600 / 1852.0f;  // 1.94384
const float KT_PER_KMH = 1000 / 1852.0f;  // 0.539957
const float HPA = 0.029528745f;        // inches of mercury per hectopascal

struct layer_struct {
  int type;
  float base, tops;
};
const layer_struct NO_LAYER = {0, DEFAULT_CLOUD_M, DEFAULT_CLOUD_M};
layer_struct layer_at(int type, float ft) { return {type, ft * FT, ft * FT + 3000}; }

struct report_case_struct {
  const char* line;
  float dir, spd, gus;
  float vis;  // metres
  layer_struct layer[2];
  float temp, dewp, baro;
  int obs_vis, obs_den;
};

void check_report(const weather_struct& w, const report_case_struct& c) {
  EXPECT_FLOAT_EQ(w.wnd_dir_mag, c.dir);
  EXPECT_NEAR(w.wnd_spd_kts, c.spd, 1e-3f);
  EXPECT_NEAR(w.wnd_gus, c.gus, 1e-3f);
  EXPECT_NEAR(w.vis, c.vis, 0.05f);
  for (int L = 0; L < 2; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(w.cld_type[L], c.layer[L].type);
    EXPECT_NEAR(w.cld_base[L], c.layer[L].base, 0.01f);
    EXPECT_NEAR(w.cld_tops[L], c.layer[L].tops, 0.01f);
  }
  EXPECT_FLOAT_EQ(w.temp_SL, c.temp);
  EXPECT_FLOAT_EQ(w.dewp_SL, c.dewp);
  EXPECT_NEAR(w.baro_inhg, c.baro, 1e-4f);
  EXPECT_EQ(w.obs_vis, c.obs_vis);
  EXPECT_EQ(w.obs_den, c.obs_den);
}

TEST_F(MetarTest, ReadsReportsAsStationsWriteThem) {
  const layer_struct NO = NO_LAYER;
  const float U = UNSET;
  const report_case_struct cases[] = {
      // The worked example again, after the report word and at sea level.
      {"METAR ABCD 121756Z 28015G25KT 10SM FEW008 BKN030 14/09 A3001 RMK AO2", 280, 15, 10,
       10 * SM, {layer_at(3, 800), layer_at(4, 3000)}, 14, 9, 30.01f, 0, 0},

      // Miles as a whole number and a fraction, in two groups.
      {"ABCD 121756Z 18010KT 3 1/4SM BR OVC004 12/11 A2990", 180, 10, 0, 3.25f * SM,
       {layer_at(5, 400), NO}, 12, 11, 29.90f, 0, 0},
      {"METAR ABCD 121756Z AUTO 18010KT 2 1/2SM -RA BKN012 OVC020 12/11 A2990 RMK AO2 P0002",
       180, 10, 0, 2.5f * SM, {layer_at(4, 1200), layer_at(5, 2000)}, 12, 11, 29.90f, 1, 3},
      {"ABCD 121756Z 18010KT 1 1/2SM", 180, 10, 0, 1.5f * SM, {NO, NO}, U, U, U, 0, 0},
      {"ABCD 121756Z 1 1/2SM A2992", U, U, U, 1.5f * SM, {NO, NO}, U, U, 29.92f, 0, 0},
      {"ABCD 121756Z 18010KT 12 3/4SM A2992", 180, 10, 0, 12.75f * SM, {NO, NO}, U, U, 29.92f,
       0, 0},
      // A lone number before anything but a fraction stays metres after the wind.
      {"ABCD 121756Z 18010KT 1 FEW010 A2992", 180, 10, 0, 1, {layer_at(3, 1000), NO}, U, U,
       29.92f, 0, 0},
      {"ABCD 121756Z 18010KT 1 1/0SM A2992", 180, 10, 0, U, {NO, NO}, U, U, 29.92f, 0, 0},

      // Less than, more than, sixteenths.
      {"SPECI ABCD 121756Z 00000KT M1/4SM FG VV001 M01/M01 A3012", 0, 0, 0, 0.25f * SM, {NO, NO},
       -1, -1, 30.12f, 0, 0},
      {"ABCD 121756Z COR 36005KT M1/8SM FG VV000 00/00 A3012 RMK SFC VIS 1/4", 360, 5, 0,
       0.125f * SM, {NO, NO}, 0, 0, 30.12f, 0, 0},
      {"ABCD 121756Z 27010KT P6SM SKC 20/05 A3001", 270, 10, 0, 6 * SM, {NO, NO}, 20, 5, 30.01f,
       0, 0},
      {"ABCD 121756Z AUTO 09005KT 1/16SM FG VV001 A3001", 90, 5, 0, SM / 16, {NO, NO}, U, U,
       30.01f, 0, 0},
      {"ABCD 121756Z 09005KT 3/16SM -SN OVC001 A3001", 90, 5, 0, 3 * SM / 16,
       {{5, 100 * FT, DEFAULT_CLOUD_M}, NO}, U, U, 30.01f, 1, 3},  // tops stay at 10,000 ft
      {"ABCD 121756Z 09005KT 5/16SM A3001", 90, 5, 0, 5 * SM / 16, {NO, NO}, U, U, 30.01f, 0, 0},

      // Wind in metres per second and kilometres per hour, gust below the speed, three digits.
      {"ABCD 121756Z 18012MPS 9000 -RA SCT030 15/10 Q1005", 180, 12 * KT_PER_MPS, 0, 9000,
       {layer_at(3, 3000), NO}, 15, 10, 1005 * HPA, 1, 3},
      {"METAR ABCD 121756Z 27030G45KMH 4000NE BR BKN008 OVC015 08/07 Q0998", 270,
       30 * KT_PER_KMH, 15 * KT_PER_KMH, 4000, {layer_at(4, 800), layer_at(5, 1500)}, 8, 7,
       998 * HPA, 0, 0},
      {"ABCD 121756Z 18012G20MPS 3000 SHRA Q1005", 180, 12 * KT_PER_MPS, 8 * KT_PER_MPS, 3000,
       {NO, NO}, U, U, 1005 * HPA, 1, 3},
      {"ABCD 121756Z 27010G05MPS 8000 Q1005", 270, 10 * KT_PER_MPS, -5 * KT_PER_MPS, 8000,
       {NO, NO}, U, U, 1005 * HPA, 0, 0},
      {"ABCD 121756Z 27020G15KT 10SM A2992", 270, 20, -5, 10 * SM, {NO, NO}, U, U, 29.92f, 0, 0},
      {"ABCD 121756Z 250105KT 10SM A2992", 250, 105, 0, 10 * SM, {NO, NO}, U, U, 29.92f, 0, 0},
      {"ABCD 121756Z 250105G130KT 1/2SM +TSRA A2992", 250, 105, 25, 0.5f * SM, {NO, NO}, U, U,
       29.92f, 2, 3},

      // Wind not measured: nothing written, but the metres after it are still read.
      {"ABCD 121756Z /////KT 6000 A2992", U, U, U, 6000, {NO, NO}, U, U, 29.92f, 0, 0},
      {"METAR ABCD 121756Z AUTO /////MPS 5000 OVC009/// 10/09 Q1010", U, U, U, 5000,
       {layer_at(5, 900), NO}, 10, 9, 1010 * HPA, 0, 0},

      // A varying direction between the wind and the metres; metres with a direction.
      {"ABCD 121756Z 24012KT 200V280 6000 -DZ Q1016", 240, 12, 0, 6000, {NO, NO}, U, U,
       1016 * HPA, 1, 1},
      {"ABCD 121756Z 24012G25KT 200V280 9999NDV FEW018/// 18/12 Q1016", 240, 12, 13, 9999,
       {layer_at(3, 1800), NO}, 18, 12, 1016 * HPA, 0, 0},
      {"ABCD 121756Z 24012KT 200V280 0800SW FG Q1016", 240, 12, 0, 800, {NO, NO}, U, U,
       1016 * HPA, 0, 0},
      {"ABCD 121756Z 24012KT 9999 4000NE Q1016", 240, 12, 0, 9999, {NO, NO}, U, U, 1016 * HPA,
       0, 0},
      {"ABCD 121756Z 24012KT 10SM 9999NDV Q1016", 240, 12, 0, 15 * 1852.0f, {NO, NO}, U, U,
       1016 * HPA, 0, 0},
      {"ABCD 121756Z 200V280 6000 Q1016", U, U, U, U, {NO, NO}, U, U, 1016 * HPA, 0, 0},

      // Cloud types after the height; layers without a height.
      {"ABCD 121756Z 24012KT 9999 BKN012CB SCT030TCU OVC050 Q1016", 240, 12, 0, 9999,
       {layer_at(4, 1200), layer_at(3, 3000)}, U, U, 1016 * HPA, 0, 0},
      {"ABCD 121756Z 24012KT 9999 FEW010 SCT020 BKN030CB Q1016", 240, 12, 0, 9999,
       {layer_at(3, 1000), layer_at(3, 2000)}, U, U, 1016 * HPA, 0, 0},
      {"METAR ABCD 121756Z AUTO 24012KT 9999 FEW/// BKN///CB OVC020 Q1016", 240, 12, 0, 9999,
       {layer_at(5, 2000), NO}, U, U, 1016 * HPA, 0, 0},

      // CAVOK: "9999" at its place, and no layer.
      {"ABCD 121756Z 24005KT CAVOK 22/12 Q1020", 240, 5, 0, 9999, {NO, NO}, 22, 12, 1020 * HPA,
       0, 0},
      {"ABCD 121756Z 24005KT 200V280 CAVOK Q1020", 240, 5, 0, 9999, {NO, NO}, U, U, 1020 * HPA,
       0, 0},
      {"ABCD 121756Z 24005KT 10SM CAVOK BKN020 Q1020", 240, 5, 0, 15 * 1852.0f, {NO, NO}, U, U,
       1020 * HPA, 0, 0},
      {"ABCD 121756Z 24005KT 9999 FEW020 CAVOK Q1020", 240, 5, 0, 15 * 1852.0f, {NO, NO}, U, U,
       1020 * HPA, 0, 0},

      // Dew point not reported.
      {"ABCD 121756Z 24005KT 9999 25/ Q1020", 240, 5, 0, 9999, {NO, NO}, 25, U, 1020 * HPA, 0,
       0},
      {"ABCD 121756Z AUTO 24005KT 9999 M04/ A2992", 240, 5, 0, 9999, {NO, NO}, -4, U, 29.92f, 0,
       0},
      {"ABCD 121756Z AUTO 24005KT 9999 M04///// A2992", 240, 5, 0, 9999, {NO, NO}, -4, U, 29.92f,
       0, 0},

      // The trend is no observation.
      {"ABCD 121756Z 24012KT 9999 FEW020 15/10 Q1015 TEMPO 30025G40KT 3000 TSRA BKN008CB", 240,
       12, 0, 9999, {layer_at(3, 2000), NO}, 15, 10, 1015 * HPA, 0, 0},
      {"ABCD TEMPO 121756Z 24012KT 9999 FEW020 15/10 Q1015", U, U, U, U, {NO, NO}, U, U, U, 0, 0},

      // Both altimeter groups: the last one read.
      {"ABCD 121756Z 24012KT 9999 Q1015 A2992", 240, 12, 0, 9999, {NO, NO}, U, U, 29.92f, 0, 0},
      {"ABCD 121756Z 24012KT 9999 A2992 Q1015", 240, 12, 0, 9999, {NO, NO}, U, U, 1015 * HPA, 0,
       0},
  };
  add_airport("ABCD", 40.0f, -75.0f, 0.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    write_reports(std::string(c.line) + "\n");
    weather_struct w;
    ASSERT_EQ(read_at(40.1f, -75.0f, &w), 0);
    check_report(w, c);
  }
}

// Whatever group starts the forecast part, the forecast's wind, visibility, weather, clouds,
// temperature and pressure are not taken for observed ones.
TEST_F(MetarTest, StopsReadingAtTheTrend) {
  const char* stops[] = {"TEMPO", "BECMG",  "FM1200", "FM121800", "PROB30", "PROB40", "NOSIG",
                         "BLU",   "WHT",    "GRN",    "YLO",      "AMB",    "RED",    "BLBLU",
                         "BLWHT", "BLGRN",  "BLYLO",  "BLAMB",    "BLRED"};
  add_airport("ABCD", 40.0f, -75.0f, 0.0f);
  for (const char* stop : stops) {
    SCOPED_TRACE(stop);
    write_reports(std::string("METAR ABCD 121756Z 24012KT 9999 FEW020 15/10 Q1015 ") + stop +
                  " 30025G40KT 3000 TSRA BKN008CB 05/04 A2990\n");
    weather_struct w;
    ASSERT_EQ(read_at(40.1f, -75.0f, &w), 0);
    check_report(w, {"", 240, 12, 0, 9999, {layer_at(3, 2000), NO_LAYER}, 15, 10, 1015 * HPA,
                     0, 0});
  }
  // Near misses are no forecast: the groups after them are read.
  for (const char* word : {"FM", "FMXX", "TEMP", "PROB", "BLACK", "BLUE"}) {
    SCOPED_TRACE(word);
    write_reports(std::string("ABCD 121756Z 24012KT 9999 ") + word + " 30025G40KT A2990\n");
    weather_struct w;
    ASSERT_EQ(read_at(40.1f, -75.0f, &w), 0);
    EXPECT_FLOAT_EQ(w.wnd_dir_mag, 300);
    EXPECT_NEAR(w.baro_inhg, 29.90f, 1e-4f);
  }
}

// Damaged reports, many stations in one file, each station's report damaged its own way. Each
// station's report is still the one used (or none, for a line too short or too long to be a
// report), and every output stays a value the weather model can take.
TEST_F(MetarTest, DamagedReportsStayReadable) {
  const std::string station_groups =
      "121756Z AUTO 27030G45KMH 200V280 2 1/2SM 9999NDV -TSRA BKN012CB OVC020/// M04/M05 Q1013 "
      "A2992 TEMPO FM1200 RMK AO2";
  std::vector<std::string> bodies;  // what follows the station identifier and its blank

  // Every group cut at every length, the rest of the report after it; the line cut anywhere.
  std::vector<std::string> groups;
  for (size_t a = 0, b; a < station_groups.size(); a = b + 1) {
    b = station_groups.find(' ', a);
    if (b == std::string::npos) b = station_groups.size();
    groups.push_back(station_groups.substr(a, b - a));
  }
  for (size_t g = 0; g < groups.size(); ++g) {
    for (size_t len = 0; len < groups[g].size(); ++len) {
      std::string body;
      for (size_t k = 0; k < groups.size(); ++k)
        body += (k == g ? groups[k].substr(0, len) : groups[k]) + " ";
      bodies.push_back(body);
    }
  }
  for (size_t len = 0; len <= station_groups.size(); ++len)
    bodies.push_back(station_groups.substr(0, len));

  // Groups a download or a station's typing damages, where each rule looks for its group.
  const std::string damaged[] = {
      "1/0SM",  "M/SM",   "/SM",     "0/0SM",  "99999999MPS", "SM",      "MPS",     "KMH",
      "G",      "/////",  "V",       "M",      "P",           "M1/SM",   "P/SM",    "1/SM",
      "1/",     "/",      "12/",     "MM12/M",      "999V",    "VRBKT",   "VRBGKT",
      "27G",    "270GKT", "27015G",  "27015GKT", "///G//MPS",  "123456789012345KT",
      "FEW",    "BKN",    "OVC///",  "FEW0",   "SCT///TCU",   "BKN020C", "CAVOK/",  "FM",
      "A",      "Q",      "A29",     "Q1",     "WS",          "WS020/",  "WS020/KT",
      std::string("\0\0\0\0", 4),    std::string("\xff\xff\xff", 3),
      std::string("1\0/2SM", 6),     std::string("270\xff" "5KT", 8),
  };
  for (const std::string& d : damaged) {
    bodies.push_back("121756Z 24012KT " + d + " " + d + " 1 " + d + " " + d + "SM A2992");
    bodies.push_back("121756Z " + d);
    bodies.push_back(d + " " + d);
  }

  // Lines at the length limit and beyond, and more groups than are examined.
  std::string long_body = "121756Z ";
  while (long_body.size() + 8 < 499 - 5) long_body += "1/0SM 1 ";
  long_body += std::string(499 - 5 - long_body.size(), '9');
  bodies.push_back(long_body);         // 499 characters: a report
  bodies.push_back(long_body + "9");   // 500: not
  std::string many = "121756Z";
  for (int k = 0; k < 60; ++k) many += k % 2 ? " 24012KT" : " 1 1/2SM";
  bodies.push_back(many);
  bodies.push_back(std::string("\0\xff \xff\0 \0", 7) + " 24012KT " + std::string(40, '\0'));

  // Random damage: bytes replaced, dropped, doubled; groups repeated.
  std::mt19937 gen(20240512u);
  const std::string alphabet = std::string("0123456789/ MPGKTVSRBCFNOQAZ+-\xff", 32) + '\0';
  const std::vector<std::string> bases = {
      station_groups, "121756Z /////KT 3 1/4SM M1/4SM 4000NE FEW///CB 25/ Q1013 NOSIG",
      "121756Z 18012G20MPS 200V280 CAVOK M04///// A2992 BLRED"};
  for (int k = 0; k < 1000; ++k) {
    std::string body = bases[static_cast<size_t>(k) % bases.size()];
    const int edits = 1 + static_cast<int>(gen() % 6);
    for (int e = 0; e < edits && !body.empty(); ++e) {
      const size_t at = gen() % body.size();
      const char c = alphabet[gen() % alphabet.size()];
      switch (gen() % 4) {
        case 0: body[at] = c; break;
        case 1: body.erase(at, 1); break;
        case 2: body.insert(at, 1, c); break;
        default: body.insert(at, body.substr(at, gen() % 12)); break;
      }
    }
    bodies.push_back(body);
  }

  // One station per report, two degrees apart; files of a few hundred reports, since every read
  // scans the whole file.
  std::vector<float> lat(bodies.size()), lon(bodies.size());
  for (size_t k = 0; k < bodies.size(); ++k) {
    std::string id = "S";
    for (size_t v = k, d = 0; d < 3; ++d, v /= 26) id += static_cast<char>('A' + v % 26);
    lat[k] = -60.0f + 2.0f * static_cast<float>(k / 60);
    lon[k] = -120.0f + 2.0f * static_cast<float>(k % 60);
    add_airport(id.c_str(), lat[k], lon[k], 300.0f);
  }
  constexpr size_t PER_FILE = 250;
  for (size_t first = 0; first < bodies.size(); first += PER_FILE) {
    const size_t last = std::min(bodies.size(), first + PER_FILE);
    std::string file;
    for (size_t k = first; k < last; ++k)
      file += std::string(apts[k].apt_id) + " " + bodies[k] + "\n";
    write_reports(file);

    for (size_t k = first; k < last; ++k) {
      const size_t line_size = 5 + bodies[k].size();
      SCOPED_TRACE(testing::Message() << "report " << k << " of " << line_size << " characters");
      weather_struct w;
      const int index = read_at(lat[k] + 0.1f, lon[k], &w);
      ASSERT_EQ(index, line_size >= 11 && line_size <= 499 ? static_cast<int>(k) : -1);
      if (index < 0) continue;
      for (float v : {w.z_time, w.vis, w.temp_SL, w.dewp_SL, w.wnd_dir_mag, w.wnd_spd_kts,
                      w.wnd_gus, w.baro_inhg})
        EXPECT_TRUE(std::isfinite(v));
      for (int L = 0; L < 2; ++L) {
        EXPECT_TRUE(w.cld_type[L] == 0 || (w.cld_type[L] >= 3 && w.cld_type[L] <= 5));
        EXPECT_TRUE(std::isfinite(w.cld_base[L]));
        EXPECT_LE(w.cld_base[L], w.cld_tops[L]);
        EXPECT_LE(w.cld_tops[L], DEFAULT_CLOUD_M + 300.0f + 3000.0f);
      }
      EXPECT_GE(w.obs_vis, 0);
      EXPECT_LE(w.obs_vis, 2);
      EXPECT_GE(w.obs_den, 0);
      EXPECT_LE(w.obs_den, 3);
    }
  }
}

TEST_F(MetarTest, NoFileOrNoAirportsWritesNothing) {
  weather_struct w;
  EXPECT_EQ(read_at(40.1f, -75.0f, &w), -1);  // no file
  write_reports("ABCD 121756Z 28015KT A2992\n");
  EXPECT_EQ(read_at(40.1f, -75.0f, &w), -1);  // no airports
  // An index the map holds but the airport list does not is no airport.
  hash[apt_id_key("ABCD")] = 5;
  EXPECT_EQ(read_at(40.1f, -75.0f, &w), -1);
  EXPECT_EQ(w.cld_type[0], UNSET_INT);
  EXPECT_FLOAT_EQ(w.baro_inhg, UNSET);
}

// The named entry point reads the globals and leaves the airport map as the airport reader made
// it, however many unknown stations the file holds.
TEST_F(MetarTest, GlobalEntryPointLeavesTheAirportMapAlone) {
  struct globals_guard_class {
    globals_guard_class() : path(app_path), apts(vec_apt), map(apt_hash), factors(::con) {}
    ~globals_guard_class() {
      app_path = path;
      vec_apt = apts;
      apt_hash = map;
      ::con = factors;
    }
    std::string path;
    std::vector<vec_apt_struct> apts;
    std::unordered_map<long, long> map;
    con_struct factors;
  } guard;

  add_airport("ABCD", 40.0f, -75.0f, 4.0f);
  add_airport("EFGH", 10.0f, 10.0f, 0.0f);
  app_path = dir.path();
  vec_apt = apts;
  apt_hash = hash;
  ::con = con;
  write_reports("ZZZZ 121756Z A2900\nYYYY 121756Z A2900\nEFGH 121756Z A2950\n"
                "ABCD 121756Z 28015G25KT 10SM FEW008 BKN030 14/09 A3001 RMK AO2\n");
  weather_struct w;
  EXPECT_EQ(get_METAR(40.1f, -75.0f, &w.z_time, w.cld_type, w.cld_base, w.cld_tops, &w.vis,
                      &w.obs_vis, &w.obs_den, &w.temp_SL, &w.dewp_SL, &w.wnd_dir_mag,
                      &w.wnd_spd_kts, &w.wnd_gus, &w.baro_inhg),
            0);
  EXPECT_NEAR(w.baro_inhg, 30.01f, 1e-4f);
  EXPECT_NEAR(w.cld_base[0], 247.84f, 0.01f);
  EXPECT_EQ(apt_hash.size(), 2u);
  EXPECT_EQ(apt_hash.count(apt_id_key("ZZZZ")), 0u);
}

}  // namespace
