// Draw-list building without a GL context: index expansion, record layouts, the misuse alerts
// and the group's lifetime with its counters.
#include "shell/xdl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "tests/support/test_support.h"

namespace {

// A fatal alert normally ends the program. This display turns it into an exception, so a test
// can look at the arrays as they were when the alert was raised.
struct alert_raised {
  // Held by value, so the report is still valid after the call that raised it has been unwound.
  alert_report_struct report;
};

// Throwing means control never returns to the code that raised the alert, so nothing after the
// alert in the refused call runs.
void throw_alert(const alert_report_struct& report) { throw alert_raised{report}; }

// Building and destroying lists changes the counters in the global ren. The fixture saves the
// whole struct and puts it back, so one test's lists do not show in the next test's counts.
class xdl_test : public ::testing::Test {
 protected:
  void SetUp() override {
    vbo_avail = 0;  // no context: building and freeing must not touch GL
    saved_ren_ = ren;
  }
  void TearDown() override { ren = saved_ren_; }

  // Runs a call that must raise exactly one alert; returns it (type and first line).
  static alert_report_struct expect_alert(const std::function<void()>& call) {
    // The earlier display is kept so that it can be put back below, because the death test needs a
    // fatal alert to end the process and not to throw.
    alert_display_fn old = MACIBM_set_alert_display(throw_alert);
    alert_report_struct got{};
    bool raised = false;
    try {
      call();
    } catch (const alert_raised& a) {
      got = a.report;
      raised = true;
    }
    // The exception left the alert code before it could finish, so the flag is cleared by hand and
    // the next alert starts from a clean state.
    in_alert = 0;
    MACIBM_set_alert_display(old);
    // A call that raised nothing fails here, and the caller then gets the value-initialised
    // report.
    EXPECT_TRUE(raised) << "no alert";
    return got;
  }

  ren_struct saved_ren_;
};

// Both pointers are byte positions and an index takes 4 bytes, so 24 bytes give 6 indices. The
// bytes are copied out because the buffer is an array of unsigned char, not of uint32_t.
std::vector<uint32_t> read_indices(const unsigned char* from, const unsigned char* to) {
  std::vector<uint32_t> out((to - from) / 4);
  std::memcpy(out.data(), from, out.size() * 4);
  return out;
}

// Returns a list's triangle, quad and line indices as one run, which works because the three parts
// lie back to back in that order. The substarts are byte offsets into the group's buffer, while
// line_count counts indices, two for each line, hence the factor 4.
std::vector<uint32_t> list_indices(const xdl* dl) {
  const unsigned char* data = dl->group->ind_buffer->data();
  return read_indices(data + dl->tri_substart,
                      data + dl->line_substart + 4 * dl->line_count);
}

// Distinct positions so that records can be told apart: vertex i sits at (i, 10 i, 100 i).
std::vector<d3_struct> positions(int n) {
  std::vector<d3_struct> v(n);
  for (int i = 0; i < n; ++i) v[i] = {{float(i), float(10 * i), float(100 * i)}};
  return v;
}

TEST_F(xdl_test, first_command_of_a_list_emits_the_primitive_indices) {
  // tris, quads and lines are numbers of primitives, as xdl_allocate takes them, and not numbers
  // of indices.
  struct row {
    const char* name;
    int mode, n, tris, quads, lines;
    std::vector<uint32_t> indices;
  };
  // Every second triangle of a strip has its last two corners swapped, as in 1, 3, 2, so that all
  // of them turn the same way round. A quad strip delivers its vertices in pairs, so the second
  // pair is reversed to walk round the outline: 0, 1, 3, 2.
  const row rows[] = {
      {"triangle strip of 5", GL_TRIANGLE_STRIP, 5, 3, 0, 0, {0, 1, 2, 1, 3, 2, 2, 3, 4}},
      {"triangle strip of 6", GL_TRIANGLE_STRIP, 6, 4, 0, 0, {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}},
      {"fan of 5", GL_TRIANGLE_FAN, 5, 3, 0, 0, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {"triangles", GL_TRIANGLES, 6, 2, 0, 0, {0, 1, 2, 3, 4, 5}},
      {"quad strip of 6", GL_QUAD_STRIP, 6, 0, 2, 0, {0, 1, 3, 2, 2, 3, 5, 4}},
      {"quads", GL_QUADS, 4, 0, 1, 0, {0, 1, 2, 3}},
      {"line strip of 3", GL_LINE_STRIP, 3, 0, 0, 2, {0, 1, 1, 2}},
      {"lines", GL_LINES, 4, 0, 0, 2, {0, 1, 2, 3}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    xdl_group* g = xdl_allocate_group(0, 0);
    xdl* dl = xdl_allocate(g, r.n, r.tris, r.quads, r.lines, 0, 0, 0, 0, 0, 0);
    std::vector<d3_struct> v = positions(r.n);
    xdl_add_command(dl, r.mode, r.n, v.data(), nullptr, nullptr, nullptr, nullptr);
    // Read before the finish, since a command writes its indices at once.
    EXPECT_EQ(list_indices(dl), r.indices);
    EXPECT_EQ(g->vertex_count, r.n);
    xdl_finish(dl);  // exactly filled: no alert
    EXPECT_EQ(g->current_build, nullptr);
    // The finished list holds the group's one reference, so this frees the group too and g must
    // not be used afterwards.
    xdl_destroy(dl);
  }
}

TEST_F(xdl_test, later_commands_and_lists_continue_from_what_is_written) {
  xdl_group* g = xdl_allocate_group(1024, 1024);
  // Triangles first, then quads, then lines: 4 + 4 triangles' worth of strip and fan, one quad,
  // one line over 14 vertices.
  xdl* a = xdl_allocate(g, 14, 4, 1, 1, 0, 0, 0, 0, 0, 0);
  std::vector<d3_struct> v = positions(14);
  // A strip of 4 and a fan of 4 give two triangles each, which uses up the 4 triangles allocated.
  // The fan's indices start at 4 because the strip has already written records 0 to 3.
  xdl_add_command(a, GL_TRIANGLE_STRIP, 4, &v[0], nullptr, nullptr, nullptr, nullptr);
  xdl_add_command(a, GL_TRIANGLE_FAN, 4, &v[4], nullptr, nullptr, nullptr, nullptr);
  xdl_add_command(a, GL_QUAD_STRIP, 4, &v[8], nullptr, nullptr, nullptr, nullptr);
  xdl_add_command(a, GL_LINE_STRIP, 2, &v[12], nullptr, nullptr, nullptr, nullptr);
  xdl_finish(a);
  EXPECT_EQ(list_indices(a), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2,   // strip
                                                    4, 5, 6, 4, 6, 7,   // fan
                                                    8, 9, 11, 10,       // quad strip
                                                    12, 13}));          // line strip
  // Offsets in bytes: 4 triangles of 3 indices take 48, so the quads start at 48. The quad's 4
  // indices take 16, so the lines start at 64.
  EXPECT_EQ(a->tri_substart, 0);
  EXPECT_EQ(a->quad_substart, 4 * 12);
  EXPECT_EQ(a->line_substart, 4 * 12 + 16);
  // A record with a position alone is 12 bytes, so 14 of them end at 168.
  EXPECT_EQ(a->geo_substop, 14 * 12);
  // The 14th record holds the 14th position.
  float last[3];
  // Vertex 13 sits at (13, 130, 1300), and its record starts at byte 156.
  std::memcpy(last, g->geo_buffer->data() + 13 * 12, sizeof last);
  EXPECT_EQ(last[2], 1300.0f);

  // A second list counts its indices from its own first record, behind the first list's bytes.
  xdl* b = xdl_allocate(g, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0);
  xdl_add_command(b, GL_TRIANGLES, 3, v.data(), nullptr, nullptr, nullptr, nullptr);
  xdl_finish(b);
  // The first list's indices end at 48 + 16 + 8 = 72, and its records at 168. The second list
  // begins at exactly those bytes, yet its own indices start again at 0.
  EXPECT_EQ(b->tri_substart, 4 * 12 + 16 + 8);
  EXPECT_EQ(b->geo_substart, 14 * 12);
  EXPECT_EQ(list_indices(b), (std::vector<uint32_t>{0, 1, 2}));
  // The second list still holds a reference, so the group survives this call and goes with the
  // next one.
  xdl_destroy(a);
  xdl_destroy(b);
}

// Vertices that complete no primitive still become records but emit no indices, so the next
// command's indices name the records it wrote.
TEST_F(xdl_test, incomplete_primitives_emit_nothing_and_keep_indices_on_their_records) {
  // Here tris, quads and lines count complete primitives alone, while n also counts the vertices
  // left over.
  struct row {
    const char* name;
    int mode, n, tris, quads, lines;
    std::vector<uint32_t> indices;  // of the command itself
  };
  const row rows[] = {
      {"strip of 1", GL_TRIANGLE_STRIP, 1, 0, 0, 0, {}},
      {"strip of 2", GL_TRIANGLE_STRIP, 2, 0, 0, 0, {}},
      {"fan of 2", GL_TRIANGLE_FAN, 2, 0, 0, 0, {}},
      {"line strip of 1", GL_LINE_STRIP, 1, 0, 0, 0, {}},
      {"quad strip of 2", GL_QUAD_STRIP, 2, 0, 0, 0, {}},
      {"quad strip of 5", GL_QUAD_STRIP, 5, 0, 1, 0, {0, 1, 3, 2}},
      {"quad strip of 7", GL_QUAD_STRIP, 7, 0, 2, 0, {0, 1, 3, 2, 2, 3, 5, 4}},
      {"triangles of 4", GL_TRIANGLES, 4, 1, 0, 0, {0, 1, 2}},
      {"quads of 6", GL_QUADS, 6, 0, 1, 0, {0, 1, 2, 3}},
      {"lines of 3", GL_LINES, 3, 0, 0, 1, {0, 1}},
      {"no vertices", GL_TRIANGLES, 0, 0, 0, 0, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The row's command, then one line from the next two records (lines come last in a list).
    xdl_group* g = xdl_allocate_group(0, 0);
    // Room for the two records and the one line of the second command, so that the list is exactly
    // full at the finish even where the first command left vertices over.
    xdl* dl = xdl_allocate(g, r.n + 2, r.tris, r.quads, r.lines + 1, 0, 0, 0, 0, 0, 0);
    std::vector<d3_struct> v = positions(r.n + 2);
    xdl_add_command(dl, r.mode, r.n, v.data(), nullptr, nullptr, nullptr, nullptr);
    // Leftover vertices count too: a quad strip of 5 writes 5 records although its one quad uses
    // 4.
    EXPECT_EQ(g->vertex_count, r.n);
    xdl_add_command(dl, GL_LINES, 2, &v[r.n], nullptr, nullptr, nullptr, nullptr);
    std::vector<uint32_t> expected = r.indices;
    // For the quad strip of 5 the line must be 5, 6. Counting just the vertices used by the quad
    // would give 4, 5 and draw from the leftover record.
    expected.push_back(r.n);
    expected.push_back(r.n + 1);
    EXPECT_EQ(list_indices(dl), expected);
    xdl_finish(dl);
    xdl_destroy(dl);
  }
}

TEST_F(xdl_test, records_hold_their_parts_in_the_documented_layout) {
  // Offsets follow the record order: first set, second set, colour, normal, position.
  struct row {
    // The first four are 0 or 1 and say whether the list has that part; the others are byte counts
    // and byte offsets within a record.
    int normal, color, tex0, tex1;
    int stride, off_tex0, off_tex1, off_color, off_normal, off_pos;  // -1: absent
  };
  // A texture set takes 8 bytes, the colour 4, and the normal and the position 12 each. An absent
  // part takes no room, so everything behind it moves up: all four optional parts give 8 + 8 + 4 +
  // 12 + 12 = 44, and a normal alone gives 24.
  const row rows[] = {
      {0, 0, 0, 0, 12, -1, -1, -1, -1, 0},
      {1, 0, 0, 0, 24, -1, -1, -1, 0, 12},
      {0, 1, 0, 0, 16, -1, -1, 0, -1, 4},
      {0, 1, 1, 0, 24, 0, -1, 8, -1, 12},
      {1, 0, 1, 1, 40, 0, 8, -1, 16, 28},
      {1, 1, 1, 1, 44, 0, 8, 16, 20, 32},
  };
  for (const row& r : rows) {
    SCOPED_TRACE("mode " + std::to_string(r.normal + 2 * r.color + 4 * r.tex0 + 8 * r.tex1));
    xdl_group* g = xdl_allocate_group(0, 0);
    xdl* dl = xdl_allocate(g, 2, 0, 0, 1, r.normal, r.color, r.tex0, r.tex1, 1, 2);
    // The two vertices differ in the values compared below, so a record filled from the wrong
    // vertex is noticed.
    const d3_struct pos[2] = {{{1, 2, 3}}, {{4, 5, 6}}};
    const d3_struct nrm[2] = {{{0, 1, 0}}, {{0, 0, 1}}};
    const unsigned char alpha[2] = {17, 200};
    const d2_struct t0[2] = {{{0.25f, 0.5f}}, {{0.75f, 1.0f}}};
    const d2_struct t1[2] = {{{2.0f, 3.0f}}, {{4.0f, 5.0f}}};
    // All arrays are passed on every row, also those the list was allocated without. The size
    // check below shows that the unwanted ones add nothing to the record.
    xdl_add_command(dl, GL_LINES, 2, pos, nrm, alpha, t0, t1);
    xdl_finish(dl);
    // Fatal to the test, because the loop below reads at offsets that a shorter buffer would not
    // contain.
    ASSERT_EQ(static_cast<int>(g->geo_buffer->size()), 2 * r.stride);
    // The parts are packed as bits: 1 normal, 2 colour, 4 first set, 8 second set. A normal with
    // both sets gives 1 + 4 + 8 = 13.
    EXPECT_EQ(dl->flags, r.normal + 2 * r.color + 4 * r.tex0 + 8 * r.tex1);
    for (int i = 0; i < 2; ++i) {
      const unsigned char* rec = g->geo_buffer->data() + i * r.stride;
      float f[3];
      std::memcpy(f, rec + r.off_pos, 12);
      EXPECT_EQ(f[0], pos[i].xyz[0]);
      EXPECT_EQ(f[2], pos[i].xyz[2]);
      if (r.off_normal >= 0) {
        // The x component is 0 in both normals, so y and z are the ones that tell them apart.
        std::memcpy(f, rec + r.off_normal, 12);
        EXPECT_EQ(f[1], nrm[i].xyz[1]);
        EXPECT_EQ(f[2], nrm[i].xyz[2]);
      }
      if (r.off_color >= 0) {
        // Red, green and blue are always full: the colour array modulates alpha only.
        EXPECT_EQ(rec[r.off_color + 0], 255);
        EXPECT_EQ(rec[r.off_color + 1], 255);
        EXPECT_EQ(rec[r.off_color + 2], 255);
        EXPECT_EQ(rec[r.off_color + 3], alpha[i]);
      }
      if (r.off_tex0 >= 0) {
        std::memcpy(f, rec + r.off_tex0, 8);
        EXPECT_EQ(f[0], t0[i].st[0]);
        EXPECT_EQ(f[1], t0[i].st[1]);
      }
      if (r.off_tex1 >= 0) {
        std::memcpy(f, rec + r.off_tex1, 8);
        EXPECT_EQ(f[0], t1[i].st[0]);
        EXPECT_EQ(f[1], t1[i].st[1]);
      }
    }
    xdl_destroy(dl);
  }
}

// Each misuse is refused with its alert while the arrays, cursors and counters are still as
// they were: nothing of the refused call is written.
TEST_F(xdl_test, misuse_raises_its_alert_before_anything_is_written) {
  // Setup runs in two stages. The outer function brings the group into its situation and returns
  // the refused call unexecuted, so the loop can take its snapshots between the two.
  struct row {
    const char* name;
    const char* text;
    // Builds the situation in g and returns the refused call.
    std::function<std::function<void()>(xdl_group* g)> setup;
  };
  // Static, so the lambdas that capture by value do not copy these two vectors but share them. A
  // copied made would lose the lists that need freeing.
  static std::vector<d3_struct> v = positions(8);
  static std::vector<xdl*> made;  // every list the rows open, freed after each row
  auto open_list = [](xdl_group* g, int n, int tris, int quads, int lines) {
    xdl* dl = xdl_allocate(g, n, tris, quads, lines, 0, 0, 0, 0, 0, 0);
    // A refused allocation leaves by exception before this point, so made holds just the lists
    // that were really opened.
    if (dl) made.push_back(dl);
    return dl;
  };
  auto add = [](xdl* dl, int mode, int n, int first = 0) {
    xdl_add_command(dl, mode, n, &v[first], nullptr, nullptr, nullptr, nullptr);
  };
  const row rows[] = {
      {"more indices than allocated", "xdl_add_command called with no command buffer left.",
       [=](xdl_group* g) {
         // A strip of 5 needs 3 triangles, or 9 indices, and the list has room for 3.
         xdl* dl = open_list(g, 6, 1, 0, 0);
         return std::function<void()>([=] { add(dl, GL_TRIANGLE_STRIP, 5); });
       }},
      {"indices overflow after a first command",
       "xdl_add_command called with no command buffer left.",
       [=](xdl_group* g) {
         // The first command uses 3 of the 6 indices and the fan of 4 needs 6 more. Its records
         // would fit, 3 + 4 of 8, so the index check is the one that must refuse.
         xdl* dl = open_list(g, 8, 2, 0, 0);
         add(dl, GL_TRIANGLES, 3);
         return std::function<void()>([=] { add(dl, GL_TRIANGLE_FAN, 4, 3); });
       }},
      {"more records than allocated", "xdl_add_command called with no geo buffer left.",
       [=](xdl_group* g) {
         // The other way round: the fan's two triangles fit, but it brings 4 records for 3 places.
         xdl* dl = open_list(g, 3, 2, 0, 0);
         return std::function<void()>([=] { add(dl, GL_TRIANGLE_FAN, 4); });
       }},
      {"records overflow with vertices that emit nothing",
       "xdl_add_command called with no geo buffer left.",
       [=](xdl_group* g) {
         // A strip of 2 emits no index, yet its records would make 5 in a list of 4.
         xdl* dl = open_list(g, 4, 1, 0, 0);
         add(dl, GL_TRIANGLES, 3);
         return std::function<void()>([=] { add(dl, GL_TRIANGLE_STRIP, 2, 3); });
       }},
      {"command on a finished list", "xdl_add_command called on wrong dl.",
       [=](xdl_group* g) {
         xdl* a = open_list(g, 3, 1, 0, 0);
         add(a, GL_TRIANGLES, 3);
         xdl_finish(a);
         // With another list open, the group is building again, but not the list that the refused
         // call names.
         open_list(g, 3, 1, 0, 0);
         return std::function<void()>([=] { add(a, GL_TRIANGLES, 3); });
       }},
      {"points", "Polygon or unknown command in XDL.",
       [=](xdl_group* g) {
         xdl* dl = open_list(g, 3, 1, 0, 0);
         return std::function<void()>([=] { add(dl, GL_POINTS, 3); });
       }},
      {"line loop", "Polygon or unknown command in XDL.",
       [=](xdl_group* g) {
         // Room for three lines, which is what a closed loop of 3 would need, so the refusal comes
         // from the primitive and not from a lack of space.
         xdl* dl = open_list(g, 3, 0, 0, 3);
         return std::function<void()>([=] { add(dl, GL_LINE_LOOP, 3); });
       }},
      {"polygon", "Polygon or unknown command in XDL.",
       [=](xdl_group* g) {
         xdl* dl = open_list(g, 3, 1, 0, 0);
         return std::function<void()>([=] { add(dl, GL_POLYGON, 3); });
       }},
      {"second open list", "second xdl started per group.",
       [=](xdl_group* g) {
         open_list(g, 3, 1, 0, 0);
         return std::function<void()>([=] { open_list(g, 3, 1, 0, 0); });
       }},
      {"second coordinate set without the first",
       "xdl_allocate called with a second texture set but no first.",
       [=](xdl_group* g) {
         // Of the four part flags just the last, the second texture set, is on.
         return std::function<void()>(
             [=] { xdl_allocate(g, 3, 1, 0, 0, 0, 0, 0, 1, 0, 1); });
       }},
      {"negative vertex count", "xdl_allocate called with a negative count.",
       [=](xdl_group* g) {
         return std::function<void()>([=] { open_list(g, -1, 0, 0, 0); });
       }},
      {"strip too short for its triangles", "xdl_allocate called with a negative count.",
       [=](xdl_group* g) {
         // A builder that allocates n - 2 triangles for a one-vertex strip.
         return std::function<void()>([=] { open_list(g, 1, 1 - 2, 0, 0); });
       }},
      {"counts past what a group can hold",
       "xdl_allocate called with counts too large for one group.",
       [=](xdl_group* g) {
         // The count itself fits an int, but with all four parts a record takes 44 bytes and the
         // total would be 88000000000 bytes, far beyond a 32-bit size.
         return std::function<void()>(
             [=] { xdl_allocate(g, 2000000000, 0, 0, 0, 1, 1, 1, 1, 0, 0); });
       }},
      {"finish one index short", "xdl_add_command called with no command buffer left.",
       [=](xdl_group* g) {
         // The strip of 1 fills the fourth record without adding an index, so the records are
         // complete and 3 of the 6 indices are missing.
         xdl* dl = open_list(g, 4, 2, 0, 0);
         add(dl, GL_TRIANGLES, 3);
         add(dl, GL_TRIANGLE_STRIP, 1, 3);
         return std::function<void()>([=] { xdl_finish(dl); });
       }},
      {"finish one record short", "xdl_add_command called with no geo buffer left.",
       [=](xdl_group* g) {
         // The opposite case: all 3 indices are written, but one of the 4 records is not.
         xdl* dl = open_list(g, 4, 1, 0, 0);
         add(dl, GL_TRIANGLES, 3);
         return std::function<void()>([=] { xdl_finish(dl); });
       }},
      {"finish a list that is not open", "xdl_add_command called on wrong dl.",
       [=](xdl_group* g) {
         xdl* a = open_list(g, 3, 1, 0, 0);
         add(a, GL_TRIANGLES, 3);
         // After this the group has no open list, so the second finish finds nothing that it could
         // close.
         xdl_finish(a);
         return std::function<void()>([=] { xdl_finish(a); });
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    xdl_group* g = xdl_allocate_group(0, 0);
    std::function<void()> refused = r.setup(g);

    // Taken after the setup, whose own writes are legitimate. The bytes are copied through the
    // pointers because the struct copy below does not duplicate the buffers themselves.
    const std::vector<unsigned char> geo_before = *g->geo_buffer;
    const std::vector<unsigned char> ind_before = *g->ind_buffer;
    const xdl_group group_before = *g;
    const ren_struct ren_before = ren;

    alert_report_struct a = expect_alert(refused);
    // Compared in full, since an index overflow and a record overflow differ just in a word of
    // their text.
    EXPECT_EQ(a.lines[0], r.text);
    EXPECT_EQ(a.type, ALERT_FATAL);

    EXPECT_EQ(*g->geo_buffer, geo_before);
    EXPECT_EQ(*g->ind_buffer, ind_before);
    EXPECT_EQ(g->command_stop, group_before.command_stop);
    EXPECT_EQ(g->geo_stop, group_before.geo_stop);
    EXPECT_EQ(g->vertex_count, group_before.vertex_count);
    // A refused second list must leave the first one open, and a refused finish must leave its
    // list open.
    EXPECT_EQ(g->current_build, group_before.current_build);
    EXPECT_EQ(g->ref_count, group_before.ref_count);
    EXPECT_EQ(ren.num_total_xdl, ren_before.num_total_xdl);
    EXPECT_EQ(ren.num_total_xdl_tri, ren_before.num_total_xdl_tri);

    // The open list first: the finished ones may take their group with them.
    const bool group_has_finished = g->ref_count > 0;
    if (xdl* open = g->current_build) {
      // Taken out of made first, or the loop below would destroy the same list a second time.
      std::erase(made, open);
      xdl_destroy(open);
    }
    for (xdl* dl : made) xdl_destroy(dl);
    made.clear();
    // References come from finished lists, so without one nothing above has freed the group. The
    // flag was read before the destroying began because g may be gone by now.
    if (!group_has_finished) xdl_destroy_group(g);
  }
}

// Runs with the display that is normally installed, not with throw_alert, so it covers the real
// path in which a fatal alert ends the process. The table above covers what the arrays hold at
// that moment.
TEST_F(xdl_test, fatal_misuse_ends_the_program_with_its_message) {
  struct row {
    const char* name;
    std::function<void()> call;
    const char* text;
  };
  // Static, so the lambdas can use it without capturing anything.
  static std::vector<d3_struct> v = positions(8);
  const row rows[] = {
      {"overfill",
       [] {
         xdl_group* g = xdl_allocate_group(0, 0);
         xdl* dl = xdl_allocate(g, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0);
         xdl_add_command(dl, GL_TRIANGLE_STRIP, 5, v.data(), nullptr, nullptr, nullptr, nullptr);
       },
       "xdl_add_command called with no command buffer left"},
      {"second open list",
       [] {
         xdl_group* g = xdl_allocate_group(0, 0);
         xdl_allocate(g, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0);
         xdl_allocate(g, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0);
       },
       "second xdl started per group"},
      {"unknown primitive",
       [] {
         xdl_group* g = xdl_allocate_group(0, 0);
         xdl* dl = xdl_allocate(g, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0);
         xdl_add_command(dl, GL_POLYGON, 3, v.data(), nullptr, nullptr, nullptr, nullptr);
       },
       "Polygon or unknown command in XDL"},
      {"tex1 without tex0",
       [] { xdl_allocate(xdl_allocate_group(0, 0), 3, 1, 0, 0, 0, 0, 0, 1, 0, 1); },
       "second texture set but no first"},
      {"record short at finish",
       [] {
         xdl_group* g = xdl_allocate_group(0, 0);
         xdl* dl = xdl_allocate(g, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0);
         xdl_add_command(dl, GL_TRIANGLES, 3, v.data(), nullptr, nullptr, nullptr, nullptr);
         xdl_finish(dl);
       },
       "xdl_add_command called with no geo buffer left"},
  };
  // In this style the child process starts the test program anew and runs this test up to the
  // death statement, so it does not depend on a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The call runs in the child, so the groups it leaves open and its changes to ren never reach
    // this process. The text is a pattern searched for in what the child writes to its error
    // stream.
    EXPECT_DEATH(r.call(), r.text);
  }
}

TEST_F(xdl_test, group_lives_until_its_last_list_and_counts_follow) {
  // All counts below are compared as differences from this copy, so they hold whatever ren
  // contained at the start.
  const ren_struct before = ren;

  // Finalized without a finished list: freed at once.
  xdl_group* empty = xdl_allocate_group(64, 64);
  EXPECT_EQ(ren.num_total_xdl_group, before.num_total_xdl_group + 1);
  // No finished list holds a reference, so empty is invalid after this call.
  xdl_finalize_group(empty, 1);
  EXPECT_EQ(ren.num_total_xdl_group, before.num_total_xdl_group);

  xdl_group* g = xdl_allocate_group(0, 0);
  std::vector<d3_struct> v = positions(10);
  // 10 records of 12 bytes make 120, and 2 x 3 + 4 = 10 indices of 4 bytes make 40.
  xdl* a = xdl_allocate(g, 10, 2, 1, 0, 0, 0, 0, 0, 0, 0);  // 120 record bytes, 40 index bytes
  xdl_add_command(a, GL_TRIANGLES, 6, v.data(), nullptr, nullptr, nullptr, nullptr);
  xdl_add_command(a, GL_QUADS, 4, &v[6], nullptr, nullptr, nullptr, nullptr);
  xdl_finish(a);
  // The normal doubles the record to 24 bytes, so the two lists of one group have different record
  // sizes.
  xdl* b = xdl_allocate(g, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0);  // 48 record bytes, 8 index bytes
  const d3_struct n[2] = {{{0, 1, 0}}, {{0, 1, 0}}};
  xdl_add_command(b, GL_LINES, 2, v.data(), n, nullptr, nullptr, nullptr);
  xdl_finish(b);
  // An empty list is legal and holds nothing.
  xdl* c = xdl_allocate(g, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  xdl_finish(c);

  // The empty list counts as a list but adds nothing to the primitive totals below.
  EXPECT_EQ(ren.num_total_xdl, before.num_total_xdl + 3);
  EXPECT_EQ(ren.num_total_xdl_tri, before.num_total_xdl_tri + 2);
  EXPECT_EQ(ren.num_total_xdl_quad, before.num_total_xdl_quad + 1);
  EXPECT_EQ(ren.num_total_xdl_line, before.num_total_xdl_line + 1);

  xdl_finalize_group(g, 1);
  EXPECT_NE(g->geo_buffer, nullptr);  // without buffer objects the records stay in memory
  // The group's sizes are the sums over its lists, and the empty one adds 0.
  EXPECT_EQ(g->geo_mem, 120 + 48);
  EXPECT_EQ(g->ind_mem, 40 + 8);
  EXPECT_EQ(ren.num_total_xdl_geo_mem, before.num_total_xdl_geo_mem + 168);
  EXPECT_EQ(ren.num_total_xdl_ind_mem, before.num_total_xdl_ind_mem + 48);

  xdl_destroy(a);
  xdl_destroy(c);
  // Destroying two of the three lists takes their triangles and quad out of the totals, while the
  // group stays for the line list.
  EXPECT_EQ(ren.num_total_xdl_group, before.num_total_xdl_group + 1);
  EXPECT_EQ(ren.num_total_xdl_tri, before.num_total_xdl_tri);
  EXPECT_EQ(ren.num_total_xdl_quad, before.num_total_xdl_quad);
  EXPECT_EQ(ren.num_total_xdl_line, before.num_total_xdl_line + 1);
  EXPECT_EQ(g->ref_count, 1);
  xdl_destroy(b);  // the last list takes the group with it

  // The group is freed by now, so the checks read ren and no longer g.
  EXPECT_EQ(ren.num_total_xdl_group, before.num_total_xdl_group);
  EXPECT_EQ(ren.num_total_xdl, before.num_total_xdl);
  EXPECT_EQ(ren.num_total_xdl_line, before.num_total_xdl_line);
  EXPECT_EQ(ren.num_total_xdl_geo_mem, before.num_total_xdl_geo_mem);
  EXPECT_EQ(ren.num_total_xdl_ind_mem, before.num_total_xdl_ind_mem);
}

}  // namespace
