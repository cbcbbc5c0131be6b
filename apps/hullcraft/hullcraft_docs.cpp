// The aircraft editor's documents: new, open, save, the save questions and the weapons in step.
#include "apps/hullcraft/hullcraft_docs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
#include "aircraft/geometry/geo_names.h"
#include "aircraft/panel_path.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/opensave.h"
#include "core/tex_refs.h"
#include "platform/files.h"
#include "shell/dialog_opensave.h"
#include "shell/nuke_alert.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

constexpr const char* HCD_SOURCE = "hullcraft_docs";
constexpr const char* HCD_UNTITLED = "Untitled.acf";

// Text fields of the record may lack their terminator.
std::string hcd_text(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

void hcd_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The weapon under design and its names, kept across a read of the aircraft (the reader clears
// every weapon slot).
struct hcd_design_weapon_struct {
  wpn_struct slot;
  char name[STG_WEAPON_PATH_CHARS];
  char path[STG_WEAPON_PATH_CHARS];
  int mod;
};

std::unique_ptr<hcd_design_weapon_struct> hcd_keep_design_weapon() {
  auto kept = std::make_unique<hcd_design_weapon_struct>();
  kept->slot = veh[0].wpn[HC_WEAPON_SLOT];
  std::memcpy(kept->name, stg.weapn_name, sizeof(kept->name));
  std::memcpy(kept->path, stg.weapn_path, sizeof(kept->path));
  kept->mod = stg.wpn_mod;
  return kept;
}

void hcd_put_back_design_weapon(const hcd_design_weapon_struct& kept) {
  veh[0].wpn[HC_WEAPON_SLOT] = kept.slot;
  std::memcpy(stg.weapn_name, kept.name, sizeof(kept.name));
  std::memcpy(stg.weapn_path, kept.path, sizeof(kept.path));
  stg.wpn_mod = kept.mod;
}

// Instrument art: standard art for every type the aircraft uses that shows another aircraft's
// art, then this aircraft's own art where its folder has some.
}  // namespace

void HC_refresh_instrument_art() {
  const std::string folder = afl_aircraft_folder(0);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const int t = veh[0].ins_type[s];
    if (t < 0 || t >= INS_TYPE_COUNT) continue;
    // The standard art is loaded by its name relative to the bitmaps folder.
    if (tman.get_path(TEX_REF_HULLCRAFT_STD_ART_FIRST + t).rfind("cockpit", 0) == 0) continue;
    tman.unload_texture(TEX_REF_HULLCRAFT_STD_ART_FIRST + t);
    tman.load_texture(HC_STANDARD_ART_REQUIRED, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + t,
                      FILTER_RGBA, ins_path[t]);
  }
  if (folder.empty()) return;
  for (int t = 0; t < INS_TYPE_COUNT; ++t)
    tman.load_texture(0, LOAD_TEXTURE, TEX_REF_HULLCRAFT_STD_ART_FIRST + t, FILTER_RGBA,
                      folder + ins_path[t]);
}

namespace {

void hcd_read_attached_weapons() {
  for (int i = 0; i < HC_WEAPON_SLOT; ++i) {
    const std::string name = hcd_text(veh[0].watt[i].watt_name, sizeof(veh[0].watt[i].watt_name));
    if (name.empty()) continue;
    std::string path;
    IO_wpn(0, 0, i, name, &path, 0);
  }
}

// A non-finite value must not reach a file every reader then meets.
bool hcd_refuse_non_finite(const std::string& what, const std::string& field) {
  if (field.empty()) return false;
  __MACIBM_alert(0, "I cannot save this " + what + ":", "It holds a value that is not a number:",
                 field, "Change that value, then save again.", ALERT_WARN, HCD_SOURCE, __LINE__);
  return true;
}

// The first float field of a record (by its field table) holding a non-finite value.
std::string hcd_first_non_finite(const unsigned char* rec, fld_table table,
                                 const std::string& prefix) {
  for (const fld_struct& f : table) {
    if (f.kind == FLD_PART) {
      const std::string inner = hcd_first_non_finite(rec + f.offset, acf_part_fields,
                                                     prefix + f.name + " ");
      if (!inner.empty()) return inner;
      continue;
    }
    if (f.kind != FLD_FLT) continue;
    for (int off = 0; off + 4 <= f.size; off += 4) {
      float v;
      std::memcpy(&v, rec + f.offset + off, sizeof v);
      if (!std::isfinite(v)) return prefix + f.name;
    }
  }
  return "";
}

std::string hcd_first_non_finite_weapon() {
  return hcd_first_non_finite(
      reinterpret_cast<const unsigned char*>(&veh[0].wpn[HC_WEAPON_SLOT]), wpn_fields, "weapon ");
}

}  // namespace

// ---- the new aircraft ---------------------------------------------------------------------------

void set_base_panel(int p) {
  if (p != 0) return;
  const int forms[4] = {PANEL_OWN, PANEL_FOLDER, PANEL_CLASS_OWN, PANEL_CLASS_TREE};
  for (int i = 0; i < 4; ++i) {
    std::string path;
    panel_path(forms[i], 0, &path);
    if (path.empty() && i < 3) continue;
    if (tman.load_texture(i == 3 ? 1 : 0, LOAD_TEXTURE, TEX_REF_EDITOR_PANEL, FILTER_RGBA, path))
      return;
  }
}

void setup_base_acf() {
  setup_base_acf_record(0);
  std::memset(stg.weapn_name, 0, sizeof(stg.weapn_name));
  std::memset(stg.weapn_path, 0, sizeof(stg.weapn_path));
  set_base_panel(0);
  set_base_st(0, 0);
  flt[0].dob_x = flt[0].dob_y = 0.0;
  flt[0].dob_z = -10.0;
  flt[0].the = 0.0f;
  flt[0].psi = 250.0f;
  flt[0].phi = -30.0f;
  load_plane_geo(1, 0, 0, 0);
  stg.acf_mod = 0;
  stg.wpn_mod = 0;
}

// ---- open -----------------------------------------------------------------------------------------

int read_acf(int is_manual_sel, int is_batch_up) {
  const auto kept = hcd_keep_design_weapon();
  const std::string path = hcd_text(veh[0].path, sizeof(veh[0].path));
  const int ok = IO_acf(0, 0, is_batch_up);
  if (ok) {
    hcd_put_back_design_weapon(*kept);
    HC_refresh_instrument_art();
    hcd_read_attached_weapons();
    load_plane_geo(1, 0, 0, 0);
    stg.acf_mod = 0;
    return 1;
  }
  if (is_manual_sel) {
    // The caller puts back the aircraft that was open.
    opensave_report_file_fault("I could not open this airplane!",
                               HC_read_fault_text(ACF_last_read_report().fault), path, "");
    hcd_put_back_design_weapon(*kept);
    return 0;
  }
  // The cleared record under the file's name would let a later Save write over the file.
  setup_base_acf();
  hcd_put_back_design_weapon(*kept);
  return 0;
}

std::string HC_read_fault_text(int fault) {
  switch (fault) {
    case ACF_READ_UNREADABLE:
      return "I cannot read this file.";
    case ACF_READ_DAMAGED:
      return "The file is damaged: it is not a whole airplane file.";
    default:
      return "Perhaps it is an old version?";
  }
}

std::string HC_weapon_fault_text(const std::string& path) {
  constexpr int kWeaponVersion = 800;
  std::string file = path;
  if (file.size() < static_cast<size_t>(TEXT_MAX)) set_dir_chars(&file);
  plat_ifstream_class in(file, std::ios::binary);
  if (!in.is_open()) return HC_read_fault_text(ACF_READ_UNREADABLE);
  unsigned char head[5] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() != 5 || (head[0] != 'i' && head[0] != 'a'))
    return "The file is damaged: it is not a whole weapon file.";
  const uint32_t version = head[0] == 'i' ? (head[1] | head[2] << 8 | head[3] << 16 |
                                             static_cast<uint32_t>(head[4]) << 24)
                                          : (head[4] | head[3] << 8 | head[2] << 16 |
                                             static_cast<uint32_t>(head[1]) << 24);
  if (version == kWeaponVersion) return "The file is damaged: it is not a whole weapon file.";
  return HC_read_fault_text(ACF_READ_OTHER_VERSION);
}

int HC_open_acf(const std::string& name, const std::string& path) {
  // The open aircraft, kept whole (its weapons and airfoils too) until the new one is in.
  const auto before = std::make_unique<veh_struct>(veh[0]);
  const int before_mod = stg.acf_mod;
  hcd_set_text(veh[0].name, sizeof(veh[0].name), name);
  hcd_set_text(veh[0].path, sizeof(veh[0].path), path);
  if (!read_acf(1, 0)) {
    // Assigned in place: the slot's arrays keep their storage, which plug-ins point into.
    veh[0] = *before;
    set_base_panel(0);
    load_plane_geo(1, 0, 0, 0);
    stg.acf_mod = before_mod;
    return 0;
  }
  const acf_read_report_struct& report = ACF_last_read_report();
  if (report.repaired.empty() && report.extra_bytes == 0) return 1;
  std::string what = report.repaired.empty() ? std::string() : "Repaired: " + report.repaired + ".";
  if (report.extra_bytes > 0)
    what += (what.empty() ? "" : " ") + std::to_string(report.extra_bytes) +
            " bytes past its end were ignored.";
  opensave_report_file_fault("This airplane file is damaged:", path, what,
                             "Check the airplane before you save it.");
  // What is open is no longer what the file holds.
  stg.acf_mod = 1;
  return 1;
}

// ---- save -----------------------------------------------------------------------------------------

std::string HC_acf_save_path(const std::string& path) {
  if (path.size() < 4) return path + ".acf";
  const std::string ext = path.substr(path.size() - 4);
  if (ext == ".acf" || ext == ".ACF") return path;
  return path + ".acf";
}

std::string HC_in_working_folder(const std::string& path) {
  if (path.find_first_of("/:\\") != std::string::npos) return path;
  return wrk_path + path;
}

std::vector<std::string> HC_own_file_suffixes() {
  std::vector<std::string> stems;
  for (int t = 0; t < 2; ++t) {
    stems.push_back(GEO_PAINT_SUFFIX[t]);
    stems.push_back(GEO_PAINT_LIT_SUFFIX[t]);
  }
  stems.push_back(GEO_PROP_SUFFIX);
  stems.push_back(GEO_FLAME_SUFFIX);
  for (const geo_legacy_layer_struct& l : GEO_LEGACY_IMAGES) stems.push_back(l.suffix);
  // The panels of the eight views, each with its four instrument layers.
  for (int view = 0; view < 8; ++view) {
    const std::string panel = panel_view_suffix(view);
    stems.push_back(panel);
    const std::string bare = panel.substr(0, panel.size() - 4);
    for (int layer = 1; layer <= 4; ++layer)
      stems.push_back(bare + "-" + std::to_string(layer) + ".png");
  }
  std::vector<std::string> out;
  for (const std::string& stem : stems) {
    out.push_back(stem);
    // The image readers take a BMP where no PNG is.
    out.push_back(stem.substr(0, stem.size() - 4) + ".bmp");
  }
  for (const char* obj : {"_cockpit.obj", "_cockpit_inn.obj", "_cockpit_out.obj"})
    out.push_back(obj);
  return out;
}

namespace {

std::string hcd_platform(std::string path) {
  if (path.size() < static_cast<size_t>(TEXT_MAX)) set_dir_chars(&path);
  return path;
}

std::string hcd_base(const std::string& acf_path) {
  return acf_path.size() > 4 ? acf_path.substr(0, acf_path.size() - 4) : acf_path;
}

// Copies one file through a safe save; false when it could not be read or written.
bool hcd_copy_file(const std::string& from, const std::string& to) {
  plat_ifstream_class in(from, std::ios::binary);
  if (!in.is_open()) return false;
  plat_ofstream_class out;
  out.open(to, std::ios::binary);
  if (!out.is_open()) return false;
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    if (in.gcount() > 0) out.write(buf, in.gcount());
  }
  if (in.bad() || !out) return false;
  return out.commit();
}

}  // namespace

int HC_copy_own_files(const std::string& from_acf, const std::string& to_acf) {
  const std::string from = hcd_base(hcd_platform(from_acf));
  const std::string to = hcd_base(hcd_platform(to_acf));
  if (from == to) return 0;
  int copied = 0;
  for (const std::string& suffix : HC_own_file_suffixes()) {
    const std::string source = from + suffix;
    if (!PLAT_file_exists(source) || PLAT_folder_exists(source)) continue;
    if (hcd_copy_file(source, to + suffix)) {
      ++copied;
      continue;
    }
    OUF_save_alert(to + suffix);
    return -1;
  }
  return copied;
}

int write_acf(int force_new_name, bool* cancelled) {
  if (cancelled) *cancelled = false;
  const std::string old_path =
      HC_acf_save_path(HC_in_working_folder(hcd_text(veh[0].path, sizeof(veh[0].path))));
  if (force_new_name &&
      !dialog_opensave(OPENSAVE_WIN_SAVE, FTYPE_ACF, veh[0].name, veh[0].path)) {
    if (cancelled) *cancelled = true;
    return 0;
  }
  if (hcd_refuse_non_finite("airplane", FLD_first_non_finite(0))) return 0;
  const std::string target =
      HC_acf_save_path(HC_in_working_folder(hcd_text(veh[0].path, sizeof(veh[0].path))));
  if (target.size() >= sizeof(veh[0].path)) {
    __MACIBM_alert(0, "This path is too long for me to keep:", target, "", "", ALERT_WARN,
                   HCD_SOURCE, __LINE__);
    return 0;
  }
  hcd_set_text(veh[0].path, sizeof(veh[0].path), target);
  if (!IO_acf(1, 0, 0)) return 0;
  // The paint, panels and cockpit objects are found by the aircraft's name: a copy under a new
  // name needs its own, or it opens bare.
  if (force_new_name && HC_copy_own_files(old_path, target) < 0) return 0;
  return 1;
}

int HC_write_weapon() {
  if (hcd_refuse_non_finite("weapon", hcd_first_non_finite_weapon())) return 0;
  const std::string name = hcd_text(stg.weapn_name, sizeof(stg.weapn_name));
  std::string path = hcd_text(stg.weapn_path, sizeof(stg.weapn_path));
  const int use_path = path.empty() ? 0 : 1;
  // The flags that follow from the kind are set before the write, not only after it: a weapon
  // saved, read and saved again is then the same file, and the file holds what a read gives.
  IO_wpn(2, 0, HC_WEAPON_SLOT, name, &path, use_path);
  if (!IO_wpn(1, 0, HC_WEAPON_SLOT, name, &path, use_path)) return 0;
  stg.wpn_mod = 0;
  return 1;
}

// ---- the questions --------------------------------------------------------------------------------

int check_acf_save() {
  if (!stg.acf_mod) return 1;
  const int answer = MACIBM_nuke_alert(hcd_text(veh[0].name, sizeof(veh[0].name)), 1);
  if (answer == NUKE_SAVE) {
    const int saved = write_acf(0);
    stg.acf_mod = saved ? 0 : 1;
    return saved ? 1 : 0;
  }
  return answer == NUKE_DONT_SAVE ? 1 : 0;
}

int check_wpn_save() {
  if (!stg.wpn_mod) return 1;
  const int answer = MACIBM_nuke_alert(hcd_text(stg.weapn_name, sizeof(stg.weapn_name)), 1);
  if (answer == NUKE_SAVE) return HC_write_weapon();
  return answer == NUKE_DONT_SAVE ? 1 : 0;
}

// ---- weapons in step --------------------------------------------------------------------------------

int HC_reread_design_weapon() {
  const std::string design = hcd_text(stg.weapn_name, sizeof(stg.weapn_name));
  if (design.empty()) return 0;
  int read = 0;
  for (int i = 0; i < HC_WEAPON_SLOT; ++i) {
    if (hcd_text(veh[0].watt[i].watt_name, sizeof(veh[0].watt[i].watt_name)) != design) continue;
    std::string path;
    IO_wpn(0, 0, i, design, &path, 0);
    ++read;
  }
  if (read) load_plane_geo(1, 0, 0, 0);
  return read;
}
