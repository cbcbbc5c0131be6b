// The element report: one block of rows per present propeller or wing part.
#include "atc/element_report.h"

#include <string>
#include <vector>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/stl_struct.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"

namespace {

// Prints a text table over the view, one block per present part, moving the caller's y down as it
// goes. part_rep shades the background before any text, so that the box lies beneath the rows, and
// must therefore take the box's lower edge from the last line of the previous call. That edge and
// the started flag are the state kept between calls; part_rep_reset clears the flag so the next
// call begins at its own y.
inline constexpr int kErColor = 40;
inline constexpr int kErTitleFont = 100;
inline constexpr int kErNumberFont = 101;
inline constexpr float kErTitleX = 289.0f;
inline constexpr float kErPitch = 36.0f;
inline constexpr int kErPartNameText = 1200;

bool g_er_started = false;
float g_er_y_lowest = 0.0f;  // the last line of the part drawn last

struct er_section_struct {
  int first, last;
  bool propeller;
};
// Both ends are inclusive. The numbers index the wing lists directly, and for propellers the
// engine list too, so propeller i uses wing i and engine i.
inline constexpr er_section_struct kErSections[3] = {{0, 7, true}, {8, 15, false}, {16, 19, false}};

void er_title(float y, const char* text) {
  OGL_string(kErColor, kErTitleX, y, text, OGL_NO_WRAP, CHARSET_PROP);
}
void er_number(float x, float y, float v, int dig, int dec) {
  OGL_number(kErColor, x, y, v, dig, dec, kErNumberFont);
}

// Null stands for a missing record, which part_rep treats as a part without elements. The pointer
// goes into the vector and holds only until that is resized.
template <class T>
const T* er_element(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

bool er_present(int i, bool propeller) {
  return propeller ? has_this_thru(0, i, THRU_DISC) != 0 : has_this_wing(0, i) != 0;
}

}  // namespace

void part_rep_reset() { g_er_started = false; }

void part_rep(int index, float* y) {
  if (index < 0 || index > 2 || !y) return;
  if (!g_er_started) {
    g_er_y_lowest = *y;
    g_er_started = true;
  }
  // With the previous last line at 300 and y at 700, the box runs from 298 to 709.
  OGL_grayrect(287.0f, g_er_y_lowest - 2.0f, 737.0f, *y + 9.0f, 0.5f);
  const er_section_struct& sec = kErSections[index];
  for (int i = sec.first; i <= sec.last; ++i) {
    if (!er_present(i, sec.propeller)) continue;
    const veh_wing_struct* vw = er_element(veh[0].wing, i);
    const flt_wing_struct* fw = er_element(flt[0].wing, i);
    const flt_engn_struct* fe = sec.propeller ? er_element(flt[0].engn, i) : nullptr;
    // The element count comes from the aircraft file: a part without elements shows its name.
    int n = vw && fw && (fe || !sec.propeller) ? vw->els : 0;
    if (n < 0) n = 0;
    if (n > ACF_WING_ELS) n = ACF_WING_ELS;

    const std::string& name = stl.text[kErPartNameText + i];
    OGL_string(kErColor, kErTitleX, *y, name, OGL_NO_WRAP, CHARSET_PROP);
    if (sec.propeller)
      OGL_string(kErColor, 361.0f, *y, "(blade at 12 O'Clock looking along direction of thrust)",
                 OGL_NO_WRAP, kErNumberFont);
    if (n > 0) {
      // Steps down before printing, so *y stays on the row just titled and the values that follow
      // land beside it.
      auto row = [&](const char* title) {
        *y -= 10.0f;
        er_title(*y, title);
      };
      // Column e lies 36 units right of the one before: from 388, element 2 is at 460.
      auto each = [&](float x0, auto value, int dig, int dec) {
        for (int e = 0; e < n; ++e) er_number(x0 + kErPitch * e, *y, value(e), dig, dec);
      };
      row("Element:");
      each(406.0f, [](int e) { return static_cast<float>(e); }, 1, 0);
      row("V (KTAS)");
      each(388.0f, [&](int e) { return fw->v_el[e][0] * con.msctokts; }, 4, 0);
      row("Alpha (deg)");
      each(388.0f, [&](int e) { return fw->alpha_el[e][0]; }, 4, 1);
      row("Flow Dir (deg)");
      each(388.0f, [&](int e) { return fw->del_dir[e][0]; }, 4, 1);
      if (!sec.propeller) {
        row("Downwash (deg)");
        each(388.0f, [&](int e) { return fw->downwash_deg[e]; }, 4, 1);
      } else {
        row("Propwash (KTAS)");
        each(394.0f, [&](int e) { return fe->RING_DVinc[e] * con.msctokts; }, 3, 0);
        row("Tip Speed (Mach)");
        // The columns are clock positions here, not elements, all taken at the last element, n -
        // 1.
        for (int c = 0; c < FLT_BLADES; ++c)
          er_number(388.0f + kErPitch * c, *y, fw->v_el[n - 1][c] / con.lcl_a, 4, 3);
        OGL_string(kErColor, 540.0f, *y, "(data at 4 clock positions)", OGL_NO_WRAP,
                   kErNumberFont);
      }
      row("Q center (span)");
      const int centres = sec.propeller ? FLT_BLADES : 1;
      for (int c = 0; c < centres; ++c)
        er_number(388.0f + kErPitch * c, *y, fw->Q_centroid_loc[c], 4, 3);
    }
    // Saved before the gap of 20 is added, so the box ends at text and not in the spacing.
    g_er_y_lowest = *y;
    *y -= 20.0f;
  }
}
