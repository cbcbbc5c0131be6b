// Window 11: the display mode for the next start, textures, language, scenery detail, optional
// scene elements, clouds, the aircraft count, the view and the lowest frame rate, with the
// driver strings and the video memory in use.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "plugins/plugin_host.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/lang_texts.h"
#include "shell/ogl_start.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "sim/stg_struct.h"
#include "sim/windows/setting_ranges.h"
#include "sim/windows/windows.h"

namespace rendering_window {

constexpr int FILL_NONE = 19;
constexpr int PANEL_PLAIN = 15;
constexpr int PANEL_TITLED = 13;
constexpr int INFO_COLOR = 40;
constexpr int INFO_CHARSET = 100;
// Far wider than the 830-unit panels, so the memory line stays on one row.
constexpr float VRAM_WRAP = 9999.0f;
constexpr int EVENT_PLANE_COUNT = 7;  // the plug-in event of a changed aircraft count

// The language buttons, in value order.
constexpr const char* LANGUAGES[] = {"|English", "|French", "|German", "|Italian",
                                     "|Spanish", "|Korean", "|Portugese"};

// The user's aircraft kept across a language switch.
struct kept_aircraft_struct {
  // False means no aircraft is waiting. REN_keep_user_aircraft sets it and REN_take_kept_aircraft
  // clears it along with both strings.
  bool kept = false;
  // Sized from veh_image_struct's own members, so a whole-array copy in either direction fits
  // exactly.
  char name[sizeof(veh_image_struct::name)] = {};
  char path[sizeof(veh_image_struct::path)] = {};
};
kept_aircraft_struct kept;

// A conversion's flags, width and precision as read from the text, and where it ends.
struct conversion_struct {
  bool ok = false;
  std::string spec;  // the checked conversion, rebuilt: '%', flags, width, precision, letter
  size_t end = 0;    // index past its letter
};

// These limits keep the result inside format_number's 512 bytes. The largest double under %f has
// 309 digits before the point, and a sign, the point and 30 decimals bring that to 341.
constexpr int VRAM_MAX_WIDTH = 99, VRAM_MAX_PRECISION = 30;

// Reads the conversion at text[at] == '%'. Only a floating one with sane numbers is taken.
conversion_struct read_conversion(const std::string& text, size_t at) {
  conversion_struct c;
  size_t i = at + 1;
  std::string flags;
  while (i < text.size() && std::strchr("-+ #0", text[i]) && flags.size() < 5) flags += text[i++];
  int width = 0, digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // The cap stops a long run of digits from overflowing the int, yet stays well above
    // VRAM_MAX_WIDTH, so "%100000f" is still refused below.
    width = std::min(width * 10 + (text[i++] - '0'), 1000);
    ++digits;
  }
  // -1 means the text has no precision. A point with no digits counts as precision 0, as in C, so
  // "%.f" is rebuilt as "%.0f".
  int precision = -1;
  if (i < text.size() && text[i] == '.') {
    ++i;
    precision = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
      precision = std::min(precision * 10 + (text[i++] - '0'), 1000);
  }
  // The test for zero is needed because strchr also finds the terminator of its own string and
  // would accept a zero character as a letter.
  if (i >= text.size() || text[i] == 0 || !std::strchr("fFeEgG", text[i])) return c;
  if (width > VRAM_MAX_WIDTH || precision > VRAM_MAX_PRECISION) return c;
  c.spec = "%" + flags;
  if (digits) c.spec += std::to_string(width);
  if (precision >= 0) c.spec += "." + std::to_string(precision);
  c.spec += text[i];
  c.end = i + 1;
  c.ok = true;
  return c;
}

std::string format_number(const std::string& spec, double v) {
  char buf[512];
  // snprintf returns the length it wanted, which can exceed the buffer, so the string is built
  // from the smaller of that and the 511 characters stored. An error gives an empty string.
  const int n = std::snprintf(buf, sizeof buf, spec.c_str(), v);
  if (n < 0) return {};
  return std::string(buf, std::min<size_t>(size_t(n), sizeof buf - 1));
}

}  // namespace rendering_window

// Two straight lines, steep for the low settings and shallow for the high ones: detail 0, 1, 2, 3,
// 4 gives 5, 3, 1, 0.6, 0.2. The clamps hold a setting outside 0 to 4 at the nearest end.
float REN_lod_bias(int detail) {
  if (detail <= 2) return std::clamp(5.0f - 2.0f * float(detail), 1.0f, 5.0f);
  return std::clamp(0.2f - 0.4f * float(detail - 4), 0.2f, 1.0f);
}

// Any depth other than 32 selects the first list entry. As manage_ren writes the entry back
// through REN_depth_bits, a stored 24 becomes 16 as soon as the list is shown.
int REN_depth_index(int col_res_req) { return col_res_req == 32 ? 1 : 0; }

int REN_depth_bits(int index, int old_bits) {
  if (index == 0) return 16;
  if (index == 1) return 32;
  // An index outside the two entries keeps the depth that was stored.
  return old_bits;
}

// The setting is stored as the longest frame period but edited as a rate: 0.05 s shows as 20. An
// infinite or NaN period falls back to the lowest rate.
float REN_min_rate(float prd_max) {
  if (!std::isfinite(prd_max)) return REN_MIN_RATE_LO;
  return 1.0f / prd_max;  // 0 gives an infinite rate, which the field holds at its top
}

// The inverse of REN_min_rate. manage_ren clamps the rate first, so the infinite rate of a zero
// period is stored as the period of REN_MIN_RATE_HI and not as 0 again.
float REN_prd_max(float min_rate) { return 1.0f / min_rate; }

// Walks the format once, putting mb in place of the first accepted conversion and turning "%%"
// into "%". With 12.5, "Used: %.2f MB" becomes "Used: 12.50 MB".
std::string REN_vram_line(const std::string& format, double mb) {
  namespace w = rendering_window;
  std::string out;
  bool shown = false;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      out += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // There is one value to print, so later conversions are not formatted. They, like a refused
    // one, are copied as plain text from the percent sign on.
    if (!shown) {
      const w::conversion_struct c = w::read_conversion(format, i);
      if (c.ok) {
        out += w::format_number(c.spec, mb);
        shown = true;
        i = c.end;
        continue;
      }
    }
    out += format[i++];
  }
  // A format without a usable conversion still shows the number, appended with one decimal: "VRAM"
  // becomes "VRAM 12.5".
  if (!shown) out += " " + w::format_number("%.1f", mb);
  if (out.size() > size_t(REN_VRAM_LINE_MAX)) out.resize(REN_VRAM_LINE_MAX);
  return out;
}

void REN_keep_user_aircraft() {
  using rendering_window::kept;
  kept.kept = true;
  std::memcpy(kept.name, veh[0].name, sizeof kept.name);
  std::memcpy(kept.path, veh[0].path, sizeof kept.path);
  // The copies take the arrays whole, so the last byte is forced to zero in case a source array is
  // filled to its end.
  kept.name[sizeof kept.name - 1] = 0;
  kept.path[sizeof kept.path - 1] = 0;
}

// Hands the kept name and path back to aircraft 0 once for each keep. When nothing is kept it
// returns false and leaves veh[0] untouched.
bool REN_take_kept_aircraft() {
  using rendering_window::kept;
  if (!kept.kept) return false;
  std::memcpy(veh[0].name, kept.name, sizeof kept.name);
  std::memcpy(veh[0].path, kept.path, sizeof kept.path);
  // Resetting the store makes a second call return false, so an old aircraft cannot be put back at
  // a later reload.
  kept = rendering_window::kept_aircraft_struct();
  return true;
}

void REN_language_buttons() {
  // Any click, the chosen language's included, reloads texts, menus, aircraft and scenery.
  for (int l = 0; l < 7; ++l) {
    // The position in LANGUAGES is the value held in mnw.lang, so reordering the labels would
    // change what a stored setting means. The rows run from y 597 down to 477.
    if (BTN_is_int(750.0f, 597.0f - 20.0f * l, mnw.lang, l, rendering_window::LANGUAGES[l])) {
      // This has to come before the reload, which brings in aircraft anew and would leave nothing
      // of the user's choice to save.
      REN_keep_user_aircraft();
      MACIBM_setupforlang(1);
    }
  }
}

// Draws and edits in one pass: the widgets work directly on the settings, and values derived from
// a setting are worked out after its widget has run. Panels come first so that the controls land
// on top of them.
void manage_ren() {
  namespace w = rendering_window;
  BTN_fillwin(1, w::FILL_NONE);
  const float inner = 830.0f;
  float x2 = 0.0f, y2 = 0.0f;
  // Panel positions are fixed numbers with gaps of 10: this one ends at 146 and the next starts at
  // 156. Changing one height means moving the panels above it and their controls. The x2 and y2
  // results are not used here.
  BTN_subwin(0.0f, w::PANEL_PLAIN, 10.0f, 10.0f, inner, 136.0f, "", x2, y2);
  BTN_subwin(0.0f, w::PANEL_TITLED, 10.0f, 156.0f, inner, 170.0f, stl.text[TXT_REN_PANEL_VIEW], x2, y2);
  BTN_subwin(0.0f, w::PANEL_TITLED, 10.0f, 336.0f, 270.0f, 126.0f, stl.text[TXT_REN_PANEL_CLOUDS], x2,
             y2);
  BTN_subwin(0.0f, w::PANEL_TITLED, 290.0f, 336.0f, 270.0f, 126.0f, stl.text[TXT_REN_PANEL_AIRCRAFT],
             x2, y2);
  BTN_subwin(0.0f, w::PANEL_TITLED, 570.0f, 336.0f, 270.0f, 126.0f, stl.text[TXT_REN_PANEL_VRAM], x2,
             y2);
  BTN_subwin(0.0f, w::PANEL_TITLED, 10.0f, 472.0f, inner, 140.0f, stl.text[TXT_REN_PANEL_SCENERY], x2,
             y2);
  BTN_subwin(0.0f, w::PANEL_TITLED, 10.0f, 622.0f, inner, -1.0f, stl.text[TXT_REN_PANEL_DISPLAY], x2,
             y2);

  // Display, for the next start.
  BTN_int_range(110.0f, 645.0f, mnw.x_res_req, 4, 1024.0f, 9999.0f, stl.text[TXT_REN_WIDTH]);
  BTN_int_range(180.0f, 645.0f, mnw.y_res_req, 4, 768.0f, 9999.0f, stl.text[TXT_REN_HEIGHT]);
  BTN_textlist(140.0f, 692.0f, mnw.tex_res, stl.text[TXT_REN_TEX_LEVELS], stl.text[TXT_REN_TEX_RES]);
  BTN_bool(580.0f, 692.0f, mnw.set_res_req, stl.text[TXT_REN_SET_RES], 0);
  if (mnw.set_res_req) {
    // The list edits an entry number, not a bit count, so the depth is converted to a local index
    // and back around it. With set_res_req off, the stored depth is left alone.
    int index = REN_depth_index(mnw.col_res_req);
    BTN_textlist(320.0f, 645.0f, index, stl.text[TXT_REN_DEPTHS], stl.text[TXT_REN_DEPTH]);
    mnw.col_res_req = REN_depth_bits(index, mnw.col_res_req);
  }

  REN_language_buttons();

  // Scenery detail.
  BTN_textlist(120.0f, 560.0f, stg.draw_reso_04, "very low-low-default-high-very high",
               stl.text[TXT_REN_DETAIL]);
  BTN_textlist(120.0f, 525.0f, stg.draw_objs_06,
               "none-default-a lot-tons-mega tons-too many-TOTALLY INSANE!",
               stl.text[TXT_REN_OBJECTS]);
  BTN_textlist(120.0f, 490.0f, stg.draw_vecs_03, "none-default-tons-TOTALLY INSANE!",
               stl.text[TXT_REN_NETWORKS]);
  BTN_bool(300.0f, 560.0f, stg.flat_airports, stl.text[TXT_REN_FLAT_AIRPORTS], 0);
  BTN_bool(450.0f, 560.0f, stg.draw_boats, stl.text[TXT_REN_BOATS], 0);
  BTN_bool(600.0f, 560.0f, stg.draw_texlites, stl.text[TXT_REN_TEXLITES], 0);
  BTN_bool(300.0f, 525.0f, stg.draw_planet, stl.text[TXT_REN_PLANET], 0);
  BTN_bool(450.0f, 525.0f, stg.draw_misc, stl.text[TXT_REN_MISC], 0);
  BTN_bool(600.0f, 525.0f, ren.draw_shadows, stl.text[TXT_REN_SHADOWS], 0);
  BTN_bool(450.0f, 490.0f, stg.draw_fires, stl.text[TXT_REN_FIRES], 0);
  BTN_bool(600.0f, 490.0f, stg.draw_gload, stl.text[TXT_REN_GLOAD], 0);
  // Worked out after the detail list has run, so a new choice counts in the same frame. While this
  // window is drawn, any other value put in LOD_bias_rat is overwritten.
  stg.LOD_bias_rat = REN_lod_bias(stg.draw_reso_04);

  // Clouds, aircraft, video memory and statistics.
  BTN_flt_range(130.0f, 415.0f, ren.sel_cld_num_rat, 3, 2, 0.01f, 9.99f, stl.text[TXT_REN_CLOUD_NUM]);
  BTN_flt_range(130.0f, 365.0f, ren.sel_cld_rad_rat, 3, 2, 0.01f, 9.99f, stl.text[TXT_REN_CLOUD_RAD]);
  // The count before the field runs, so that plug-ins get the event just on a frame where the
  // field changed it.
  const int acf_before = stg.num_acf;
  BTN_int_range(400.0f, 390.0f, stg.num_acf, 2, 1.0f, 10.0f, stl.text[TXT_REN_NUM_ACF]);
  if (stg.num_acf != acf_before) AVPEventHook(w::EVENT_PLANE_COUNT, mnw.real_time, 0, 0, 0);
  BTN_bool(630.0f, 415.0f, stg.store_geo_in_VRAM,
           "|store the terrain geometry right on the video card { This might be faster, but you "
           "better have a lot of VRAM! If in doubt, just try flying with this option set either "
           "way and see which option runs smoothest on your machine!",
           0);
  BTN_bool(630.0f, 365.0f, stg.output_ren_specs,
           "|output rendering tech-specs { This is not needed to fly, but will give a lot of tech "
           "info about the rendering engine!",
           0);

  // The view.
  BTN_flt_range(110.0f, 280.0f, ren.FOV, 4, 1, setting_range::FOV_DEG.lo, setting_range::FOV_DEG.hi, stl.text[TXT_REN_FOV]);
  float min_rate = REN_min_rate(mnw.prd_max);
  BTN_flt_range(120.0f, 230.0f, min_rate, 3, 1, REN_MIN_RATE_LO, REN_MIN_RATE_HI,
                stl.text[TXT_REN_MIN_RATE]);
  // Clamped again before the inverse is taken, so the stored period always matches a rate within
  // the limits.
  min_rate = std::clamp(min_rate, REN_MIN_RATE_LO, REN_MIN_RATE_HI);
  mnw.prd_max = REN_prd_max(min_rate);
  // The offset limits come from setting_ranges.h, which the plug-in host also uses, so changing
  // them there alters what a plug-in may write too.
  BTN_flt_range(370.0f, 280.0f, ren.off_lat_deg, 4, 1, setting_range::VIEW_OFF_DEG.lo, setting_range::VIEW_OFF_DEG.hi, stl.text[TXT_REN_OFF_LAT_DEG]);
  BTN_flt_range(370.0f, 230.0f, ren.off_vrt_deg, 4, 1, setting_range::VIEW_OFF_DEG.lo, setting_range::VIEW_OFF_DEG.hi, stl.text[TXT_REN_OFF_VRT_DEG]);
  BTN_flt_range(370.0f, 180.0f, ren.off_phi_deg, 4, 1, setting_range::VIEW_OFF_DEG.lo, setting_range::VIEW_OFF_DEG.hi, stl.text[TXT_REN_OFF_PHI_DEG]);
  BTN_flt_range(430.0f, 280.0f, ren.off_lat_rat, 3, 2, setting_range::VIEW_OFF_RAT.lo, setting_range::VIEW_OFF_RAT.hi, stl.text[TXT_REN_OFF_LAT_RAT]);
  BTN_flt_range(430.0f, 230.0f, ren.off_vrt_rat, 3, 2, setting_range::VIEW_OFF_RAT.lo, setting_range::VIEW_OFF_RAT.hi, stl.text[TXT_REN_OFF_VRT_RAT]);
  BTN_bool(700.0f, 280.0f, ren.vert1, stl.text[TXT_REN_VERT1], 0);
  BTN_bool(700.0f, 230.0f, ren.vert2, stl.text[TXT_REN_VERT2], 0);

  // The driver and the memory in use.
  const float wrap = mnw.win_dx - 100.0f;
  OGL_string(w::INFO_COLOR, 30.0f, 125.0f, stl.text[TXT_REN_DRIVER_VENDOR], wrap, w::INFO_CHARSET);
  OGL_string(w::INFO_COLOR, 30.0f, 115.0f, stl.text[TXT_REN_DRIVER_RENDERER], wrap, w::INFO_CHARSET);
  OGL_string(w::INFO_COLOR, 30.0f, 95.0f, stl.text[TXT_REN_DRIVER_VERSION], wrap, w::INFO_CHARSET);
  OGL_string(w::INFO_COLOR, 150.0f, 125.0f, ogl_probe.vendor, wrap, w::INFO_CHARSET);
  OGL_string(w::INFO_COLOR, 150.0f, 115.0f, ogl_probe.renderer, wrap, w::INFO_CHARSET);
  OGL_string(w::INFO_COLOR, 350.0f, 115.0f, ogl_probe.version, wrap, w::INFO_CHARSET);
  // Divides by one million, not 1048576, so a total of 268435456 shows as about 268.4.
  const std::string vram = REN_vram_line(stl.text[TXT_REN_VRAM_LINE], tman.tot_vram() / 1.0e6);
  OGL_string(w::INFO_COLOR, 30.0f, 55.0f, vram, w::VRAM_WRAP, w::INFO_CHARSET);
}
