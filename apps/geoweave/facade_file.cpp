// The facade document: its file writer, the menu commands New, Open and Save, the question
// before unsaved changes are dropped, the texture choice and the reopening of the last facade.
//
// A save never loses the user's file: the writer fills a temporary file and renames it over the
// old one only when it is whole, and a failed save is reported and stops the command that asked
// for it. The texture is named as the simulator looks it up, below the facade file's folder, so
// a texture elsewhere is refused rather than written as a path the simulator would not open.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/geoweave/facade_doc.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/opensave.h"
#include "platform/files.h"
#include "shell/alert_window.h"
#include "shell/btn_values.h"
#include "shell/dialog_opensave.h"
#include "shell/nuke_alert.h"
#include "shell/tman.h"

gw_facade_doc_struct gw_fac;

namespace {

void fac_line(std::string* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void fac_line(std::string* out, const char* fmt, ...) {
  char buf[2048];  // two doubles of any size in fixed notation
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof(buf), fmt, ap);
  va_end(ap);
  out->append(buf);
  out->append("\r\n");
}

// Writes up to `count` ranges of `ranges` from *k on under `key`, never past the list.
void fac_ranges(std::string* out, const char* key, int count,
            const std::vector<std::pair<float, float>>& list, size_t* k) {
  for (int i = 0; i < count && *k < list.size(); ++i, ++*k)
    fac_line(out, "    %s %f %f", key, double(list[*k].first), double(list[*k].second));
}

std::string fac_folder_of(const std::string& path) {
  std::string folder = path;
  strip_to_path(&folder);
  // A bare name has no folder of its own.
  if (folder.find('/') == std::string::npos) folder.clear();
  return folder;
}

std::string texture_file(const std::string& folder, const std::string& name) {
  std::string rest = name;
  std::replace(rest.begin(), rest.end(), ':', '/');
  return folder + rest;
}

void set_file_name(const std::string& path) {
  std::memset(stg.facade_file_name, 0, sizeof(stg.facade_file_name));
  std::memcpy(stg.facade_file_name, path.data(),
              std::min<size_t>(path.size(), STG_FACADE_NAME_CHARS - 1));
}

void bitmap_alert(const std::string& path, const char* fault) {
  opensave_report_file_fault("Unable to load bitmap", "", fault, path);
}

bool save_to(const std::string& path) {
  if (SaveFacadeObjFile(path.c_str(), gw_fac.facade)) return true;
  OUF_save_alert(path);
  return false;
}

// New's save dialog: the file chosen, or false when cancelled.
bool choose_new_file(std::string* path) {
  std::string file = "Untitiled.fac", chosen;
  if (!BTN_file_browser(OPENSAVE_WIN_SAVE, FTYPE_ANY, &file, &chosen)) return false;
  if (chosen.size() >= size_t(STG_FACADE_NAME_CHARS)) {
    OUF_save_alert(chosen);
    return false;
  }
  *path = chosen;
  return true;
}

// Saves the document where it belongs; without a file yet, New's save dialog chooses one first.
bool save_document() {
  std::string path = stg.facade_file_name;
  if (path.empty()) {
    if (!choose_new_file(&path)) return false;
    set_file_name(path);
  }
  if (!save_to(path)) return false;
  gw_fac.is_dirty = false;
  return true;
}

// The question before the document is dropped: true to go on. A failed save stops the command.
bool may_drop_document() {
  if (!gw_fac.is_dirty) return true;
  const int answer = MACIBM_nuke_alert(stg.facade_file_name, 1);
  if (answer == NUKE_CANCEL) return false;
  if (answer == NUKE_SAVE) return save_document();
  return true;
}

// Counts are held inside the lists the file gave, so edits and the writer stay within them.
void hold_counts(FacadeObj_t* obj) {
  for (FacadeLOD_t& lod : obj->lods)
    for (FacadeWall_t& w : lod.walls) GW_hold_wall_counts(&w);
}

struct facade_picture_refused_struct {};
void refuse_facade_picture(const alert_report_struct&) { throw facade_picture_refused_struct{}; }

}  // namespace

bool SaveFacadeObjFile(const char* path, const FacadeObj_t& obj) {
  std::string out;
  fac_line(&out, "A");
  fac_line(&out, "800");
  fac_line(&out, "FACADE");
  fac_line(&out, "%s", "");
  out += "TEXTURE " + obj.texture + "\r\n";
  if (!obj.texture_lit.empty()) out += "TEXTURE_LIT " + obj.texture_lit + "\r\n";
  fac_line(&out, "RING %d", obj.is_ring ? 1 : 0);
  fac_line(&out, "TWO_SIDED %d", obj.two_sided ? 1 : 0);
  for (const FacadeLOD_t& lod : obj.lods) {
    fac_line(&out, "LOD %f %f", double(lod.lod_near), double(lod.lod_far));
    const size_t roofs = std::min(lod.roof_s.size(), lod.roof_t.size());
    for (size_t k = 0; k < roofs; ++k) fac_line(&out, "  ROOF %lf %lf", lod.roof_s[k], lod.roof_t[k]);
    for (const FacadeWall_t& w : lod.walls) {
      fac_line(&out, "  WALL %lf %lf", w.min_width, w.max_width);
      fac_line(&out, "    SCALE %lf %lf", w.x_scale, w.y_scale);
      fac_line(&out, "    ROOF_SLOPE %lf", w.roof_slope);
      size_t k = 0;
      fac_ranges(&out, "LEFT", w.left, w.s_panels, &k);
      fac_ranges(&out, "CENTER", w.center, w.s_panels, &k);
      fac_ranges(&out, "RIGHT", w.right, w.s_panels, &k);
      k = 0;
      fac_ranges(&out, "BOTTOM", w.bottom, w.t_floors, &k);
      fac_ranges(&out, "MIDDLE", w.middle, w.t_floors, &k);
      fac_ranges(&out, "TOP", w.top, w.t_floors, &k);
    }
  }
  plat_ofstream_class f;
  f.open(path, std::ios::out | std::ios::binary);
  if (!f.is_open() || !f) return false;
  f.write(out.data(), std::streamsize(out.size()));
  return f.commit();
}

bool GW_facade_texture_name(const std::string& fac_path, const std::string& tex_path,
                            std::string* name) {
  const std::string folder = fac_folder_of(fac_path);
  if (folder.empty() || tex_path.size() <= folder.size() ||
      tex_path.compare(0, folder.size(), folder) != 0)
    return false;
  std::string rest = tex_path.substr(folder.size());
  if (rest.find_first_of(" \t#:") != std::string::npos) return false;
  std::replace(rest.begin(), rest.end(), '/', ':');
  if (!GW_facade_texture_name_ok(rest)) return false;
  *name = rest;
  return true;
}

bool GW_facade_texture_name_ok(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == ':' || name[0] == '\\') return false;
  if (name.find_first_of(" \t#") != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/:\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

void GW_hold_wall_counts(FacadeWall_t* w) {
  const int np = int(w->s_panels.size());
  w->left = std::clamp(w->left, 0, np);
  w->right = std::clamp(w->right, 0, np - w->left);
  w->center = np - w->left - w->right;
  const int nf = int(w->t_floors.size());
  w->bottom = std::clamp(w->bottom, 0, nf);
  w->top = std::clamp(w->top, 0, nf - w->bottom);
  w->middle = nf - w->bottom - w->top;
}

void GW_apply_roof_rule(FacadeWall_t* w) {
  if (w->t_floors.empty() || !(w->roof_slope > 0.0) || w->top != 0) return;
  w->top += 1;
  if (w->middle > 0)
    w->middle -= 1;
  else
    w->bottom -= 1;
  GW_hold_wall_counts(w);
}

FacadeWall_t GW_default_wall() {
  FacadeWall_t w;
  w.x_scale = 1.0;
  w.y_scale = 1.0;
  w.min_width = 0.0;
  w.max_width = 100.0;
  w.roof_slope = 0.0;
  w.center = 1;
  w.middle = 1;
  w.s_panels = {{0.0f, 1.0f}};
  w.t_floors = {{0.0f, 1.0f}};
  return w;
}

bool GW_load_facade_texture(const std::string& path, const char** fault) {
  const alert_display_fn shown = MACIBM_set_alert_display(refuse_facade_picture);
  int ref = 0;
  bool refused = false;
  try {
    ref = tman.load_texture(0, -100, GW_FACADE_TEX, -109, path);
  } catch (const facade_picture_refused_struct&) {
    in_alert = 0;  // the alert never returned, so it could not clear its own mark
    ref = 0;
    refused = true;
  }
  MACIBM_set_alert_display(shown);
  if (ref == 0 && fault)
    *fault = refused ? "It is not a PNG or BMP image I know."
                     : "The file is missing or cannot be read.";
  return ref != 0;
}

void GW_choose_facade_texture() {
  std::string file, path;
  if (!BTN_file_browser(OPENSAVE_WIN_OPEN, FTYPE_IMG, &file, &path)) return;
  std::string name;
  if (!GW_facade_texture_name(stg.facade_file_name, path, &name)) {
    __MACIBM_alert(0, "The texture must lie in the facade file's folder or below it,",
                   "and its name may not hold blanks or '#':", path, "", ALERT_WARN,
                   "facade_file", __LINE__);
    return;
  }
  const char* fault = "";
  if (!GW_load_facade_texture(path, &fault)) {
    bitmap_alert(path, fault);
    return;
  }
  gw_fac.texture_path = path;
  gw_fac.has_tex = true;
  gw_fac.facade.texture = name;
  gw_fac.is_dirty = true;
  gw_fac.needs_rebuild = true;
}

void GW_reopen_facade() {
  // The preferences keep the name relative to the installation with ':' separators.
  std::string name = stg.facade_file_name;
  if (!name.empty()) set_dir_chars(&name);
  set_file_name(name);
  FacadeObj_t read = gw_fac.facade;
  if (!ReadFacadeObjFile(stg.facade_file_name, read)) {
    set_file_name("");
    return;
  }
  hold_counts(&read);
  gw_fac.facade = read;
  if (gw_fac.facade.texture.empty()) return;
  const std::string path = texture_file(fac_folder_of(stg.facade_file_name), gw_fac.facade.texture);
  const char* fault = "Its name may not hold blanks or '#'.";
  if (!GW_facade_texture_name_ok(gw_fac.facade.texture) || !GW_load_facade_texture(path, &fault)) {
    bitmap_alert(path, fault);
    return;
  }
  gw_fac.texture_path = path;
  gw_fac.has_tex = true;
  gw_fac.needs_rebuild = true;
  gw_fac.is_dirty = false;
}

int check_save_fac() { return may_drop_document() ? 1 : 0; }

void handle_new_facade() {
  if (!may_drop_document()) return;
  std::string path;
  if (!choose_new_file(&path)) return;
  gw_fac.facade.texture.clear();
  gw_fac.facade.lods.clear();
  gw_fac.facade.is_ring = true;
  set_file_name(path);
  gw_fac.has_tex = false;
  gw_fac.texture_path.clear();
  gw_fac.is_dirty = false;
  gw_fac.needs_rebuild = true;
  gw_fac.preview_the = gw_fac.preview_psi = 0.0f;
  gw_fac.preview_zoom = 1.0f;
  // Only Save writes: the chosen file may be another facade, which stays as it is until then.
}

void handle_open_facade() {
  if (!may_drop_document()) return;
  std::string file, path;
  if (!BTN_file_browser(OPENSAVE_WIN_OPEN, FTYPE_ANY, &file, &path)) return;
  // The settings record holds 499 characters; a longer path could not be reopened.
  if (path.size() >= size_t(STG_FACADE_NAME_CHARS)) {
    OUF_save_alert(path);
    return;
  }
  set_dir_chars(&path);
  // A file that cannot be read leaves the open document as it was.
  FacadeObj_t read = gw_fac.facade;
  if (!ReadFacadeObjFile(path.c_str(), read)) {
    plat_ifstream_class in(path, std::ios::binary);
    opensave_report_file_fault("I could not open this facade!", path,
                               in.is_open() ? "The file is damaged: it is not a facade file."
                                            : "I cannot read this file.",
                               "");
    return;
  }
  hold_counts(&read);
  gw_fac.facade = read;
  set_file_name(path);
  if (gw_fac.facade.texture.empty()) return;
  const std::string tex = texture_file(fac_folder_of(path), gw_fac.facade.texture);
  const char* fault = "Its name may not hold blanks or '#'.";
  if (!GW_facade_texture_name_ok(gw_fac.facade.texture) || !GW_load_facade_texture(tex, &fault)) {
    bitmap_alert(tex, fault);
    return;
  }
  gw_fac.texture_path = tex;
  gw_fac.has_tex = true;
  gw_fac.is_dirty = false;
  gw_fac.preview_the = gw_fac.preview_psi = 0.0f;
  gw_fac.preview_zoom = 1.0f;
  gw_fac.needs_rebuild = true;
}

void handle_save_facade() { save_document(); }
