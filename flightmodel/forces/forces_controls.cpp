// What deflected controls, spoilers, speed brakes and flaps add to an element's aerodynamics.
#include <cmath>

#include "aircraft/geometry/geometry.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/util.h"
#include "flightmodel/forces/forces_element.h"

namespace {

constexpr float FC_SIN_DRAG_CO = 1.23f;
constexpr int FC_FIN_L = 18;
constexpr int FC_FIN_R = 19;

float fc_con_mult(int con_smooth) {
  switch (con_smooth) {
    case 0: return 0.7f;
    case 1: return 0.85f;
    case 2: return 1.0f;
    case 3: return 1.5f;
    default: return 1.0f;
  }
}

// a / b, or 0 when b is 0: a flap set whose last detent does not deflect has no scale.
float fc_share(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// The chord share to the power 0.9 with its sign: the chord ratio is extrapolated along the
// span and turns negative past a pointed tip.
float fc_signed_pow(float crat) {
  return crat < 0.0f ? -std::pow(-crat, 0.9f) : std::pow(crat, 0.9f);
}

// The sine of a deflection's size. A control deflects every element it spans alike, so the
// elements of a surface ask for one angle in turn: the last answer is kept and given again for
// the same angle.
float fc_sin_deflection(float def_deg) {
  static float last_deg = 0.0f, last_sin = 0.0f;
  const float size_deg = std::fabs(def_deg);
  if (size_deg != last_deg) {
    last_deg = size_deg;
    last_sin = std::sin(size_deg * con.degtorad);
  }
  return last_sin;
}

}  // namespace

float flap_cl_rat(float def_deg) {
  if (def_deg < 20.0f) return 0.035f * def_deg;
  if (def_deg < 45.0f) return fltlim(0.7f + 0.004f * (def_deg - 20.0f), 0.7f, 0.8f);
  return fltlim(0.8f + (0.2f / 45.0f) * (def_deg - 45.0f), 0.8f, 1.0f);
}

void set_con_eff(int en, int el, int con_type, float def, float* al_inc_tot, float* cl_inc_tot,
                 float* cd_inc_tot, float* cm_inc_tot, [[maybe_unused]] const char* label,
                 int is_end) {
  if (std::fabs(def) == 0.0f) return;
  const veh_struct& v = veh[0];
  const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  const afl_struct& a = v.afl[static_cast<size_t>(en)];
  const float crat = control_crat(0, en, static_cast<float>(el), con_type);
  const float con_mult = fc_con_mult(v.con_smooth);
  const float al_ratio = is_end ? w.al_D_al0 * w.al_D_al0 : w.al_D_al0;
  const float lift_slope =
      0.25f * (a.clM[0][0] + a.clM[0][1] + a.clM[1][0] + a.clM[1][1]) * al_ratio;
  const float sin_def = fc_sin_deflection(def);
  float al_inc = 0.0f, cl_inc = 0.0f, cd_inc = 0.0f, cm_inc = 0.0f;

  const bool sbrk = con_type == CTRL_SBRK;
  if ((sbrk && (en == FC_FIN_L || en == FC_FIN_R)) || con_type == CTRL_YAWB) {
    cd_inc = crat * FC_SIN_DRAG_CO * sin_def * 2.0f;
  } else if ((con_type >= CTRL_AIL1 && con_type <= CTRL_SPO2) ||
             (con_type >= CTRL_ELEV && con_type <= CTRL_RUD2) || sbrk) {
    al_inc = -def * fc_signed_pow(crat) * con_mult;
    cl_inc = lift_slope * 0.9f * al_inc * al_ratio;
    cd_inc = crat * 1.5e-05f * def * def;
    cm_inc = -0.5f * cl_inc;
    if (con_type == CTRL_SPO1 || con_type == CTRL_SPO2 || sbrk) {
      al_inc *= 0.5f;
      cl_inc *= 0.5f;
      cd_inc = crat * FC_SIN_DRAG_CO * sin_def;
    }
  } else if (con_type == CTRL_FLA1 || con_type == CTRL_FLA2) {
    const bool one = con_type == CTRL_FLA1;
    const float set_cl = one ? v.fla1_cl : v.fla2_cl;
    const float set_cd = one ? v.fla1_cd : v.fla2_cd;
    const float set_cm = one ? v.fla1_cm : v.fla2_cm;
    const int last = intlim(v.flap_detents, 0, ACF_FLAP_DETENTS - 1);
    const float full = one ? v.fla1_dn[last] : v.fla2_dn[last];
    al_inc = def * crat * std::fabs(crat);
    const float rat = fc_share(flap_cl_rat(def), flap_cl_rat(full));
    cl_inc = rat * set_cl * al_ratio - al_inc * lift_slope;
    cd_inc = fc_share(sin_def, std::sin(std::fabs(full) * con.degtorad)) * set_cd;
    cm_inc = rat * set_cm * al_ratio;
    const flt_struct& f = flt[0];
    const bool torn = w.is_left ? f.fail_stat[FAIL_FLAP_OFF_L] == FLT_FAILED
                                : f.fail_stat[FAIL_FLAP_OFF_R] == FLT_FAILED;
    if (torn) {
      al_inc = 0.0f;
      cl_inc = -f.wing[static_cast<size_t>(en)].alpha_el[el][0] * 0.1f * crat * 2.0f;
      cd_inc = a.t_rat[0];
      cm_inc = -cl_inc * (0.75f - 0.5f * crat);
    }
  }
  *al_inc_tot += al_inc;
  *cl_inc_tot += cl_inc;
  *cd_inc_tot += cd_inc;
  *cm_inc_tot += cm_inc;
}
