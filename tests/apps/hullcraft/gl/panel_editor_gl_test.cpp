// The panel editor's frame drawn on the test window: clicks, Shift, marquees, drags with snap
// guides, Alt-duplicates, drops off the panel, the HUD horizon and the palette's fields, and
// the trainer's panel as it shows on the screen, each slot as the simulator's panel shows it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/default_instruments.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/panel_palette.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/stg_struct.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "panel/art_contract.h"
#include "panel/avionics/audio_panel.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/transponder.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "platform/plat_test_seams.h"
#include "platform/sdl_app.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/undo.h"
#include "tests/apps/hullcraft/hullcraft_fixture.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"

namespace {

void pgl_art(int type, float* w, float* h) {
  *w = type == 7 ? 100.0f : 64.0f;
  *h = type == 7 ? 40.0f : 64.0f;
}
void pgl_background(float* visible, float* total) {
  *visible = 768.0f;
  *total = 1024.0f;
}
const hc_panel_sizes_struct kPglSizes = {pgl_art, pgl_background};

std::vector<alert_report_struct>& pgl_alerts() {
  static std::vector<alert_report_struct> a;
  return a;
}
std::vector<std::string>& pgl_strings() {
  static std::vector<std::string> s;
  return s;
}

class PanelEditorGl : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    GL_TEST_start_shell(1024, 768);
    OGL_set_fixed_colors();
    OGL_assigncolor(HC_SELECTED_TINT, 0.5f, 0.5f, 0.5f);  // as the shell's pulse leaves it
    saved_alpha_ = ren.current_alpha;
    saved_night_ = ren.night_vision_on;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    app_program = PROG_HULLCRAFT;
    APP_set_paths(std::string(CORVESSA_TREE) + "/");
    HCT_empty_panel();
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    stg.show_panel = 1;
    stg.show_editor = 0;
    stg.interface_x = 692.0f;  // the bar along the top right, away from the instruments
    stg.interface_y = 456.0f;
    HC_set_panel_sizes(&kPglSizes);
    PANEL_reset_state();
    PAL_reset_state();
    mnw.top_win = HC_WIN_PANEL;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 768.0f;
    mnw.menu_up = -1;
    HCT_bind_undo();
    pgl_alerts().clear();
    MACIBM_set_alert_display([](const alert_report_struct& r) { pgl_alerts().push_back(r); });
    PLAT_set_modifiers_override(0);
  }
  void TearDown() override {
    HCT_drop_undo();
    HC_set_panel_sizes(nullptr);
    PLAT_set_modifiers_override(-1);
    OGL_set_string_observer(nullptr);
    OGL_scissors_end();
    ren.current_alpha = saved_alpha_;
    ren.night_vision_on = saved_night_;
  }
  float saved_alpha_ = 1.0f;
  int saved_night_ = 0;
  static void place(int s, int type, float x, float y, float size = 1.0f,
                    unsigned char specs = 0) {
    veh[0].ins_type[s] = type;
    veh[0].ins_size[s] = size;
    veh[0].ins_x[s] = x;
    veh[0].ins_y[s] = y;
    veh[0].ins_specs[s] = specs;
  }
  // One frame with the mouse at (x, y): pressed this frame, held, released this frame.
  static void frame(float x, float y, int clicked, int held, int lifted) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = clicked;
    mnw.now_dragging = held;
    mnw.delay_dragging = 0;
    mnw.mouse_lifted = lifted;
    mnw.mouse_wheel = 0;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    PANEL_update();
    mnw.mouse_clicked = mnw.mouse_lifted = 0;
  }
  // Press at `from`, move through the frames to `to`, release there.
  static void drag(float fx, float fy, float tx, float ty) {
    frame(fx, fy, 1, 1, 0);
    for (int k = 1; k <= 4; ++k)
      frame(fx + (tx - fx) * k / 4.0f, fy + (ty - fy) * k / 4.0f, 0, 1, 0);
    frame(tx, ty, 0, 0, 1);
  }
  static void click(float x, float y) { drag(x, y, x, y); }
};

TEST_F(PanelEditorGl, ClicksAndShiftChooseWhatIsSelected) {
  place(2, 3, 200, 200);
  place(5, 3, 230, 200);
  place(8, 3, 500, 200);
  PLAT_set_modifiers_override(PLAT_MOD_CAPS);
  // Where two overlap the higher slot is hit.
  click(215, 200);
  EXPECT_EQ(glo_ins_sel, std::set<int>{5});
  EXPECT_EQ(UNDO_next_undo_name(), "Select");
  // A click on a member of a multiple selection drags all of it.
  glo_ins_sel = {2, 8};
  drag(500, 200, 520, 190);
  EXPECT_FLOAT_EQ(veh[0].ins_x[2], 220.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[2], 190.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 520.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_x[5], 230.0f);
  EXPECT_EQ(glo_ins_sel, (std::set<int>{2, 8}));
  // A plain click on an unselected one replaces the selection.
  click(255, 200);
  EXPECT_EQ(glo_ins_sel, std::set<int>{5});
  // Shift adds an unselected one and takes a selected one away without dragging it.
  PLAT_set_modifiers_override(PLAT_MOD_CAPS | PLAT_MOD_SHIFT);
  click(520, 190);
  EXPECT_EQ(glo_ins_sel, (std::set<int>{5, 8}));
  EXPECT_EQ(UNDO_next_undo_name(), "Toggle Select");
  drag(255, 200, 300, 300);
  EXPECT_EQ(glo_ins_sel, std::set<int>{8});
  EXPECT_FLOAT_EQ(veh[0].ins_x[5], 230.0f);
  // Every step goes back: the deselect, the toggle, the click, the drag and the first click.
  for (int k = 0; k < 5; ++k) PANEL_handlekey(0, 'z');
  EXPECT_TRUE(glo_ins_sel.empty());
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 500.0f);
}

TEST_F(PanelEditorGl, MarqueesCatchTouchingRectanglesAndShiftToggles) {
  place(2, 3, 200, 200);  // 168..232
  place(5, 3, 330, 200);  // 298..362
  place(8, 3, 500, 200);  // 468..532 x 168..232
  glo_ins_sel = {5};
  drag(600, 400, 532, 232);  // touches 8's corner only
  EXPECT_EQ(glo_ins_sel, std::set<int>{8});
  EXPECT_EQ(UNDO_next_undo_name(), "Marquee Select");
  glo_ins_sel = {2, 8};
  PLAT_set_modifiers_override(PLAT_MOD_SHIFT);
  drag(280, 100, 480, 300);  // catches 5 and 8
  EXPECT_EQ(glo_ins_sel, (std::set<int>{2, 5}));
  PLAT_set_modifiers_override(0);
  drag(600, 600, 700, 700);  // nothing
  EXPECT_TRUE(glo_ins_sel.empty());
}

TEST_F(PanelEditorGl, ASnappedEdgeLandsOnItsGuideAtZoomTwo) {
  panel_scroll_zoom = 2.0f;
  for (int caps : {0, 1}) {
    SCOPED_TRACE(caps);
    PLAT_set_modifiers_override(caps ? PLAT_MOD_CAPS : 0);
    place(1, 3, 300, 300);  // screen x 24..152
    place(4, 3, 400, 300);  // screen x 224..352, centre 288, 216
    glo_ins_sel.clear();
    // The left edge comes to 154, 2 screen pixels right of the still one's right edge.
    drag(288, 216, 219, 216);
    int sx1, sy1, sx2, sy2, mx1, my1, mx2, my2;
    ASSERT_TRUE(calc_instrument_position(1, &sx1, &sy1, &sx2, &sy2));
    ASSERT_TRUE(calc_instrument_position(4, &mx1, &my1, &mx2, &my2));
    EXPECT_EQ(mx1, caps ? 154 : sx2);
    EXPECT_EQ(my1, sy1);
  }
}

TEST_F(PanelEditorGl, ShiftHoldsADragToOneAxisAndATieIsVertical) {
  PLAT_set_modifiers_override(PLAT_MOD_CAPS);
  place(8, 3, 500, 200);
  // Shift is pressed once the drag runs (a Shift-click on a selected one would deselect it).
  const auto shift_drag = [](float fx, float fy, float tx, float ty) {
    PLAT_set_modifiers_override(PLAT_MOD_CAPS);
    frame(fx, fy, 1, 1, 0);
    PLAT_set_modifiers_override(PLAT_MOD_CAPS | PLAT_MOD_SHIFT);
    frame((fx + tx) / 2, (fy + ty) / 2, 0, 1, 0);
    frame(tx, ty, 0, 1, 0);
    frame(tx, ty, 0, 0, 1);
  };
  shift_drag(500, 200, 530, 230);
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 500.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[8], 230.0f);
  shift_drag(500, 230, 540, 250);
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 540.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[8], 230.0f);
}

TEST_F(PanelEditorGl, ADropOffThePanelRemovesOnlyTheDraggedInstruments) {
  PLAT_set_modifiers_override(PLAT_MOD_CAPS);
  place(2, 3, -50, 200);  // already outside, not dragged
  place(8, 3, 500, 200, 1.0f, 2);
  drag(500, 200, 1030, 200);
  EXPECT_EQ(veh[0].ins_type[8], -1);
  EXPECT_EQ(veh[0].ins_specs[8], 0);
  EXPECT_EQ(veh[0].ins_type[2], 3);
  EXPECT_TRUE(glo_ins_sel.empty());
  PANEL_handlekey(0, 'z');
  EXPECT_EQ(veh[0].ins_type[8], 3);
  EXPECT_EQ(veh[0].ins_specs[8], 2);
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 500.0f);
}

TEST_F(PanelEditorGl, AltDragsCopiesOrTheOriginalsWhenSlotsRunOut) {
  place(8, 3, 500, 200, 1.5f, 2);
  PLAT_set_modifiers_override(PLAT_MOD_CAPS | PLAT_MOD_ALT);
  drag(500, 200, 540, 200);
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 500.0f);
  EXPECT_EQ(veh[0].ins_type[0], 3);
  EXPECT_FLOAT_EQ(veh[0].ins_x[0], 540.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[0], 200.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_size[0], 1.5f);
  EXPECT_EQ(veh[0].ins_specs[0], 2);
  EXPECT_EQ(glo_ins_sel, std::set<int>{0});
  EXPECT_TRUE(pgl_alerts().empty());

  for (int s = 0; s < ACF_PANEL_INS; ++s)
    if (veh[0].ins_type[s] < 0) place(s, 3, 900, 600);
  nuke_ins(299);
  glo_ins_sel = {0, 8};
  drag(540, 200, 560, 210);
  ASSERT_EQ(pgl_alerts().size(), 1u);
  EXPECT_EQ(pgl_alerts()[0].lines[0], HC_TOO_MANY_1);
  EXPECT_EQ(veh[0].ins_type[299], -1);
  EXPECT_FLOAT_EQ(veh[0].ins_x[0], 560.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_x[8], 520.0f);
}

TEST_F(PanelEditorGl, AltNumbersTheInstrumentsOfEachType) {
  place(3, 3, 100, 100);
  place(4, 7, 300, 100);
  place(9, 3, 500, 100);
  place(20, 3, 700, 100);
  // The labels are the numbers drawn; the palette's bar draws words.
  OGL_set_string_observer([](int, float, float, const std::string& text, int) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
      pgl_strings().push_back(text);
  });
  pgl_strings().clear();
  PLAT_set_modifiers_override(PLAT_MOD_ALT);
  frame(10, 700, 0, 0, 0);
  EXPECT_EQ(pgl_strings(), (std::vector<std::string>{"1", "1", "2", "3"}));
  pgl_strings().clear();
  PLAT_set_modifiers_override(0);
  frame(10, 700, 0, 0, 0);
  EXPECT_TRUE(pgl_strings().empty());
}

TEST_F(PanelEditorGl, TheHudHorizonReturnsToTheHudCentre) {
  veh[0].HUD_ctr_x = 512.0f;
  veh[0].HUD_ctr_y[0] = 590.0f;
  place(10, HC_HUD_TYPE, 100, 700);
  place(11, HC_HUD_TYPE, 2000, 100);
  frame(10, 10, 0, 0, 0);
  EXPECT_FLOAT_EQ(veh[0].ins_x[10], 512.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_y[10], 590.0f);
  EXPECT_FLOAT_EQ(veh[0].ins_x[11], 2000.0f);
}

TEST_F(PanelEditorGl, TheSingleSelectionsFieldsHoldSizeAndFlags) {
  place(8, 3, 500, 200, 5.0f, 6);
  glo_ins_sel = {8};
  frame(10, 10, 0, 0, 0);
  EXPECT_FLOAT_EQ(veh[0].ins_size[8], 4.0f);
  EXPECT_EQ(veh[0].ins_specs[8], 3);
  EXPECT_EQ(UNDO_undo_count(), 0);
  // Two selected: the fields are not shown and nothing is held.
  place(9, 3, 600, 200, 5.0f, 6);
  glo_ins_sel = {8, 9};
  frame(10, 10, 0, 0, 0);
  EXPECT_FLOAT_EQ(veh[0].ins_size[9], 5.0f);
  EXPECT_EQ(veh[0].ins_specs[9], 6);
}

TEST_F(PanelEditorGl, TheBarMovesThePaletteAndAClickedInstrumentLeadsTheBrowser) {
  stg.show_editor = 1;
  stg.interface_x = 512.0f;
  stg.interface_y = 300.0f;
  // An empty stretch of the bar, between the buttons and the icons.
  drag(712.0f, 600.0f, 742.0f, 560.0f);
  EXPECT_FLOAT_EQ(stg.interface_x, 542.0f);
  EXPECT_FLOAT_EQ(stg.interface_y, 260.0f);
  EXPECT_EQ(int_dragging, 0);
  EXPECT_EQ(UNDO_undo_count(), 0);
  // Dragged past the window's edge it stops where the bar still fits.
  drag(742.0f, 560.0f, 1100.0f, 900.0f);
  EXPECT_FLOAT_EQ(stg.interface_x, 1024.0f - 332.0f);
  EXPECT_FLOAT_EQ(stg.interface_y, 768.0f - 312.0f);

  // A click on an instrument takes the browser to its art's folder, its file chosen.
  stg.interface_x = 700.0f;
  stg.interface_y = 0.0f;
  place(3, 93, 200, 500);  // cockpit:buttons:but_inverter.png
  PLAT_set_modifiers_override(PLAT_MOD_CAPS);
  click(200, 500);
  EXPECT_EQ(ins_type_glo, 93);
  const std::string folder = ins_wrk_path;
  ASSERT_GE(folder.size(), 9u);
  EXPECT_EQ(folder.substr(folder.size() - 9), "/buttons/");
  ASSERT_GE(ins_list_sel, 0);
  EXPECT_EQ(g_file[ins_list_sel], "but_inverter");
  EXPECT_EQ(ins_list_hil, ins_list_sel);
}

// ---- import ---------------------------------------------------------------------------------------

TEST_F(PanelEditorGl, AnImportTakesThePanelWithItsClassAndOneUndoBringsAllBack) {
  HULLCRAFT_bind_all();
  program_hooks_struct h = MACIBM_program_hooks();
  h.save_undo = HC_save_undo;
  h.restore_undo = HC_restore_undo;
  MACIBM_set_program_hooks(h);
  veh_struct& v = veh[0];
  v.cockpit_type = 1;
  set_base_panel(0);
  const std::string airliner_panel = tman.get_path(TEX_REF_EDITOR_PANEL);
  v.has_HOOPS_HUD = 1;
  v.HUD_ctr_x = 400.0f;
  v.HUD_ctr_y[0] = 500.0f;
  v.yawstring_x = 33.0f;
  v.cus_rnd_use[7] = 1;
  v.cus_dig_scale[49] = 2.5f;
  place(4, 3, 100, 100, 1.0f, 2);
  glo_ins_sel = {4};

  // A file that does not read changes nothing and records nothing.
  std::strncpy(veh[1].path, (std::string(CORVESSA_TREE) + "/Aircraft/none.acf").c_str(),
               sizeof(veh[1].path) - 1);
  EXPECT_EQ(PAL_import_read(), 0);
  EXPECT_EQ(v.cockpit_type, 1);
  EXPECT_EQ(v.ins_type[4], 3);
  EXPECT_EQ(UNDO_undo_count(), 0);

  const std::string trainer =
      std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/Trainer.acf";
  std::strncpy(veh[1].path, trainer.c_str(), sizeof(veh[1].path) - 1);
  ASSERT_EQ(PAL_import_read(), 1);
  ASSERT_NE(veh[1].cockpit_type, 1);
  EXPECT_EQ(v.cockpit_type, veh[1].cockpit_type);
  EXPECT_EQ(v.has_HOOPS_HUD, veh[1].has_HOOPS_HUD);
  EXPECT_FLOAT_EQ(v.HUD_ctr_x, veh[1].HUD_ctr_x);
  EXPECT_FLOAT_EQ(v.cus_dig_scale[49], veh[1].cus_dig_scale[49]);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    EXPECT_EQ(v.ins_type[s], veh[1].ins_type[s]);
    EXPECT_EQ(v.ins_specs[s], veh[1].ins_specs[s]);
  }
  EXPECT_NE(tman.get_path(TEX_REF_EDITOR_PANEL), airliner_panel);
  EXPECT_EQ(mnw.top_win, HC_WIN_PANEL);
  EXPECT_EQ(UNDO_undo_count(), 1);

  PANEL_handlekey(0, 'z');
  EXPECT_EQ(v.cockpit_type, 1);
  EXPECT_EQ(v.has_HOOPS_HUD, 1);
  EXPECT_FLOAT_EQ(v.HUD_ctr_x, 400.0f);
  EXPECT_FLOAT_EQ(v.HUD_ctr_y[0], 500.0f);
  EXPECT_FLOAT_EQ(v.yawstring_x, 33.0f);
  EXPECT_EQ(v.cus_rnd_use[7], 1);
  EXPECT_FLOAT_EQ(v.cus_dig_scale[49], 2.5f);
  EXPECT_EQ(v.ins_type[4], 3);
  EXPECT_EQ(v.ins_specs[4], 2);
  EXPECT_EQ(glo_ins_sel, std::set<int>{4});
  EXPECT_EQ(tman.get_path(TEX_REF_EDITOR_PANEL), airliner_panel);
}

// ---- the trainer on the screen ------------------------------------------------------------------

int pgl_changed(const std::vector<std::array<unsigned char, 4>>& a,
                const std::vector<std::array<unsigned char, 4>>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i][0] != b[i][0] || a[i][1] != b[i][1] || a[i][2] != b[i][2]) ++n;
  return n;
}

std::vector<std::array<unsigned char, 4>> pgl_read(int x1, int y1, int x2, int y2, int step = 1) {
  std::vector<std::array<unsigned char, 4>> px;
  for (int y = y1; y < y2; y += step)
    for (int x = x1; x < x2; x += step) px.push_back(GL_TEST_read_pixel(x, y));
  return px;
}

TEST_F(PanelEditorGl, TheTrainersPanelShowsItsBackgroundArtAndTint) {
  // At rest each instrument's art is drawn through the panel's own picture of it.
  HC_set_panel_sizes(nullptr);
  HULLCRAFT_bind_all();
  const std::string trainer =
      std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/Trainer.acf";
  std::strncpy(veh[0].path, trainer.c_str(), sizeof(veh[0].path) - 1);
  std::strncpy(veh[0].name, "Trainer.acf", sizeof(veh[0].name) - 1);
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  set_base_panel(0);
  // The palette's reset puts the editor's general-aviation layout in place of the trainer's own.
  set_default_instruments();
  ASSERT_GT(tman.tex_dy_vis(TEX_REF_EDITOR_PANEL), 0.0f);
  std::set<int> types;
  for (int s = 0; s < ACF_PANEL_INS; ++s)
    if (veh[0].ins_type[s] >= 0) types.insert(veh[0].ins_type[s]);
  for (int t : types)
    tman.load_texture(1, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + t, FILTER_RGBA,
                      ins_path[static_cast<size_t>(t)]);

  // Three instruments wholly on the screen, away from the palette's bar.
  std::vector<int> probes;
  for (int s = 0; s < ACF_PANEL_INS && probes.size() < 3; ++s) {
    int x1, y1, x2, y2;
    if (!calc_instrument_position(s, &x1, &y1, &x2, &y2)) continue;
    if (x1 < 0 || y1 < 0 || x2 > 560 || y2 > 700 || x2 - x1 < 16 || y2 - y1 < 16) continue;
    probes.push_back(s);
  }
  ASSERT_EQ(probes.size(), 3u);
  for (int s : probes) {
    SCOPED_TRACE(s);
    int x1, y1, x2, y2;
    calc_instrument_position(s, &x1, &y1, &x2, &y2);
    // The whole rectangle, every third pixel inside its edge.
    auto inside = [&] { return pgl_read(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 3); };
    frame(1000, 10, 0, 0, 0);
    const auto shown = inside();
    glo_ins_sel = {s};
    frame(1000, 10, 0, 0, 0);
    const auto tinted = inside();
    glo_ins_sel.clear();
    const int type = veh[0].ins_type[s];
    veh[0].ins_type[s] = -1;
    frame(1000, 10, 0, 0, 0);
    const auto without = inside();
    veh[0].ins_type[s] = type;
    EXPECT_GT(pgl_changed(shown, without), 0) << "the art at its rectangle";
    EXPECT_GT(pgl_changed(shown, tinted), 0) << "the selection's tint";
  }
  // The background: the screen with and without it, every 16th pixel.
  for (int s = 0; s < ACF_PANEL_INS; ++s) nuke_ins(s);
  auto grid = [] {
    std::vector<std::array<unsigned char, 4>> px;
    for (int y = 8; y < 700; y += 16)
      for (int x = 8; x < 1016; x += 16) px.push_back(GL_TEST_read_pixel(x, y));
    return px;
  };
  frame(1000, 10, 0, 0, 0);
  const auto with_panel = grid();
  stg.show_panel = 0;
  frame(1000, 10, 0, 0, 0);
  EXPECT_GT(pgl_changed(with_panel, grid()), static_cast<int>(with_panel.size() / 2));
  GL_TEST_expect_no_error();
}

// ---- each slot as the simulator shows it ----------------------------------------------------------

std::vector<unsigned char> pgl_box(int x1, int y1, int x2, int y2) {
  std::vector<unsigned char> px(static_cast<size_t>(x2 - x1) * static_cast<size_t>(y2 - y1) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x1, y1, x2 - x1, y2 - y1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

void pgl_real_art(int type, float* w, float* h) {
  const ins_art_struct& art = INS_art(type);
  *w = static_cast<float>(art.base_dx);
  *h = static_cast<float>(art.base_dy);
}
void pgl_screen_background(float* visible, float* total) {
  *visible = 768.0f;
  *total = 1024.0f;
}
const hc_panel_sizes_struct kPglRealArt = {pgl_real_art, pgl_screen_background};

// A slot of each kind the trainer's panel holds, drawn by the editor and by the simulator's panel
// pass at rest (the slot's base picture where the simulator composites it, then the pass), the
// layer art loaded as the simulator loads it: the two pictures agree pixel for pixel but for a
// few edge pixels.
TEST_F(PanelEditorGl, EachSlotShowsWhatTheSimulatorsPanelShowsAtRest) {
  // The trainer itself, whose speeds and engine the dials' scales and needles follow.
  HULLCRAFT_bind_all();
  const std::string trainer =
      std::string(CORVESSA_TREE) + "/Aircraft/General Aviation/Trainer/Trainer.acf";
  std::strncpy(veh[0].path, trainer.c_str(), sizeof(veh[0].path) - 1);
  std::strncpy(veh[0].name, "Trainer.acf", sizeof(veh[0].name) - 1);
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  HC_set_panel_sizes(&kPglRealArt);
  stg.show_panel = 0;
  ren.ins_brt = 1.0f;
  zoom.Pscroll_pix = 0.0f;
  veh[0].old_cus_layers = 0;
  // The slot whose layer references (942 + 299, 1242 + 299, ...) the simulator's loads take:
  // they hold the editor's standard art of types 299 and 599, none of the table's.
  constexpr int kSlot = 299;
  const struct {
    int type;
    const char* what;
  } cases[] = {
      {499, "airspeed"},          {526, "attitude"},     {536, "altimeter"},
      {556, "directional gyro"},  {573, "vertical speed"}, {546, "turn coordinator"},
      {166, "clock"},             {296, "tachometer"},   {551, "compass"},
      {68, "battery switch"},     {133, "throttle"},     {449, "autopilot button"},
      {158, "trim wheel"},        {186, "NAV/COM head"}, {200, "transponder"},
      {173, "audio panel"},
  };
  panel_hooks_struct radios;
  radios.nav_com_adf = update_NAV_COM_ADF;
  radios.audio_panel = update_audiopanel;
  radios.markers = update_markers;
  radios.transponder = update_XPNDR;
  radios.gps = update_GPS;
  const panel_hooks_struct saved_hooks = PANEL_hooks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int t = c.type;
    ASSERT_TRUE(tman.load_texture(1, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + t,
                                  FILTER_RGBA, ins_path[static_cast<size_t>(t)]));
    for (int k = 0; k < ACF_PANEL_INS; ++k) nuke_ins(k);
    place(kSlot, t, 300.0f, 300.0f);
    int x1, y1, x2, y2;
    ASSERT_TRUE(calc_instrument_position(kSlot, &x1, &y1, &x2, &y2));

    frame(1000, 10, 0, 0, 0);
    const auto editor = pgl_box(x1, y1, x2, y2);

    for (int L = 0; L < 4; ++L) {
      tman.unload_texture(INS_layer_ref(L, kSlot));
      tman.load_texture(0, LOAD_TEXTURE, INS_layer_ref(L, kSlot), FILTER_RGBA,
                        INS_layer_path(ins_path[static_cast<size_t>(t)], L));
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int art = TEX_REF_HULLCRAFT_STD_ART_FIRST + t;
    const float s = tman.tex_dx_vis(art) / tman.tex_dx_tot(art);
    const float u = tman.tex_dy_vis(art) / tman.tex_dy_tot(art);
    const float l = static_cast<float>(x1), b = static_cast<float>(y1);
    const float r = static_cast<float>(x2), p = static_cast<float>(y2);
    OGL_2dquad(art, 0, 1.0f, l, b, 0, 0, l, p, 0, u, r, p, s, u, r, b, s, 0, 1, 5);
    mnw.win_x = mnw.win_y = 0.0f;
    PANEL_set_hooks(radios);
    APP_update_panel();
    PANEL_set_hooks(saved_hooks);
    const auto sim = pgl_box(x1, y1, x2, y2);
    for (int L = 0; L < 4; ++L) tman.unload_texture(INS_layer_ref(L, kSlot));

    ASSERT_EQ(editor.size(), sim.size());
    size_t off = 0, lit = 0;
    for (size_t k = 0; k < sim.size(); k += 4) {
      int d = 0;
      for (size_t ch = 0; ch < 3; ++ch)
        d = std::max(d, std::abs(static_cast<int>(editor[k + ch]) - static_cast<int>(sim[k + ch])));
      if (d > 32) ++off;
      if (sim[k] + sim[k + 1] + sim[k + 2] > 0) ++lit;
    }
    const size_t pixels = sim.size() / 4;
    EXPECT_GT(lit, pixels / 4) << "the simulator's picture is there at all";
    EXPECT_LE(off, pixels / 100) << off << " of " << pixels << " pixels differ";
  }
  GL_TEST_expect_no_error();
}

// The palette's picture of a type is the same picture, kept inside its rectangle: the compass's
// card shows through its window, not as the whole strip across the palette.
TEST_F(PanelEditorGl, ThePalettesPictureOfATypeStaysInItsRectangle) {
  HC_set_panel_sizes(&kPglRealArt);
  ren.ins_brt = 1.0f;
  for (int t : {551, 499, 186}) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(tman.load_texture(1, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + t,
                                  FILTER_RGBA, ins_path[static_cast<size_t>(t)]));
    // The type on the panel first, so its layer images are loaded as they are in the editor.
    HCT_empty_panel();
    place(0, t, 200.0f, 120.0f);
    frame(1000, 10, 0, 0, 0);
    const ins_art_struct& art = INS_art(t);
    const int x1 = 400, y1 = 300, x2 = x1 + art.base_dx, y2 = y1 + art.base_dy;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_setcolorINDEX(0, 1.0f);
    HC_plot_ins(t, static_cast<float>(x1), static_cast<float>(y1),
                static_cast<float>(x2 - x1), static_cast<float>(y2 - y1));
    const auto around = pgl_box(0, y1 - 40, 1024, y2 + 40);
    int inside = 0, outside = 0;
    for (int y = y1 - 40; y < y2 + 40; ++y)
      for (int x = 0; x < 1024; ++x) {
        const size_t k = (static_cast<size_t>(y - (y1 - 40)) * 1024 + static_cast<size_t>(x)) * 4;
        if (around[k] + around[k + 1] + around[k + 2] == 0) continue;
        (x >= x1 && x < x2 && y >= y1 && y < y2 ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
  }
  GL_TEST_expect_no_error();
}

}  // namespace
