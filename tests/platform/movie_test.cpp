// Movie files: what a written movie holds when read back, the hidden temporary file, and the
// failures the recorder has to report.
#include "platform/movie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/movie_internal.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct rgb_type {
  int r, g, b;
};

// The two colours are each other with red and blue exchanged, so swapped channels or a picture
// upside down would miss by 190, far beyond the tolerance of 12.
constexpr rgb_type kRed{220, 30, 30};
constexpr rgb_type kBlue{30, 30, 220};

// Top half red, bottom half blue, rows top first as the layer takes them.
std::vector<unsigned char> two_halves(int w, int h) {
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The division rounds down, so an odd height gives its middle row to blue: 163 rows are 81
      // red and 82 blue, and a picture 1 row high is all blue.
      const rgb_type c = y < h / 2 ? kRed : kBlue;
      unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(c.r);
      p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.b);
      p[3] = 255;
    }
  return rgba;
}

// The size check is fatal because the pixel index below relies on it. A fatal check returns only
// from this helper, so the calling test goes on.
void expect_rgb(const plat_movie_probe_struct& p, int x, int y, rgb_type want) {
  ASSERT_EQ(p.rgb.size(), static_cast<size_t>(p.width) * p.height * 3);
  // The probe's picture is packed at 3 bytes a pixel with no row padding, unlike the 4 bytes a
  // pixel that go into the recorder.
  const unsigned char* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
  // JPEG at medium quality with 4:2:0 colour: a few steps off is normal.
  EXPECT_NEAR(px[0], want.r, 12) << "at " << x << ", " << y;
  EXPECT_NEAR(px[1], want.g, 12) << "at " << x << ", " << y;
  EXPECT_NEAR(px[2], want.b, 12) << "at " << x << ", " << y;
}

// The directory iterator also lists names that begin with a dot, so a temporary file left behind
// would show up here. Its order is unspecified, which is harmless while callers expect one name at
// most.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  return names;
}

}  // namespace

TEST(PlatMovie, WrittenMovieReadsBackAsOneJpegTrackWithItsDurations) {
  struct size_case {
    int w, h;
  };
  // Odd sizes have a chroma plane that does not divide evenly.
  const size_case cases[] = {{161, 163}, {320, 240}, {1, 1}, {1024, 768}};
  // The values all differ, so a lost, merged or reordered frame shows in the comparison. They
  // count in the track's time scale of 600 a second: 30 is a twentieth of a second, 1 the shortest
  // step.
  const std::vector<int> durations = {36, 30, 60, 1, 7};
  ASSERT_TRUE(PLAT_movie_available());
  for (const size_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    temp_folder_class tmp;
    const std::string path = tmp / "clip take-1.mov";
    plat_movie_struct* movie = nullptr;
    plat_movie_status_struct s = PLAT_movie_open(path, c.w, c.h, &movie);
    ASSERT_TRUE(s.ok()) << s.err << " " << s.message;
    ASSERT_NE(movie, nullptr);
    const std::string temp = PLAT_movie_temp_path(movie);
    EXPECT_EQ(fs::path(temp).filename().string()[0], '.');
    // Being in the target's folder also puts the temporary file on the same file system, where a
    // rename can move it into place.
    EXPECT_EQ(fs::path(temp).parent_path(), fs::path(path).parent_path());

    const std::vector<unsigned char> picture = two_halves(c.w, c.h);
    for (int d : durations) ASSERT_TRUE(PLAT_movie_add_frame(movie, picture.data(), d).ok());
    EXPECT_FALSE(fs::exists(path)) << "the target name appears only when the movie is finished";
    // The finish takes the handle's address and sets it to null, so the movie cannot be used or
    // closed a second time through it.
    s = PLAT_movie_finish(&movie);
    ASSERT_TRUE(s.ok()) << s.err << " " << s.message;
    EXPECT_EQ(movie, nullptr);
    EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"clip take-1.mov"});

    plat_movie_probe_struct p;
    // The second argument picks the frame whose pixels land in rgb; with -1, as used further down,
    // rgb stays empty.
    s = PLAT_movie_probe(path, 2, &p);
    ASSERT_TRUE(s.ok()) << s.err << " " << s.message;
    EXPECT_EQ(p.tracks, 1);
    EXPECT_EQ(p.video_tracks, 1);
    EXPECT_EQ(p.codec, "mjpeg");
    EXPECT_EQ(p.sample_desc, "jpeg");
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
    EXPECT_EQ(p.time_scale, 600);
    EXPECT_EQ(p.durations, durations);
    // The 1 x 1 picture has no two halves, and row 2 would lie outside it. The sampled rows keep
    // clear of the colour edge, where 4:2:0 blends the halves: at height 163 the edge is row 81
    // and the quarter rows are 40 and 122.
    if (c.h >= 16) {
      expect_rgb(p, c.w / 2, 2, kRed);
      expect_rgb(p, c.w / 2, c.h - 3, kBlue);
      expect_rgb(p, 0, c.h / 4, kRed);
      expect_rgb(p, c.w - 1, c.h * 3 / 4, kBlue);
    }
  }
}

TEST(PlatMovie, FinishingReplacesAnOlderFileOfTheSameName) {
  temp_folder_class tmp;
  const std::string path = tmp / "m.mov";
  TEST_write_file(path, "old contents");
  plat_movie_struct* movie = nullptr;
  ASSERT_TRUE(PLAT_movie_open(path, 32, 32, &movie).ok());
  // Opening must not touch the older file: a recording that is never finished would otherwise have
  // destroyed it.
  EXPECT_EQ(TEST_read_file(path), "old contents");
  const std::vector<unsigned char> picture = two_halves(32, 32);
  ASSERT_TRUE(PLAT_movie_add_frame(movie, picture.data(), 20).ok());
  ASSERT_TRUE(PLAT_movie_finish(&movie).ok());
  plat_movie_probe_struct p;
  ASSERT_TRUE(PLAT_movie_probe(path, -1, &p).ok());
  EXPECT_EQ(p.durations, std::vector<int>{20});
  EXPECT_TRUE(p.rgb.empty());
}

TEST(PlatMovie, AbandonedMovieLeavesNothingBehind) {
  temp_folder_class tmp;
  plat_movie_struct* movie = nullptr;
  ASSERT_TRUE(PLAT_movie_open(tmp / "m.mov", 64, 48, &movie).ok());
  const std::vector<unsigned char> picture = two_halves(64, 48);
  ASSERT_TRUE(PLAT_movie_add_frame(movie, picture.data(), 30).ok());
  PLAT_movie_abandon(&movie);
  EXPECT_EQ(movie, nullptr);
  EXPECT_TRUE(names_in(tmp.path()).empty());
  PLAT_movie_abandon(&movie);  // nothing open: nothing happens
}

TEST(PlatMovie, FailuresCarryTheLibrarysNumberAndMessageAndLeaveNoFile) {
  temp_folder_class tmp;
  struct fail_case {
    const char* name;
    std::string path;
    int w, h;
    bool absent;
  };
  const fail_case cases[] = {
      {"missing folder", tmp / "no such folder/m.mov", 320, 240, false},
      {"zero width", tmp / "m.mov", 0, 240, false},
      {"too tall", tmp / "m.mov", 320, 100000, false},
      {"a folder as the target", tmp.path(), 320, 240, false},
      {"encoder reported absent", tmp / "m.mov", 320, 240, true},
  };
  for (const fail_case& c : cases) {
    SCOPED_TRACE(c.name);
    PLAT_movie_set_encoder_absent(c.absent);
    EXPECT_EQ(PLAT_movie_available(), !c.absent);
    // The handle starts as a non-null address, so the null found below can only have been written
    // by the failing open.
    plat_movie_struct* movie = reinterpret_cast<plat_movie_struct*>(&tmp);
    const plat_movie_status_struct s = PLAT_movie_open(c.path, c.w, c.h, &movie);
    // The switch outlives this case, so it goes back before the checks and no later case or test
    // sees the encoder as absent.
    PLAT_movie_set_encoder_absent(false);
    EXPECT_LT(s.err, 0);
    EXPECT_FALSE(s.message.empty());
    EXPECT_EQ(movie, nullptr);
    // The listing covers the hidden temporary file too, so a failure after its creation would have
    // to remove it.
    EXPECT_TRUE(names_in(tmp.path()).empty());
  }
}

TEST(PlatMovie, ProbeOfSomethingElseFails) {
  temp_folder_class tmp;
  TEST_write_file(tmp / "x.mov", "not a movie at all");
  plat_movie_probe_struct p;
  EXPECT_LT(PLAT_movie_probe(tmp / "x.mov", 0, &p).err, 0);
  EXPECT_LT(PLAT_movie_probe(tmp / "missing.mov", 0, &p).err, 0);
  EXPECT_EQ(p.tracks, 0);
}

// The start-up's preload may still be loading the libraries when the recorder first asks; every
// caller, on whatever thread, waits for that load and gets the answer a plain call gives.
TEST(PlatMovie, AskingDuringThePreloadWaitsForIt) {
  PLAT_movie_preload();
  // The slots exist before the first thread starts and each thread writes its own, so no lock is
  // needed. They are ints because the elements of a vector of bool share bytes. -1 marks a slot
  // that was not written.
  std::vector<int> answers(4, -1);
  std::vector<std::thread> askers;
  for (size_t i = 0; i < answers.size(); ++i)
    askers.emplace_back([&answers, i] {
      PLAT_movie_preload();  // a second start changes nothing
      answers[i] = PLAT_movie_available() ? 1 : 0;
    });
  // The joins order the threads' writes before the reads below.
  for (std::thread& t : askers) t.join();
  for (int a : answers) EXPECT_EQ(a, 1);
  EXPECT_TRUE(PLAT_movie_available());
}
