// The spec-file kit: the 165 instrument specification files of the default tree, written from
// the geometry table and read back through the loader; and the compass card and drum strips
// painted from the same table.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/ins_spec_table.h"
#include "tools/datagen/pixel_font.h"

namespace {

std::string isk_bitmaps() { return DATAGEN_folder_literal(&bmp_path); }

const ins_spec_file_struct* isk_file_of(const std::string& path) {
  const std::string bitmaps = isk_bitmaps();
  if (path.compare(0, bitmaps.size(), bitmaps) != 0) return nullptr;
  const std::string sub = path.substr(bitmaps.size());
  for (int i = 0; i < INS_SPEC_FILES; ++i)
    if (sub == INS_spec_files()[i].sub_path) return &INS_spec_files()[i];
  return nullptr;
}

std::string isk_num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}

std::string isk_compare(const ins_spec_file_struct& f, const ins_spec_record_struct& got,
                        const ins_spec_record_struct& want) {
  const int width = INS_spec_row_width(f);
  for (int r = 0; r < f.rows; ++r)
    for (int k = 0; k < width; ++k)
      if (got.row[r][k] != want.row[r][k])
        return "row " + std::to_string(r + 1) + " number " + std::to_string(k + 1) + " reads " +
               isk_num(got.row[r][k]) + ", not " + isk_num(want.row[r][k]);
  if (INS_spec_has_ticks(f) &&
      (got.tick_step != want.tick_step || got.big_mod != want.big_mod ||
       got.num_mod != want.num_mod || got.scale != want.scale))
    return "the tick rows differ from the table";
  return "";
}

// The arrays after the real loader against the table, file by file.
std::string isk_arrays_fault() {
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    const ins_spec_record_struct want = DATAGEN_ins_spec_values(f);
    ins_spec_record_struct got;
    const int e = f.index;
    for (int r = 0; r < f.rows; ++r) {
      if (f.kind == INS_SPEC_TAPE) {
        const float v[5] = {t_bot_tape[e][r], t_top_tape[e][r], v_bot_tape[e][r],
                            v_top_tape[e][r], e == INS_MISC1_TAPE ? misc1_tape[e][r] : 0.0f};
        std::memcpy(got.row[r], v, sizeof v);
      } else if (f.kind == INS_SPEC_SCROLL) {
        const float v[4] = {s_lft_scroll[e][r], s_rgt_scroll[e][r], t_bot_scroll[e][r],
                            t_top_scroll[e][r]};
        std::memcpy(got.row[r], v, sizeof v);
      } else {
        const float* src[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                               cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
        got.row[r][0] = src[2 * r][e];
        got.row[r][1] = src[2 * r + 1][e];
      }
    }
    if (INS_spec_has_ticks(f)) {
      got.tick_step = sma_tic_scroll[e];
      got.big_mod = big_tic_scroll[e];
      got.num_mod = num_mod_scroll[e];
      got.scale = scale_scroll[e];
    }
    const std::string fault = isk_compare(f, got, want);
    if (!fault.empty()) return std::string(f.sub_path) + " after the loader: " + fault;
  }
  return "";
}

// The loader reads the whole tree for an aircraft with no files of its own; what it changed of
// the shared state is put back, also when its alert ends the check.
struct isk_state_guard_class {
  std::string app_path_was = app_path;
  char acf_path_was[sizeof(veh[0].path)];
  isk_state_guard_class() { std::memcpy(acf_path_was, veh[0].path, sizeof acf_path_was); }
  ~isk_state_guard_class() {
    APP_set_paths(app_path_was);
    std::memcpy(veh[0].path, acf_path_was, sizeof acf_path_was);
  }
};

// Which rows of a family's custom file its handler reads as points in the art (pivots, centres,
// scale positions): they must lie on the instrument's image.
std::vector<int> isk_point_rows(const std::string& family) {
  if (family == "course wipers" || family == "moving map") return {0, 1};
  if (family == "HSI") return {0, 1, 2};
  if (family == "glass HSI rose" || family == "twin fuel gauge" || family == "HUD horizon")
    return {0};
  if (family == "vertical-speed element") return {0, 1};
  return {};
}

// What each family's handler needs of the values it reads, beyond their matching the table: its
// points on the instrument's image, a deviation scale that moves the bar, a ball arc that curves,
// a flap needle that turns.
std::string isk_family_fault(const ins_spec_file_struct& f, const std::string& family,
                             const ins_spec_record_struct& got) {
  const ins_art_struct& art = INS_art(f.index);
  const float hx = 0.5f * static_cast<float>(art.base_dx), hy = 0.5f * static_cast<float>(art.base_dy);
  for (int r : isk_point_rows(family)) {
    if (r >= f.rows) continue;
    const float x = got.row[r][0], y = got.row[r][1];
    if (!(std::fabs(x) <= hx && std::fabs(y) <= hy))
      return "the " + family + "'s point (" + isk_num(x) + ", " + isk_num(y) + ") of row " +
             std::to_string(r + 1) + " lies outside its " + std::to_string(art.base_dx) + " x " +
             std::to_string(art.base_dy) + " image";
  }
  if ((family == "HSI" || family == "glass HSI rose") && f.rows >= 4 && !(got.row[3][0] > 0.0f))
    return "the " + family + "'s deviation bar does not move with the deviation";
  if (family == "slip ball" && (!(got.row[0][0] > 0.0f) || !(std::fabs(got.row[0][1]) <= hy)))
    return "the slip ball's arc does not curve up from a point on its image";
  if (family == "round flap indicator" && !(got.row[0][0] != got.row[0][1]))
    return "the flap needle does not turn between flaps up and full flaps";
  return "";
}

}  // namespace

std::vector<std::string> DATAGEN_ins_spec_paths() {
  std::vector<std::string> out;
  const std::string bitmaps = isk_bitmaps();
  for (int i = 0; i < INS_SPEC_FILES; ++i) out.push_back(bitmaps + INS_spec_files()[i].sub_path);
  return out;
}

std::string DATAGEN_ins_spec_text(const ins_spec_file_struct& f) {
  const ins_spec_record_struct r = DATAGEN_ins_spec_values(f);
  std::string t = "I\r\n" + std::to_string(INS_SPEC_VERSION) + " version\r\n";
  const int width = INS_spec_row_width(f);
  for (int row = 0; row < f.rows; ++row) {
    for (int k = 0; k < width; ++k) t += (k ? " " : "") + isk_num(r.row[row][k]);
    t += "\r\n";
  }
  if (INS_spec_has_ticks(f)) {
    t += isk_num(r.tick_step) + "\r\n";
    t += std::to_string(r.big_mod) + "\r\n";
    t += std::to_string(r.num_mod) + "\r\n";
    t += isk_num(r.scale) + "\r\n";
  }
  return t;
}

std::string DATAGEN_make_ins_spec_file(const std::string& tree, const datagen_file_struct& file) {
  const ins_spec_file_struct* f = isk_file_of(file.path);
  if (!f) return "not an instrument specification file";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = DATAGEN_ins_spec_text(*f);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_ins_spec_file(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const ins_spec_file_struct* f = isk_file_of(file.path);
  if (!f) {
    faults->push_back(where + "not an instrument specification file");
    return;
  }
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  ins_spec_record_struct got;
  std::string fault;
  if (!in || !INS_parse_spec_file(in, *f, &got, &fault)) {
    faults->push_back(where + "the loader cannot read it: " + fault);
    return;
  }
  fault = isk_compare(*f, got, DATAGEN_ins_spec_values(*f));
  if (!fault.empty()) faults->push_back(where + fault);
  if (f->kind == INS_SPEC_TAPE) {
    int dx = 0, dy = 0;
    DATAGEN_ins_tape_strip(f->index, &dx, &dy);
    for (int r = 0; r < f->rows; ++r)
      for (int k = 0; k < 2; ++k)
        if (!(got.row[r][k] >= 0.0f && got.row[r][k] <= static_cast<float>(dy)))
          faults->push_back(where + "row " + std::to_string(r + 1) + " t " + isk_num(got.row[r][k]) +
                            " lies outside its strip of " + std::to_string(dy) + " rows");
  }
  const char* family = DATAGEN_ins_custom_family(*f);
  if (f->kind == INS_SPEC_CUSTOM) {
    if (!family) {
      faults->push_back(where + "no instrument family gives its custom values");
    } else {
      fault = isk_family_fault(*f, family, got);
      if (!fault.empty()) faults->push_back(where + fault);
    }
  }
  // A lever's travel runs upward from its ratio-0 end and stays inside the lever's base image;
  // so do the flap handles' and the linear flap indicator's (full flaps below, flaps up above)
  // and the position scales of the vectoring, sweep and incidence handles.
  const bool lever = family && std::strcmp(family, "lever") == 0;
  if (lever) {
    const float half = 0.5f * static_cast<float>(INS_art(f->index).base_dy);
    auto inside = [half](float y) { return y >= -half && y <= half; };
    if (!(got.row[0][0] < got.row[0][1]) || !inside(got.row[0][0]) || !inside(got.row[0][1]))
      faults->push_back(where + "the lever travel " + isk_num(got.row[0][0]) + " .. " +
                        isk_num(got.row[0][1]) + " does not run upward inside the image");
    if (f->index >= 145 && f->index <= 147 &&
        (!(got.row[1][1] < got.row[1][0]) || !inside(got.row[1][0]) || !inside(got.row[1][1])))
      faults->push_back(where + "the position scale does not lie inside the image");
  }
  // The whole loader once, on the first file of the table.
  if (f != &INS_spec_files()[0]) return;
  isk_state_guard_class guard;
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  const std::string acf = app_path + ACF_DEFAULT_AIRCRAFT;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", acf.c_str());
  init_tapes_specs();
  fault = isk_arrays_fault();
  if (!fault.empty()) faults->push_back(where + fault);
}

raster_canvas_class DATAGEN_paint_compass_card(int dx, int dy) {
  raster_canvas_class c(dx > 0 ? dx : 1, dy > 0 ? dy : 1, RGBA(18, 18, 20));
  const rgba_struct ink = RGBA(245, 245, 235);
  for (int col = 0; col < c.width(); ++col) {
    // The unit at the column's middle; whole units fall on whole columns at one pixel a unit.
    const float u = DATAGEN_COMPASS_LEFT - col * DATAGEN_COMPASS_UNITS / c.width();
    const int n = static_cast<int>(std::lround(u));
    if (std::fabs(u - n) > 0.5f * DATAGEN_COMPASS_UNITS / c.width()) continue;
    const int hdg = ((n % 360) + 360) % 360;
    if (hdg % 5 != 0) continue;
    const int len = hdg % 10 == 0 ? c.height() / 3 : c.height() / 5;
    c.fill({col, c.height() - len, col + 1, c.height()}, ink);
    if (hdg % 30 == 0) {
      static const char* const names[12] = {"N", "3", "6", "E", "12", "15",
                                            "S", "21", "24", "W", "30", "33"};
      const std::string label = names[hdg / 30];
      PFONT_draw_text(&c, col - 3 * static_cast<int>(label.size()), 1, label, ink);
    }
  }
  return c;
}

raster_canvas_class DATAGEN_paint_drum_strip(int drums, int drum_dx, int cell_dy) {
  if (drums < 1) drums = 1;
  raster_canvas_class c(drums * drum_dx, DATAGEN_DRUM_CELLS * cell_dy, RGBA(16, 16, 16));
  // Cell 1 the leading zero, cells 2..10 the digits 1..9, cell 11 the inner zero.
  for (int d = 0; d < drums; ++d)
    for (int cell = 1; cell <= 11; ++cell) {
      const int digit = cell == 11 ? 0 : cell - 1;
      PFONT_draw_glyph(&c, d * drum_dx + std::max(0, (drum_dx - PFONT_MONO_MAX_DX) / 2),
                       cell * cell_dy, static_cast<unsigned char>('0' + digit), true,
                       RGBA(250, 250, 250));
    }
  return c;
}

bool DATAGEN_ins_spec_is_dial(const std::string& path) {
  const ins_spec_file_struct* f = isk_file_of(path);
  float t = 0, n = 0;
  return f && f->kind == INS_SPEC_CUSTOM && DATAGEN_dial_radii(f->index, &t, &n);
}

bool DATAGEN_ins_spec_is_fuel(const std::string& path) {
  const ins_spec_file_struct* f = isk_file_of(path);
  return f && f->kind == INS_SPEC_CUSTOM && (f->index == 408 || f->index == 410);
}
