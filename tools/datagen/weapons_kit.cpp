// The weapons kit: the default weapon files a user can hang on an aircraft, written in file units
// by the programs' own weapon writer and checked back through the simulator's weapon load.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/wpn_struct.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/raster.h"

namespace {

namespace wl_fs = std::filesystem;

// A default weapon: its file name below the default weapons folder, its kind and whether the
// simulator's load must find it flying free once released.
struct wl_weapon_struct {
  const char* name;
  int kind;
  int free_flyer;
};
const wl_weapon_struct wl_weapons[] = {
    {"Practice Bomb.wpn", 14, 1},
    {"Gun Pod.wpn", 3, 0},
};

// The aircraft slot and weapon slot the kit builds and checks in: not the user's, so the load
// writes no weapon report.
constexpr int WL_SLOT = 1;
constexpr int WL_EN = 0;

const wl_weapon_struct* wl_weapon_of(const std::string& name) {
  for (const wl_weapon_struct& w : wl_weapons)
    if (name == w.name) return &w;
  return nullptr;
}

std::string wl_base_name(const std::string& path) {
  size_t cut = path.find_last_of(":/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A round body of the default weapon grid (12 stations of 18 points) of `radius` ft from z0 to
// z1 ft, each ring closed on itself as the new-weapon default closes it.
void wl_round_body(veh_part_struct* body, float radius, float z0, float z1) {
  body->part_r = radius;
  const double two_pi = 2.0 * 3.14159265358979323846;
  const int s_dim = body->s_dim, r_dim = body->r_dim;
  for (int s = 0; s < s_dim; ++s) {
    const float z = z0 + (z1 - z0) * static_cast<float>(s) / static_cast<float>(s_dim - 1);
    for (int r = 0; r < r_dim; ++r) {
      const double a = two_pi * (r < r_dim / 2 ? r : r - 1) / (r_dim - 2);
      body->geo_xyz[s][r][0] = static_cast<float>(radius * std::sin(a));
      body->geo_xyz[s][r][1] = static_cast<float>(radius * std::cos(a));
      body->geo_xyz[s][r][2] = z;
    }
  }
}

// Fin i: both panels' dihedrals (deg), position, chords, semi-span (ft) and sweep (deg).
void wl_fin(wpn_struct& w, int i, float dihed0, float dihed1, float z, float cr, float ct,
            float semilen, float sweep) {
  w.mis_fin_dihed[i][0] = dihed0;
  w.mis_fin_dihed[i][1] = dihed1;
  w.mis_fin_z[i] = z;
  w.mis_fin_cr[i] = cr;
  w.mis_fin_ct[i] = ct;
  w.mis_fin_semilen[i] = semilen;
  w.mis_fin_sweep[i] = sweep;
}

// The record's floats (the body's included) that are not finite, by field name.
void wl_non_finite(const unsigned char* rec, fld_table table, const std::string& prefix,
                   std::vector<std::string>* bad) {
  for (const fld_struct& f : table) {
    if (f.kind == FLD_PART) {
      wl_non_finite(rec + f.offset, acf_part_fields, prefix + f.name + ".", bad);
      continue;
    }
    if (f.kind != FLD_FLT) continue;
    for (int at = 0; at + 4 <= f.size; at += 4) {
      float v;
      std::memcpy(&v, rec + f.offset + at, sizeof(v));
      if (!std::isfinite(v)) {
        bad->push_back(prefix + f.name);
        break;
      }
    }
  }
}

std::string wl_read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Puts back what a check changed in the shared state, also when an alert ends it.
struct wl_state_guard_class {
  std::ostream* log_was = nullptr;
  body_measure_fn measure_was = ACF_set_body_measure_hook(get_MI_S_body);
  ~wl_state_guard_class() {
    ACF_set_log(log_was);
    ACF_set_body_measure_hook(measure_was);
    set_base_wepn(WL_EN, WL_SLOT);
  }
};

}  // namespace

std::vector<std::string> DATAGEN_weapon_names() {
  std::vector<std::string> names;
  for (const wl_weapon_struct& w : wl_weapons) names.push_back(w.name);
  return names;
}

bool DATAGEN_fill_weapon(const std::string& name, int p, int en) {
  const wl_weapon_struct* def = wl_weapon_of(name);
  if (!def || p < 0 || p >= ACF_SLOTS || en < 0 ||
      en >= static_cast<int>(veh[p].wpn.size()))
    return false;
  set_base_wepn(en, p);
  wpn_struct& w = veh[p].wpn[static_cast<size_t>(en)];
  w.type = def->kind;
  if (def->kind == 14) {
    // A finned practice store: 100 lb, half of it the spotting charge, a slim body 5 ft long.
    w.total_weapon_mass_max = 100.0f;
    w.fuel_warhead_mass_max = 50.0f;
    wl_round_body(&w.part, 0.4f, -2.5f, 2.5f);
    w.part.cd = 0.1f;
    wl_fin(w, 0, 0.0f, 180.0f, 2.2f, 0.6f, 0.4f, 0.5f, 30.0f);
    wl_fin(w, 1, 90.0f, 270.0f, 2.2f, 0.6f, 0.4f, 0.5f, 30.0f);
  } else {
    // A gun in a pod: the pod's own 150 lb ride on the aircraft, each round weighs 0.25 lb.
    w.bul_rounds_per_sec = 10.0f;
    w.bul_rounds = 200.0f;
    w.bul_muzzle_speed = 2800.0f;
    w.bul_area = 0.2f;
    w.total_weapon_mass_max = 0.25f;
    w.added_mass = 150.0f;
    wl_round_body(&w.part, 0.35f, -3.0f, 3.0f);
  }
  return true;
}

std::string DATAGEN_make_weapon(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  wl_fs::create_directories(wl_fs::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  clear_acf(WL_SLOT);
  if (!DATAGEN_fill_weapon(wl_base_name(file.path), WL_SLOT, WL_EN))
    return "no default weapon is named " + wl_base_name(file.path);
  // The file holds the kind's free-flyer flag as every read sets it, so a read and a save give
  // the same bytes.
  std::string out = path;
  IO_wpn(2, WL_SLOT, WL_EN, wl_base_name(file.path), &out, 1);
  IO_wpn(1, WL_SLOT, WL_EN, wl_base_name(file.path), &out, 1);
  set_base_wepn(WL_EN, WL_SLOT);
  std::ifstream check(path, std::ios::binary);
  return check ? "" : "the weapon could not be written";
}

void DATAGEN_verify_weapon(const std::string& tree, const datagen_file_struct& file,
                           std::vector<std::string>* faults) {
  const std::string name = wl_base_name(file.path);
  const wl_weapon_struct* def = wl_weapon_of(name);
  if (!def) {
    faults->push_back(file.path + ": no default weapon of that name");
    return;
  }
  const std::string path = DATAGEN_tree_path(tree, file.path);
  const std::string original = wl_read_whole(path);
  constexpr size_t kWpnFileSize = 5 + sizeof(wpn_struct);
  if (original.size() != kWpnFileSize) {
    faults->push_back(file.path + ": " + std::to_string(original.size()) + " bytes, not " +
                      std::to_string(kWpnFileSize));
    return;
  }

  wl_state_guard_class guard;
  std::ostringstream repairs;
  guard.log_was = ACF_set_log(&repairs);
  clear_acf(WL_SLOT);
  CON_set_units(con);

  // The bytes read back and written again.
  std::string in_path = path;
  if (IO_wpn(0, WL_SLOT, WL_EN, name, &in_path, 1) != 1) {
    faults->push_back(file.path + ": does not read back");
    return;
  }
  if (!repairs.str().empty())
    faults->push_back(file.path + ": the reading repairs changed it: " + repairs.str());
  std::random_device rd;
  std::ostringstream scratch_name;
  scratch_name << "corvessa_verify_wpn_" << std::hex << rd() << rd() << ".wpn";
  std::error_code ec;
  const std::string scratch = (wl_fs::temp_directory_path(ec) / scratch_name.str()).string();
  std::string out_path = scratch;
  IO_wpn(1, WL_SLOT, WL_EN, name, &out_path, 1);
  const std::string second = wl_read_whole(scratch);
  wl_fs::remove(scratch, ec);
  if (second != original) faults->push_back(file.path + ": a second write is not byte-identical");

  // The simulator's load: metric, areas and inertia, every value finite.
  std::string load_path = path;
  if (load_weapon(WL_SLOT, WL_EN, name, &load_path, 1) != 1) {
    faults->push_back(file.path + ": the weapon load fails");
    return;
  }
  const wpn_struct& w = veh[WL_SLOT].wpn[WL_EN];
  std::vector<std::string> bad;
  wl_non_finite(reinterpret_cast<const unsigned char*>(&w), wpn_fields, "", &bad);
  for (const std::string& b : bad) faults->push_back(file.path + ": " + b + " is not finite");
  if (w.type != def->kind)
    faults->push_back(file.path + ": kind " + std::to_string(w.type) + ", not " +
                      std::to_string(def->kind));
  if (w.free_flyer != def->free_flyer)
    faults->push_back(file.path + ": free_flyer " + std::to_string(w.free_flyer) + ", not " +
                      std::to_string(def->free_flyer));
}

// ---- paint ---------------------------------------------------------------------------------------

// A weapon's paint, named as its file with ".png": the texture stage looks for it beside the
// weapon the attachment names. The body's mesh maps its length along t and its girth along s;
// its fins take the strip from s 0.51 on. Olive drab with a yellow band at the nose, a dark tail
// cone and lighter fins, so that a carried store reads as one.
std::string DATAGEN_weapon_paint_name(const std::string& weapon_name) {
  const size_t dot = weapon_name.rfind('.');
  return (dot == std::string::npos ? weapon_name : weapon_name.substr(0, dot)) + ".png";
}

std::vector<std::string> DATAGEN_weapon_paint_names() {
  std::vector<std::string> names;
  for (const wl_weapon_struct& w : wl_weapons) names.push_back(DATAGEN_weapon_paint_name(w.name));
  return names;
}

std::string DATAGEN_make_weapon_paint(const std::string& tree, const datagen_file_struct& file) {
  constexpr int kSide = 128;
  const bool gun = wl_base_name(file.path) == DATAGEN_weapon_paint_name("Gun Pod.wpn");
  const rgba_struct body = gun ? RGBA(96, 104, 112) : RGBA(88, 96, 48);
  const rgba_struct band = RGBA(232, 196, 32), tail = RGBA(40, 40, 36), fin = RGBA(150, 156, 120);
  raster_canvas_class c(kSide, kSide, body);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float s = (x + 0.5f) / kSide, t = (y + 0.5f) / kSide;
      if (s > 0.51f)
        c.set(x, y, fin);
      else if (t > 0.78f && t < 0.86f)
        c.set(x, y, band);
      else if (t < 0.12f)
        c.set(x, y, tail);
      else if (((x / 8) + (y / 8)) % 2 == 0)
        c.set(x, y, RGBA(body.r + 10, body.g + 10, body.b + 8));
    }
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  wl_fs::create_directories(wl_fs::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  return RASTER_write_png(c, path);
}

void DATAGEN_verify_weapon_paint(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  // The image of each default weapon as the texture stage finds it: the weapon's path by the
  // path rule, its extension made ".png".
  const std::string paint = wl_base_name(file.path);
  const wl_weapon_struct* def = nullptr;
  for (const wl_weapon_struct& w : wl_weapons)
    if (DATAGEN_weapon_paint_name(w.name) == paint) def = &w;
  if (!def) {
    faults->push_back(file.path + ": no default weapon wears it");
    return;
  }
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  clear_acf(WL_SLOT);
  std::string image;
  if (get_wpn_path(WL_SLOT, def->name, &image) != 1 || image.size() < 4) {
    faults->push_back(file.path + ": the weapon's path is refused");
    return;
  }
  image = image.substr(0, image.size() - 4) + ".png";
  set_dir_chars(&image);
  if (wl_fs::path(image).lexically_normal() !=
      wl_fs::path(DATAGEN_tree_path(tree, file.path)).lexically_normal()) {
    faults->push_back(file.path + ": the texture stage looks for " + image);
    return;
  }
  raster_canvas_class c(1, 1);
  const std::string fault = DATAGEN_read_image(image, &c);
  if (!fault.empty()) {
    faults->push_back(file.path + ": " + fault);
    return;
  }
  const rgba_struct first = c.get(0, 0);
  bool uniform = true;
  for (int y = 0; y < c.height() && uniform; ++y)
    for (int x = 0; x < c.width() && uniform; ++x) {
      const rgba_struct k = c.get(x, y);
      uniform = k.r == first.r && k.g == first.g && k.b == first.b && k.a == first.a;
    }
  if (uniform) faults->push_back(file.path + ": the paint is one colour");
}
