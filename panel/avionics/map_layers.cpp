// The map's live layers: the weather-radar image, the radar screen's overlay, the traffic with its
// levels and aural alert, and the two ships.
#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "panel/avionics/efis_map.h"
#include "panel/avionics/efis_map_draw.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "render/clou.h"
#include "render/render_hooks.h"
#include "scenery/draw/draw_settings.h"
#include "shell/sound_entry.h"

// Carries the alert state from one EFIS_traffic_pass to the next, so the sound starts only on a
// change from 0 to 1 and is not restarted while traffic stays inside the alert limits.
int o_tcas_alert = 0;

namespace {

constexpr int ml_TCAS_SOUND = 70;
constexpr int ml_SHIPS = 2;
constexpr float ml_CLOSE_FT = 500.0f, ml_CLOSE_NM = 4.0f;
constexpr float ml_ALERT_FT = 100.0f, ml_ALERT_NM = 1.0f;

}  // namespace

// Both limits must hold for each step, and the comparisons are strict. Traffic 300 ft above at 3
// nm gets level 2, code 22 and no alert; at exactly 500 ft it drops to level 1. Being on the
// ground suppresses the alert but leaves the level and symbol as they are.
efis_traffic_struct EFIS_traffic_of(float delz_ft, float delxy_nm, int user_on_ground) {
  efis_traffic_struct t;
  t.level = std::fabs(delz_ft) < ml_CLOSE_FT && delxy_nm < ml_CLOSE_NM ? 2 : 1;
  t.alert = std::fabs(delz_ft) < ml_ALERT_FT && delxy_nm < ml_ALERT_NM && user_on_ground == 0 ? 1 : 0;
  // Exactly level counts as below.
  t.code = delz_ft > 0.0f ? (t.level == 1 ? 21 : 22) : (t.level == 1 ? 23 : 24);
  return t;
}

// The result bounds an index into flt[], so it is held to the slot count whatever the hook
// answers, and a negative answer becomes 0.
int EFIS_traffic_count(int answer, int num_acf) {
  return std::max(0, std::min({answer, num_acf, ACF_SLOTS}));
}

void EFIS_traffic_pass(const efis_map_frame_struct& f) {
  int tcas_alert = 0;
  const int num_acf = *DRAW_settings().num_acf;
  // Slot 0 is the user's own aircraft, the reference for the offsets below, so a count of 0 or 1
  // plots nothing.
  for (int p = 1; p < EFIS_traffic_count(RENDER_hooks().planes_to_handle(num_acf), num_acf); ++p) {
    const float dx = static_cast<float>(flt[p].dob_x - flt[0].dob_x);
    const float dz = static_cast<float>(flt[p].dob_z - flt[0].dob_z);
    const float delz = static_cast<float>(flt[p].dob_y - flt[0].dob_y) * con.mtrstoft;
    const float delxy = std::sqrt(dx * dx + dz * dz) * con.mtrstonm;
    const efis_traffic_struct t = EFIS_traffic_of(delz, delxy, flt[0].onground_any);
    if (t.alert) tcas_alert = 1;
    HS_plot_traffic(t.code, delz, dx, dz, f.sitx1, f.sity1, f.sitx2, f.sity2, f.map_range,
                    f.pix_per_meter, f.psi_map);
  }
  if (tcas_alert == 1 && o_tcas_alert == 0) SOUND_set(ml_TCAS_SOUND, 1.0f, 1.0f);
  o_tcas_alert = tcas_alert;
  if (*DRAW_settings().draw_boats)
    for (int e = 0; e < ml_SHIPS; ++e)
      HS_plot_ico(25, 0, static_cast<float>(env.boat_x[e] - flt[0].dob_x),
                  static_cast<float>(env.boat_z[e] - flt[0].dob_z), f.sitx1, f.sity1, f.sitx2,
                  f.sity2, f.map_range, f.pix_per_meter, f.psi_map);
}

// Two opposite corners of the cloud grid relative to the user's aircraft, not yet rotated. World z
// grows southward while map y grows upward, hence the sign changes. With 0.01 pixels per metre, ox
// -1000, oz 2000 and a grid 5000 m square, the corners are (-10, -20) and (40, 30).
void EFIS_weather_rect(float pix_per_meter, float out[4]) {
  const float ox = static_cast<float>(clou.cld_buc00_origin_x - flt[0].dob_x);
  const float oz = static_cast<float>(clou.cld_buc00_origin_z - flt[0].dob_z);
  out[0] = ox * pix_per_meter;
  out[1] = -oz * pix_per_meter;
  out[2] = (ox + clou.all_bucs_dx) * pix_per_meter;
  out[3] = -(oz - clou.all_bucs_dz) * pix_per_meter;
}

void EFIS_weather_image(const efis_map_frame_struct& f) {
  float r[4];
  EFIS_weather_rect(f.pix_per_meter, r);
  // The radar picture draws straight to GL: a call through the record first draws what the record
  // has gathered before it.
  const panel_gl_struct& gl = PANEL_gl();
  gl.scissors(f.sitx1, f.sity1, f.sitx2 - f.sitx1, f.sity2 - f.sity1);
  gl.scissors_end();
  // The arguments alternate a window edge with the matching image edge, so the order of r[]
  // matters. Without a radar_plot entry the image is skipped.
  if (gl.radar_plot)
    gl.radar_plot(f.sitx1, r[0], f.sity1, r[1], f.sitx2, r[2], f.sity2, r[3], 42, 1.0f, -f.psi_map);
}

void EFIS_radar_overlay(const efis_map_frame_struct& f) {
  if (!std::isfinite(f.psi_acf)) return;
  plot_ins_overlay(0.0f, 0.0f, f.psi_acf, 0, 1.0f, 1, 1, 1);
}
