// The real-weather stage of the world step: the download of the hourly report file and the scan
// of the nearest report into the weather.
#include "flightmodel/world/weather_download.h"

#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_hooks.h"
#include "shell/about_text.h"

namespace {

std::string rwx_host;  // empty: the project's server
int rwx_port = RWX_PORT;

const char* const RWX_FILE = "METAR.rwx";

// Whole degrees toward zero, or false for a position no whole degree can be taken of.
bool rwx_whole_degrees(double v, int* out) {
  if (!std::isfinite(v) || std::fabs(v) > 1.0e6) return false;
  *out = static_cast<int>(v);
  return true;
}

void rwx_log_failure(int status, int response) {
  xer << "The weather-report download failed: status " << status << ", response " << response
      << "\n";
  xer.flush();
}

// The transfer ended without a usable answer, or ran too long: gone, and the next due check
// starts a new one. The client leaves the old report file as it was.
void rwx_abandon(int status, int response) {
  RWX_drop_transfer();
  rwx_log_failure(status, response);
}

void rwx_start_download() {
  const std::string host = rwx_host.empty() ? RWX_SERVER : rwx_host;
  std::string dest = app_path + RWX_FILE;
  set_dir_chars(&dest);
  atm.rwx_download_object =
      FM_hooks().transfer_start(host, rwx_port, RWX_request_target(mnw.zulu_time), dest);
  atm.rwx_percent_downloaded = 0.0f;
}

float rwx_percent(float p) {
  if (!(p > 0.0f)) return 0.0f;  // unknown length (-1) or nothing yet
  return p > 100.0f ? 100.0f : p;
}

// One poll of a running transfer; true when it ended with a whole 2xx answer.
bool rwx_poll() {
  HTTPClient* t = atm.rwx_download_object;
  int status = 0, response = 0;
  float percent = 0.0f;
  FM_hooks().transfer_state(t, &status, &response, &percent);
  atm.rwx_percent_downloaded = rwx_percent(percent);
  if (status != RWX_STATUS_DONE && status != RWX_STATUS_ERROR) {
    FM_hooks().transfer_step(t);
    FM_hooks().transfer_state(t, &status, &response, &percent);
    atm.rwx_percent_downloaded = rwx_percent(percent);
    return false;
  }
  if (status == RWX_STATUS_DONE && response >= 200 && response <= 299) {
    RWX_drop_transfer();
    atm.rwx_percent_downloaded = 100.0f;
    return true;
  }
  rwx_abandon(status, response);
  return false;
}

void rwx_scan(rwx_state_struct& s, float* wxr_baro) {
  const flt_struct& f = flt[0];
  float wxr_ztime = 0.0f;
  int wxr_obsvis = 0, wxr_obsden = 0;
  const int found = get_METAR(static_cast<float>(f.dob_lat), static_cast<float>(f.dob_lon),
                              &wxr_ztime, atm.cld_type, s.wxr_baseMSL, s.wxr_topsMSL, &s.wxr_vis,
                              &wxr_obsvis, &wxr_obsden, &con.sl_T_cel, &atm.dewp_sea_C,
                              &atm.set_wind_dir_mag[0], &atm.set_wind_spd_kts[0],
                              &atm.set_shear_spd_kts[0], wxr_baro);
  atm.has_rwx = found >= 0 ? 1 : 0;
  s.wxr_vis = fltlim(s.wxr_vis, 0.0f, atm.rwx_max_vis_nm * con.nmtomtrs);
  con.sl_P_pas = *wxr_baro * con.hg_topas;
  atm.rate_change = 0.0f;  // reported weather does not drift
  if (!atm.has_rwx) return;

  atm.rway_fric_code = 0;
  atm.burst_prob = s.wxr_tstm = s.wxr_rain = 0.0f;
  if (wxr_obsden >= 1 && wxr_obsden <= 3) {
    const float amount = 0.25f * static_cast<float>(wxr_obsden);
    if (wxr_obsvis == 2) {
      atm.burst_prob = s.wxr_tstm = amount;
      atm.rway_fric_code = wxr_obsden - 1;
    } else if (wxr_obsvis == 1) {
      s.wxr_rain = amount;
      atm.rway_fric_code = wxr_obsden - 1;
    }
  }

  atm.wind_tbl = 0.0f;
  const float terrain = f.terrain_y_cg;
  atm.set_shear_dir[0] = atm.set_shear_spd_kts[0];
  atm.set_turb_inc[0] = atm.set_wind_spd_kts[0] * 0.05f;
  atm.set_wind_alt_mtrs[0] = terrain + 4000.0f;

  atm.set_wind_dir_mag[1] = atm.set_wind_dir_mag[0];
  atm.set_wind_spd_kts[1] = atm.set_wind_spd_kts[0] * 2.0f;
  atm.set_shear_spd_kts[1] = atm.set_shear_spd_kts[0] * 0.5f;
  atm.set_shear_dir[1] = atm.set_shear_spd_kts[1];
  atm.set_turb_inc[1] = atm.set_shear_spd_kts[1] * 0.025f;
  atm.set_wind_alt_mtrs[1] = terrain + 8000.0f;

  atm.set_wind_dir_mag[2] = atm.set_wind_dir_mag[1];
  atm.set_wind_spd_kts[2] = atm.set_wind_spd_kts[1] * 2.0f;
  atm.set_shear_spd_kts[2] = 0.0f;
  atm.set_shear_dir[2] = 0.0f;
  atm.set_turb_inc[2] = 0.0f;
  atm.set_wind_alt_mtrs[2] = terrain + 12000.0f;
}

}  // namespace

std::string RWX_request_target(float zulu_time) {
  const double hour = std::isfinite(zulu_time) ? std::trunc(zulu_time / 3600.0 - 1.0) : 0.0;
  const int h = hour < 0.0 ? 0 : (hour > 23.0 ? 23 : static_cast<int>(hour));
  std::string digits;
  int_to_str(h, &digits, 2, 0);
  return "/pub/data/observations/metar/cycles/" + digits + "Z.TXT";
}

float RWX_check_minutes() {
  const float m = atm.rwx_check_minutes;
  return std::isfinite(m) && m >= RWX_MIN_CHECK_MINUTES ? m : RWX_MIN_CHECK_MINUTES;
}

void RWX_weather_stage(rwx_state_struct& s) {
  const flt_struct& f = flt[0];

  // A new whole degree: look again at once. A transfer under way goes on, since the file holds
  // every station and the scan takes the position of its own frame.
  int lat = 0, lon = 0;
  if (rwx_whole_degrees(f.dob_lat, &lat) && rwx_whole_degrees(f.dob_lon, &lon) &&
      (lat != s.o_lat || lon != s.o_lon)) {
    s.o_lat = lat;
    s.o_lon = lon;
    atm.rwx_next_check_time = 0.0f;
  }

  // A server that accepted and never answered would hold the transfer for ever.
  const float check_seconds = RWX_check_minutes() * 60.0f;
  if (atm.rwx_download_object && mnw.real_time - s.transfer_started >= check_seconds)
    rwx_abandon(-1, 0);

  bool scan = false;
  if (mnw.real_time >= atm.rwx_next_check_time && !atm.rwx_download_object) {
    atm.rwx_next_check_time = mnw.real_time + check_seconds;
    if (atm.download_rwx) {
      rwx_start_download();
      s.transfer_started = mnw.real_time;
    } else {
      scan = true;
    }
  }

  if (mnw.puff20 && atm.rwx_download_object && rwx_poll()) scan = true;

  if (!s.captured) {
    s.captured = true;
    for (int i = 0; i < 2; ++i) {
      s.wxr_baseMSL[i] = atm.base_h_MSL[i];
      s.wxr_topsMSL[i] = atm.tops_h_MSL[i];
    }
    s.wxr_vis = atm.vis_rep;
    s.wxr_rain = atm.rain_set;
    s.wxr_tstm = atm.tstm_set;
  }

  float wxr_baro = con.sl_P_pas * con.pasto_hg;
  if (scan) rwx_scan(s, &wxr_baro);

  if (atm.has_rwx) {
    const float k = mnw.prd_FM * 0.005f;
    atm.vis_rep = s.wxr_vis * k + atm.vis_rep * (1.0f - k);
    for (int i = 0; i < 2; ++i) {
      atm.base_h_MSL[i] = s.wxr_baseMSL[i];
      atm.tops_h_MSL[i] = s.wxr_topsMSL[i];
    }
    atm.rain_set = s.wxr_rain;
    atm.tstm_set = s.wxr_tstm;
  }
}

void RWX_set_server(const std::string& host, int port) {
  rwx_host = host;
  rwx_port = host.empty() ? RWX_PORT : port;
}

void RWX_reset_server() { RWX_set_server(std::string(), RWX_PORT); }

void RWX_drop_transfer() {
  if (!atm.rwx_download_object) return;
  FM_hooks().transfer_delete(atm.rwx_download_object);
  atm.rwx_download_object = nullptr;
}
