// The simulator is heard: the whole program on the generated tree with OpenAL Soft writing its
// mix to a wave file; the trainer idles on runway 06 and then runs at full throttle from the
// keyboard, and the file holds its sound, louder at full throttle, with the engine's pitch up.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "io/version_check.h"
#include "platform/audio.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"

namespace {

const e2e::program_row_struct kSeAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

// Each phase lasts until the simulated time has passed and the mixer, which runs on the wall
// clock, has written at least this many bytes since the phase began: three seconds of the mix
// the configuration below asks for (22050 frames a second, two 16-bit channels), and still more
// than a second should the library choose a higher rate.
constexpr std::uintmax_t kSeEnoughAudio = 3 * 22050 * 4;

const char* const kSeWave = "/sound_out.wav";
const char* const kSeMarks = "/sound_marks.txt";

struct se_run_struct {
  float last_totl = -1.0f;
  bool flew = false;
  bool push_throttle = false;
  float phase_totl = 0.0f;
  std::uintmax_t phase_bytes = 0;
  std::uintmax_t idle_bytes = 0;
  float idle_pitch = 0.0f;
};
se_run_struct se_run;

std::uintmax_t se_written() {
  std::error_code ec;
  const std::uintmax_t n = std::filesystem::file_size(e2e::state().tree + kSeWave, ec);
  return ec ? 0 : n;
}

void se_each_frame() {
  se_run.flew = se_run.last_totl >= 0.0f && mnw.totl_time != se_run.last_totl;
  se_run.last_totl = mnw.totl_time;
  if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
  // The throttle key, once a frame, until the throttle is full.
  if (se_run.push_throttle && mnw.top_win == 0 && flt[0].engn[0].thro_ref < 0.999f) {
    PLAT_push_us_key(PLAT_KEY_F1 + 1, PLAT_MOD_NONE, true);
    PLAT_push_us_key(PLAT_KEY_F1 + 1, PLAT_MOD_NONE, false);
  }
}

bool se_phase_done(float seconds) {
  return mnw.totl_time >= se_run.phase_totl + seconds &&
         se_written() >= se_run.phase_bytes + kSeEnoughAudio;
}

void se_start_phase() {
  se_run.phase_totl = mnw.totl_time;
  se_run.phase_bytes = se_written();
}

// The RMS of the 16-bit samples in the second (`second` bytes) of the file that ends at byte
// `end`, a position the run noted while the file was being written; over full scale.
double se_rms_before(const std::string& wave, size_t data_at, std::uintmax_t end,
                     std::uintmax_t second, unsigned frame_bytes) {
  end = std::min<std::uintmax_t>(end, wave.size());
  end -= (end - data_at) % frame_bytes;
  const std::uintmax_t begin = end >= data_at + second ? end - second : data_at;
  double sum = 0.0;
  size_t n = 0;
  for (std::uintmax_t i = begin; i + 1 < end; i += 2) {
    const auto lo = static_cast<unsigned char>(wave[size_t(i)]);
    const auto hi = static_cast<unsigned char>(wave[size_t(i) + 1]);
    const double s = static_cast<int16_t>(uint16_t(lo | hi << 8)) / 32768.0;
    sum += s * s;
    ++n;
  }
  return n ? std::sqrt(sum / double(n)) : 0.0;
}

class SoundEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kSeAviorna.main_prefs);
    // OpenAL Soft's wave-file output in the format the reading below expects.
    TEST_write_file(tree_ + "/alsoft.conf", "[general]\nfrequency = 22050\nchannels = stereo\n"
                                            "sample-type = int16\n[wave]\nfile = " +
                                                tree_ + kSeWave + "\n");
  }
};

}  // namespace

TEST_F(SoundEndToEnd, TrainerIdlesThenRunsUpLouderAndHigher) {
  prepare();
  auto child = [&] {
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", (tree_ + "/alsoft.conf").c_str(), 1);
    version_check_set_server("127.0.0.1", 1);
    se_run = {};
    e2e::state().frame_limit = 20000;
    e2e::state().each_frame = se_each_frame;
    e2e::add("the first flying frame",
             [] { return se_run.flew && mnw.top_win == 0 && !mnw.paused; }, [] {
               e2e::check(mnw.sound_avail && mnw.sound_on, "the sound is not on");
               e2e::check(flt[0].engn[0].burning_fuel != 0, "the engine is not running");
               se_start_phase();
             });
    e2e::add("five seconds at idle", [] { return se_phase_done(5.0f); }, [] {
      const plat_source_state_struct engine = PLAT_audio_source_state(0);
      e2e::check(engine.state == PLAT_SOURCE_PLAYING, "the engine sound is not playing");
      se_run.idle_pitch = engine.pitch;
      se_run.idle_bytes = se_written();
      se_run.push_throttle = true;
    });
    e2e::add("full throttle", [] { return flt[0].engn[0].thro_ref >= 0.999f; }, se_start_phase);
    e2e::add("ten seconds at full throttle", [] { return se_phase_done(10.0f); }, [] {
      const float pitch = PLAT_audio_source_state(0).pitch;
      e2e::check(pitch > se_run.idle_pitch, "the engine's pitch " + std::to_string(pitch) +
                                                " at full throttle, " +
                                                std::to_string(se_run.idle_pitch) + " at idle");
      std::ofstream(e2e::state().tree + kSeMarks)
          << se_run.idle_bytes << " " << se_written() << "\n";
      se_run.push_throttle = false;
    });
    e2e::reach_menu_bar(kSeAviorna.program);
    e2e::choose_from_menu_0(kSeAviorna.quit_command, "Quit");
    e2e::run_child(kSeAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  const std::string wave = TEST_read_file(tree_ + kSeWave);
  std::istringstream marks(TEST_read_file(tree_ + kSeMarks));
  std::uintmax_t idle_end = 0, full_end = 0;
  ASSERT_TRUE(marks >> idle_end >> full_end);
  const size_t fmt = wave.find("fmt ");
  const size_t data = wave.find("data");
  ASSERT_TRUE(wave.size() > 44 && wave.compare(0, 4, "RIFF") == 0 && fmt != std::string::npos &&
              data != std::string::npos);
  const auto u16 = [&](size_t at) {
    return unsigned(static_cast<unsigned char>(wave[at])) |
           unsigned(static_cast<unsigned char>(wave[at + 1])) << 8;
  };
  // Plain PCM or its extensible form; the rate and channels as the header says.
  const unsigned tag = u16(fmt + 8), channels = u16(fmt + 10), bits = u16(fmt + 22);
  const std::uintmax_t rate = u16(fmt + 12) | std::uintmax_t(u16(fmt + 14)) << 16;
  EXPECT_TRUE(tag == 1u || tag == 0xFFFEu) << tag;
  ASSERT_EQ(bits, 16u);
  ASSERT_GE(channels, 1u);
  const std::uintmax_t second = rate * channels * 2;
  const size_t data_at = data + 8;
  ASSERT_GE(idle_end, data_at + second);
  ASSERT_GE(full_end, idle_end + second);
  const double idle = se_rms_before(wave, data_at, idle_end, second, channels * 2);
  const double full = se_rms_before(wave, data_at, full_end, second, channels * 2);
  EXPECT_GT(idle, 1e-3) << "the idle second is silent";
  EXPECT_GT(full, idle * 1.2) << "idle RMS " << idle << ", full throttle " << full;
}
