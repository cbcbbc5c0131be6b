// The weapon file: reading and writing one weapon slot, the simulator's weapon load, and where
// an attachment's weapon file is looked for.
//
// A weapon file is the 5-byte header (version 800) and one 13,060-byte weapon record, stored in
// file units (feet, square feet, square inches, pounds, pounds of force). IO_wpn only moves
// bytes, so the aircraft editor's read and save give the file back unchanged; the simulator's
// load then converts the slot to metric units relative to the weapon's centre of gravity.
#include <cmath>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/acf_sanitise.h"
#include "aircraft/files/files_local.h"
#include "aircraft/files/name_rule.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/wpn_struct.h"
#include "platform/files.h"

namespace {

constexpr int WPN_VERSION = 800;
constexpr int WPN_OLD_VERSION = 1;
constexpr int WPN_KIND_BODYLESS = 3;  // a gun fixed in the airframe: no body of its own
// Below this wetted area (m2) a body has no surface to average the inertia over.
constexpr float WPN_MIN_WETTED_M2 = 1.0e-6f;

wpn_struct* slot_of(int p, int en) {
  if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= ACF_WPNS) return nullptr;
  std::vector<wpn_struct>& slots = veh[p].wpn;
  return static_cast<size_t>(en) < slots.size() ? &slots[static_cast<size_t>(en)] : nullptr;
}

void final_step(wpn_struct& w) {
  w.action_mode = 0;
  w.free_flyer = (w.type >= 1 && w.type <= 4) ? 0 : 1;
}

// 1 when the file opened as version 800 and the whole record arrived into `w` (byte order fixed).
int read_current(const std::string& path, wpn_struct* w, bool* opened) {
  *opened = inf_open(path, FTYPE_WPN, WPN_VERSION, 0) != 0;
  plat_ifstream_class& in = inf[inf_use];
  if (!*opened) {
    if (in.is_open()) in.close();
    return 0;
  }
  unsigned char scratch[sizeof(wpn_struct)];
  in.read(reinterpret_cast<char*>(scratch), sizeof(scratch));
  const bool whole = static_cast<size_t>(in.gcount()) == sizeof(scratch);
  const bool swap = rev_inf_bin != 0;
  in.close();
  if (!whole) return 0;
  if (swap) FLD_swap_record(scratch, wpn_fields);
  std::memcpy(w, scratch, sizeof(scratch));
  return 1;
}

std::string text_of(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n] != 0) ++n;
  return std::string(field, n);
}

// The aircraft's folder: its path up to and including the last separator.
std::string acf_folder(int p) {
  std::string path = text_of(veh[p].path, sizeof(veh[p].path));
  size_t cut = path.find_last_of(":/\\");
  return (cut == std::string::npos || cut == 0) ? std::string() : path.substr(0, cut + 1);
}

bool opens_as_weapon(const std::string& path, int version) {
  int ok = inf_open(path, FTYPE_WPN, version, 0);
  if (inf[inf_use].is_open()) inf[inf_use].close();
  return ok != 0;
}

void report_line(std::ostream& out, const char* label, float value, int width, int precision,
                 const char* tail) {
  out << label << std::setw(width) << std::setprecision(precision) << value << tail;
}

// A stored value near the end of the float range leaves it when it is scaled to metric or moved
// to the centre of gravity; it becomes 0, as a value that is not finite does when the file is read.
void drop_non_finite(wpn_struct& w, const std::string& file) {
  fix_list_class fixes;
  if (WPN_sanitise_read(w, &fixes)) ACF_log_fixes("Out of range in metric", file, fixes.text());
}

}  // namespace

int get_wpn_path(int p, const std::string& name, std::string* out_path) {
  out_path->clear();
  if (p < 0 || p >= ACF_SLOTS || !name_is_safe(name, ".wpn")) return 0;
  std::string own = acf_folder(p) + "Weapons:" + name;
  if (opens_as_weapon(own, WPN_OLD_VERSION) || opens_as_weapon(own, WPN_VERSION)) {
    *out_path = own;
    return 1;
  }
  *out_path = wpn_path + name;
  return 1;
}

int IO_wpn(int IO_type, int p, int en, const std::string& file, std::string* path,
           int use_path) {
  wpn_struct* w = slot_of(p, en);
  if (!w || !path) return 0;
  if (IO_type != 0 && IO_type != 1) {
    final_step(*w);
    return 0;
  }
  if (!use_path && !get_wpn_path(p, file, path)) {
    ACF_log() << "Weapon file name refused: \"" << file << "\"\n";
    if (IO_type == 0) w->type = 0;
    final_step(*w);
    return 0;
  }

  int result = 0;
  if (IO_type == 1) {
    if (ouf_open(*path, FTYPE_WPN, WPN_VERSION)) {
      ouf.write(reinterpret_cast<const char*>(w), sizeof(wpn_struct));
      result = ouf_close();
    }
  } else {
    // Read into a copy: a failed read changes nothing but `type`.
    wpn_struct scratch = *w;
    bool opened = false;
    result = read_current(*path, &scratch, &opened);
    if (result) *w = scratch;
    if (!opened) result = ACF_call_old_wpn_reader(*path, p, en);
    if (result) {
      fix_list_class fixes;
      if (WPN_sanitise_read(*w, &fixes)) ACF_log_fixes("Repaired on reading", *path, fixes.text());
    } else {
      w->type = 0;
    }
  }
  final_step(*w);
  return result;
}

int load_weapon(int p, int en, const std::string& file, std::string* path, int use_path) {
  int result = IO_wpn(0, p, en, file, path, use_path);
  if (result) convert_weapon(p, en, file, &cyc);
  return result;
}

void convert_weapon(int p, int en, const std::string& file, std::ostream* report) {
  wpn_struct* wp = slot_of(p, en);
  if (!wp) return;
  wpn_struct& w = *wp;
  veh_part_struct& body = w.part;
  const float ft = con.fttomtrs;

  if (w.type == WPN_KIND_BODYLESS) {
    w.cgY = body.part_y;
    w.cgZ = body.part_z;
  }
  w.cgY *= ft;
  w.cgZ *= ft;
  body.part_x *= ft;
  body.part_y = body.part_y * ft - w.cgY;
  body.part_z = body.part_z * ft - w.cgZ;
  w.las_range *= ft;
  w.conv_range *= ft;
  w.bul_muzzle_speed *= con.fpmtomsc * 60.0f;
  w.bul_area *= con.sftosmtr / 144.0f;
  w.added_mass *= con.lbstokgs;
  w.total_weapon_mass_max *= con.lbstokgs;
  w.fuel_warhead_mass_max *= con.lbstokgs;
  w.total_weapon_mass_now = w.total_weapon_mass_max;
  w.fuel_warhead_mass_now = w.fuel_warhead_mass_max;
  w.mis_drag_chute_S *= con.sftosmtr;
  for (float& thrust : w.mis_thrust) thrust *= con.lbstontn;
  for (int i = 0; i < WPN_FINS; ++i) {
    w.mis_fin_z[i] = w.mis_fin_z[i] * ft - w.cgZ;
    w.mis_fin_cr[i] *= ft;
    w.mis_fin_ct[i] *= ft;
    w.mis_fin_semilen[i] *= ft;
  }
  for (auto& station : body.geo_xyz)
    for (auto& point : station) {
      point[0] *= ft;
      point[1] = point[1] * ft - w.cgY;
      point[2] = point[2] * ft - w.cgZ;
    }
  drop_non_finite(w, file);

  w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 0.0f;
  if (w.type == WPN_KIND_BODYLESS) return;

  float swet = 0.0f, Jxx = 0.0f, Jyy = 0.0f, Jzz = 0.0f;
  ACF_call_body_measure(p, en, &w.s_frn, &w.s_sid, &w.s_top, &body.aero_x_os, &body.aero_y_os,
                        &body.aero_z_os, &swet, &Jxx, &Jyy, &Jzz);
  if (std::isfinite(swet) && swet > WPN_MIN_WETTED_M2) {
    w.Jxx_unitmass = Jxx / swet;
    w.Jyy_unitmass = Jyy / swet;
    w.Jzz_unitmass = Jzz / swet;
  }
  drop_non_finite(w, file);

  if (p != 0 || !report) return;
  std::ostream& out = *report;
  const std::string rule(100, static_cast<char>(0xA5));
  const std::ios_base::fmtflags flags = out.flags();
  const std::streamsize precision = out.precision();
  out.setf(std::ios::fixed, std::ios::floatfield);
  out << "\n" << rule << "\n";
  out << "Weaapon " << file << ":\n";
  out << rule << "\n";
  report_line(out, "The frontal area                is ", w.s_frn, 8, 3, " square meters.\n");
  report_line(out, "The side area\t                  is ", w.s_sid, 8, 3, " square meters.\n");
  report_line(out, "The top area                    is ", w.s_top, 8, 3, " square meters.\n");
  const char* cg_tail = " meters from the CG OF THE WEAPON.\n";
  report_line(out, "The longitudinal centroid       is ", body.aero_z_os, 8, 3, cg_tail);
  report_line(out, "The lateral      centroid       is ", body.aero_x_os, 8, 3, cg_tail);
  report_line(out, "The vertical     centroid       is ", body.aero_y_os, 8, 3, cg_tail);
  report_line(out, "The radius of gyration in roll  is ", std::sqrt(w.Jzz_unitmass), 7, 2,
              " meters.\n");
  report_line(out, "The radius of gyration in pitch is ", std::sqrt(w.Jxx_unitmass), 7, 2,
              " meters.\n");
  report_line(out, "The radius of gyration in yaw   is ", std::sqrt(w.Jyy_unitmass), 7, 2,
              " meters.\n\n");
  out.flags(flags);
  out.precision(precision);
}
