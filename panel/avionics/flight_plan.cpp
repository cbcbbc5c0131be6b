// The flight plan's shared rules, its file and the leg measure.
//
// The plan file is picked by the user, so nothing in it may end the program or half-replace the
// plan: it is read whole into a copy in quiet scan mode, and the copy is committed only when every
// value was read and every position is finite. Failures show one non-fatal alert.
#include "panel/avionics/flight_plan.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/ins_tables.h"
#include "core/nav_struct.h"
#include "core/prefs_io.h"
#include "core/util.h"
#include "shell/dialog_opensave.h"

namespace {

// The proposed name: user-visible, and shared with the legacy unit.
const char* const kFmsProposedName = "Unitled.FMS";

bool fms_is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// Terminates a text field, turns separators inside it into '_' and replaces an empty or
// separator-only text by `empty_form`.
void fms_make_word(char* text, int dim, const char* empty_form) {
  text[dim - 1] = 0;
  const size_t n = std::strlen(text);
  bool only_separators = true;
  for (size_t i = 0; i < n; ++i)
    if (!fms_is_separator(text[i])) only_separators = false;
  if (only_separators) {
    std::memset(text, 0, static_cast<size_t>(dim));
    std::strncpy(text, empty_form, static_cast<size_t>(dim - 1));
    return;
  }
  for (size_t i = 0; i < n; ++i)
    if (fms_is_separator(text[i])) text[i] = '_';
}

void fms_plan_alert() {
  const std::string path =
      ins_type >= 0 && ins_type < INS_TYPE_COUNT ? ins_path[static_cast<size_t>(ins_type)] : "";
  __MACIBM_alert(0, "I could not deal with this flight plan file!", path,
                 std::string(veh[0].name, strnlen(veh[0].name, sizeof veh[0].name)), "",
                 ALERT_WARN, "flight_plan", __LINE__);
}

// The plan fields of nav, as a value a read fills before it is committed.
struct fms_plan_copy_struct {
  int type[NAV_FMS_ENTRIES];
  char idstr[NAV_FMS_ENTRIES][NAV_FMS_ID_CHARS];
  int index[NAV_FMS_ENTRIES];
  char altstr[NAV_FMS_ENTRIES][NAV_FMS_ALT_CHARS];
  float lat[NAV_FMS_ENTRIES], lon[NAV_FMS_ENTRIES];
};

int fms_read_body(int next_after_load) {
  auto p = std::make_unique<fms_plan_copy_struct>();
  std::memcpy(p->index, nav.fms_index, sizeof p->index);
  PREF_quiet_scan_class quiet;
  int next = 0, disp = 0;
  int_io(1, &next, PREF_READ);
  int_io(1, &disp, PREF_READ);
  bool unknown_type = false;
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) {
    int type = 0;
    float lat = NAN, lon = NAN;
    std::memset(p->idstr[i], 0, sizeof p->idstr[i]);
    std::memset(p->altstr[i], 0, sizeof p->altstr[i]);
    int_io(1, &type, PREF_READ);
    str_io(1, p->idstr[i], PREF_READ, NAV_FMS_ID_CHARS);
    str_io(1, p->altstr[i], PREF_READ, NAV_FMS_ALT_CHARS);
    flt_io(1, &lat, PREF_READ);
    flt_io(1, &lon, PREF_READ);
    if (inf[inf_use].fail() || !std::isfinite(lat) || !std::isfinite(lon)) return 0;
    if (!FMS_type_known(type)) {
      // Codes past the six would reach tables that only know those; such an entry loads empty.
      unknown_type = true;
      type = FMS_EMPTY;
      std::memset(p->idstr[i], 0, sizeof p->idstr[i]);
      std::memset(p->altstr[i], 0, sizeof p->altstr[i]);
      lat = lon = 0.0f;
    }
    p->type[i] = type;
    p->lat[i] = lat;
    p->lon[i] = lon;
  }
  if (unknown_type && xer.is_open())
    xer << "A flight plan held entries of unknown type; they were loaded empty.\n";
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) {
    if (p->type[i] == FMS_EMPTY) continue;
    get_index_from_id(p->idstr[i], p->type[i], &p->index[i], p->lat[i], p->lon[i]);
  }
  std::memcpy(nav.fms_type, p->type, sizeof p->type);
  std::memcpy(nav.fms_idstr, p->idstr, sizeof p->idstr);
  std::memcpy(nav.fms_index, p->index, sizeof p->index);
  std::memcpy(nav.fms_altstr, p->altstr, sizeof p->altstr);
  std::memcpy(nav.fms_lat, p->lat, sizeof p->lat);
  std::memcpy(nav.fms_lon, p->lon, sizeof p->lon);
  nav.fms_next_index = next_after_load;
  nav.fms_disp_index = 0;
  return 1;
}

void fms_put_separator(const char* s) {
  ouf << s;
  io_text_separated();
}

int fms_write_body() {
  io_text_separated();
  int_io(1, &nav.fms_next_index, PREF_WRITE);
  fms_put_separator("\n");
  int_io(1, &nav.fms_disp_index, PREF_WRITE);
  fms_put_separator("\n");
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) {
    FMS_make_writable(i);
    int_io(1, &nav.fms_type[i], PREF_WRITE);
    fms_put_separator("  ");
    str_io(1, nav.fms_idstr[i], PREF_WRITE, NAV_FMS_ID_CHARS);
    fms_put_separator("  ");
    str_io(1, nav.fms_altstr[i], PREF_WRITE, NAV_FMS_ALT_CHARS);
    fms_put_separator("  ");
    flt_io(1, &nav.fms_lat[i], PREF_WRITE);
    fms_put_separator("  ");
    flt_io(1, &nav.fms_lon[i], PREF_WRITE);
    fms_put_separator("\n");
  }
  return 1;
}

// Completes the L-L identifier of entry t and takes its position from it. Positions off the globe
// are brought onto it; the identifier stays as typed.
void fms_commit_latlon(int t) {
  char* id = nav.fms_idstr[t];
  if (id[0] != '-') id[0] = '+';
  id[3] = '.';
  id[6] = ' ';
  if (id[7] != '-') id[7] = '+';
  id[11] = '.';
  id[14] = 0;
  for (int k : {1, 2, 4, 5, 8, 9, 10, 12, 13})
    if (id[k] < '0' || id[k] > '9') id[k] = '0';
  // Summed in double, so a typed -12.34 is the float nearest -12.34.
  auto d = [id](int k) { return static_cast<double>(chr_to_int(id[k])); };
  const double s0 = id[0] == '-' ? -1.0 : 1.0, s7 = id[7] == '-' ? -1.0 : 1.0;
  double lat = s0 * (10 * d(1) + d(2) + 0.1 * d(4) + 0.01 * d(5));
  double lon = s7 * (100 * d(8) + 10 * d(9) + d(10) + 0.1 * d(12) + 0.01 * d(13));
  if (lon > 180.0 || lon < -180.0) {
    lon = std::fmod(lon + 180.0, 360.0);
    lon = lon < 0.0 ? lon + 180.0 : lon - 180.0;
  }
  nav.fms_lat[t] = static_cast<float>(lat < -90.0 ? -90.0 : (lat > 90.0 ? 90.0 : lat));
  nav.fms_lon[t] = static_cast<float>(lon);
}

}  // namespace

int FMS_commit_entry(int t, int edit_alt, float ref_lat, float ref_lon) {
  if (t < 0 || t >= NAV_FMS_ENTRIES) return 0;
  const int type = nav.fms_type[t];
  if (type == FMS_LATLON && edit_alt == 0) {
    fms_commit_latlon(t);
    return 1;
  }
  if (type == FMS_EMPTY || !FMS_type_known(type)) return 0;
  int i = nav.fms_index[t];
  const std::string id(nav.fms_idstr[t], strnlen(nav.fms_idstr[t], NAV_FMS_ID_CHARS));
  if (!get_index_from_id(id, type, &i, ref_lat, ref_lon)) return 0;
  if (type == FMS_NDB || type == FMS_VOR) {
    if (i < 0 || static_cast<size_t>(i) >= vec_nav.size()) return 0;
    nav.fms_lat[t] = vec_nav[static_cast<size_t>(i)].lat;
    nav.fms_lon[t] = vec_nav[static_cast<size_t>(i)].lon;
  } else if (type == FMS_FIX) {
    if (i < 0 || static_cast<size_t>(i) >= vec_fix.size()) return 0;
    nav.fms_lat[t] = vec_fix[static_cast<size_t>(i)].lat;
    nav.fms_lon[t] = vec_fix[static_cast<size_t>(i)].lon;
  } else if (type == FMS_APT) {
    // An airport without a runway has no position: it counts as not found.
    if (i < 0 || static_cast<size_t>(i) >= vec_apt.size() ||
        vec_apt[static_cast<size_t>(i)].rwy.empty())
      return 0;
    nav.fms_lat[t] = vec_apt[static_cast<size_t>(i)].rwy[0].lat;
    nav.fms_lon[t] = vec_apt[static_cast<size_t>(i)].rwy[0].lon;
  }
  nav.fms_index[t] = i;
  return 1;
}

int FMS_cursor_advance(int chr, int len, bool latlon) {
  chr += 1;
  while (chr < 0) chr += len + 1;
  while (chr > len) chr -= len + 1;
  if (latlon && (chr == 3 || chr == 6 || chr == 11)) chr += 1;
  return chr;
}

void FMS_line_select_keys(const fms_layout_struct& L, bool (*hit)(float x, float y, float half),
                          int* chr, int* alt) {
  for (int row = 0; row < 3; ++row) {
    const float y = L.sel_y_os + 61.0f - 10.0f * static_cast<float>(row);
    for (float x : {-76.0f, 76.0f})
      if (hit(x, y, 5)) {
        *chr = 0;
        *alt = row == 2 ? 1 : 0;
      }
  }
}

void FMS_keypad_edit(int d, char key, bool cut, int edit_alt, int* chr) {
  const int kind = nav.fms_type[d];
  const bool digit = key >= '0' && key <= '9';
  const bool letter = key >= 'A' && key <= 'Z';
  if (edit_alt) {
    // The sign key may have left the cursor past the altitude text's five characters.
    *chr = intlim(*chr, 0, NAV_FMS_ALT_CHARS - 2);
    if (digit) nav.fms_altstr[d][*chr] = key;
  } else {
    *chr = intlim(*chr, 0, FMS_LATLON_LAST);
    if (digit || letter) nav.fms_idstr[d][*chr] = key;
    if (cut) nav.fms_idstr[d][*chr] = 0;
  }
  const bool latlon = kind == FMS_LATLON && !edit_alt;
  int len = 3;
  if (kind == FMS_FIX || edit_alt) len = 4;
  if (latlon) len = FMS_LATLON_LAST;
  if (key == 'b') *chr = intlim(*chr - 1, 0, len);
  else *chr = FMS_cursor_advance(*chr, len, latlon);
}

std::string FMS_entry_db_name(int d) {
  const int kind = nav.fms_type[d], i = nav.fms_index[d];
  std::string name;
  if (kind == FMS_FIX) {
    name.assign(nav.fms_idstr[d], strnlen(nav.fms_idstr[d], NAV_FMS_ID_CHARS));
  } else if (kind == FMS_APT) {
    if (i >= 0 && static_cast<size_t>(i) < vec_apt.size()) name = vec_apt[static_cast<size_t>(i)].apt_name;
  } else if (i >= 0 && static_cast<size_t>(i) < vec_nav.size()) {
    name = vec_nav[static_cast<size_t>(i)].nav_name;
  }
  if (name.size() > 19) name.resize(19);
  return name;
}

int FMS_type_known(int type) {
  return type == FMS_EMPTY || type == FMS_APT || type == FMS_NDB || type == FMS_VOR ||
         type == FMS_FIX || type == FMS_LATLON;
}

const char* FMS_entry_label(int type) {
  switch (type) {
    case FMS_APT: return "APT";
    case FMS_NDB: return "NDB";
    case FMS_VOR: return "VOR";
    case FMS_FIX: return "FIX";
    case FMS_LATLON: return "L-L";
    default: return "";
  }
}

int FMS_entry_has_position(int e) {
  if (e < 0 || e >= NAV_FMS_ENTRIES) return 0;
  const float lat = nav.fms_lat[e], lon = nav.fms_lon[e];
  if (!std::isfinite(lat) || !std::isfinite(lon)) return 0;
  return std::fabs(lat) > 0.01f || std::fabs(lon) > 0.01f;
}

void FMS_leg_measure(float lat1, float lon1, float lat2, float lon2, float* dis_nm,
                     float* crs_mag) {
  // Great circle: the central angle from the spherical law of cosines, one nautical mile per
  // minute of arc.
  const float p1 = lat1 * con.degtorad, p2 = lat2 * con.degtorad;
  const float dl = (lon1 - lon2) * con.degtorad;
  const float c =
      fltlim(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl), -1.0f, 1.0f);
  const float angle = con.pi * 0.5f - std::atan2(c, std::sqrt(1.0f - c * c));
  const float gc_nm = angle * 180.0f * 60.0f / con.pi;
  // Planar, in the scenery's local frame (x east, z south).
  double x1, y1, z1, x2, y2, z2;
  xdob_xyz_with_latlonel(&x1, &y1, &z1, lat1, lon1, 0.0);
  xdob_xyz_with_latlonel(&x2, &y2, &z2, lat2, lon2, 0.0);
  const float dx = static_cast<float>(x2 - x1), dz = static_cast<float>(z1 - z2);
  const float planar_nm = pythag(dx, dz) * con.mtrstonm;
  *crs_mag = fltwrap(std::atan2(dx, dz) * con.radtodeg, 0.0f, 360.0f) + env.mag_var;
  *dis_nm = interp(10.0f, planar_nm, 20.0f, gc_nm, 0.5f * (planar_nm + gc_nm));
}

void FMS_make_writable(int e) {
  if (e < 0 || e >= NAV_FMS_ENTRIES) return;
  fms_make_word(nav.fms_idstr[e], NAV_FMS_ID_CHARS, "----");
  fms_make_word(nav.fms_altstr[e], NAV_FMS_ALT_CHARS, "0");
}

int IO_fms(int opr, int next_after_load) {
  if (opr == PREF_READ) return fms_read_body(next_after_load);
  if (opr == PREF_WRITE) return fms_write_body();
  return 0;
}

int FMS_plan_read_file(const std::string& path, int next_after_load) {
  int ok = 0;
  // No wrong-version alert of the opener: a wrong file is this unit's own non-fatal alert.
  if (inf_open(path, FTYPE_FMS, FMS_FILE_VERSION, 0)) {
    ok = IO_fms(PREF_READ, next_after_load);
    inf[inf_use].close();
  }
  if (!ok) fms_plan_alert();
  return ok;
}

std::string FMS_plan_file_name(const std::string& path) {
  // The load browser lists only ".fms" names, whatever their case.
  const size_t n = path.size();
  if (n >= 4) {
    std::string ext = path.substr(n - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".fms") return path;
  }
  return path + ".fms";
}

int FMS_plan_write_file(const std::string& path) {
  // ouf_open and ouf_close show the save alert themselves; the old file survives a failure.
  if (!ouf_open(FMS_plan_file_name(path), FTYPE_FMS, FMS_FILE_VERSION)) return 0;
  IO_fms(PREF_WRITE);
  return ouf_close();
}

int load_FMS_plan(int next_after_load) {
  const int before = nav.fms_next_index;
  const int resolve = before >= 1 && before <= NAV_FMS_ENTRIES ? before - 1 : -1;
  std::string file = kFmsProposedName, path = kFmsProposedName;
  if (dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_FMS, &file, &path))
    FMS_plan_read_file(path, next_after_load);
  return resolve;
}

void save_FMS_plan() {
  std::string file = kFmsProposedName, path = kFmsProposedName;
  if (!dialog_opensave(OPENSAVE_WIN_SAVE, FTYPE_FMS, &file, &path)) return;
  FMS_plan_write_file(path);
}
