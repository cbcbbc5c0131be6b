// Engine levers: each setter clamps its request to what the aircraft allows and writes it into
// the engine's flight state; the engine step turns requests into the values in use.
#include "flightmodel/propulsion/engine_controls.h"

#include <cstddef>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"

namespace {

constexpr float ENC_PITCH_RATE = 45.0f;  // deg/s: a rate-limited propeller's pitch travel

// Engine en of slot 0, or null outside the records.
flt_engn_struct* enc_engine(int en) {
  if (en < 0 || en >= ACF_ENGINES || static_cast<size_t>(en) >= flt[0].engn.size())
    return nullptr;
  return &flt[0].engn[static_cast<size_t>(en)];
}

const veh_engn_struct* enc_veh_engine(int en) {
  if (en < 0 || static_cast<size_t>(en) >= veh[0].engn.size()) return nullptr;
  return &veh[0].engn[static_cast<size_t>(en)];
}

// Lever positions of the single throttle lever: reverse from rev_lo to rev_hi (full reverse at
// the bottom), beta from rev_hi to fwd_lo, forward from fwd_lo to fwd_hi.
struct enc_bands_struct {
  float rev_lo = 0.0f, rev_hi = 0.2f, fwd_lo = 0.3f, fwd_hi = 1.0f;
};

// The bands of the current aircraft. Without beta the beta band shrinks to 0.2..0.25; without
// reverse the whole lever is forward thrust, so there is no beta band either.
enc_bands_struct enc_bands(const veh_struct& v) {
  enc_bands_struct b;
  if (!v.beta_prop_EQ) b.fwd_lo = 0.25f;
  if (!v.rev_thrust_EQ) b.fwd_lo = b.rev_hi = b.rev_lo = 0.0f;
  return b;
}

}  // namespace

void set_thro(int en, float val) {
  flt_engn_struct* e = enc_engine(en);
  if (!e) return;
  const veh_struct& v = veh[0];
  e->thro_ref = fltlim(val, 0.0f, e->prop_mode == 3 ? v.throt_max_REV : v.throt_max_FWD);
}

void set_prop(int en, float val) {
  flt_engn_struct* e = enc_engine(en);
  if (!e) return;
  const veh_struct& v = veh[0];
  float rsc = val;
  if (rsc < v.RSC_mingreen_PROP) rsc = v.RSC_mingreen_PROP;
  if (rsc > v.RSC_redline_PROP) rsc = v.RSC_redline_PROP;
  e->prop_rsc = rsc;
}

void set_mixt(int en, float val) {
  flt_engn_struct* e = enc_engine(en);
  if (e) e->mixt = fltlim(val, 0.0f, 1.0f);
}

void set_ptch(int en, float val) {
  flt_engn_struct* e = enc_engine(en);
  const veh_engn_struct* ve = enc_veh_engine(en);
  if (!e || !ve) return;
  float lo = 0.0f, hi = 0.0f;
  switch (e->prop_mode) {
    case 0:
      lo = hi = veh[0].feathered_pitch;
      break;
    case 1:
      lo = ve->min_pitch;
      hi = ve->max_pitch;
      break;
    case 3:
      lo = -90.0f;
      hi = ve->min_pitch;
      break;
    default:  // beta and anything unknown hold the blades flat
      break;
  }
  const float target = fltmax2(lo, fltmin2(val, hi));
  const int kind = ve->prop_type;
  if (kind == 1 || kind == 4 || kind == 7) {
    const float step = ENC_PITCH_RATE * mnw.prd_FM;
    e->pitch_deg_ref += fltlim(target - e->pitch_deg_ref, -step, step);
  } else {
    e->pitch_deg_ref = target;
  }
}

float set_thro_prop(float flt_dat, int en, int dragging) {
  flt_engn_struct* e = enc_engine(en);
  if (!e) return 0.0f;
  const veh_struct& v = veh[0];
  const enc_bands_struct b = enc_bands(v);
  if (dragging) {
    if (flt_dat >= b.fwd_lo) {
      e->prop_mode = 1;
      e->thro_ref = interp(b.fwd_lo, 0.0f, b.fwd_hi, v.throt_max_FWD, flt_dat);
    } else if (flt_dat >= b.rev_hi) {
      e->prop_mode = 2;
      e->thro_ref = 0.0f;
    } else {
      if (v.rev_thrust_EQ) e->prop_mode = 3;
      e->thro_ref = interp(b.rev_hi, 0.0f, b.rev_lo, v.throt_max_REV, flt_dat);
    }
  }
  switch (e->prop_mode) {
    case 0:
    case 1:
      return extrap(0.0f, b.fwd_lo, v.throt_max_FWD, b.fwd_hi, e->thro_ref);
    case 2:
      return extrap(0.0f, b.rev_hi, v.throt_max_REV, b.fwd_lo, e->thro_ref);
    case 3:
      return extrap(0.0f, b.rev_hi, v.throt_max_REV, b.rev_lo, e->thro_ref);
    default:
      return 0.0f;
  }
}

void rway_to_cs(const std::string& c_input, std::string* c_output) {
  if (!c_output) return;
  *c_output += !c_input.empty() && c_input[0] == 'H' ? "PAD " : "RWY ";
  *c_output += c_input;
  if (c_output->back() == 'x') c_output->back() = ' ';
}
