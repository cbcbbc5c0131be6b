// The sound and rendering options windows drawn at 1024 x 768 with the generated English texts:
// every text legible, the speech notes by availability, and what the rendering window's first
// frame pulls into range.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/lang_texts.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/call_record.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/plugin_event_recorder.h"

namespace win_sound_render_gl_test {

using legibility_probe::describe;
using legibility_probe::probe_class;
using legibility_probe::report_struct;

// Each test changes the global records directly, so the fixture holds whole copies of stg, stl and
// ren from before the test and writes them back afterwards.
class WinSoundRenderGl : public gl_shell_test_class {
 protected:
  // The copies must be taken before the texts are read, or TearDown would put the English texts
  // back instead of the earlier ones. They must also precede the ASSERT: gtest still runs TearDown
  // after a fatal failure in SetUp, and TearDown dereferences saved_.
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>(saved_struct{stg, stl, ren});
    ASSERT_TRUE(WINGL_read_english_texts()) << "the generated English texts read cleanly";
    WINGL_reset_pointer();
    STANDIN_reset();
  }
  void TearDown() override {
    stg = saved_->stg;
    stl = saved_->stl;
    ren = saved_->ren;
    STANDIN_reset();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  static void open(int id, int title, float dx, float dy) { WINGL_open(id, title, dx, dy); }
  static void open_sound() { open(10, TXT_WIN_SOUND, 620.0f, 306.0f); }
  static void open_rendering() { open(11, TXT_WIN_RENDERING, 850.0f, 766.0f); }

  // Compares whole strings with the text table, so a text drawn in pieces or with anything added
  // to it counts as not shown.
  static bool shows(const probe_class& p, int text) {
    const auto& t = p.texts();
    return std::any_of(t.begin(), t.end(), [&](const auto& s) { return s.text == stl.text[text]; });
  }

 private:
  struct saved_struct {
    stg_struct stg;
    stl_struct stl;
    ren_struct ren;
  };
  std::unique_ptr<saved_struct> saved_;
};

TEST_F(WinSoundRenderGl, SoundLegibleAndNotesBySpeech) {
  open_sound();
  for (int avail : {1, 0}) {
    SCOPED_TRACE(avail ? "speech" : "no speech");
    mnw.voice_avail = avail;
    probe_class probe;
    manage_snd();
    const std::vector<report_struct> r = probe.check(probe_class::window_box());
    EXPECT_TRUE(r.empty()) << describe(r);
    EXPECT_EQ(shows(probe, TXT_SND_SPEECH_NOTE), avail == 1);
    EXPECT_EQ(shows(probe, TXT_SND_NO_SPEECH_NOTE), avail == 0);
    EXPECT_EQ(shows(probe, TXT_SND_NO_SPEECH_HINT), avail == 0);
  }
}

TEST_F(WinSoundRenderGl, SoundVolumeHeldInRange) {
  open_sound();
  // The value is written straight into the record, past any control, so a single manage_snd call
  // has to bring it between the two bounds, which are themselves allowed.
  for (float stored : {0.0f, 5.0f}) {
    mnw.vol_rat = stored;
    probe_class probe;
    manage_snd();
    EXPECT_GE(mnw.vol_rat, SND_VOLUME_MIN);
    EXPECT_LE(mnw.vol_rat, SND_VOLUME_MAX);
  }
}

// Every switch starts at 0, and each box is clicked twice, going to 1 and back to 0, so the next
// box again starts with all six off.
TEST_F(WinSoundRenderGl, SoundBoxesToggleTheirSwitches) {
  open_sound();
  struct box {
    float x, y;
    int* field;
  };
  const box boxes[] = {{26, 265, &mnw.sound_on},         {46, 245, &mnw.headset_on},
                       {26, 225, &stg.warn_bb},          {26, 205, &mnw.radio_chatter_on},
                       {26, 185, &mnw.voice_on},         {26, 165, &stg.text_out}};
  for (const box& b : boxes) *b.field = 0;
  for (size_t i = 0; i < std::size(boxes); ++i) {
    SCOPED_TRACE(i);
    for (int expected : {1, 0}) {
      probe_class probe;
      // The rows are 20 apart, so a point 2 above a box's listed y stays nearer to it than to the
      // row above.
      mnw.mx = boxes[i].x, mnw.my = boxes[i].y + 2.0f;
      mnw.mouse_clicked = mnw.now_dragging = 1;
      manage_snd();
      mnw.mx = mnw.my = -1000.0f;
      mnw.mouse_clicked = mnw.now_dragging = 0;
      // All six fields are compared after each click, so a click that also reaches a neighbouring
      // box, or two boxes tied to one switch, fails here.
      for (size_t k = 0; k < std::size(boxes); ++k)
        EXPECT_EQ(*boxes[k].field, k == i ? expected : 0) << "box " << k;
    }
  }
}

TEST_F(WinSoundRenderGl, RenderingLegibleWithTheDepthList) {
  open_rendering();
  mnw.set_res_req = 1;
  probe_class probe;
  manage_ren();
  // Without this, a frame that drew no text could pass, since there would be nothing for the probe
  // to report.
  EXPECT_FALSE(probe.texts().empty());
  const std::vector<report_struct> r = probe.check(probe_class::window_box());
  EXPECT_TRUE(r.empty()) << describe(r);
}

// One frame must be enough to correct the stored values: for example a depth of 24 becomes 16, a
// width of 800 becomes 1024 and a field of view of 170 becomes 160. ren.vert1 is the
// counter-example, expected to keep its 1.
TEST_F(WinSoundRenderGl, RenderingFirstFramePullsStoredValuesIntoRange) {
  open_rendering();
  mnw.set_res_req = 1;
  mnw.col_res_req = 24;
  mnw.x_res_req = 800;
  mnw.prd_max = 0.1f;
  ren.FOV = 170.0f;
  stg.draw_reso_04 = 3;
  stg.LOD_bias_rat = 1.0f;
  ren.vert1 = 1;
  {
    probe_class probe;
    manage_ren();
  }
  EXPECT_EQ(mnw.col_res_req, 16);
  EXPECT_EQ(mnw.x_res_req, 1024);
  EXPECT_NEAR(mnw.prd_max, 0.08f, 1e-6f);
  EXPECT_EQ(ren.FOV, 160.0f);
  EXPECT_NEAR(stg.LOD_bias_rat, 0.6f, 1e-6f);
  EXPECT_EQ(ren.vert1, 1);
  // A stored 32 stays; without the display-mode box the depth is not touched at all.
  mnw.col_res_req = 32;
  {
    probe_class probe;
    manage_ren();
  }
  EXPECT_EQ(mnw.col_res_req, 32);
  // The same 24 that became 16 in the first frame must now survive, which shows that the
  // correction depends on set_res_req.
  mnw.set_res_req = 0;
  mnw.col_res_req = 24;
  {
    probe_class probe;
    manage_ren();
  }
  EXPECT_EQ(mnw.col_res_req, 24);
}

TEST_F(WinSoundRenderGl, AircraftCountTellsPluginsOnlyOnChange) {
  const plugin_event_recorder_class plugin_events;
  open_rendering();
  struct count_case {
    int stored, shown;
    size_t events;
  };
  // A stored 3 is kept and sends nothing, while 0 is raised to 1 and 11 lowered to 10 with one
  // event each. The last case expects one event, not two, so calls recorded for an earlier case
  // must not carry over.
  for (const count_case c : {count_case{3, 3, 0}, {0, 1, 1}, {11, 10, 1}}) {
    stg.num_acf = c.stored;
    STANDIN_record(true);
    {
      probe_class probe;
      manage_ren();
    }
    EXPECT_EQ(stg.num_acf, c.shown);
    const auto events = STANDIN_calls_of("AVPEventHook");
    // This has to be an ASSERT, because events[0] is read next and would be out of bounds on an
    // empty list.
    ASSERT_EQ(events.size(), c.events) << c.stored;
    if (c.events) {
      EXPECT_EQ(events[0].args[0], 7.0);
    }
    STANDIN_record(false);
  }
}

}  // namespace win_sound_render_gl_test
