// The per-frame step of one aircraft slot: its motion by update type, then everything that
// follows from the new state, and for the user's aircraft the cockpit audio.
#include "flightmodel/world/plane_step.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/forces/half_steps.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/pilot/fm_inputs.h"
#include "flightmodel/pilot/mors.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/geo_position.h"
#include "flightmodel/weapons/weapons_attach.h"
#include "io/network.h"
#include "platform/random.h"
#include "shell/menu_commands.h"
#include "shell/sound_entry.h"

namespace {

// Sound table entries of the cockpit audio.
constexpr int PS_SND_STALL = 34;
constexpr int PS_SND_GEAR = 35;
constexpr int PS_SND_SINKRATE = 46;
constexpr int PS_SND_PULLUP = 47;
constexpr int PS_SND_GEAR_VOICE = 48;
constexpr int PS_SND_DISCONNECT = 52;   // also the low-rotor warning
constexpr int PS_SND_CALLOUT_1000 = 53;  // 53..63: the eleven call-outs, highest first
constexpr int PS_SND_OUTER = 66;
constexpr int PS_SND_MIDDLE_SHORT = 67;
constexpr int PS_SND_MIDDLE_LONG = 68;
constexpr int PS_SND_INNER = 69;
constexpr int PS_SND_CHATTER_FIRST = 71;  // 71..120: background radio chatter

constexpr int PS_CALLOUTS = 11;
// The order is fixed twice over: entry k plays sound PS_SND_CALLOUT_1000 + k and is remembered in
// o_blo[k], so 100 ft, entry 5, is sound 58.
constexpr float PS_CALLOUT_FT[PS_CALLOUTS] = {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10};

// The aircraft's own weapon slots: the last of the 25 is not an attachment.
constexpr int PS_WEAPON_SLOTS = 24;

// Network destinations: 0-8 take only the user's aircraft, 9-13 and 18 every aircraft.
constexpr int PS_SNAP_DESTS = 19;

// Edge detectors and the chatter timer: they live for the program, a new flight does not reset
// them, so a sound plays once per transition.
struct ps_audio_state_struct {
  // For each call-out height, whether the aircraft was below it at the last check; only a change
  // from 0 to 1 can speak.
  int o_blo[PS_CALLOUTS] = {};
  int old_OM_lit = 0, old_MM_lit = 0, old_IM_lit = 0;
  int prev_otto_running = 0;
  // The horn states last sent to the sound table, so a steady horn is not set again each frame.
  int o_stal_warn = 0, o_gear_warn = 0;
};

ps_audio_state_struct ps_audio;

// The radio chatter runs on the program's clock (mnw.real_time) across flights.
struct ps_chatter_state_struct {
  // A time on mnw.real_time, not a countdown; it means nothing until chatter_started is set.
  float next_time = 0.0f;
  bool chatter_started = false;
};

ps_chatter_state_struct ps_chatter;

// An item outside the table counts as not failed, so callers may add an engine index to a base
// item without checking the sum.
bool ps_failed(const flt_struct& f, int item) {
  return item >= 0 && item < FLT_FAIL_ITEMS && f.fail_stat[item] == FLT_FAILED;
}

// A body vector turned by an engine's disc tilt: side first, then vertical (degrees).
void ps_engine_axis(const flt_engn_struct& e, float x, float y, float z, float* ox, float* oy,
                    float* oz) {
  // The side turn is made first and the vertical turn works on its result z1, so the two steps
  // cannot be swapped. With no side tilt and 90 degrees of vertical tilt, (0, 0, 1) becomes (0,
  // -1, 0).
  const float s = e.side_disc_cyclic * con.degtorad;
  const float v = e.vert_disc_cyclic * con.degtorad;
  const float x1 = x * std::cos(s) - z * std::sin(s);
  const float z1 = z * std::cos(s) + x * std::sin(s);
  *ox = x1;
  *oy = y * std::cos(v) - z1 * std::sin(v);
  *oz = z1 * std::cos(v) + y * std::sin(v);
}

struct ps_vec_struct {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Rotation only, with no position added, which is what velocities and offsets need; ps_point adds
// the aircraft's place.
ps_vec_struct ps_to_local(const flt_struct& f, float x, float y, float z) {
  ps_vec_struct r;
  acf_to_wrl(f, x, y, z, &r.x, &r.y, &r.z);
  return r;
}

// The engine's jet or wash: the induced velocity along its tilted axis, in local axes.
ps_vec_struct ps_wash_velocity(const flt_struct& f, const flt_engn_struct& e) {
  // The induced velocity lies on the body z axis before tilting. The aircraft's own velocity is
  // not added, so the puff moves relative to the local frame.
  float x, y, z;
  ps_engine_axis(e, 0.0f, 0.0f, e.DVinc, &x, &y, &z);
  return ps_to_local(f, x, y, z);
}

// Where body point (x, y, z) of the aircraft is in the local frame.
ps_vec_struct ps_point(const flt_struct& f, float x, float y, float z) {
  ps_vec_struct r = ps_to_local(f, x, y, z);
  r.x += static_cast<float>(f.dob_x);
  r.y += static_cast<float>(f.dob_y);
  r.z += static_cast<float>(f.dob_z);
  return r;
}

void ps_spawn(const ps_vec_struct& at, const ps_vec_struct& vel, float size, int colour,
              float alpha) {
  FM_hooks().spawn_puff(at.x, at.y, at.z, vel.x, vel.y, vel.z, size, colour, alpha);
}

// In prop_mode 3 the colours 19, 20 and 21 become 24, 25 and 26; others pass unchanged. It is
// applied last in ps_exhaust, because the steps before it compare against the unshifted numbers.
int ps_reverse_colour(int colour, int prop_mode) {
  if (prop_mode != 3) return colour;
  if (colour >= 19 && colour <= 21) return colour + 5;
  return colour;
}

void ps_motion(int p) {
  flt_struct& f = flt[p];
  // Each test reads the type afresh: an earlier call may have changed it this frame.
  if (f.update_type == 2) update_with_net(p);
  if (f.update_type == 0 && mnw.replay_mode == 0) update_with_fullsim1(p);
  // The replay takes no slot and moves the clock by one period per call, so the clock keeps its
  // rate only while a single slot has update type 0.
  if (f.update_type == 0 && mnw.replay_mode != 0) update_with_replay();
  if (f.update_type == 1 && mnw.replay_mode == 0) update_with_AI(p);
  // Runs for every update type, and for a simulated aircraft it sits between the two halves of the
  // full simulation, so the second half sees the angles of this frame.
  update_def_angles(p);
  if (f.update_type == 0 && mnw.replay_mode == 0) update_with_fullsim2(p);
}

void ps_attach_weapons(int p) {
  const veh_struct& v = veh[p];
  // The smaller of the two limits, so an aircraft with a shorter weapon list is not read past its
  // end.
  const int n = std::min<int>(PS_WEAPON_SLOTS, static_cast<int>(v.wpn.size()));
  for (int i = 0; i < n; ++i) {
    const wpn_struct& w = v.wpn[i];
    if (w.type == 0) continue;
    if (w.free_flyer && w.action_mode) continue;  // released: it flies by itself
    attach_weapon(p, i);
  }
}

void ps_send_snapshots(int p) {
  if (!(p == 0 ? mnw.puff20 : mnw.puff1)) return;
  for (int i = 0; i < PS_SNAP_DESTS; ++i) {
    if (!net.use_ip[i] || !net.got_ip[i]) continue;
    // For example, destination 3 gets slot 0 only and destination 11 gets every slot that is sent;
    // 14 to 17 match neither test and get nothing here.
    const bool takes_all = (i >= 9 && i <= 13) || i == 18;
    const bool takes_user = i <= 8;
    if (!(takes_all || (takes_user && p == 0))) continue;
    // net_snap is one shared record, filled again just before each send, so every destination gets
    // this slot's state and not what an earlier call left there.
    FM_hooks().snap_save(&net_snap, p);
    NET_send("SNAP", &net_snap, static_cast<int>(sizeof(snap_struct)), i);
  }
}

void ps_exhaust(int p) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  // Engine, wing and part arrays are all read with the same index e, so the shortest of them ends
  // the loop.
  const int n = std::min({v.num_engines, static_cast<int>(v.engn.size()),
                          static_cast<int>(f.engn.size()), static_cast<int>(v.wing.size()),
                          static_cast<int>(v.part.size())});
  for (int e = 0; e < n; ++e) {
    const veh_engn_struct& ve = v.engn[e];
    const flt_engn_struct& fe = f.engn[e];
    if (ve.engn_type == 7 || ve.engn_type == 3) continue;
    if (ve.prop_type == 5 || ve.prop_type == 6) continue;
    if (ps_failed(f, FAIL_ENGINE_SEPARATED + e)) continue;

    // A burning engine gives 0.5 at zero throttle, 0.75 at half and 1 at full; one that burns no
    // fuel gives 0, which removes every puff but the fire's.
    const float eff_thro = (0.5f + 0.5f * fe.thro_use) * static_cast<float>(fe.burning_fuel);
    float ex_prop_rat = 1.0f;
    if (ve.prop_type == 3) ex_prop_rat = 0.2f;
    if (ve.prop_type == 7) ex_prop_rat = 0.4f;
    // This replaces the propeller type's ratio and does not multiply it: a type 3 propeller with a
    // non-zero first inc_vect gets 0.4, not 0.2.
    if (v.wing[e].inc_vect[0] != 0) ex_prop_rat = 0.4f;

    // Negative values stand for no puff. The smoke and fire cases below set only colour and alpha,
    // so an engine type that gets no size here stays without a puff even then.
    float size = -1.0f, alpha = -1.0f;
    int colour = -1;
    const float blade = v.wing[e].semilen_SEG;
    // A negative jet face is a bad aircraft file: the root is NaN and the size test drops it.
    const float face_radius = std::sqrt(v.face_jet / con.pi);
    switch (ve.engn_type) {
      case 0:
      case 1:
        size = blade * 0.4f * ex_prop_rat;
        colour = 19;
        alpha = eff_thro * 0.04f * con.lcl_sig * v.exhaust_rat;
        break;
      case 2:
      case 8:
        size = blade * 0.6f * ex_prop_rat;
        colour = 19;
        alpha = eff_thro * 0.06f * con.lcl_sig * v.exhaust_rat;
        break;
      case 4:
        size = face_radius;
        colour = 19;
        alpha = eff_thro * 0.12f * con.lcl_sig * v.exhaust_rat;
        break;
      case 5:
        size = face_radius;
        colour = 19;
        alpha = eff_thro * 0.06f * con.lcl_sig * v.exhaust_rat;
        break;
      case 6: {
        // A rocket pushing backwards gives a negative size and no puff.
        const float sgn = fe.thrust > 0.0f ? 1.0f : (fe.thrust < 0.0f ? -1.0f : 0.0f);
        // The fourth root keeps large rockets in bounds: a thrust of 160000 gives 20 * 0.025 =
        // 0.5, and sixteen times that thrust only doubles the size.
        size = sgn * std::pow(std::fabs(fe.thrust), 0.25f) * 0.025f;
        colour = 20;
        alpha = eff_thro * 10.0f * v.exhaust_rat;
        break;
      }
      default:
        break;
    }
    if (ve.engn_type != 6) {
      const float kelvin = find_temp_cel(static_cast<float>(f.dob_y)) + 273.0f;
      // Zero at 240 K and warmer, 1 at 230 K, and held at 2 from 220 K down.
      const float contrail_rat = fltlim((kelvin - 240.0f) * -0.1f, 0.0f, 2.0f);
      const float c = eff_thro * contrail_rat;
      // The contrail replaces the exhaust only where it is the denser of the two. At full throttle
      // and 230 K, c is 1 and the puff doubles in size.
      if (c > alpha) {
        colour = 21;
        alpha = c;
        size = (c + 1.0f) * size;
      }
    }
    // Later cases win: smoke replaces exhaust or contrail, and fire replaces smoke. Both keep the
    // size reached so far, including a contrail's enlargement.
    if (f.smoking) {
      colour = 20;
      alpha = eff_thro;
    }
    // The alpha is fixed and not scaled by eff_thro, so a burning engine still shows after its
    // fuel flow has stopped.
    if (ps_failed(f, ENG_FAIL_FIRE + e)) {
      colour = 19;
      alpha = 0.5f;
    }
    if (!(colour >= 0 && size > 0.01f && alpha > 0.001f)) continue;

    const ps_vec_struct vel = ps_wash_velocity(f, fe);
    float ox, oy, oz;
    // The exhaust offset turns with the disc tilt, while the engine's part position does not, so
    // the outlet swings about that position.
    ps_engine_axis(fe, v.exhaust_os_xyz[0], v.exhaust_os_xyz[1], v.exhaust_os_xyz[2], &ox, &oy,
                   &oz);
    const ps_vec_struct offset = ps_to_local(f, ox, oy, oz);
    ps_vec_struct at = ps_point(f, v.part[e].part_x, v.part[e].part_y, v.part[e].part_z);
    at.x += offset.x;
    at.y += offset.y;
    at.z += offset.z;
    if (colour == 21) {
      // A contrail forms a little behind the engine.
      at.x += 0.2f * vel.x;
      at.y += 0.2f * vel.y;
      at.z += 0.2f * vel.z;
    }
    ps_spawn(at, vel, size, ps_reverse_colour(colour, fe.prop_mode), alpha);
  }
}

void ps_wash_spray(int p) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  // Counts thrust points, not engines as ps_exhaust does; the array sizes limit it in the same
  // way.
  const int n = std::min({v.num_thrustpoints, static_cast<int>(v.engn.size()),
                          static_cast<int>(f.engn.size()), static_cast<int>(v.wing.size()),
                          static_cast<int>(v.part.size())});
  // The surface is looked up at most once per call, and only when some wash is strong enough to
  // need the answer.
  bool wet_checked = false, wet = false;
  for (int t = 0; t < n; ++t) {
    const flt_engn_struct& fe = f.engn[t];
    float size_air = -1.0f;
    switch (v.engn[t].engn_type) {
      case 0:
      case 1:
      case 2:
      case 8:
        size_air = v.wing[t].semilen_SEG;
        break;
      case 4:
      case 5:
        size_air = std::sqrt(v.face_jet / con.pi);
        break;
      case 6: {
        const float sgn = fe.thrust > 0.0f ? 1.0f : (fe.thrust < 0.0f ? -1.0f : 0.0f);
        // A thrust of 10000 gives 0.02 * 100 = 2; a backward thrust gives a negative size, which
        // the size test below drops.
        size_air = 0.02f * sgn * std::sqrt(std::fabs(fe.thrust));
        break;
      }
      default:
        break;
    }
    // The spray reaches full size at an induced velocity of 20 either way, and is half size at 10.
    // The factor is never negative, so the -1 of a type without wash still fails the next test.
    size_air *= std::min(std::fabs(0.05f * fe.DVinc), 1.0f);
    if (!(size_air > 0.1f)) continue;
    if (!wet_checked) {
      wet = wheels_are_wet() || atm.rway_fric_code > 0;
      wet_checked = true;
    }
    if (!wet) continue;
    const ps_vec_struct at = ps_point(f, v.part[t].part_x, v.part[t].part_y, v.part[t].part_z);
    ps_spawn(at, ps_wash_velocity(f, fe), size_air, fe.prop_mode == 3 ? 23 : 18, 1.0f);
  }
}

void ps_jato(int p) {
  if (p != 0 || !*FM_settings().jato_on) return;
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  // At zero angle the jet runs straight along the body z axis; a positive angle turns it
  // downwards.
  const float th = v.jato_theta * con.degtorad;
  // The jet leaves at the local speed of sound.
  const ps_vec_struct vel =
      ps_to_local(f, 0.0f, -con.lcl_a * std::sin(th), con.lcl_a * std::cos(th));
  ps_spawn(ps_point(f, 0.0f, v.jato_Y, v.jato_Z), vel, std::sqrt(v.jato_thrust) * 0.005f, 16,
           2.0f);
}

void ps_water_dump(int p) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  if (!v.jett_is_water || !f.is_dumping_water) return;
  ps_vec_struct vel;
  // The water starts with the aircraft's own velocity, already in local axes, so it needs no
  // rotation, unlike the engine wash.
  vel.x = f.vx;
  vel.y = f.vy;
  vel.z = f.vz;
  ps_spawn(ps_point(f, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2]), vel, 1.0f, 14, 2.0f);
}

void ps_lights(int p) {
  flt_struct& f = flt[p];
  // The supply reading takes no slot, so every aircraft's lights depend on the same value.
  const bool powered = tot_volt_avail(0) > 0.1f;
  // Once a second for a fifteenth of a second, the phase shifted by the slot.
  const long n = std::lround(15.0 * mnw.totl_time + p);
  // Slot 0 flashes around whole seconds; slot 1 reaches n = 15 at 14/15 s, one flash length
  // earlier.
  f.str_inflash = (f.str_lite && powered && n % 15 == 0) ? 1 : 0;
  f.bea_alpha = (f.bea_lite && powered) ? pulse(1.5f * static_cast<float>(p)) : 0.0f;
}

void ps_prop_discs(int p) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const int n = std::min({ACF_ENGINES, static_cast<int>(v.engn.size()),
                          static_cast<int>(f.engn.size())});
  for (int e = 0; e < n; ++e) {
    const int type = v.engn[e].engn_type;
    // Types 3 and 7 turn a disc here although ps_exhaust gives them no puff.
    if (!(type == 0 || type == 1 || type == 2 || type == 3 || type == 8 || type == 7)) continue;
    flt_engn_struct& fe = f.engn[e];
    // Past 15 rad/s a blurred disc turns slowly at a constant rate.
    const float rate = fe.tacrad_PROP < 15.0f ? fe.tacrad_PROP * con.radtodeg : 180.0f;
    // At 10 rad/s and a 0.02 s period the step is about 11.5 degrees, taken against the sign of
    // prop_dir.
    float a = fe.prop_ang_deg - mnw.prd_FM * rate * v.engn[e].prop_dir;
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its argument, so -10 has to become 350 to stay in 0..360.
    if (a < 0.0f) a += 360.0f;
    // A NaN angle also fails this test and restarts at 0; otherwise it would stay, since each
    // frame builds on the last angle.
    if (!(a < 360.0f)) a = 0.0f;  // fmod of a tiny negative rounds to 360
    fe.prop_ang_deg = a;
  }
}

void ps_radio_chatter() {
  // Chatter gives way to the controller: a plan on file, an activated plan or vectors in progress
  // each silence it. The timer is left alone meanwhile, so an overdue clip plays once the radio is
  // quiet again.
  const bool quiet_radio = !fpl.onfile && !fpl.activated && !atc.vectors_in_progress;
  if (!(mnw.radio_chatter_on && (nav.audio_sel == 10 || nav.audio_sel == 11) &&
        env.planet == 0 && mnw.real_time > stl.verbal_timeout && quiet_radio))
    return;
  if (!ps_chatter.chatter_started) {
    ps_chatter.chatter_started = true;
    // The first time is drawn between 5 and 30 s on the program's clock itself, not counted from
    // now, so a radio first tuned later than that gets a clip at once.
    ps_chatter.next_time = 5.0f + 25.0f * static_cast<float>(PLAT_rand()) / 32767.0f;
  }
  if (mnw.real_time > ps_chatter.next_time) {
    // Dividing by 32768 keeps the largest draw, 32767, at offset 49, so the clip stays within
    // 71..120; dividing by 32767 would reach 121.
    const int clip = PS_SND_CHATTER_FIRST + (50 * PLAT_rand()) / 32768;
    // The mean spacing factor runs from 60 s at a radio_busy_fac of 0 to 2 s at 1. With the random
    // 0.5 to 2 the waits are 30 to 120 s and 1 to 4 s.
    const float busy = 60.0f - 58.0f * msc.radio_busy_fac;
    ps_chatter.next_time = mnw.real_time +
                         busy * (0.5f + 1.5f * static_cast<float>(PLAT_rand()) / 32767.0f);
    SOUND_set(clip, 1.0f, 1.0f);
  }
}

void ps_controller_calls() {
  if (mnw.puff1) {
    if (fpl.onfile && fpl.activated) FM_hooks().handle_plan(0);
    // Tested after handle_plan has run, so vectors it starts or ends count in this same frame.
    if (atc.vectors_in_progress) FM_hooks().controller_respond(std::string(atc.command_string));
  }
  if (mnw.puff02) FM_hooks().LSO_respond();
}

void ps_ground_proximity() {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  const fm_settings_struct& sv = FM_settings();
  // This gate covers the call-outs too, and while it is shut o_blo keeps its old values.
  if (!mnw.puff05 || !(v.warn1_EQ || v.warn2_EQ) || !*sv.warn_bb) return;
  if (*sv.BB_pullup)
    SOUND_set(PS_SND_PULLUP, 1.0f, 1.0f);
  else if (*sv.BB_sinkrate)
    SOUND_set(PS_SND_SINKRATE, 1.0f, 1.0f);
  else if (*sv.BB_gear)
    SOUND_set(PS_SND_GEAR_VOICE, 1.0f, 1.0f);

  // Taking off h_eqlbm makes the height zero for an aircraft resting at its equilibrium height.
  const float h_ft = (f.y_agl_mtr - v.h_eqlbm) * con.mtrstoft;
  for (int k = 0; k < PS_CALLOUTS; ++k) {
    // Going from 105 to 95 ft between two checks speaks only the 100 ft call; a drop through
    // several heights sets a sound for each.
    const int below = h_ft < PS_CALLOUT_FT[k] ? 1 : 0;
    if (!f.onground_all && below && !ps_audio.o_blo[k])
      SOUND_set(PS_SND_CALLOUT_1000 + k, 1.0f, 1.0f);
    // Updated on the ground as well, where low heights are marked as already passed, so the climb
    // after take-off does not speak them. Climbing above a height arms it again.
    ps_audio.o_blo[k] = below;
  }
}

void ps_markers() {
  // Nine steps of a tenth of a second make a 0.9 s flash pattern shared by the three lamps. The
  // second remainder keeps n in 0..8 if the clock is negative: -1 becomes 8.
  const long n = ((std::lround(10.0 * mnw.totl_time) % 9) + 9) % 9;
  nav.OM_lit = nav.MM_lit = nav.IM_lit = 0;
  // One sound at most per frame; when several lamps light together the inner marker wins over the
  // middle, and the middle over the outer.
  int sound = 0;
  if (nav.ovr_OM) {
    nav.OM_lit = n <= 4;
    if (nav.OM_lit && !ps_audio.old_OM_lit) sound = PS_SND_OUTER;
  }
  if (nav.ovr_MM) {
    // A short flash on steps 0 and 1, then a long one on 3 to 7; the step at which the lamp lights
    // picks the matching sound.
    nav.MM_lit = n <= 1 || (n >= 3 && n <= 7);
    if (nav.MM_lit && !ps_audio.old_MM_lit) sound = n <= 1 ? PS_SND_MIDDLE_SHORT : PS_SND_MIDDLE_LONG;
  }
  if (nav.ovr_IM) {
    // Three equal flashes, with steps 2, 5 and 8 dark.
    nav.IM_lit = n <= 1 || n == 3 || n == 4 || n == 6 || n == 7;
    if (nav.IM_lit && !ps_audio.old_IM_lit) sound = PS_SND_INNER;
  }
  if (sound && nav.marker_aud && nav.marker_audio_working) SOUND_set(sound, 1.0f, 1.0f);
  // Silenced marker audio comes back only when no marker is being received, so it stays silent for
  // the rest of the passage.
  if (!nav.ovr_OM && !nav.ovr_MM && !nav.ovr_IM) nav.marker_audio_working = 1;
  // Recorded even when the sound was held back, so switching the audio on during a flash waits for
  // the next flash.
  ps_audio.old_OM_lit = nav.OM_lit;
  ps_audio.old_MM_lit = nav.MM_lit;
  ps_audio.old_IM_lit = nav.IM_lit;
}

void ps_autopilot_disconnect() {
  const int running = otto_running();
  if (ps_audio.prev_otto_running && !running) {
    // The time is noted on every disconnect; the two equipment flags below hold back only the
    // sound.
    nav.auto_disc_timeout = mnw.totl_time;
    if (!mnw.eq_pfc_centercon && !mnw.eq_pfc_switches)
      SOUND_set(PS_SND_DISCONNECT, 1.0f, 1.0f);
  }
  ps_audio.prev_otto_running = running;
}

void ps_horns() {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  const int stall = (v.has_stallwarn && f.stall_warning) ? 1 : 0;
  // One engine below 1 % throttle is enough, even with the others at power.
  bool idle = false;
  const int n = std::min(v.num_engines, static_cast<int>(f.engn.size()));
  for (int e = 0; e < n; ++e)
    if (f.engn[e].thro_use < 0.01f) idle = true;
  const bool gear_up_to_land = v.warn_gear_EQ && v.gear_retract && f.gear_handle == 0 &&
                               (idle || f.handle_rat_req > 0.67f);
  const int gear = (gear_up_to_land && nav.gear_audio_working) ? 1 : 0;
  // A silenced horn stays silent until its cause is gone: testing the horn itself would undo
  // the silencing on the very next frame.
  if (!gear_up_to_land) nav.gear_audio_working = 1;
  // Both changes are sent: 1 when the horn becomes due and 0 when it ends.
  if (stall != ps_audio.o_stal_warn) SOUND_set(PS_SND_STALL, 1.0f, stall ? 1.0f : 0.0f);
  if (gear != ps_audio.o_gear_warn) SOUND_set(PS_SND_GEAR, 1.0f, gear ? 1.0f : 0.0f);
  ps_audio.o_stal_warn = stall;
  ps_audio.o_gear_warn = gear;
}

void ps_low_rotor() {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  if (!mnw.puff02 || !v.warn_lorot_EQ || f.engn.empty()) return;
  // Only engine 0 is compared, and the flag holds its value between the frames that pass the test
  // above. The sound is set again on each such frame while the speed is low.
  f.lo_rotor_warning = f.engn[0].tacrad_PROP < v.RSC_mingreen_PROP ? 1 : 0;
  if (f.lo_rotor_warning) SOUND_set(PS_SND_DISCONNECT, 1.0f, 1.0f);
}

void ps_cockpit_audio() {
  // Without avionics or voltage no detector below is updated, so a change during the outage, such
  // as the autopilot stopping, is acted on in the first powered frame.
  if (!*FM_settings().avionics || !(tot_volt_avail(0) > 0.1f)) return;
  MORS_manage();
  ps_radio_chatter();
  ps_controller_calls();
  ps_ground_proximity();
  ps_markers();
  ps_autopilot_disconnect();
  ps_horns();
  ps_low_rotor();
}

}  // namespace

void PLANE_math_in_flight(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  // The frozen view holds every aircraft where it is.
  if (ren.view_type_act == MENU_CMD_VIEW_FREE_CAMERA) return;

  // Motion comes first because weapons, geographic position, snapshots, puffs and sounds are all
  // worked out from the state it leaves.
  ps_motion(p);
  if (p >= 1) ps_attach_weapons(p);
  update_geo_position(p);
  ps_send_snapshots(p);
  if (mnw.puff40) {
    ps_exhaust(p);
    ps_wash_spray(p);
    ps_jato(p);
    ps_water_dump(p);
  }
  ps_lights(p);
  ps_prop_discs(p);
  if (p == 0) ps_cockpit_audio();
}

// Leaves the chatter timer running, since it follows the program's clock. With the detectors at
// zero, a warning already due counts as new and sounds again.
void PLANE_reset_flight_state() { ps_audio = ps_audio_state_struct(); }

// Also forgets the chatter timer, so the next chatter draws a fresh first time.
void PLANE_reset_step_state() {
  ps_audio = ps_audio_state_struct();
  ps_chatter = ps_chatter_state_struct();
}
