// The land-use table: records read through the stream form, the file form's alerts, and the
// table read once per run by the first legacy tile.
#include <sstream>

#include "tests/scenery/build/env_fixture.h"

namespace {

using env_fixture::EnvTest;

// A table body (after the letter and version lines): five free lines, then `records`, one a line.
std::string table_body(const std::vector<std::string>& records) {
  std::string s = "free 1\nfree 2\n\nfree 4 99 x\nfree 5\n";
  for (const std::string& r : records) s += r + "\n";
  return s;
}

// 80 records "base<k> <k + 20> tex<k>" with `changes` put in at their indices.
std::vector<std::string> records_with(const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> r;
  for (int k = 0; k < 80; ++k) r.push_back("base" + std::to_string(k) + " " + std::to_string(k + 17) + " tex" + std::to_string(k));
  for (const auto& [at, text] : changes) r[size_t(at)] = text;
  return r;
}

struct read_result_struct {
  std::map<int, std::string> paths;
  std::map<int, int> ranks;
};

read_result_struct read_body(const std::string& body) {
  std::istringstream in(body);
  read_result_struct r;
  ENV_read_land_use_stream(in, "table path", &r.paths, &r.ranks);
  return r;
}

TEST_F(EnvTest, LandUseRecordsGiveBasePathsAndRanks) {
  // Numbers of the filler records: 17..97, then 0..16 (k = 81.. wraps), none of 12 or 5 twice
  // except where a case puts them.
  const read_result_struct r = read_body(table_body(records_with({
      {3, "forest 12 my grass"},
      {4, "bare 5"},
      {6, "again 12 other"},
      {7, "low 0 zero"},
      {8, "high 97   spaced name  "},
  })) + "beyond 98 the 80th record\nnot even a number\n");
  EXPECT_EQ(r.paths.at(12), "terrain:my grass0_000");
  EXPECT_EQ(r.ranks.at(12), 3);
  EXPECT_EQ(r.paths.at(5), "terrain:0_000");
  EXPECT_EQ(r.paths.at(0), "terrain:zero0_000");
  EXPECT_EQ(r.ranks.at(0), 7);
  EXPECT_EQ(r.paths.at(97), "terrain:spaced name  0_000");
  EXPECT_EQ(r.ranks.at(17), 0);
  EXPECT_TRUE(alerts_->alerts.empty());
}

TEST_F(EnvTest, ABrokenTableEndsTheProgram) {
  struct row {
    const char* name;
    std::string body;
    const char* alert;
  } rows[] = {
      {"98", table_body(records_with({{10, "too 98 high"}})), "Invalid land-use!"},
      {"-1", table_body(records_with({{10, "too -1 low"}})), "Invalid land-use!"},
      {"79 records", [] {
         std::vector<std::string> r = records_with({});
         r.pop_back();
         return table_body(r);
       }(),
       "File-scanning error!"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    alerts_->alerts.clear();
    EXPECT_EQ(fatal_of([&] { read_body(r.body); }), r.alert);
    ASSERT_EQ(alerts_->alerts.size(), 1u);
    EXPECT_EQ(alerts_->alerts[0].lines[3], "table path");
  }
}

TEST_F(EnvTest, TheTableFileIsOpenedOnceAndChecked) {
  // The generated table, through the first tile.
  ASSERT_EQ(read(flat_tile()), 1);
  EXPECT_EQ(land_use_inited, 1);
  EXPECT_EQ(landuse_path.size(), landuse_rank.size());
  EXPECT_EQ(landuse_rank.at(14), 0);
  EXPECT_EQ(landuse_rank.at(15), 1);
  EXPECT_EQ(landuse_path.at(83), "terrain:city0_000");
  // Gone after the first tile: the second tile does not look for it.
  std::filesystem::remove(land_use_path());
  EXPECT_EQ(read(flat_tile(34, -118), 1, 1), 1);
  EXPECT_TRUE(alerts_->alerts.empty());

  // A missing file, then the wrong version, on the first tile of a run.
  ENV_reset_state();
  EXPECT_EQ(fatal_of([&] { read(flat_tile()); }), "Could not open the land_use7 file!");
  EXPECT_EQ(alerts_->alerts.back().lines[3].find("land_use.txt") != std::string::npos, true);
  ENV_reset_state();
  put_land_use("I\n2 version\n" + table_body(records_with({})));
  EXPECT_EQ(fatal_of([&] { read(flat_tile()); }),
            "The following file is the wrong version for this version of Aviorna:");
  // A good table written with CR LF line ends reads the same as with LF.
  ENV_reset_state();
  std::string crlf;
  for (char c : "I\n3 version\n" + table_body(records_with({{3, "forest 12 my grass"}}))) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  put_land_use(crlf);
  ASSERT_EQ(read(flat_tile()), 1);
  EXPECT_EQ(landuse_path.at(12), "terrain:my grass0_000");
  EXPECT_EQ(landuse_rank.at(12), 3);
}

}  // namespace
