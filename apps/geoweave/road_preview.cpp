// The road preview: a straight test road of one type of a road-network definition, built by the
// simulator's road extruder and drawn under an orbiting camera. Nothing is saved.
//
// The definition is read in the reader's preview mode, so a broken file the user merely looks at
// gives a warning instead of ending the program with other documents unsaved; the definitions
// shown stay. The geometry is
// made anew every frame; a frame without any keeps the camera's previous fit.
#include "apps/geoweave/road_preview.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/preview_view.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "core/win_ids.h"
#include "scenery/formats/road_extrude.h"
#include "scenery/formats/scenery_res.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"

gw_road_preview_struct gw_road;

namespace {

bool road_in_box(float x, float y) {
  return x >= gw_road.l && x <= gw_road.r && y >= gw_road.b && y <= gw_road.t;
}

void road_warn(const std::string& path, const std::string& last) {
  opensave_report_file_fault("Could not open roads", "", path, last);
}

// The texture references of `roads`, each once (the wire texture is the program's own).
std::set<uint32_t> road_textures(const RoadDef_t& roads) {
  std::set<uint32_t> taken(roads.texes.begin(), roads.texes.end());
  taken.insert(roads.texes_lit.begin(), roads.texes_lit.end());
  taken.erase(0);
  taken.erase(kRoadWireTexRef);
  return taken;
}

// Gives back the textures of the current definitions.
void road_release_textures() {
  for (uint32_t ref : road_textures(gw_road.roads)) SCN_res().unload_texture(static_cast<int>(ref));
  gw_road.roads.Clear();
}

// The picture readers stop the program on an image they cannot decode, as they do for the
// program's own art; an image of a file the user merely looks at only refuses the file.
struct road_picture_refused_struct {};
void road_refuse_picture(const alert_report_struct&) { throw road_picture_refused_struct{}; }

}  // namespace

void extrude_DL_road(int polyType, int count, const float* xyz, const float* st, float, float,
                     void*) {
  GW_preview_draw_polys(polyType, count, xyz, st, gw_road.model_min, gw_road.model_max);
}

void dummy_obj_func(double, double, double, double, bool, int, void*, void*) {}

void GW_road_make_chain() {
  if (!gw_road.first_time) return;
  const float a[3] = {-100.0f, 0.0f, 0.0f}, b[3] = {100.0f, 0.0f, 0.0f};
  gw_road.chain = gw_road.data.AddSimpleSegment(0, 1, 2, a, b, false);
  gw_road.data.ProcessChains(false, -200.0f, 200.0f, -200.0f, 200.0f);
  // The chains now live in the bucket; the test chain is the only one there.
  auto& filed = gw_road.data.final_chains[0][0];
  gw_road.chain = filed.empty() ? nullptr : &filed[0];
  gw_road.first_time = false;
}

namespace {

// Reads `path` in preview mode into `roads`; false, `roads` empty and the textures of the
// refused read given back, when it cannot be read.
bool road_read_into(const std::string& path, RoadDef_t* roads) {
  const alert_display_fn shown = MACIBM_set_alert_display(road_refuse_picture);
  bool ok = false;
  try {
    ok = roads->ReadFromDef(path.c_str(), true);
  } catch (const road_picture_refused_struct&) {
    in_alert = 0;  // the alert never returned, so it could not clear its own mark
    // The images read before the refused one.
    for (uint32_t ref : road_textures(*roads)) SCN_res().unload_texture(static_cast<int>(ref));
    roads->Clear();
  }
  MACIBM_set_alert_display(shown);
  return ok;
}

}  // namespace

bool GW_road_read(const std::string& path) {
  road_release_textures();
  return road_read_into(path, &gw_road.roads);
}

bool GW_road_open(const std::string& path) {
  RoadDef_t read;
  if (road_read_into(path, &read)) {
    // The manager hands an image already held to both files under one reference: only those
    // the new definitions do not use are given back.
    const std::set<uint32_t> kept = road_textures(read);
    for (uint32_t ref : road_textures(gw_road.roads))
      if (!kept.count(ref)) SCN_res().unload_texture(static_cast<int>(ref));
    gw_road.roads = std::move(read);
    gw_road.road_path = path;
    return true;
  }
  // The refused read gave back the images it took, some of which the definitions shown may
  // share; reading the shown file again takes back what it needs.
  if (!gw_road.roads.texes.empty()) {
    RoadDef_t again;
    if (road_read_into(gw_road.road_path, &again)) {
      gw_road.roads = std::move(again);
    } else {
      gw_road.roads.Clear();  // gone meanwhile: its own read gave its images back
    }
  }
  return false;
}

void GW_road_extrude_all() {
  GW_preview_reset_extents(gw_road.model_min, gw_road.model_max);
  for (size_t q = 0; q < gw_road.roads.texes.size(); ++q) {
    OGL_setstate(1, 1, 3, 5, 8, 10);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    tman.bind_ref(static_cast<int>(gw_road.roads.texes[q]), 0, GL_MODULATE);
    gw_road.data.ExtrudeArea(static_cast<int>(q), gw_road.roads, 0, 0, extrude_DL_road,
                             dummy_obj_func, nullptr, nullptr, nullptr);
  }
  // An empty frame (a type the file does not define) would fit the camera to the reset extents.
  GW_preview_fit(gw_road.model_min, gw_road.model_max, gw_road.model_ctr, &gw_road.model_radius_sqr);
}

void handle_roa() {
  GW_road_make_chain();
  if (BTN_action(953.0f, 10.0f, 0, 1, "Open Roads")) {
    std::string file, path;
    path = gw_road.road_path;
    if (BTN_file_browser(OPENSAVE_WIN_OPEN, FTYPE_ANY, &file, &path) && !GW_road_open(path))
      road_warn(path, "corrupt file.");
  }
  if (gw_road.chain)
    // At 70, not 20: the caption right-aligned before the field stays on the screen.
    BTN_int_range(70.0f, mnw.win_dy - 80.0f, gw_road.chain->type, 2, 0, 62,
                  "Road Type{ The type of road.");

  if (!gw_road.roads.texes.empty()) {
    BTN_frame2(15, gw_road.l, gw_road.b, gw_road.r - gw_road.l, gw_road.t - gw_road.b, "");
    GW_preview_camera(gw_road.l, gw_road.b, gw_road.r, gw_road.t, gw_road.model_ctr,
                      gw_road.model_radius_sqr, gw_road.preview_psi, gw_road.preview_the,
                      gw_road.preview_zoom);
    glDisable(GL_CULL_FACE);
    GW_road_extrude_all();

    if (road_in_box(mnw.mx, mnw.my)) {
      for (int s = mnw.mouse_wheel; s > 0; --s) gw_road.preview_zoom *= 1.0625f;
      for (int s = mnw.mouse_wheel; s < 0; ++s) gw_road.preview_zoom /= 1.0625f;
      if (mnw.mouse_clicked) {
        gw_road.lmx = mnw.mx;
        gw_road.lmy = mnw.my;
      }
      if (mnw.now_dragging)
        GW_preview_orbit(gw_road.l, gw_road.b, gw_road.r, gw_road.t, &gw_road.preview_psi,
                         &gw_road.preview_the, &gw_road.lmx, &gw_road.lmy);
    }
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  mnw.mouse_wheel = 0;
}

void handle_roa_key(int use_code, int int_key) {
  if (use_code != 0) return;
  switch (int_key) {
    case '=': mnw.mouse_wheel += 1; break;
    case '+': mnw.mouse_wheel += 2; break;
    case '-': mnw.mouse_wheel -= 1; break;
    case '_': mnw.mouse_wheel -= 2; break;
    case ' ':
      if (!GW_road_read(gw_road.road_path)) road_warn(gw_road.road_path, "");
      break;
    default: break;
  }
}
