// Hullcraft, the aircraft editor: start-up, keys, commands and the preferences.
#include "apps/hullcraft/hullcraft_app.h"

#include "apps/hullcraft/acf_to_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane_geo.h"
#include "apps/hullcraft/body_smooth.h"
#include "apps/hullcraft/hullcraft_docs.h"
#include "apps/hullcraft/plane_specs.h"
#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/hook_table.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "core/zoom.h"
#include "render/view_commands.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "shell/alert_window.h"
#include "core/opensave.h"
#include "shell/dialog_opensave.h"
#include "shell/macibm_init.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "shell/undo.h"

namespace {

// Runs the editor's start-up, its keys and menu commands, and its preferences file.
// HULLCRAFT_bind_all hands the shell the functions it calls; HC_start sets defaults, reads the
// preferences over them and loads the remembered aircraft and weapon. HC_key_command turns a key
// into a command number, and APP_handlekey passes it to the panel, to undo and redo, or to
// APP_handlemenu, which does the work and then refreshes the specifications and the geometry. The
// shared state is stg, veh[0] and flt[0], parts of which the preferences keep, and a depth counter
// that stops commands from nesting.
constexpr const char* HCA_SOURCE = "hullcraft_app";
constexpr int HCA_PRF_VERSION = 800;
constexpr const char* HCA_EXAMPLE_NAME = "Example.acf";
constexpr const char* HCA_EXAMPLE_PATH = "-EXAMPLE PLANE-/Example.acf";
constexpr int HCA_NAME_CHARS = 500;

// Commands that run frames of their own (the prompt, a browser, the batch walk, the about box)
// are not entered again from those frames: a nested Open would replace the aircraft under the
// first.
int g_hca_command_depth = 0;

// Counts a command in for as long as the object lives, so a return from the middle of
// APP_handlemenu, as Quit makes, still counts it out. Copying is barred because a copy would count
// down without having counted up.
struct hca_command_scope_class {
  hca_command_scope_class() { ++g_hca_command_depth; }
  ~hca_command_scope_class() { --g_hca_command_depth; }
  hca_command_scope_class(const hca_command_scope_class&) = delete;
  hca_command_scope_class& operator=(const hca_command_scope_class&) = delete;
};

void hca_clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

// Clears the whole field first, so no old bytes are left behind the text or go out with the
// preferences. At most size - 1 characters are copied: a field of 500 takes 499 and its last byte
// stays NUL. size must be at least 1.
void hca_set_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string hca_text(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

// The new aircraft's view of the aircraft.
void hca_default_view() {
  flt[0].dob_x = flt[0].dob_y = 0.0;
  flt[0].dob_z = -10.0;
  flt[0].the = 0.0f;
  flt[0].psi = 250.0f;
  flt[0].phi = -30.0f;
}

// ---- preferences ----------------------------------------------------------------------------------

// What follows the header: the settings, the two names, the view.
struct hca_prefs_body_struct {
  stg_struct s;
  char name[HCA_NAME_CHARS];
  char path[HCA_NAME_CHARS];
  double dob[3];
  float att[3];
};
constexpr size_t HCA_PREFS_BODY =
    sizeof(stg_struct) + 2 * HCA_NAME_CHARS + 3 * sizeof(double) + 3 * sizeof(float);
// Pins the file layout: 1000 bytes of names, 24 of position and 12 of angles leave 1144 for
// stg_struct. A change to that struct's size stops the build here instead of misreading existing
// files.
static_assert(HCA_PREFS_BODY == 2180);

void hca_swap4(void* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}

void hca_swap8(void* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// The body as it lies in the file, in the program's form.
void hca_parse_body(const unsigned char* bytes, hca_prefs_body_struct* b, bool reversed) {
  // The offsets follow the order in which hca_write_prefs writes: settings, name, path, position,
  // angles. The two must change together.
  size_t at = 0;
  std::memcpy(&b->s, bytes + at, sizeof(b->s));
  at += sizeof(b->s);
  std::memcpy(b->name, bytes + at, HCA_NAME_CHARS);
  at += HCA_NAME_CHARS;
  std::memcpy(b->path, bytes + at, HCA_NAME_CHARS);
  at += HCA_NAME_CHARS;
  std::memcpy(b->dob, bytes + at, sizeof(b->dob));
  at += sizeof(b->dob);
  std::memcpy(b->att, bytes + at, sizeof(b->att));
  if (!reversed) return;
  auto* raw = reinterpret_cast<unsigned char*>(&b->s);
  hca_swap4(raw + offsetof(stg_struct, acf_mod));
  hca_swap4(raw + offsetof(stg_struct, wpn_mod));
  // Everything from move_cons to the end is swapped in steps of 4, so each field there must be 4
  // bytes wide. The texts are byte strings and must stay outside that stretch.
  for (size_t off = offsetof(stg_struct, move_cons); off < sizeof(stg_struct); off += 4)
    hca_swap4(raw + off);
  for (double& d : b->dob) hca_swap8(&d);
  for (float& f : b->att) hca_swap4(&f);
}

void hca_finite_or(float* v, float start) {
  if (!std::isfinite(*v)) *v = start;
}

// What a file may hold that the program must not meet: unterminated texts, tabs past their
// window's tabs, non-finite spins, pans, zooms and views.
void hca_sanitise_body(hca_prefs_body_struct* b) {
  stg_struct& s = b->s;
  s.weapn_name[STG_WEAPON_PATH_CHARS - 1] = 0;
  s.weapn_path[STG_WEAPON_PATH_CHARS - 1] = 0;
  b->name[HCA_NAME_CHARS - 1] = 0;
  b->path[HCA_NAME_CHARS - 1] = 0;
  for (const hc_window_struct& w : HC_WINDOWS) {
    if (w.tab_count == 0) continue;
    // The tab globals of the file's copy: the same offsets as in stg.
    int* live = HC_tab_global(w.id);
    // Takes the tab's distance from the start of stg and applies it to the file's copy, so the
    // copy is checked before it becomes live. This holds only while HC_tab_global points into stg.
    int* tab = reinterpret_cast<int*>(reinterpret_cast<unsigned char*>(&s) +
                                      (reinterpret_cast<unsigned char*>(live) -
                                       reinterpret_cast<unsigned char*>(&stg)));
    if (*tab < 0 || *tab >= w.tab_count) *tab = 0;
  }
  hca_finite_or(&s.rotate, 0.0f);
  hca_finite_or(&s.rotate_max, 0.0f);
  hca_finite_or(&s.bod_osx, 0.0f);
  hca_finite_or(&s.bod_osy, 0.0f);
  hca_finite_or(&s.bod_zoom, 1.0f);
  hca_finite_or(&s.tex_osx, 0.0f);
  hca_finite_or(&s.tex_osy, 0.0f);
  hca_finite_or(&s.tex_zoom, 1.0f);
  hca_finite_or(&s.interface_x, 512.0f);
  hca_finite_or(&s.interface_y, 384.0f);
  // The same start values as in hca_default_view; keep the two alike.
  const double dob_new[3] = {0.0, 0.0, -10.0};
  const float att_new[3] = {0.0f, 250.0f, -30.0f};
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(b->dob[i])) b->dob[i] = dob_new[i];
    hca_finite_or(&b->att[i], att_new[i]);
  }
}

// Nothing live changes until the whole body has been read, put in byte order and sanitised, so a
// missing or short file returns 0 with the settings, the aircraft's name and the view as they
// were.
int hca_read_prefs(int version, const std::string& path) {
  if (!inf_open(path, FTYPE_PRF, version, 0)) return 0;
  std::vector<unsigned char> bytes(HCA_PREFS_BODY);
  inf[inf_use].read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const bool whole = inf[inf_use].gcount() == static_cast<std::streamsize>(bytes.size());
  inf[inf_use].close();
  if (!whole) {
    xer << "Hullcraft: the preferences were cut short and are not used: " << path << "\n";
    xer.flush();
    return 0;
  }
  auto body = std::make_unique<hca_prefs_body_struct>();
  hca_parse_body(bytes.data(), body.get(), rev_inf_bin != 0);
  hca_sanitise_body(body.get());
  stg = body->s;
  // The file holds paths in their stored form; held_path turns them back into the form the program
  // uses, the reverse of stored_path in hca_write_prefs.
  hca_set_text(stg.weapn_path, sizeof(stg.weapn_path), held_path(stg.weapn_path));
  hca_set_text(veh[0].name, sizeof(veh[0].name), body->name);
  hca_set_text(veh[0].path, sizeof(veh[0].path), held_path(body->path));
  flt[0].dob_x = body->dob[0];
  flt[0].dob_y = body->dob[1];
  flt[0].dob_z = body->dob[2];
  flt[0].the = body->att[0];
  flt[0].psi = body->att[1];
  flt[0].phi = body->att[2];
  return 1;
}

int hca_write_prefs(int version, const std::string& path) {
  // The file keeps its paths relative to the installation folder.
  auto kept = std::make_unique<stg_struct>(stg);
  std::string weapon_path, acf_path_kept;
  const std::string weapon_held = hca_text(stg.weapn_path, sizeof(stg.weapn_path));
  const std::string acf_held = hca_text(veh[0].path, sizeof(veh[0].path));
  const bool weapon_ok = stored_path(weapon_held, &weapon_path);
  // Both paths must convert before the file is opened, so one that cannot be stored ends the save
  // with nothing written. The test stops at the first failure, which is how the alert knows which
  // path to name.
  if (!weapon_ok || !stored_path(acf_held, &acf_path_kept)) {
    OUF_save_alert(weapon_ok ? acf_held : weapon_held);
    return 0;
  }
  hca_set_text(kept->weapn_path, sizeof(kept->weapn_path), weapon_path);
  if (!ouf_open(path, FTYPE_PRF, version)) return 0;
  char name[HCA_NAME_CHARS];
  ouf.write(reinterpret_cast<const char*>(kept.get()), sizeof(stg));
  // Padded with zeros to the full 500 bytes, because the reader finds what follows by fixed
  // offsets.
  hca_set_text(name, sizeof(name), hca_text(veh[0].name, sizeof(veh[0].name)));
  ouf.write(name, sizeof(name));
  hca_set_text(name, sizeof(name), acf_path_kept);
  ouf.write(name, sizeof(name));
  const double dob[3] = {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z};
  const float att[3] = {flt[0].the, flt[0].psi, flt[0].phi};
  ouf.write(reinterpret_cast<const char*>(dob), sizeof(dob));
  ouf.write(reinterpret_cast<const char*>(att), sizeof(att));
  return ouf_close();
}

// ---- start-up ---------------------------------------------------------------------------------------

// The remembered aircraft is read quietly: its alerts go to the log, and any failure leaves the
// new aircraft.
void hca_log_alert(const alert_report_struct& r) {
  xer << "Hullcraft: while reading the remembered airplane: " << r.lines[0] << " " << r.lines[1]
      << " " << r.lines[2] << " " << r.lines[3] << "\n";
  xer.flush();
}

void hca_read_remembered_aircraft() {
  const std::string path = hca_text(veh[0].path, sizeof(veh[0].path));
  // The display is swapped only around read_acf; without the restore below, later alerts would go
  // to the log instead of the user.
  const alert_display_fn previous = MACIBM_set_alert_display(hca_log_alert);
  const int ok = read_acf(0, 0);
  MACIBM_set_alert_display(previous);
  if (ok) return;
  xer << "Hullcraft: the remembered airplane was not read; a new one is open: " << path << "\n";
  xer.flush();
}

void hca_check_instrument_table() {
  std::set<std::string> seen;
  // insert reports false for a path already in the set, so the alert comes at the second use of an
  // instrument and names it.
  for (const std::string& p : ins_path)
    if (!seen.insert(p).second)
      __MACIBM_alert(0, "Instrument used multiple times!", p, "", "Intolerable!", ALERT_FATAL,
                     HCA_SOURCE, __LINE__);
}

void hca_load_instrument_art() {
  // The load is the left operand of the test, so it runs for each type even when the art is not
  // required; only the alert depends on HC_STANDARD_ART_REQUIRED.
  for (int t = 0; t < INS_TYPE_COUNT; ++t)
    if (!tman.load_texture(HC_STANDARD_ART_REQUIRED, LOAD_TEXTURE,
                           TEX_REF_HULLCRAFT_STD_ART_FIRST + t, FILTER_RGBA, ins_path[t]) &&
        HC_STANDARD_ART_REQUIRED)
      __MACIBM_alert(0, "I could not find an instrument!", "I need this instrument:",
                     ins_path[t], "", ALERT_FATAL, HCA_SOURCE, __LINE__);
}

// ---- commands ---------------------------------------------------------------------------------------

void hca_open() {
  // The browser works on copies, so cancelling leaves the aircraft's own name and path alone.
  std::string name = hca_text(veh[0].name, sizeof(veh[0].name));
  std::string path = hca_text(veh[0].path, sizeof(veh[0].path));
  if (!dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_ACF, &name, &path)) return;
  // A text as long as its field would leave no room for the NUL, so it is refused before the
  // current aircraft is given up.
  if (path.size() >= sizeof(veh[0].path) || name.size() >= sizeof(veh[0].name)) {
    opensave_report_file_fault("I could not open this airplane!", "Its path is too long.", path,
                               "");
    return;
  }
  HC_open_acf(name, path);
}

void hca_save(int force_new_name) {
  bool cancelled = false;
  const int saved = write_acf(force_new_name, &cancelled);
  // A cancelled save leaves the modified flag as it was, while a save that failed sets it.
  if (cancelled) return;
  stg.acf_mod = saved ? 0 : 1;
}

bool hca_both_questions_pass() { return check_acf_save() && check_wpn_save(); }

// Pan and zoom of whichever view is shown: a section view, the texture view, else the 3-D view.
void hca_pan(float sec_step, float tex_step, double dob_rat, bool vertical) {
  // The 3-D step is a share of the distance dob_z, so it grows as the view moves away: at the
  // starting -10 a ratio of 0.01 moves the view by -0.1. The two flat views take fixed steps.
  if (is_sec()) {
    (vertical ? stg.bod_osy : stg.bod_osx) += sec_step;
  } else if (is_tex()) {
    (vertical ? stg.tex_osy : stg.tex_osx) += tex_step;
  } else {
    (vertical ? flt[0].dob_y : flt[0].dob_x) += flt[0].dob_z * dob_rat;
  }
}

void hca_zoom(float factor, int zoom_code) {
  // Null stands for the 3-D view, whose zoom ZOOM_poke_zoom handles from the code. The two flat
  // views multiply their own factor and hold it within 1..100, so zooming out at 1 does nothing.
  float* z = is_sec() ? &stg.bod_zoom : is_tex() ? &stg.tex_zoom : nullptr;
  if (!z) {
    ZOOM_poke_zoom(zoom_code);
    return;
  }
  *z = std::clamp(*z * factor, 1.0f, 100.0f);
}

// Turns the view and centres it but leaves dob_z, so the distance stays.
void hca_view(float psi, float phi) {
  flt[0].the = 0.0f;
  flt[0].psi = psi;
  flt[0].phi = phi;
  flt[0].dob_x = flt[0].dob_y = 0.0;
}

}  // namespace

// ---- keys ---------------------------------------------------------------------------------------------

int HC_key_command(int use_code, int int_key, int top_win) {
  // Tested first, so in the panel window no key below becomes a command; the panel gets the raw
  // key.
  if (top_win == HC_WIN_PANEL) return HC_KEY_TO_PANEL;
  if (use_code == 4) {
    // ':' and ';' follow '9' in ASCII, so the ten keys form one run. The commands skip 1505, which
    // HC_smooth_command refuses.
    static constexpr struct {
      int key, cmd;
    } fkeys[] = {{'2', 1500}, {'3', 1501}, {'4', 1502}, {'5', 1503}, {'6', 1504},
                 {'7', 1506}, {'8', 1507}, {'9', 1508}, {':', 1509}, {';', 1510}};
    for (const auto& f : fkeys)
      if (f.key == int_key) return f.cmd;
    return HC_KEY_NOTHING;
  }
  if (use_code == 1) {
    switch (int_key) {
      case 0x7e00: return HC_CMD_PAN_UP;
      case 0x7b00: return HC_CMD_PAN_LEFT;
      case 0x7d00: return HC_CMD_PAN_DOWN;
      case 0x7c00: return HC_CMD_PAN_RIGHT;
      case 50000: return HC_CMD_FINE_UP;
      case 50001: return HC_CMD_FINE_LEFT;
      case 50002: return HC_CMD_FINE_DOWN;
      case 50003: return HC_CMD_FINE_RIGHT;
      default: return HC_KEY_NOTHING;
    }
  }
  if (use_code != 0) return HC_KEY_NOTHING;
  switch (int_key) {
    case '=': return HC_CMD_ZOOM_IN;
    case '+': return HC_CMD_FINE_ZOOM_IN;
    case '-': return HC_CMD_ZOOM_OUT;
    case '_': return HC_CMD_FINE_ZOOM_OUT;
    default: break;
  }
  if (top_win != HC_WIN_MAIN && (int_key == 'z' || int_key == 'Z')) return HC_KEY_UNDO;
  if (top_win != HC_WIN_MAIN && (int_key == 'y' || int_key == 'Y')) return HC_KEY_REDO;
  // Letters and the space can be part of a file name here, so the view and reload shortcuts below
  // are cut off.
  if (top_win == OPENSAVE_WIN_OPEN || top_win == OPENSAVE_WIN_SAVE) return HC_KEY_NOTHING;
  switch (int_key) {
    case ' ': return HC_CMD_WIRE;
    case 't': case 'T': return HC_CMD_RELOAD_TEXTURES;
    case 'c': case 'C': return HC_CMD_RELOAD_COCKPIT;
    case 'd': case 'D': return HC_CMD_HEADING_DOWN;
    case 'a': case 'A': return HC_CMD_HEADING_UP;
    case 'w': case 'W': return HC_CMD_ROLL_UP;
    case 's': case 'S': return HC_CMD_ROLL_DOWN;
    default: return HC_KEY_NOTHING;
  }
}

void APP_handlekey(int use_code, int int_key) {
  const int cmd = HC_key_command(use_code, int_key, mnw.top_win);
  if (cmd == HC_KEY_NOTHING) return;
  // Guards the panel, undo and redo as well, which do not pass through the same test in
  // APP_handlemenu.
  if (g_hca_command_depth > 0 || HC_batch_running()) return;
  if (cmd == HC_KEY_TO_PANEL) return PANEL_handlekey(use_code, int_key);
  if (cmd == HC_KEY_UNDO) return UNDO_Undo();
  if (cmd == HC_KEY_REDO) return UNDO_Redo();
  APP_handlemenu(cmd);
}

// ---- commands -----------------------------------------------------------------------------------------

bool HC_view_command(int item) {
  switch (item) {
    case 1200: hca_view(270.0f, -90.0f); return true;
    case 1201: hca_view(270.0f, 90.0f); return true;
    case 1202: hca_view(270.0f, 0.0f); return true;
    case 1203: hca_view(180.0f, 0.0f); return true;
    case 1204: hca_view(0.0f, 0.0f); return true;
    case HC_CMD_HEADING_UP: flt[0].psi = fltwrap(flt[0].psi + 10.0f, 0.0f, 360.0f); return true;
    case HC_CMD_HEADING_DOWN: flt[0].psi = fltwrap(flt[0].psi - 10.0f, 0.0f, 360.0f); return true;
    case HC_CMD_ROLL_UP: flt[0].phi = fltwrap(flt[0].phi + 10.0f, 0.0f, 360.0f); return true;
    case HC_CMD_ROLL_DOWN: flt[0].phi = fltwrap(flt[0].phi - 10.0f, 0.0f, 360.0f); return true;
    case HC_CMD_PAN_LEFT: hca_pan(10.0f, 100.0f, 0.01, false); return true;
    case HC_CMD_PAN_RIGHT: hca_pan(-10.0f, -100.0f, -0.01, false); return true;
    case HC_CMD_PAN_UP: hca_pan(-10.0f, -100.0f, -0.01, true); return true;
    case HC_CMD_PAN_DOWN: hca_pan(10.0f, 100.0f, 0.01, true); return true;
    case HC_CMD_FINE_LEFT: hca_pan(1.0f, 10.0f, 0.001, false); return true;
    case HC_CMD_FINE_RIGHT: hca_pan(-1.0f, -10.0f, -0.001, false); return true;
    case HC_CMD_FINE_UP: hca_pan(-1.0f, -10.0f, -0.001, true); return true;
    case HC_CMD_FINE_DOWN: hca_pan(1.0f, 10.0f, 0.001, true); return true;
    case HC_CMD_ZOOM_IN: hca_zoom(1.05f, 31745); return true;
    case HC_CMD_ZOOM_OUT: hca_zoom(1.0f / 1.05f, 31746); return true;
    case HC_CMD_FINE_ZOOM_IN: hca_zoom(1.005f, 50004); return true;
    case HC_CMD_FINE_ZOOM_OUT: hca_zoom(1.0f / 1.005f, 50005); return true;
    case HC_CMD_SPIN_ONCE:
    case HC_CMD_SPIN_TWICE:
      stg.rotate_code = item;
      stg.rotate = 0.0f;
      // One or two full turns plus 45 degrees: 360 + 45 and 720 + 45. HC_spin_step runs until
      // rotate reaches this.
      stg.rotate_max = item == HC_CMD_SPIN_ONCE ? 405.0f : 765.0f;
      return true;
    case HC_CMD_MOVE_CONTROLS: stg.move_cons = stg.move_cons ? 0 : 1; return true;
    case HC_CMD_WIRE: stg.draw_wire = stg.draw_wire ? 0 : 1; return true;
    case HC_CMD_LIT: stg.lite_tex = stg.lite_tex ? 0 : 1; return true;
    default: return false;
  }
}

void HC_spin_step(float prd) {
  if (!(stg.rotate < stg.rotate_max)) return;
  // 60 degrees per unit of prd, so a spin of 405 lasts 6.75 units.
  stg.rotate += prd * 60.0f;
  flt[0].the = 0.0f;
  // Both angles follow the one counter, from heading 270 and roll 0. At 405 they come to 225 and
  // 315, and at 765 to the same, so either spin ends in about the same view.
  flt[0].psi = fltwrap(270.0f - stg.rotate, 0.0f, 360.0f);
  flt[0].phi = fltwrap(-stg.rotate, 0.0f, 360.0f);
}

void APP_handlemenu(int item) {
  if (g_hca_command_depth > 0 || HC_batch_running()) return;
  hca_command_scope_class scope;
  switch (item) {
    case MENU_CMD_ABOUT: MACIBM_about(); break;
    case HC_CMD_NEW:
      if (hca_both_questions_pass()) setup_base_acf();
      break;
    case HC_CMD_OPEN:
      if (hca_both_questions_pass()) hca_open();
      break;
    case HC_CMD_SAVE: hca_save(0); break;
    case HC_CMD_SAVE_AS: hca_save(1); break;
    case HC_CMD_QUIT:
      if (!hca_both_questions_pass()) break;
      // Only the flag is set here; the return skips the refresh below, which a closing program
      // does not need.
      g_done = 1;
      return;
    case HC_CMD_BATCH: batch_update(); break;
    case HC_CMD_RELOAD_TEXTURES:
      load_plane_geo(1, 0, 0, 0);
      stg.draw_wire = 0;
      break;
    case HC_CMD_RELOAD_COCKPIT: io_coc(0); break;
    case HC_CMD_PAINT_OUTLINES: HC_paint_outlines(); break;
    case HC_CMD_TOUCH_UP: HC_touch_up_textures(); break;
    case HC_CMD_EXPORT_OBJ: acf_to_obj(0); break;
    default:
      // Smoothing, windows and view commands are tried in turn, each only when the one before did
      // not know the number. A number that none of them knows does nothing but the refresh below.
      if (HC_smooth_command(item)) break;
      if (HC_window(item)) {
        // Opening a window drops the undo history, so an undo cannot reach back to changes made
        // before it.
        UNDO_PurgeUndo();
        if (item == HC_WIN_AIRFOILS) wrk_path = afl_path;
        MACIBM_startwind(item, "from APP_handlemenu");
      } else {
        HC_view_command(item);
      }
      break;
  }
  // Runs after every command but Quit, also after a cancelled one, so no case needs its own
  // refresh.
  update_plane_specs();
  load_plane_geo(0, 0, 0, 0);
}

int is_sec() {
  const int w = mnw.top_win;
  // Relies on the ids from HC_WIN_FUSELAGE to HC_WIN_FAIRINGS being one unbroken run of body
  // windows; another window numbered between them would get the section pan and zoom.
  return (w >= HC_WIN_FUSELAGE && w <= HC_WIN_FAIRINGS) || w == HC_WIN_WEAPON ? 1 : 0;
}

int is_tex() { return mnw.top_win == HC_WIN_TEXTURES ? 1 : 0; }

int version_check([[maybe_unused]] std::string* version_str_net) { return 0; }

// ---- the main screen's format -------------------------------------------------------------------------

std::string HC_main_line(const std::string& format, float the_eqlbm, float h_eqlbm) {
  // The format comes from the caller and goes to snprintf as it is, where a wrong conversion would
  // read arguments that are not there; so only one that HC_main_format_ok passes is used.
  const char* use = HC_main_format_ok(format) ? format.c_str() : HC_MAIN_FORMAT_FALLBACK;
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), use, static_cast<double>(the_eqlbm),
                static_cast<double>(h_eqlbm));
  return buffer;
}

// ---- preferences -----------------------------------------------------------------------------------------

int handle_prefs(int prf, int opr, std::string stl_path) {
  if (prf == 0) return handle_res_prefs(opr, stl_path);
  if (prf < 1 || prf > 3) return 0;
  // Kind 1 carries this program's version, 800; kinds 2 and 3 share the same body layout but carry
  // PREFS_VERSION.
  const int version = prf == 1 ? HCA_PRF_VERSION : PREFS_VERSION;
  if (opr == PREF_READ) return hca_read_prefs(version, stl_path);
  if (opr == PREF_WRITE) return hca_write_prefs(version, stl_path);
  return 0;
}

// ---- the program -------------------------------------------------------------------------------------------

void HC_start() {
  // The aircraft drawing shows the editor's markers while the wire switch is on; the preview
  // moves the aircraft and dims its light while the other two switches are.
  draw_settings_struct draw;
  // Pointers, not values, are handed over, so the switches may be toggled without binding again.
  // stg must stay one object that is overwritten in place, as hca_read_prefs does.
  draw.draw_wire = &stg.draw_wire;
  draw.move_cons = &stg.move_cons;
  draw.lite_tex = &stg.lite_tex;
  DRAW_bind_settings(draw);
  // These defaults come before the preferences, so they stand when the file is missing or short.
  stg.show_panel = 1;
  stg.show_editor = 1;
  stg.interface_x = 512.0f;
  stg.interface_y = 384.0f;
  hca_set_text(veh[0].name, sizeof(veh[0].name), HCA_EXAMPLE_NAME);
  hca_set_text(veh[0].path, sizeof(veh[0].path), app_path + HCA_EXAMPLE_PATH);
  hca_default_view();
  handle_prefs(1, PREF_READ, gen_path);
  // Placed after the read, because the pans, zooms and flags below start afresh and would
  // otherwise keep the file's values.
  stg.bod_osx = stg.bod_osy = 0.0f;
  stg.bod_zoom = 1.0f;
  stg.tex_osx = stg.tex_osy = 0.0f;
  stg.tex_zoom = 1.0f;
  stg.has_t_pln_fuse_top = stg.has_t_pln_fuse_lft = stg.has_t_pln_totl_any = 0;
  stg.wpn_mod = 0;
  tman.load_texture(HC_STANDARD_ART_REQUIRED, LOAD_TEXTURE, TEX_REF_LIGHTS, FILTER_RGBA,
                    "world:lites:lights.bmp");
  hca_check_instrument_table();
  hca_load_instrument_art();
  wrk_path = app_path;
  HC_reset_frame_state();
  // Needs veh[0].path from the preferences, or the example's path when none were read.
  hca_read_remembered_aircraft();
  const std::string weapon = hca_text(stg.weapn_name, sizeof(stg.weapn_name));
  if (!weapon.empty()) {
    std::string path = hca_text(stg.weapn_path, sizeof(stg.weapn_path));
    IO_wpn(0, 0, HC_WEAPON_SLOT, weapon, &path, path.empty() ? 0 : 1);
  }
}

program_hooks_struct HULLCRAFT_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.app_start = HC_start;
  h.save_undo = HC_save_undo;
  h.restore_undo = HC_restore_undo;
  h.window_size = HC_window_size;
  h.switch_effects = HC_switch_effects;
  h.handle_prefs = handle_prefs;
  h.version_check = version_check;
  // A close request of the window is Quit, so unsaved work gets its questions.
  h.close_command = HC_CMD_QUIT;
  h.quit_command = HC_CMD_QUIT;
  return h;
}

static int cockpit_object_afresh(const std::string& path, int, int) {
  return build_obs(path, 1, 1);
}

void HULLCRAFT_bind_object_loader() { ACF_set_build_obs_hook(cockpit_object_afresh); }

void HULLCRAFT_bind_hook_records() {
  // A tool binds only its program record: the services above the shell keep their stand-ins and
  // the flight model's hooks their defaults, which is what a tool without them does.
  HOOK_use_tables({MACIBM_program_hook_entries}, MACIBM_tool_unused_entries({}));
  MACIBM_set_program_hooks(HULLCRAFT_program_hooks());
}

void HULLCRAFT_bind_all() {
  HULLCRAFT_bind_hook_records();
  ACF_install_hooks();
  ACF_set_base_panel_hook(set_base_panel);
  HULLCRAFT_bind_object_loader();
  MACIBM_set_settings_clear(hca_clear_stg);
}

int WinMain(void* instance, void* prev_instance, [[maybe_unused]] char* cmd_line,
            int show_mode) {
  active_inst = instance;
  active_windstyle = show_mode;
  if (prev_instance) return 0;
  // The hooks must be bound before MACIBM_run_program, which reaches this program's functions
  // through them.
  HULLCRAFT_bind_all();
  return MACIBM_run_program();
}
