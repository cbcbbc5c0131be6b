// The data and network window at 1024 x 762 with the generated English texts, driven by clicks
// as a person would: the graph and screen limits, the role exclusion of the destinations, the
// address cleaning, the last-heard list, the data-rate field and the return of a network-moved
// aircraft; and the graph view's scrolling and ranges over a record made in code.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "atc/data_router.h"
#include "atc/graph_view.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/udp_link.h"
#include "platform/udp_socket.h"
#include "shell/ogl_draw.h"
#include "core/stl_struct.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"
#include "tests/sim/gl/win_gl_support.h"
#include "tests/support/gl/legibility_probe.h"
#include "tests/support/gl_fixture.h"
#include "core/hl_types.h"
#include "tests/support/gl/shell_gl_fixture.h"

namespace win_data_gl_test {

using legibility_probe::probe_class;

class WinDataGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ = std::make_unique<saved_struct>();
    saved_->stg = stg, saved_->stl = stl, saved_->net = net, saved_->flt0 = flt[0];
    std::memcpy(saved_->graf, mnw.Bgraf, sizeof mnw.Bgraf);
    std::memcpy(saved_->real, mnw.Breal, sizeof mnw.Breal);
    ASSERT_TRUE(WINGL_read_english_texts()) << "the generated English texts read cleanly";
    WINGL_reset_pointer();
    // The network tabs open the link: only ever on loopback, on a port the system picks.
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    std::memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    std::memset(mnw.Breal, 0, sizeof mnw.Breal);
    for (int d = 0; d < NET_DEST_MAX; ++d) {
      net.use_ip[d] = 0;
      net.con_time[d] = 0.0f;
      std::memset(net.their_ip_str[d], 0, NET_IP_CHARS);
    }
    WINGL_open(3, TXT_WIN_DATA_OUTPUT, 1024.0f, 762.0f);
  }
  void TearDown() override {
    stg = saved_->stg;
    stl = saved_->stl;
    net = saved_->net;
    flt[0] = saved_->flt0;
    std::memcpy(mnw.Bgraf, saved_->graf, sizeof mnw.Bgraf);
    std::memcpy(mnw.Breal, saved_->real, sizeof mnw.Breal);
    grf_view = graph_view_struct{};
    WINGL_reset_pointer();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    gl_shell_test_class::TearDown();
  }

  // One frame of the window with a click at (x, y) (in window coordinates).
  static void click(float x, float y) {
    mnw.mx = x, mnw.my = y;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    manage_dat();
    WINGL_reset_pointer();
  }
  static void frame() { manage_dat(); }

  // Where the grid puts set i, by hand: columns start at sets 0, 30, 63 and 95; blank rows stand
  // before sets 2, 4, 7, 10, 13, 18, 23 | 37, 45, 55, 57, 61 | 70, 76, 82, 86 | 99, 101, 105, 108.
  struct place_struct {
    float x, y;
  };
  static place_struct grid_place(int set) {
    switch (set) {
      case 3: return {60.0f, 680.0f - 18.0f * 4};    // rows 0..3 plus the blank before 2
      case 10: return {60.0f, 680.0f - 18.0f * 14};  // 10 plus blanks before 2, 4, 7, 10
      case 20: return {60.0f, 680.0f - 18.0f * 26};  // 20 plus six blanks
      case 21: return {60.0f, 680.0f - 18.0f * 27};
      case 30: return {300.0f, 680.0f};
      case 40: return {300.0f, 680.0f - 18.0f * 11};  // 10 plus the blank before 37
      case 50: return {300.0f, 680.0f - 18.0f * 22};  // 20 plus blanks before 37, 45
      default: ADD_FAILURE() << "no hand-made place for set " << set; return {0, 0};
    }
  }
  static void click_graph_box(int set) {
    const place_struct p = grid_place(set);
    click(p.x + 36.0f, p.y + 4.0f);
  }
  static std::vector<int> marked(const int* marks) {
    std::vector<int> out;
    for (int i = 0; i < MNW_DATA_SETS; ++i)
      if (marks[i]) out.push_back(i);
    return out;
  }
  static bool shows(const probe_class& p, const std::string& text) {
    const auto& t = p.texts();
    return std::any_of(t.begin(), t.end(), [&](const auto& s) { return s.text == text; });
  }
  static int loopback() {
    const unsigned char b[4] = {127, 0, 0, 1};
    int ip = 0;
    std::memcpy(&ip, b, 4);
    return ip;
  }

 private:
  struct saved_struct {
    stg_struct stg;
    stl_struct stl;
    inet_struct net;
    flt_struct flt0;
    int graf[MNW_DATA_SETS], real[MNW_DATA_SETS];
  };
  std::unique_ptr<saved_struct> saved_;
};

TEST_F(WinDataGl, SixthGraphSetDropsTheLowest) {
  stg.datW_tab = 0;
  for (int set : {3, 10, 20, 30, 40, 50}) click_graph_box(set);
  EXPECT_EQ(marked(mnw.Bgraf), (std::vector<int>{10, 20, 30, 40, 50}));
  click_graph_box(3);  // a sixth mark below the others is dropped in the same frame
  EXPECT_EQ(marked(mnw.Bgraf), (std::vector<int>{10, 20, 30, 40, 50}));
  // Marks that came from outside (more than the limit at once) are trimmed while the grid shows,
  // the lowest first; sets beyond the catalogue are never counted.
  for (int set = 0; set < 18; ++set) mnw.Breal[set] = 1;
  mnw.Breal[150] = 1;
  frame();
  EXPECT_EQ(mnw.Breal[0], 0);
  EXPECT_EQ(mnw.Breal[1], 1);
  EXPECT_EQ(mnw.Breal[150], 1);
  frame();
  EXPECT_EQ(mnw.Breal[1], 0);
  EXPECT_EQ(marked(mnw.Breal).size(), 17u);  // 16 sets and the unused number 150
}

TEST_F(WinDataGl, UseBoxesExcludeRoles) {
  struct row {
    int dest;
    float y;
    std::vector<int> off;  // switched off by the click
  };
  const row rows[] = {
      {15, 440.0f, {9, 10, 11, 12, 13, 14, 16, 17, 18}},
      {12, 540.0f, {14, 15, 16, 17}},
      {18, 320.0f, {14, 15, 16, 17}},
      {19, 280.0f, {}},
  };
  stg.datW_tab = 3;
  for (const row& r : rows) {
    SCOPED_TRACE(r.dest);
    for (int d = 9; d <= 20; ++d) net.use_ip[d] = d == r.dest ? 0 : 1;
    click(185.0f, r.y + 4.0f);
    EXPECT_EQ(net.use_ip[r.dest], 1);
    for (int d = 9; d <= 20; ++d) {
      if (d == r.dest) continue;
      const bool off = std::find(r.off.begin(), r.off.end(), d) != r.off.end();
      EXPECT_EQ(net.use_ip[d], off ? 0 : 1) << "destination " << d;
    }
  }
}

TEST_F(WinDataGl, AddressCleanedInTheSameFrame) {
  stg.datW_tab = 3;
  net.use_ip[20] = 1;
  std::memcpy(net.their_ip_str[20], "12.x4.5;6\0\0\0\0\0\0\0", NET_IP_CHARS);
  frame();
  EXPECT_EQ(std::string(net.their_ip_str[20]), "12..4.5.6");
  // A full field of letters keeps its length less the closing NUL.
  std::memset(net.their_ip_str[20], 'a', NET_IP_CHARS);
  frame();
  EXPECT_EQ(std::string(net.their_ip_str[20]), std::string(15, '.'));
}

TEST_F(WinDataGl, LastHeardListShowsRecentSendersOnly) {
  stg.datW_tab = 3;
  mnw.real_time = 100.0f;
  const std::string prefix =
      "Got a transmission from someone sending some sort of UDP data from IP address 127.0.0.1 ";
  struct row {
    float t;
    const char* age;  // the age as " %4.1f" writes it; nullptr: not listed
  };
  const row rows[] = {{70.1f, " 29.9"}, {70.0f, nullptr}, {99.5f, "  0.5"}, {0.0f, nullptr}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.t);
    net.con_time[20] = r.t;
    net.con_ip_int[20] = loopback();
    probe_class probe;
    frame();
    bool any = false;
    for (const auto& s : probe.texts()) any = any || s.text.rfind("Got a transmission", 0) == 0;
    if (r.age) {
      EXPECT_TRUE(shows(probe, prefix + r.age + " seconds ago."));
    }
    else
      EXPECT_FALSE(any);
  }
}

TEST_F(WinDataGl, DataRateFieldOnlyWithDataDestination) {
  stg.datW_tab = 3;
  for (int on : {0, 1}) {
    SCOPED_TRACE(on);
    net.use_ip[19] = on;
    probe_class probe;
    frame();
    bool rate = false;
    for (const auto& s : probe.texts()) rate = rate || s.text.find("data rate") != std::string::npos;
    EXPECT_EQ(rate, on == 1);
  }
}

TEST_F(WinDataGl, NetworkTabsReturnTheAircraftWithoutAMaster) {
  struct row {
    int tab, master;
    int after;
  };
  const row rows[] = {{2, -1, 0}, {3, -1, 0}, {3, 15, 2}, {1, -1, 2}, {0, -1, 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.tab * 100 + r.master);
    for (int d = 14; d <= 17; ++d) net.use_ip[d] = d == r.master;
    stg.datW_tab = r.tab;
    flt[0].update_type = 2;
    frame();
    EXPECT_EQ(flt[0].update_type, r.after);
  }
}

TEST_F(WinDataGl, TabOutOfRangeShowsTheGrid) {
  for (int tab : {-1, 4, 99}) {
    SCOPED_TRACE(tab);
    stg.datW_tab = tab;
    probe_class probe;
    frame();
    EXPECT_EQ(stg.datW_tab, 0);
    EXPECT_TRUE(shows(probe, stl.text[TXT_DAT_GRID_HEADING]));
  }
}

TEST_F(WinDataGl, EveryTabLegible) {
  // Every destination in use (its fields shown), the data rate and the multiplayer fields on,
  // every destination heard a moment ago, the graph with a set whose every position holds values.
  for (int d = 0; d <= 20; ++d) {
    net.use_ip[d] = 1;
    std::memcpy(net.their_ip_str[d], "192.168.100.200", 16);
    std::memcpy(net.their_port_str[d], "49000", 6);
    net.con_time[d] = 99.0f;
    net.con_ip_int[d] = loopback();
  }
  for (int p = 1; p <= 9; ++p) flt[p].last_time_rcvd = 99.0f, flt[p].ip_from_int = loopback();
  net.auto_set_mp = 1;
  mnw.real_time = 100.0f;
  mnw.Bgraf[3] = 1;
  for (int tab = 0; tab <= 3; ++tab) {
    SCOPED_TRACE(tab);
    stg.datW_tab = tab;
    probe_class probe;
    frame();
    const auto r = probe.check(probe_class::window_box());
    EXPECT_TRUE(r.empty()) << legibility_probe::describe(r);
  }
}

// A record made in code: slot 0, position 0 only, a sample every 0.05 s from `from` to `to`.
void fill_record(float from, float to, float value) {
  for (auto& slot : grf_data)
    for (auto& var : slot)
      for (float& v : var) v = DATA_EMPTY;
  for (float& t : grf_time) t = 0.0f;
  int j = 0;
  for (float t = from; t <= to + 1e-4f && j < DATA_GRAPH_SAMPLES; t += 0.05f, ++j) {
    grf_time[j] = t;
    grf_data[0][0][j] = value;
  }
}

TEST_F(WinDataGl, GraphRangesAndScrolling) {
  stg.datW_tab = 1;
  std::memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
  mnw.Bgraf[3] = 1;
  // No samples: only the legends, the time axis from zero (its ticks read 1, 2, ..., not the
  // scan's "no time" mark 9.9e9).
  fill_record(1.0f, 0.0f, 0.0f);
  frame();
  EXPECT_FLOAT_EQ(grf_view.left_time, 0.0f);

  // A record shorter than the window keeps the left edge at the oldest sample.
  fill_record(2.0f, 4.0f, -250.0f);
  grf_view.left_time = 100.0f;
  frame();
  EXPECT_FLOAT_EQ(grf_view.left_time, 2.0f);
  const graph_range_struct r = GRAPH_scan_range();
  EXPECT_FLOAT_EQ(r.maxdata[0], 250.0f);
  EXPECT_FLOAT_EQ(r.maxdata[1], 1.0f);

  // 60 s of record: the mouse left of the plot scrolls back 10 s per second of frames, down to
  // the oldest sample; right of it up to the newest less the window.
  fill_record(10.0f, 70.0f, 1.0f);
  mnw.prd_UI = 0.1f;
  grf_view.left_time = 40.0f;
  const float band_y = 400.0f;
  mnw.mx = 2.0f, mnw.my = band_y;
  frame();
  EXPECT_NEAR(grf_view.left_time, 39.0f, 1e-3f);
  for (int k = 0; k < 100; ++k) frame();
  EXPECT_NEAR(grf_view.left_time, 10.0f, 1e-3f);
  mnw.mx = 1020.0f;
  for (int k = 0; k < 100; ++k) frame();
  EXPECT_NEAR(grf_view.left_time, 65.0f, 1e-2f);
  // The cursor follows the mouse inside the plot: the middle is 2.5 s in.
  mnw.mx = 512.0f;
  frame();
  EXPECT_NEAR(grf_view.rel_time, 2.5f, 1e-3f);
  EXPECT_NEAR(grf_view.look_time, 67.5f, 1e-2f);
  WINGL_reset_pointer();
}

// The heights in window column x where palette colour c shows, from y_from up to y_to.
std::vector<int> colour_rows(int c, float x, int y_from, int y_to) {
  std::vector<int> rows;
  for (int y = y_from; y <= y_to; ++y) {
    const auto p = GL_TEST_read_pixel(static_cast<int>(mnw.win_x + x), static_cast<int>(mnw.win_y) + y);
    bool same = true;
    for (int k = 0; k < 3; ++k)
      same = same && std::abs(p[k] - static_cast<int>(std::lround(col_rgb[c][k] * 255.0f))) <= 2;
    if (same) rows.push_back(y);
  }
  return rows;
}

TEST_F(WinDataGl, GraphCurvesScaledAndClipped) {
  stg.datW_tab = 1;
  mnw.Bgraf[3] = 1;
  // Position 0 holds +250 and position 1 -250 for four seconds: the slot's scale is 250, so at
  // zoom 1 they lie on the plot's top and bottom less 2 pixels (152 + 2 and 762 - 62 - 2).
  fill_record(0.0f, 4.0f, 250.0f);
  for (int j = 0; j < DATA_GRAPH_SAMPLES; ++j)
    grf_data[0][1][j] = grf_data[0][0][j] == DATA_EMPTY ? DATA_EMPTY : -250.0f;
  struct row {
    float zoom;
    int show0;
    std::vector<int> top, bottom;  // rows of colours 53 and 58 in column 500, y 100..762
  };
  const row rows[] = {
      {1.0f, 1, {698}, {154}},
      {2.0f, 1, {}, {}},  // +-125 reach the edges; +-250 lie outside and are cut off
      // A tenth beyond the edges: 27 pixels above the plot (in the window's top bar) and below
      // it (on the time axis), where only the scissors keep them out.
      {1.1f, 1, {}, {}},
      {1.0f, 0, {}, {154}},  // the hidden curve leaves no line
  };
  const int col0 = GRAPH_COLORS[0], col1 = GRAPH_COLORS[1];
  // Two colours nothing else in the window shows, so a pixel of them is a curve's.
  float saved[2][3];
  std::memcpy(saved[0], col_rgb[col0], sizeof saved[0]);
  std::memcpy(saved[1], col_rgb[col1], sizeof saved[1]);
  const float magenta[3] = {1.0f, 0.0f, 1.0f}, teal[3] = {0.0f, 0.6f, 0.6f};
  std::memcpy(col_rgb[col0], magenta, sizeof magenta);
  std::memcpy(col_rgb[col1], teal, sizeof teal);
  for (const row& r : rows) {
    SCOPED_TRACE(r.zoom * 10 + r.show0);
    grf_view.zoom = r.zoom;
    grf_view.show[0][0] = r.show0;
    glClear(GL_COLOR_BUFFER_BIT);
    frame();
    glFinish();
    EXPECT_EQ(colour_rows(col0, 500.0f, 100, 762), r.top);
    EXPECT_EQ(colour_rows(col1, 500.0f, 100, 762), r.bottom);
  }
  std::memcpy(col_rgb[col0], saved[0], sizeof saved[0]);
  std::memcpy(col_rgb[col1], saved[1], sizeof saved[1]);
}

}  // namespace win_data_gl_test
