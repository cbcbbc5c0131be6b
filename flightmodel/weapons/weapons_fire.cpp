// The trigger, firing and release of the user's weapons, and the rounds of every aircraft: the
// weapons stage of each force pass.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

#include "aircraft/geometry/geometry.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/round_struct.h"
#include "core/util.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/weapons/weapons.h"
#include "flightmodel/weapons/weapons_aero.h"
#include "shell/fire_key.h"

namespace {

constexpr int WF_KIND_GUN = 3;
constexpr int WF_KIND_ROCKET = 4;
constexpr float WF_BULLET_MIN_SPEED = 100.0f;  // m/s: a slower bullet is spent
constexpr int WFIRE_SMOKE_COLOUR = 16;
constexpr float WFIRE_SMOKE_ALPHA = 2.0f;

// When the ripple releases its next store (s of mnw.totl_time); lives across passes and frames.
float wf_next_fire_time = 0.0f;

// The cap on rounds in flight was met and said so; said again when it is met after a round could
// be made.
bool wf_cap_noted = false;

// A weapon that cannot make rounds (no rate of fire or no round mass) is noted once for each
// weapon that arrives in a slot: what was noted there last.
struct wf_bad_note_struct {
  bool noted = false;
  int type = 0;
  float rate = 0.0f, mass = 0.0f;
};
wf_bad_note_struct wf_bad_notes[ACF_SLOTS][WPN_AIRCRAFT_SLOTS];

struct wf_trigger_struct {
  int single = 0, held = 0;
};

bool wf_carried(const wpn_struct& w) { return !(w.free_flyer && w.action_mode != 0); }
bool wf_in_flight(const wpn_struct& w) { return w.free_flyer && w.action_mode == 1; }

bool wf_bomb_switch_kind(int type) {
  return type == 14 || type == 15 || type == 19 || type == 20 || type == 21 || type == 22;
}

// The twin of a pair: carried, the same kind, and on the mirror image of the first's attachment.
bool wf_is_twin(int en, int twin) {
  const veh_struct& v = veh[0];
  if (!wpn_can_exist(0, twin) || static_cast<size_t>(twin) >= v.watt.size()) return false;
  const wpn_struct& a = v.wpn[static_cast<size_t>(en)];
  const wpn_struct& b = v.wpn[static_cast<size_t>(twin)];
  if (!wf_carried(b) || b.type != a.type) return false;
  const veh_watt_struct& wa = v.watt[static_cast<size_t>(en)];
  const veh_watt_struct& wb = v.watt[static_cast<size_t>(twin)];
  return std::fabs(wa.watt_x + wb.watt_x) < 0.01f && std::fabs(wa.watt_y - wb.watt_y) < 0.01f &&
         std::fabs(wa.watt_z - wb.watt_z) < 0.01f;
}

void wf_fire_and_release(const wf_trigger_struct& t) {
  const fm_settings_struct& s = FM_settings();
  int aa_fired = 0, ag_mistv_fired = 0, ag_bomtv_fired = 0, ag_fired = 0;
  for (int en = 0; en < WPN_AIRCRAFT_SLOTS; ++en) {
    if (!wpn_can_exist(0, en)) continue;
    wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
    if (!wf_carried(w)) continue;
    const int type = w.type;
    if (*s.gun_armed) {
      if ((type == 1 || type == 2) && t.held) w.action_mode = 1;
      if (type == WF_KIND_GUN && t.held && w.bul_rounds > 0.0f) w.action_mode = 1;
    }
    if (*s.roc_armed && type == WF_KIND_ROCKET && t.held && w.bul_rounds > 0.0f)
      w.action_mode = 1;
    if (*s.mis_armed && (type == 8 || type == 9 || type == 10) && t.single && !aa_fired) {
      w.action_mode = 1;
      aa_fired = 1;
    }
    if (!*s.bom_armed) continue;
    if (type == 14 && t.single && !ag_mistv_fired) {
      w.action_mode = 1;
      ag_mistv_fired = 1;
    }
    if (type == 21 && t.single && !ag_bomtv_fired) {
      w.action_mode = 1;
      ag_bomtv_fired = 1;
    }
    if (!wf_bomb_switch_kind(type)) continue;
    switch (*s.fire_mode) {
      case 2:
        if (!t.held || ag_fired) break;
        if (t.single) {
          w.action_mode = 1;
          ag_fired = 1;
          wf_next_fire_time = ripple_delay() + mnw.totl_time;
        }
        if (mnw.totl_time > wf_next_fire_time) {
          w.action_mode = 1;
          ag_fired = 1;
          wf_next_fire_time = ripple_delay() + mnw.totl_time;
        }
        break;
      case 0:
        if (t.single && !ag_fired) {
          w.action_mode = 1;
          ag_fired = 1;
        }
        break;
      case 3:
        if (t.single) {
          w.action_mode = 1;
          ag_fired = 1;
        }
        break;
      case 1:
        // The pair is this store and the next slot's, and only on the press that released this.
        if (t.single && !ag_fired) {
          w.action_mode = 1;
          ag_fired = 1;
          const int twin = en + 1;
          if (twin < WPN_AIRCRAFT_SLOTS && wf_is_twin(en, twin))
            veh[0].wpn[static_cast<size_t>(twin)].action_mode = 1;
        }
        break;
      default:
        break;
    }
  }
}

// True when weapon en of aircraft p can make rounds; notes once per weapon in that slot when it
// cannot.
bool wf_can_make_rounds(int p, int en, const wpn_struct& w) {
  const bool ok = w.bul_rounds_per_sec > 0.0f && std::isfinite(w.bul_rounds_per_sec) &&
                  w.total_weapon_mass_max > 0.0f && std::isfinite(w.total_weapon_mass_max);
  wf_bad_note_struct& n = wf_bad_notes[p][en];
  if (ok) {
    n.noted = false;
    return true;
  }
  const auto same_value = [](float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
  };
  const bool same = n.noted && n.type == w.type && same_value(n.rate, w.bul_rounds_per_sec) &&
                    same_value(n.mass, w.total_weapon_mass_max);
  if (!same) {
    xer << "Weapon in slot " << en << " of aircraft " << p
        << " fires no rounds: rate of fire " << w.bul_rounds_per_sec << " per second, round mass "
        << w.total_weapon_mass_max << " kg\n";
    n = {true, w.type, w.bul_rounds_per_sec, w.total_weapon_mass_max};
  }
  return false;
}

// The rounds in flight and where the next free element may be; counted on the first round a
// call makes, kept up to date by the rounds it makes.
struct wf_round_list_struct {
  bool counted = false;
  int in_flight = 0;
  size_t search = 0;
};

void wf_count_rounds(wf_round_list_struct* list) {
  list->counted = true;
  list->in_flight = 0;
  for (const vec_bro_struct& b : vec_bro)
    if (b.type != 0) ++list->in_flight;
}

vec_bro_struct& wf_free_element(wf_round_list_struct* list) {
  for (; list->search < vec_bro.size(); ++list->search)
    if (vec_bro[list->search].type == 0) return vec_bro[list->search++];
  vec_bro.push_back(vec_bro_struct{});
  list->search = vec_bro.size();
  return vec_bro.back();
}

void wf_make_round(int p, int en, wf_round_list_struct* list) {
  wpn_struct& w = veh[p].wpn[static_cast<size_t>(en)];
  if (!wf_can_make_rounds(p, en, w)) return;
  if (!list->counted) wf_count_rounds(list);
  if (list->in_flight >= BRO_MAX_ROUNDS) {
    if (!wf_cap_noted)
      xer << "Rounds in flight at the limit of " << BRO_MAX_ROUNDS << ": no more are fired\n";
    wf_cap_noted = true;
    return;
  }
  wf_cap_noted = false;
  w.next_bull_time = mnw.totl_time + 1.0f / w.bul_rounds_per_sec;
  w.bul_rounds -= 1.0f;

  vec_bro_struct& b = wf_free_element(list);
  ++list->in_flight;
  const float d2r = con.degtorad;
  const float sp = std::sin(w.psi_acf * d2r), cp = std::cos(w.psi_acf * d2r);
  const float st = std::sin(w.the_acf * d2r), ct = std::cos(w.the_acf * d2r);
  acf_to_wrl(flt[p], sp * ct, st, -cp * ct, &b.ratx, &b.raty, &b.ratz);
  b.type = w.type;
  b.S = w.bul_area;
  b.mass = w.total_weapon_mass_max;
  for (int k = 0; k < BRO_BURN_PHASES; ++k) {
    b.burn_duration[k] = w.mis_duration[k];
    b.burn_thrust[k] = w.mis_thrust[k];
  }
  b.vx = b.ratx * w.bul_muzzle_speed + w.vx;
  b.vy = b.raty * w.bul_muzzle_speed + w.vy;
  b.vz = b.ratz * w.bul_muzzle_speed + w.vz;
  b.x = w.x;
  b.y = w.y;
  b.z = w.z;
  if (b.type == WF_KIND_GUN)
    FM_hooks().spawn_puff(b.x, b.y, b.z, 0.1f * b.vx, 0.1f * b.vy, 0.1f * b.vz,
                          4.0f * std::sqrt(b.mass), WFIRE_SMOKE_COLOUR, WFIRE_SMOKE_ALPHA);
}

void wf_create_rounds() {
  const int n = std::clamp(FM_hooks().planes_to_handle(*FM_settings().num_acf), 0, ACF_SLOTS);
  wf_round_list_struct list;
  for (int p = 0; p < n; ++p) {
    // wpn_can_exist's test, with the slots bounded once per aircraft: a call for every slot of
    // every aircraft cost more than the rest of the weapons step, and most slots are empty.
    const std::vector<wpn_struct>& wpn = veh[p].wpn;
    const int slots = std::min({WPN_AIRCRAFT_SLOTS, ACF_WATTS, static_cast<int>(wpn.size())});
    for (int en = 0; en < slots; ++en) {
      const wpn_struct& w = wpn[static_cast<size_t>(en)];
      if (w.type == 0) continue;
      if (!(wf_carried(w) || wf_in_flight(w))) continue;
      if ((w.type != WF_KIND_GUN && w.type != WF_KIND_ROCKET) || w.action_mode != 1) continue;
      if (mnw.totl_time > w.next_bull_time) wf_make_round(p, en, &list);
    }
  }
}

void wf_move_rounds() {
  const float dt = mnw.prd_FM;
  // The usable region of WPN_in_usable_region, taken once for the whole list.
  const float x1 = env.reg_x1_mtr + WPN_REGION_MARGIN, x2 = env.reg_x2_mtr - WPN_REGION_MARGIN;
  const float z1 = env.reg_z1_mtr + WPN_REGION_MARGIN, z2 = env.reg_z2_mtr - WPN_REGION_MARGIN;
  for (vec_bro_struct& b : vec_bro) {
    if (b.type == 0) continue;
    const float v = fltmax2(pythag(b.vx, b.vy, b.vz), 1.0f);
    const float fd_per_v = 0.5f * con.lcl_sig * v * (0.1f * b.S);  // drag / V
    float thrust = 0.0f;
    bool burning = false;
    for (int k = 0; k < BRO_BURN_PHASES; ++k) {
      if (!(b.burn_duration[k] > 0.0f)) continue;
      b.burn_duration[k] -= dt;
      thrust = b.burn_thrust[k];
      burning = true;
      break;
    }
    // A round without mass feels no force but gravity.
    const float inv_m = b.mass > 0.0f ? 1.0f / b.mass : 0.0f;
    b.vx += (thrust * b.ratx - fd_per_v * b.vx) * inv_m * dt;
    b.x += b.vx * dt;
    b.vy += ((thrust * b.raty - fd_per_v * b.vy) * inv_m - con.g) * dt;
    b.y += b.vy * dt;
    b.vz += (thrust * b.ratz - fd_per_v * b.vz) * inv_m * dt;
    b.z += b.vz * dt;
    const float v2 = b.vx * b.vx + b.vy * b.vy + b.vz * b.vz;
    if (!flt_box(b.x, b.z, x1, z1, x2, z2) ||
        (b.type == WF_KIND_GUN && !(v2 >= WF_BULLET_MIN_SPEED * WF_BULLET_MIN_SPEED))) {
      b.type = 0;
      continue;
    }
    if (burning)
      FM_hooks().spawn_puff(b.x, b.y, b.z, b.vx, b.vy, b.vz,
                            0.1f * std::sqrt(fltmax2(b.mass, 0.0f)), WFIRE_SMOKE_COLOUR,
                            WFIRE_SMOKE_ALPHA);
  }
}

}  // namespace

float ripple_delay() {
  switch (*FM_settings().fire_rate) {
    case 0: return 1.0f;
    case 1: return 0.5f;
    case 2: return 0.2f;
    case 3: return 0.1f;
    default: return 0.0f;
  }
}

int flt_box(float x, float y, float x1, float y1, float x2, float y2) {
  return x1 <= x && x <= x2 && y1 <= y && y <= y2 ? 1 : 0;
}

void WPN_reset_fire_state() {
  wf_next_fire_time = 0.0f;
  wf_cap_noted = false;
  for (auto& slot : wf_bad_notes)
    for (wf_bad_note_struct& n : slot) n = wf_bad_note_struct();
}

void force_weapons() {
  wf_trigger_struct t;
  t.single = in_single_fire();
  t.held = in_contin_fire();
  // Most attachments are empty; both loops pass over them without a call (the test is
  // wpn_can_exist's, which the aero step repeats for the slots it is given).
  std::vector<wpn_struct>& wpn = veh[0].wpn;
  const int slots = std::min({WPN_AIRCRAFT_SLOTS, ACF_WATTS, static_cast<int>(wpn.size())});
  for (int en = 0; en < slots; ++en) {
    wpn_struct& w = wpn[static_cast<size_t>(en)];
    if (w.type >= 1 && w.type <= 4) w.action_mode = 0;
  }
  if (t.single || t.held) wf_fire_and_release(t);
  for (int en = 0; en < slots; ++en)
    if (wpn[static_cast<size_t>(en)].type != 0) WPN_slot_aero(en);
  wf_create_rounds();
  wf_move_rounds();
}
