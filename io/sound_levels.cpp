// The per-frame levels of the user's aircraft's continuous sounds and the listener factors.
#include "io/sound_levels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "aircraft/geometry/engine_kinds.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "io/sound_engine.h"
#include "io/sound_levels_internal.h"
#include "platform/random.h"
#include "shell/sound_entry.h"

namespace {

constexpr int kSndStarter = 16;
constexpr int kSndProp = 8;
constexpr int kSndAfterburner = 24;
constexpr int kSndReverse = 25;
constexpr int kSndWind = 26;
constexpr int kSndRain = 27;
constexpr int kSndHail = 28;
constexpr int kSndRollRunway = 30;
constexpr int kSndRollGround = 31;
constexpr int kSndSkidDry = 32;
constexpr int kSndSkidWet = 33;
constexpr int kSndFlap = 36;

constexpr float kDrawMax = 32767.0f;
// Beyond this distance (m) an outside camera hears nothing of the aircraft.
constexpr float kFadeMetres = 1000.0f;
// Groundspeed (kt) at which the wheels roll at their recorded pitch.
constexpr float kRollKts = 90.0f;
// The flap motor runs while the flap handle is further than this from its request.
constexpr float kFlapMoving = 0.0001f;

float lvl_clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// A ratio to an aircraft's reference value: a reference of 0 (or one that gives no finite
// ratio) makes the sound silent rather than spreading Inf or NaN into every later frame.
float lvl_ratio(float num, float den) {
  if (den == 0.0f) return 0.0f;
  const float r = num / den;
  return std::isfinite(r) ? r : 0.0f;
}

// The root of a ratio; negative or non-finite gives 0.
float lvl_sqrt(float x) { return x > 0.0f && std::isfinite(x) ? std::sqrt(x) : 0.0f; }

float lvl_finite(float x) { return std::isfinite(x) ? x : 0.0f; }

float lvl_draw01(const sound_levels_out_struct& out) {
  return static_cast<float>(out.draw ? out.draw() : 0) / kDrawMax;
}

void lvl_set(const sound_levels_out_struct& out, int snd_en, float frq, float vol) {
  if (out.set) out.set(snd_en, lvl_finite(frq), lvl_finite(vol));
}

// Engine and propeller speeds the sound of each engine kind follows, and how its volume grows
// from idle with the throttle and with the speed ratio.
struct lvl_engine_weights_struct {
  float omega, v_idle, v_thro, v_omega;
};

lvl_engine_weights_struct lvl_engine_weights(const sound_levels_in_struct& in, const veh_struct& v,
                                             const flt_engn_struct& fe, int engn_type) {
  const float rpm_ref = v.snd_rpm_eng * in.rpmtorsc;
  switch (engn_type) {
    case 0: case 1:  // reciprocating
      return {std::fabs(lvl_ratio(fe.tacrad_ENGN, rpm_ref)), 0.6f, 0.2f, 0.2f};
    case 2: case 8:  // turboprop
      return {std::fabs(lvl_ratio(fe.N1, v.snd_N1)), 0.6f, 0.2f, 0.2f};
    case 3:          // electric
      return {std::fabs(lvl_ratio(fe.tacrad_ENGN, rpm_ref)), 0.0f, 1.0f, 0.0f};
    case 4: case 5:  // jet
      return {std::fabs(lvl_ratio(fe.N1, v.snd_N1)), 0.8f, 0.1f, 0.1f};
    case 6: case 7:  // rocket, tip rocket
      return {std::fabs(lvl_ratio(fe.N1, v.snd_N1)), 0.0f, 1.0f, 0.0f};
    default:
      return {0.0f, 0.0f, 0.0f, 0.0f};
  }
}

// Engines whose loops may run: the count as written, held to what is heard and to the records.
int lvl_engine_count(const veh_struct& v, const flt_struct& f) {
  const int held = std::min({SNDLVL_ENGINES, static_cast<int>(v.engn.size()),
                             static_cast<int>(f.engn.size())});
  return std::clamp(v.num_engines, 0, held);
}

// Steps 2 to 4: the camera's distance and closing speed, the reverse rumble's wander, and the
// listener factors.
void lvl_listener(const sound_levels_in_struct& in, const flt_struct& f,
                  sound_levels_state_struct& st, const sound_levels_out_struct& out) {
  // Each difference in single precision before squaring, as the camera position is kept.
  const float dx = in.view_xyz[0] - static_cast<float>(f.dob_x);
  const float dy = in.view_xyz[1] - static_cast<float>(f.dob_y);
  const float dz = in.view_xyz[2] - static_cast<float>(f.dob_z);
  const float d = lvl_finite(std::sqrt(dx * dx + dy * dy + dz * dz));
  // Positive while camera and aircraft draw apart. A period of 0 gives no closing speed.
  const bool have_period = in.prd_FM > 0.0f;
  const float v_rel = have_period ? (d - st.o_dis) / in.prd_FM : 0.0f;
  st.o_dis = d;

  // A bounded random walk around 1: new steps every 0.1 to 0.2 s, biased back toward 1, added
  // once a run and blended toward 1 with the period.
  if (in.totl_time > st.mod_time) {
    const float lo_frq = st.rev_frq_rat < 1.0f ? -0.02f : -0.2f;
    const float lo_vol = st.rev_vol_rat < 1.0f ? -0.02f : -0.2f;
    const float hi_frq = st.rev_frq_rat > 1.0f ? 0.02f : 0.2f;
    const float hi_vol = st.rev_vol_rat > 1.0f ? 0.02f : 0.2f;
    st.mod_time = in.totl_time + 0.1f + 0.1f * lvl_draw01(out);
    st.rev_frq_rat_del = lo_frq + lvl_draw01(out) * (hi_frq - lo_frq);
    st.rev_vol_rat_del = lo_vol + lvl_draw01(out) * (hi_vol - lo_vol);
  }
  const float w = lvl_finite(in.prd_FM);
  st.rev_frq_rat = lvl_clamp(w + (1.0f - w) * (st.rev_frq_rat + st.rev_frq_rat_del), 0.5f, 2.0f);
  st.rev_vol_rat = lvl_clamp(w + (1.0f - w) * (st.rev_vol_rat + st.rev_vol_rat_del), 0.5f, 2.0f);

  float vol = 1.0f, frq = 1.0f;
  if (in.external) {
    const float near = lvl_clamp(1.0f - d / kFadeMetres, 0.0f, 1.0f);
    vol = near * near;
    // The Doppler shift of a source moving along the line of sight; held off the speed of
    // sound, where it would silence or double without end.
    frq = have_period ? 1.0f - lvl_clamp(lvl_ratio(v_rel, in.lcl_a), -0.999f, 0.999f)
                      : (out.ext_fac_frq ? *out.ext_fac_frq : 1.0f);
  }
  if (out.ext_fac_vol) *out.ext_fac_vol = vol;
  if (out.ext_fac_frq) *out.ext_fac_frq = frq;
}

// Step 5: the starters, only with power on the main bus. A piston starter is started again on
// the tenth-second frames for as long as it is engaged (the sound is a one-shot, so it cranks in
// repeats); a turbine's plays once when its starter engages.
void lvl_starters(const sound_levels_in_struct& in, const veh_struct& v, const flt_struct& f,
                  sound_levels_state_struct& st, const sound_levels_out_struct& out) {
  if (!(in.volt_bus0 > 0.1f)) return;
  const int n = lvl_engine_count(v, f);
  for (int e = 0; e < n; ++e) {
    const bool engaged = in.start_time[e] > in.totl_time;
    if (engaged) {
      switch (v.engn[static_cast<size_t>(e)].engn_type) {
        case 0: case 1:
          if (in.puff10) lvl_set(out, kSndStarter + e, 1.0f, 1.0f);
          break;
        case 2: case 8: case 4: case 5:
          if (!st.star_in_prog_old[e]) lvl_set(out, kSndStarter + e, 1.0f, 1.0f);
          break;
        default:
          break;
      }
    }
    st.star_in_prog_old[e] = engaged ? 1 : 0;
  }
}

// Step 6: engine and propeller sounds, and the silence of a separated engine.
void lvl_engines(const sound_levels_in_struct& in, const veh_struct& v, const flt_struct& f,
                 const sound_levels_out_struct& out) {
  const int held = std::min({SNDLVL_ENGINES, static_cast<int>(v.engn.size()),
                             static_cast<int>(f.engn.size())});
  const float gear0 = held > 0 ? v.engn[0].prop_gear_rat : 0.0f;
  const float prop_ref = v.snd_rpm_prp * in.rpmtorsc;
  for (int e = 0; e < held; ++e) {
    const size_t i = static_cast<size_t>(e);
    const flt_engn_struct& fe = f.engn[i];
    if (has_this_engn(0, e)) {
      const lvl_engine_weights_struct k = lvl_engine_weights(in, v, fe, v.engn[i].engn_type);
      const float b = std::fabs(fe.thro_use * fe.burning_rat);
      lvl_set(out, e, lvl_sqrt(k.omega), k.v_idle + k.v_thro * b + k.v_omega * k.omega);
    }
    if (has_this_thru(0, e, THRU_DISC)) {
      // Disc speed relative to disc 0's gearing, over the speed of the recording.
      const float r = std::fabs(lvl_ratio(lvl_ratio(fe.tacrad_PROP * v.engn[i].prop_gear_rat, gear0),
                                          prop_ref));
      lvl_set(out, kSndProp + e, r, r);
    }
    if (f.fail_stat[FAIL_ENGINE_SEPARATED + e] == FLT_FAILED) {
      lvl_set(out, e, 0.0f, 0.0f);
      lvl_set(out, kSndProp + e, 0.0f, 0.0f);
    }
  }
}

// Step 7: the reverse rumble and the afterburner, shared out over the engine count.
void lvl_reverse_and_burner(const sound_levels_in_struct& in, const veh_struct& v,
                            const flt_struct& f, const sound_levels_state_struct& st,
                            const sound_levels_out_struct& out) {
  float rumble_f = 0.0f, rumble_v = 0.0f, burn_f = 0.0f, burn_v = 0.0f;
  const int n = lvl_engine_count(v, f);
  // Only reached with at least one engine, so the count divides.
  const float per_engine = n > 0 ? 1.0f / static_cast<float>(v.num_engines) : 0.0f;
  for (int e = 0; e < n; ++e) {
    const flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
    if (!has_this_engn(0, e) || !en_is_jet(0, e) || !fe.burning_fuel) continue;
    if (fe.prop_mode == 3) {
      const float omega = fe.N1 * 0.01f;
      const float throt = fe.thro_use * fe.burning_rat;
      rumble_f += lvl_sqrt(omega) * st.rev_frq_rat * per_engine;
      rumble_v += ((0.5f * omega + 0.5f * throt) * 0.9f + 0.1f) * st.rev_vol_rat * per_engine;
    }
    if (fe.burner_on) {
      burn_f += per_engine;
      burn_v += per_engine;
    }
  }
  if (in.jato_on) burn_f = burn_v = 1.0f;
  if (f.rocket_timeout > in.totl_time) burn_f = burn_v = 1.0f;
  lvl_set(out, kSndReverse, rumble_f, rumble_v);
  lvl_set(out, kSndAfterburner, burn_f, burn_v);
}

// Steps 9 and 10: wind from airspeed and gear, rain and hail drumming harder with groundspeed,
// and the wheels rolling on a runway or on the ground.
void lvl_air_and_ground(const sound_levels_in_struct& in, const veh_struct& v, const flt_struct& f,
                        const sound_levels_out_struct& out) {
  const float gear_out = !v.gear.empty() && v.gear[0].dep_rat > 0.01f ? 1.2f : 1.0f;
  const float fac_wind = gear_out * std::fabs(lvl_ratio(f.AV_sig_kts, v.snd_kias));

  const float kts = f.V_msc * in.msctokts;
  const float s = v.Vne_kts == 0.0f ? 0.75f : 0.25f + lvl_ratio(kts, v.Vne_kts);
  float vol_rain = in.rain_rat_acf * s;
  float vol_hail = in.hail_rat_acf * s;
  float frq_rain = (0.5f + 0.005f * f.V_msc) * in.rain_rat_acf;
  float frq_hail = (0.5f + 0.01f * f.V_msc) * in.hail_rat_acf;
  if (!(in.rain_rat_acf >= 0.01f)) vol_rain = frq_rain = 0.0f;
  if (!(in.hail_rat_acf >= 0.01f)) vol_hail = frq_hail = 0.0f;
  lvl_set(out, kSndWind, fac_wind, fac_wind * fac_wind);
  lvl_set(out, kSndRain, frq_rain, vol_rain);
  lvl_set(out, kSndHail, frq_hail, vol_hail);

  float rway = 0.0f, grnd = 0.0f;
  if (f.onground_any) {
    const float q = lvl_sqrt(kts / kRollKts);
    switch (in.surf_tex) {
      case 0: case 115: case 116: case 117: case 121: case 122:
        grnd = q;
        break;
      default:
        rway = q;
        break;
    }
  }
  lvl_set(out, kSndRollRunway, rway, rway);
  lvl_set(out, kSndRollGround, grnd, grnd);
}

// Step 11: the skid of the loaded wheels; only the sound of the runway's present state is set.
void lvl_skid(const sound_levels_in_struct& in, const veh_struct& v, const flt_struct& f,
              const sound_levels_out_struct& out) {
  const int legs = std::min({SNDLVL_GEAR, static_cast<int>(v.gear.size()),
                             static_cast<int>(f.gear.size())});
  float grnd_rat = 0.0f, skid_rat = 0.0f;
  for (int g = 0; g < legs; ++g) {
    const size_t i = static_cast<size_t>(g);
    // Type 1 is a skid, with no wheel to squeal.
    if (!has_this_gear(0, g) || v.gear[i].gear_type == 1 || !(f.gear[i].tire_vrt_def_veh > 0.0f))
      continue;
    grnd_rat = 1.0f;
    skid_rat = lvl_clamp(skid_rat + lvl_finite(f.gear[i].tire_skid_rat), 0.0f, 1.0f);
  }
  const float frq = grnd_rat * (0.8f + 0.2f * skid_rat);
  const float vol = skid_rat * grnd_rat;
  lvl_set(out, in.rway_fric_code == 0 ? kSndSkidDry : kSndSkidWet, frq, vol);
}

sound_levels_state_struct g_lvl_state;

void lvl_soun_set(int snd_en, float frq_rat, float vol_rat) {
  SOUND_set(snd_en, frq_rat, vol_rat);
}

}  // namespace

void SNDLVL_run(const sound_levels_in_struct& in, const veh_struct& v, const flt_struct& f,
                sound_levels_state_struct& st, const sound_levels_out_struct& out) {
  if (!in.sound_avail) return;
  lvl_listener(in, f, st, out);
  lvl_starters(in, v, f, st, out);
  lvl_engines(in, v, f, out);
  lvl_reverse_and_burner(in, v, f, st, out);
  const float flap = std::fabs(f.handle_rat_req - f.handle_rat_act) > kFlapMoving ? 1.0f : 0.0f;
  lvl_set(out, kSndFlap, flap, flap);
  lvl_air_and_ground(in, v, f, out);
  lvl_skid(in, v, f, out);
}

sound_levels_state_struct& SNDLVL_state() { return g_lvl_state; }

void SNDLVL_reset_state() { g_lvl_state = sound_levels_state_struct{}; }

void SNDLVL_maintain() {
  sound_levels_in_struct in;
  in.sound_avail = mnw.sound_avail;
  if (!in.sound_avail) return;
  in.prd_FM = mnw.prd_FM;
  in.totl_time = mnw.totl_time;
  in.puff10 = mnw.puff10;
  in.external = SOUND_view_is_external();
  for (int k = 0; k < 3; ++k) in.view_xyz[k] = ren.view_xyz[k];
  in.lcl_a = con.lcl_a;
  in.msctokts = con.msctokts;
  in.rpmtorsc = con.rpmtorsc;
  const fm_settings_struct& s = FM_settings();
  for (int e = 0; e < SNDLVL_ENGINES; ++e) in.start_time[e] = s.start_time[e];
  in.jato_on = *s.jato_on;
  in.volt_bus0 = tot_volt_avail(0);
  in.surf_tex = env.surf_tex;
  in.rain_rat_acf = atm.rain_rat_acf;
  in.hail_rat_acf = atm.hail_rat_acf;
  in.rway_fric_code = atm.rway_fric_code;

  sound_levels_out_struct out;
  out.ext_fac_frq = &soun.ext_fac_frq;
  out.ext_fac_vol = &soun.ext_fac_vol;
  out.set = lvl_soun_set;
  out.draw = PLAT_rand;
  SNDLVL_run(in, veh[0], flt[0], g_lvl_state, out);
}
