// The per-frame upkeep of the world.
#include "flightmodel/world/world_step.h"

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/data_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/weather_limits.h"
#include "io/network.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/sound_entry.h"

namespace {

// Kept between frames for the date check, the DATA send time and the real weather stage; a reset
// puts all of it back to its start.
world_state_struct wld_state;

constexpr float WLD_DAY_SECONDS = 86400.0f;
constexpr int WLD_DAYS_IN_YEAR = 365;
constexpr int WLD_DATA_ROW_BYTES = 36;
constexpr int WLD_DATA_DEST = 19;
constexpr float WLD_DATA_RATE_MIN = 1.0f;   // DATA datagrams per second, the window's range
constexpr float WLD_DATA_RATE_MAX = 50.0f;
// Network destinations whose use keeps the recording going while a window is open.
constexpr int WLD_RECORD_DEST_FIRST = 14;
constexpr int WLD_RECORD_DEST_LAST = 17;

float wld_lim01(float v) { return fltlim(v, 0.0f, 1.0f); }

// Moves the frame's negative drift of a value already near its top to a random step instead,
// so bad weather never locks at its limit.
void wld_unstick(float value, float* change) {
  if (value > 0.8f && *change < 0.0f)
    *change = mnw.prd_FM * (static_cast<float>(PLAT_rand()) * 2.0f / 32767.0f - 1.0f);
}

// Mean of the grid cells in i-1..i+1, j_lo..j_hi, k-1..k+1, each index held to the grid; the
// sum instead when `sum` is set.
float wld_parcel_block(const clou_field_struct& g, int i, int j_lo, int j_hi, int k, bool sum) {
  float total = 0.0f;
  int n = 0;
  for (int di = -1; di <= 1; ++di)
    for (int j = j_lo; j <= j_hi; ++j)
      for (int dk = -1; dk <= 1; ++dk) {
        // Indices past the edge fall back on the edge cell, which is then counted more than once.
        // The divisor n counts those repeats too, so the mean stays a true average.
        total += g.parcel_rho_ijk(clou_field_struct::CLOU_intlim(i + di, 0, CLOU_PARCELS_XZ - 1),
                                  clou_field_struct::CLOU_intlim(j, 0, CLOU_PARCELS_H - 1),
                                  clou_field_struct::CLOU_intlim(k + dk, 0, CLOU_PARCELS_XZ - 1));
        ++n;
      }
  return sum ? total : total / static_cast<float>(n);
}

// A lag of about one second; it takes the share prd_FM of the gap each frame.
float wld_lag(float value, float target) {
  return value * (1.0f - mnw.prd_FM) + target * mnw.prd_FM;
}

}  // namespace

world_state_struct& WORLD_state() { return wld_state; }

void WORLD_reset_state() { wld_state = world_state_struct(); }

void WORLD_clock() {
  if (!mnw.use_sys_time) return;
  const plat_calendar_struct c = PLAT_calendar(true);
  mnw.zulu_time = static_cast<float>(c.second + c.hour * 3600 + c.minute * 60);
  const int month = intlim(c.month, 1, 12);
  int day = 0;
  // Adds up the full months before this one, so that day 0 is January 1: February 5 gives 31 + 5 -
  // 1 = 35.
  for (int m = 0; m < month - 1; ++m) day += days_in_month[m];
  mnw.locl_date_jan1 = day + intlim(c.day, 1, 31) - 1;
  const int zone = intround(static_cast<float>(flt[0].dob_lon / 15.0));
  float locl = mnw.zulu_time + static_cast<float>(zone) * 3600.0f;
  // One correction is enough, because the zone is at most 12 hours either way.
  if (locl < 0.0f) locl += WLD_DAY_SECONDS;
  if (locl > WLD_DAY_SECONDS) locl -= WLD_DAY_SECONDS;
  mnw.locl_time = locl;
}

void WORLD_date_rollover(world_state_struct& s) {
  // Without this the first frame would compare against a time that was never measured and could
  // shift the date.
  if (!s.started) s.prev_locl_time = mnw.locl_time;
  // Midnight counts only when both times lie within a second of it: 86399.5 to 0.3 adds a day,
  // while setting the clock from 80000 to 100 leaves the date alone. The next test does the same
  // backwards.
  if (s.prev_locl_time > WLD_DAY_SECONDS - 1.0f && mnw.locl_time < 1.0f) ++mnw.locl_date_jan1;
  if (s.prev_locl_time < 1.0f && mnw.locl_time > WLD_DAY_SECONDS - 1.0f) --mnw.locl_date_jan1;
  mnw.locl_date_jan1 = intwrap(mnw.locl_date_jan1, 0, WLD_DAYS_IN_YEAR - 1);
  s.prev_locl_time = mnw.locl_time;
}

void WORLD_sound() {
  if (!mnw.sound_on || mnw.paused || mnw.top_win != 0)
    SOUND_stop();
  else
    SOUND_maintain();
}

void WORLD_weather_drift() {
  // Written as a negation so that a NaN rate also ends the step instead of spreading through the
  // weather.
  if (!(std::fabs(atm.rate_change) > 0.01f)) return;
  float change = atm.rate_change * mnw.prd_FM;
  // The four calls and the visibility test share one change. A single value above 0.8 therefore
  // turns the worsening of all the weather into a random step for this frame, and later tests see
  // the replaced value.
  wld_unstick(atm.rain_set, &change);
  wld_unstick(atm.tstm_set, &change);
  wld_unstick(atm.wind_tbl, &change);
  wld_unstick(atm.burst_prob, &change);
  if (atm.vis_rep < 3000.0f && change < 0.0f)
    change = mnw.prd_FM * (static_cast<float>(PLAT_rand()) * 2.0f / 32767.0f - 1.0f);

  // Positive improves the weather: lower tops, higher base, better visibility, less rain. At a
  // rate of 1, rain falls from 1 to 0 in about 1000 s; storms, turbulence and bursts, at half the
  // factor, take 2000 s.
  const float d = change * 0.001f;
  atm.tops_h_MSL[0] *= 1.0f - d;
  atm.base_h_MSL[0] *= 1.0f + d;
  atm.vis_rep *= 1.0f + d;
  atm.rain_set = wld_lim01(atm.rain_set - d);

  const float e = change * 0.0005f;
  atm.tstm_set = wld_lim01(atm.tstm_set - e);
  atm.wind_tbl = wld_lim01(atm.wind_tbl - e);
  atm.burst_prob = wld_lim01(atm.burst_prob - e);
  assign_wind_tbl(mnw.prd_FM);
}

void WORLD_cloud_limits() {
  // The limits are worked from the ground up, each resting on the one just set. The margins under
  // the top are three, two and one times 914.4 m, which leaves room for a thick lower layer, the
  // gap and a thick upper layer, so no lower bound passes its upper one.
  const float top = con.fttomtrs * 99999.0f;
  atm.base_h_MSL[0] = fltlim(atm.base_h_MSL[0], 0.0f, top - 2743.2f);
  atm.tops_h_MSL[0] =
      fltlim(atm.tops_h_MSL[0], atm.base_h_MSL[0] + ret_min_layer_thick_mtrs(0), top - 1828.8f);
  atm.base_h_MSL[1] = fltlim(atm.base_h_MSL[1], atm.tops_h_MSL[0] + 914.4f, top - 914.4f);
  atm.tops_h_MSL[1] =
      fltlim(atm.tops_h_MSL[1], atm.base_h_MSL[1] + ret_min_layer_thick_mtrs(1), top);
  // Only type 5 may be thicker than its minimum; the others are pinned to it, which for the thin
  // types puts the top at the base.
  for (int i = 0; i < ATM_CLOUD_LAYERS; ++i)
    if (atm.cld_type[i] != 5) atm.tops_h_MSL[i] = atm.base_h_MSL[i] + ret_min_layer_thick_mtrs(i);
  // Comes last, so a cloud type raised here gets its new thickness on the next call.
  limit_cloud_typ_rat(0);
}

void WORLD_other_limits() {
  atm.vis_rep = fltlim(atm.vis_rep, 100.0f, max_vis_ter_mtrs[env.planet == 1 ? 1 : 0]);
  // Held to its range before rain uses it as a lower bound: a storm of 0.6 lifts a rain of 0.2 to
  // 0.6.
  atm.tstm_set = wld_lim01(atm.tstm_set);
  atm.rain_set = fltlim(atm.rain_set, atm.tstm_set, 1.0f);
  atm.wind_tbl = wld_lim01(atm.wind_tbl);
  atm.burst_prob = wld_lim01(atm.burst_prob);
  for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
    atm.set_wind_dir_mag[i] = fltwrap(atm.set_wind_dir_mag[i], 0.0f, 360.0f);
    atm.set_shear_dir[i] = fltlim(atm.set_shear_dir[i], 0.0f, 180.0f);
    atm.set_wind_spd_kts[i] = fltlim(atm.set_wind_spd_kts[i], 0.0f, 200.0f);
    atm.set_shear_spd_kts[i] = fltlim(atm.set_shear_spd_kts[i], 0.0f, 50.0f);
    atm.set_turb_inc[i] = fltlim(atm.set_turb_inc[i], 0.0f, 9.0f);
  }
  atm.rate_change = fltlim(atm.rate_change, -1.0f, 1.0f);
}

float WORLD_primary_layer() {
  // The layer with the higher cloud type; on a tie the upper one.
  atm.prim_layer = atm.cld_type[0] <= atm.cld_type[1] ? 1 : 0;
  const int p = atm.prim_layer;
  return find_temp_cel((atm.base_h_MSL[p] + atm.tops_h_MSL[p]) * 0.5f);
}

void WORLD_precipitation(const clou_field_struct& grid, float T_cld_cel) {
  const flt_struct& f = flt[0];
  float density = 0.0f, column = 0.0f;
  // No cloud field laid out, or a position that names no cell: no cloud at the aircraft.
  const bool laid_out =
      grid.all_bucs_dx > 0.0f && grid.all_bucs_dh > 0.0f && grid.all_bucs_dz > 0.0f;
  if (laid_out && std::isfinite(f.dob_x) && std::isfinite(f.dob_z) && std::isfinite(f.dob_ele)) {
    const int i = grid.ret_parcel_i(static_cast<float>(f.dob_x));
    const int j = grid.ret_parcel_j(static_cast<float>(f.dob_ele));
    const int k = grid.ret_parcel_k(static_cast<float>(f.dob_z));
    // Cloud at the aircraft is the mean of the 27 cells around it.
    density = wld_parcel_block(grid, i, j - 1, j + 1, k, false);
    // Twenty levels of nine cells upward from the aircraft. Each level full of density 1 adds 9 /
    // 18 = 0.5, so deep cloud overhead counts for more than thin cloud.
    column = wld_parcel_block(grid, i, j, j + 19, k, true) / 18.0f;
  }
  // Nothing falls until the product passes 0.25: a column of 1 with rain_set 0.25 gives 0.5, and
  // (0.5 - 0.25) / 0.75 = 0.33.
  const float rai_acf =
      wld_lim01((column * std::sqrt(fltmax2(atm.rain_set, 0.0f)) - 0.25f) / 0.75f);
  // The local temperature is the previous frame's: the local air follows later in the step.
  const float rain_share = wld_lim01((con.lcl_T_cel + 1.0f) * 0.5f);
  // Rain and snow share the range from -1 to 1 degrees and together make 1: at 0.5 degrees, 0.75
  // rain and 0.25 snow.
  const float snow_share = wld_lim01((con.lcl_T_cel - 1.0f) * -0.5f);
  // Hail goes by the cloud's temperature, not the local one: full at 0 degrees, 0.6 at -4, none
  // from 10 degrees either way.
  const float hail_share = wld_lim01(1.0f - std::fabs(T_cld_cel) * 0.1f);
  atm.level_rat_acf = wld_lag(atm.level_rat_acf, density);
  atm.rain_rat_acf = wld_lag(atm.rain_rat_acf, rai_acf * rain_share);
  atm.snow_rat_acf = wld_lag(atm.snow_rat_acf, rai_acf * snow_share);
  atm.hail_rat_acf = wld_lag(atm.hail_rat_acf, rai_acf * hail_share);
}

void WORLD_waves() {
  // The speed below is 1.34 times the root of the length in feet, in knots, then converted: 100 ft
  // gives 13.4 knots.
  atm.wave_length = atm.wave_height * atm.wave_length_to_height;
  // A negative height from a situation file is calm water, not a NaN.
  atm.wave_speed =
      std::sqrt(fltmax2(atm.wave_length * con.mtrstoft, 0.0f)) * 1.34f * con.ktstomsc;
}

bool WORLD_recording_allowed() {
  if (mnw.replay_mode || mnw.paused) return false;
  if (mnw.top_win == 0) return true;
  for (int d = WLD_RECORD_DEST_FIRST; d <= WLD_RECORD_DEST_LAST; ++d)
    if (net.use_ip[d]) return true;
  return false;
}

void WORLD_replay_snapshot(bool recording_allowed) {
  if (!mnw.puff5 || !recording_allowed) return;
  // The counter moves on before saving, so cntr_record names the newest snapshot. Zeroing the
  // first byte of the slot after it marks where the recording ends once the ring has gone round
  // and older snapshots follow.
  pat.cntr_record = intwrap(pat.cntr_record + 1, 0, SNAP_RING_SLOTS - 1);
  FM_hooks().snap_save(&pat.snap[pat.cntr_record], 0);
  pat.snap[(pat.cntr_record + 1) % SNAP_RING_SLOTS].byt_dat[0] = 0;
}

void WORLD_data_output(world_state_struct& s, bool recording_allowed, world_data_row_fn write) {
  // The window edits the rate within 1..50; a preferences file or a plug-in may hold anything,
  // and a rate of 0 or worse would stop the output for good, so it is used held to that range.
  const float rate = std::isfinite(net.data_rate)
                         ? std::clamp(net.data_rate, WLD_DATA_RATE_MIN, WLD_DATA_RATE_MAX)
                         : WLD_DATA_RATE_MIN;
  const bool send_due = mnw.real_time > s.next_send_time;
  // Half a frame is taken off because the test is a strict one on whole frames: at 10 per second
  // and 0.02 s frames the next send is due after 0.09 s and goes out at 0.10, where 0.1 could slip
  // to 0.12.
  if (send_due) s.next_send_time = mnw.real_time + 1.0f / rate - mnw.prd_FM * 0.5f;
  // With a null write the rows are still counted, so line ends and datagram sizes come out the
  // same.
  const auto put = [write](int kind, int set, int row) {
    if (write) write(kind, set, row);
  };

  // Only sets that exist take a row, a graph slot or a place in the line.
  if (mnw.puff20 && recording_allowed) {
    int row = 0;
    for (int set = 0; set < DATA_SET_COUNT; ++set)
      if (mnw.Bgraf[set]) put(4, set, row++);
  }
  if (mnw.puff10 && recording_allowed) {
    int row = 0;
    for (int set = 0; set < DATA_SET_COUNT; ++set)
      if (mnw.Bdisk[set]) put(2, set, row++);
    if (row > 0) dat << "\n";
  }
  // Unlike the graph and the disk, this does not ask whether recording is allowed, so it also
  // sends while paused.
  if (net.use_ip[WLD_DATA_DEST] && send_due) {
    // More rows than one datagram holds go out in several, in set order, in this frame.
    int row = 0;
    for (int set = 0; set < DATA_SET_COUNT; ++set) {
      if (!mnw.Binet[set]) continue;
      put(1, set, row++);
      // A full datagram goes out at once and rows start again at 0, so the next set overwrites the
      // buffer from its beginning. If the last set just filled one, the send after the loop is
      // skipped.
      if (row == DATA_ROWS_PER_DATAGRAM) {
        NET_send("DATA", net_data, row * WLD_DATA_ROW_BYTES, WLD_DATA_DEST);
        row = 0;
      }
    }
    if (row > 0) NET_send("DATA", net_data, row * WLD_DATA_ROW_BYTES, WLD_DATA_DEST);
  }
}

void WORLD_clock_step() {
  world_state_struct& s = wld_state;
  WORLD_clock();
  WORLD_date_rollover(s);
  // Set after the rollover, which still needs to see that this is the first frame.
  s.started = true;
}

// Reports and drift change the weather first, then the limits make it consistent, and only then is
// it read for the main layer and precipitation. The local air comes after precipitation, which
// therefore works with the temperature of the frame before.
void WORLD_weather_step() {
  if (atm.use_rwx) RWX_weather_stage(wld_state.rwx);
  WORLD_weather_drift();
  WORLD_cloud_limits();
  WORLD_other_limits();
  const float T_cld_cel = WORLD_primary_layer();
  WORLD_precipitation(clou_field, T_cld_cel);
  WIND_per_cycle();
  update_local_air();
  WORLD_waves();
}

void WORLD_replay_step() { WORLD_replay_snapshot(WORLD_recording_allowed()); }

void WORLD_math_all_cases() {
  WORLD_clock_step();
  WORLD_weather_step();
  WORLD_replay_step();
}
