// The finite-wing build-up of every surface of a loaded aircraft.
#include "aircraft/acf_buildup.h"

#include <cmath>
#include <cstring>
#include <ostream>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "aircraft/oswald.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"

namespace {

// The loops over these records run with <= up to this value, so it is the last index included, not
// a count.
constexpr int LAST_JOINED = 39;     // records 8..39 join, stack and wash each other
// Compared with the absolute dihedral in degrees, so a surface drooping 50 degrees counts as
// vertical just like one raised 50.
constexpr float VERTICAL_DEG = 45;  // a surface tilted this much is no longer a wing

// The ratio is clamped because rounding can push it just past 1, where asin would return NaN. A
// zero length gives 0 degrees; 5 over 10 gives 30.
float safe_asin_deg(float num, float den) {
  if (den == 0.0f) return 0.0f;
  return std::asin(fltlim(num / den, -1.0f, 1.0f)) * con.radtodeg;
}

struct point_struct {
  float x, y, z;
};

// The point of surface w at element border el: callers pass 0 for the root and the element count
// for the tip.
point_struct loc(int p, int w, float el) {
  return {get_el_base_loc(p, w, el, 'X'), get_el_base_loc(p, w, el, 'Y'),
          get_el_base_loc(p, w, el, 'Z')};
}

// A box test, not a distance: each axis must differ by less than tol. The comparison is strict, so
// a zero tolerance, as from a zero chord, meets nothing.
bool meets(const point_struct& a, const point_struct& b, float tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

void report_header(std::ostream& out, int p, int w) {
  const veh_wing_struct& wing = veh[p].wing[w];
  const afl_struct& afl = veh[p].afl[w];
  out << "Finite-Wing & Element Build-Up for " << ACF_part_name(w) << ":\n";
  struct row_struct {
    const char* label;
    int rt, re;
    const char* name;
  };
  const row_struct rows[4] = {{"\troot lo Re: alphamax=", 0, 0, wing.Rafl0},
                              {"\troot hi Re: alphamax=", 0, 1, wing.Rafl1},
                              {"\ttip  lo Re: alphamax=", 1, 0, wing.Tafl0},
                              {"\ttip  hi Re: alphamax=", 1, 1, wing.Tafl1}};
  for (const row_struct& r : rows) {
    // The name may fill its field without a terminator, so its length is bounded. The size of
    // Rafl0 serves the four rows, which therefore need fields of equal size.
    std::string name(r.name, strnlen(r.name, sizeof(wing.Rafl0)));
    out << r.label << acf_num{afl.almax[r.rt][r.re], 7, 2} << " deg, trat="
        << acf_num{afl.t_rat[r.rt], 7, 4} << ", Re=" << acf_num{afl.re_num[r.rt][r.re], 7, 4}
        << " meg for " << name << ".\n";
  }
  const int els = elements_of(wing);
  for (int k = 0; k < els; ++k)
    out << "\tElement #" << acf_num{float(k + 1), 2, 0} << ": S=" << acf_num{wing.el_s[k], 8, 3}
        << " sqr mtrs, MAC=" << acf_num{wing.mac[k], 7, 2}
        << " mtrs, incidence=" << acf_num{wing.incidence[k], 7, 2} << " deg.\n";
}

void report_join(std::ostream* out, int w, int s) {
  if (out)
    *out << "\tNOTE! I AM JOINING " << ACF_part_name(w) << " TO " << ACF_part_name(s)
         << " TO FORM ONE CONTINUOUS WING!\n";
}

}  // namespace

// Run this before each ACF_build_wings. It writes the stall angle afresh from the airfoils, and
// the build-up then divides that same field in place; a second build-up without it would stretch
// the angle twice.
void ACF_prepare_elements(int p) {
  veh_struct& v = veh[p];
  for (int w = 0; w < ACF_WINGS; ++w) {
    if (!has_this_wing(p, w)) continue;
    veh_wing_struct& wing = v.wing[w];
    const afl_struct& afl = v.afl[w];
    const int els = elements_of(wing);
    wing.element_len = els > 0 ? wing.semilen_SEG / static_cast<float>(els) : 0.0f;
    // Plain mean of root and tip at both Reynolds numbers: 14, 16, 13 and 17 degrees give 15.
    wing.alpha_max = (afl.almax[0][0] + afl.almax[0][1] + afl.almax[1][0] + afl.almax[1][1]) * 0.25f;
    // The current angles start at the sweep1 and dihed1 settings and must be set before the sines
    // and cosines below, which read them.
    wing.sweepnow = wing.sweep1;
    wing.dihednow = wing.dihed1;
    flt_wing_struct& f = flt[p].wing[w];
    f.sin_act_dihed = std::sin(wing.dihednow * con.degtorad);
    f.cos_act_dihed = std::cos(wing.dihednow * con.degtorad);
    f.sin_act_sweep = std::sin(wing.sweepnow * con.degtorad);
    f.cos_act_sweep = std::cos(wing.sweepnow * con.degtorad);
  }
}

// Lifting-line slope ratio first, then its split. The lift factor c is the positive root of 2c² -
// c = ratio, so the angle factor equals 2c - 1 and falls short of 1 by twice as much. AR 8 with e
// 0.8 gives a ratio of about 0.778, a lift factor of 0.922 and an angle factor of 0.844.
void ACF_lift_slope_split(float AR, float e, float* al_D_al0, float* cl_D_cl0) {
  const float a0_theo = 18.0f / con.pi;
  const float ls_D_ls0 = 1.0f / (a0_theo / (con.pi * e * AR) + 1.0f);
  *cl_D_cl0 = (std::sqrt(8.0f * ls_D_ls0 + 1.0f) + 1.0f) / 4.0f;
  *al_D_al0 = ls_D_ls0 / *cl_D_cl0;
}

// For each surface this finds the ends of the joined wing, derives its shape, efficiency and slope
// factors, then prints them if asked. From other records it reads chords, segment lengths,
// incidences, dihedral and part positions directly, and it writes none of these, so keep results
// out of those fields or the order of surfaces starts to matter.
void ACF_build_wings(int p, std::ostream* report) {
  veh_struct& v = veh[p];
  // Used as the number of join passes. A pass may add just one segment when the records run
  // against the direction of the chain, so one pass per wing reaches the far end, and the fixed
  // count also ends the loop if segments form a ring.
  int joinable = 0;
  for (int s = ACF_FIRST_WING; s <= LAST_JOINED; ++s)
    if (has_this_wing(p, s)) ++joinable;

  for (int w = 0; w < ACF_WINGS; ++w) {
    if (!has_this_wing(p, w)) continue;
    veh_wing_struct& wing = v.wing[w];
    const int els = elements_of(wing);
    if (report) report_header(*report, p, w);

    point_struct root = loc(p, w, 0.0f);
    point_struct tip = loc(p, w, static_cast<float>(els));
    float c_root = wing.Croot;
    float c_tip = wing.Ctip;
    float inc_root = wing.incidence[0];
    // The last element stands for the tip; with no elements index 0 is read instead of -1.
    float inc_tip = wing.incidence[els > 0 ? els - 1 : 0];

    if (w >= ACF_FIRST_WING && w <= LAST_JOINED) {
      for (int pass = 0; pass < joinable; ++pass) {
        for (int s = ACF_FIRST_WING; s <= LAST_JOINED; ++s) {
          if (s == w || !has_this_wing(p, s)) continue;
          const veh_wing_struct& other = v.wing[s];
          const int s_els = elements_of(other);
          // Another segment's tip lies at our current root, so the wing continues inward: its root
          // becomes ours, along with chord and incidence. The tolerance follows the current chord,
          // 0.2 m per axis for 2 m, and changes after each join.
          if (meets(root, loc(p, s, static_cast<float>(s_els)), 0.1f * c_root)) {
            root = loc(p, s, 0.0f);
            c_root = other.Croot;
            inc_root = other.incidence[0];
            report_join(report, w, s);
          }
          // The same step outward: a segment whose root lies at our tip hands over its own tip,
          // chord and last incidence.
          if (meets(tip, loc(p, s, 0.0f), 0.1f * c_tip)) {
            tip = loc(p, s, static_cast<float>(s_els));
            c_tip = other.Ctip;
            inc_tip = other.incidence[s_els > 0 ? s_els - 1 : 0];
            report_join(report, w, s);
          }
        }
      }
    }
    // A roughly horizontal wing is measured from the aircraft's centre line.
    if (std::fabs(wing.dihed1) < VERTICAL_DEG) root.x = 0.0f;

    // Taken after the root has moved to the centre line, so the span across the fuselage counts: a
    // root at x = 1 and a tip at x = 6 give 6, not 5.
    const float dx = tip.x - root.x;
    const float dy = tip.y - root.y;
    wing.semilen_JND = pythag(dx, dy, tip.z - root.z);
    // The located points lie on the quarter-chord line; a quarter chord less in z is the leading
    // edge. With taper the two lines sweep differently: 5 m out, 1 m back, chords 2 and 1 give
    // about 11.3 degrees at the quarter chord and 14.0 at the leading edge.
    const float le_root = root.z - 0.25f * c_root;
    const float le_tip = tip.z - 0.25f * c_tip;
    const float len25 = pythag(dx, dy, le_root - le_tip);
    const float sweep_25_mac = safe_asin_deg(tip.z - root.z, wing.semilen_JND);
    const float sweep_00_mac = safe_asin_deg(le_tip - le_root, len25);

    wing.TR = c_root != 0.0f ? c_tip / c_root : 1.0f;
    const float chord_sum = c_root + c_tip;
    // Full span over mean chord: a semi-length of 5 with chords 2 and 1 gives 10 / 1.5, about
    // 6.67.
    wing.AR = chord_sum != 0.0f ? 2.0f * wing.semilen_JND / (0.5f * chord_sum) : 0.5f;
    // Written as a negated comparison so that NaN also ends up at the floor of 0.5.
    if (!(wing.AR > 0.5f)) wing.AR = 0.5f;

    // Three ramps from 0 to 1, multiplied, so one zero cancels the delta effect. Aspect ratio runs
    // from full at 0.5 to none at 10, leading-edge sweep from none at 0 to full at 65 degrees,
    // taper from none at equal chords to full at a pointed tip. AR 2, sweep 52 and TR 0.25 give
    // 0.842 * 0.8 * 0.75, about 0.505.
    const float f_AR = fltlim(1.0f + (wing.AR - 0.5f) * -0.10526316f, 0.0f, 1.0f);
    const float f_sweep = fltlim(1.0f + (sweep_00_mac - 65.0f) * 0.015384615f, 0.0f, 1.0f);
    const float f_TR = fltlim(1.0f - wing.TR, 0.0f, 1.0f);
    wing.delta_fac = f_sweep * f_TR * f_AR;

    // Positive when the tip sits at less incidence than the root, using the ends found by joining.
    // Records before ACF_FIRST_WING get 0.
    const float washout = w >= ACF_FIRST_WING ? inc_root - inc_tip : 0.0f;
    wing.e = ret_e(wing.AR, washout, sweep_25_mac, wing.TR);

    if (w >= ACF_FIRST_WING && w <= LAST_JOINED) {
      for (int s = ACF_FIRST_WING; s <= LAST_JOINED; ++s) {
        if (s == w || !has_this_wing(p, s)) continue;
        const veh_wing_struct& o = v.wing[s];
        const veh_part_struct& pw = v.part[w];
        const veh_part_struct& ps = v.part[s];
        const float ct_w = wing.Ctip;
        const float ct_s = o.Ctip;
        const float gap = std::fabs(pw.part_y - ps.part_y);
        // Two near-level surfaces of similar length, one above the other. With tip chords of 1.5 m
        // the vertical gap must lie between 0.15 and 3 m, and the fore-and-aft offset must be
        // smaller than the gap. A mirrored partner at the same height has gap 0 and drops out.
        const bool stacked =
            std::fabs(wing.dihed1) < VERTICAL_DEG && std::fabs(o.dihed1) < VERTICAL_DEG &&
            std::fabs(wing.dihed1 - o.dihed1) < 10.0f &&
            std::fabs(pw.part_x - ps.part_x) < ct_w && std::fabs(pw.part_x - ps.part_x) < ct_s &&
            std::fabs(wing.semilen_SEG - o.semilen_SEG) < 2.0f * ct_w &&
            std::fabs(wing.semilen_SEG - o.semilen_SEG) < 2.0f * ct_s && gap > 0.1f * ct_w &&
            gap > 0.1f * ct_s && gap < 2.0f * ct_w && gap < 2.0f * ct_s &&
            std::fabs(pw.part_z - ps.part_z) < gap;
        if (!stacked) continue;
        // Gap over mean full span: 1.5 m between two 5 m semi-lengths gives 0.15, a sigma of about
        // 0.554 and, for equal wings, an efficiency of about 0.643.
        const float gamma = gap / (wing.semilen_SEG + o.semilen_SEG);
        const float sigma = 0.9962f - 4.896f * gamma + 17.98f * gamma * gamma -
                            37.8f * gamma * gamma * gamma + 31.0f * gamma * gamma * gamma * gamma;
        float mu = o.semilen_SEG != 0.0f ? wing.semilen_SEG / o.semilen_SEG : 1.0f;
        // Folded to shorter over longer, so both wings of the pair get the same efficiency.
        if (mu > 1.0f) mu = 1.0f / mu;
        const float e = 2.0f * mu * mu / (mu * mu + 2.0f * sigma * mu + 1.0f);
        // Replaces the value from ret_e instead of scaling it, with a floor of 0.5. With several
        // stacked neighbours the last record decides.
        wing.e = e > 0.5f ? e : 0.5f;
        if (report)
          *report << "\tApplying biplane interference factor to Oswalds Efficiency! between "
                  << ACF_part_name(w) << " and " << ACF_part_name(s) << "\n";
      }
    }
    // A ducted disc loses little lift at its tips. Ten times the aspect ratio brings the slope
    // ratio near 1: AR 5 becomes 50, about 0.965. This must precede the slope split, and comes
    // after delta_fac, which keeps the real ratio.
    if (w < ACF_FIRST_WING && v.engn[w].is_ducted) {
      wing.e = 1.0f;
      wing.AR *= 10.0f;
    }

    const float a0_theo = 18.0f / con.pi;
    const float ls_D_ls0 = 1.0f / (a0_theo / (con.pi * wing.e * wing.AR) + 1.0f);
    ACF_lift_slope_split(wing.AR, wing.e, &wing.al_D_al0, &wing.cl_D_cl0);
    const float cos25 = std::cos(sweep_25_mac * con.degtorad);
    // At AR 8 without sweep this is 8 / 10 = 0.8; sweep lowers it further.
    wing.cm_D_cm0 = wing.AR * cos25 * cos25 / (wing.AR + 2.0f * cos25);
    // The finite wing reaches the airfoil's stall at a larger angle: 15 degrees with a factor of
    // 0.844 becomes about 17.8.
    wing.alpha_max = wing.alpha_max / wing.al_D_al0;

    if (!report) continue;
    std::ostream& out = *report;
    const char* only_both =
        " mtrs. (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    out << "\tAfter any wing-joining, our semi-length        is " << acf_num{wing.semilen_JND, 8, 2}
        << only_both;
    out << "\tAfter any wing-joining, our root chord         is " << acf_num{c_root, 8, 2}
        << only_both;
    out << "\tAfter any wing-joining, our tip chord          is " << acf_num{c_tip, 8, 2}
        << only_both;
    out << "\tAfter any wing-joining, our leading-edge sweep is " << acf_num{sweep_00_mac, 8, 2}
        << " deg.  (for purposes of\t\t\t\t\t\t\t\tDelta-Wing factor determination only)\n";
    out << "\tAfter any wing-joining, our mean aero\t sweep is " << acf_num{sweep_25_mac, 8, 2}
        << " deg.  (for purposes of Oswalds Efficiency\t\t\t\t\t\t\t  determination only)\n";
    const char* ratio_end =
        ".      (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    // For a ducted record this prints the ratio after its tenfold increase.
    out << "\tAfter any wing-joining, our aspect ratio       is " << acf_num{wing.AR, 8, 2}
        << ratio_end;
    out << "\tAfter any wing-joining, our taper ratio        is " << acf_num{wing.TR, 8, 2}
        << ratio_end;
    out << "\tAfter any wing-joining, our washout            is " << acf_num{washout, 8, 2}
        << ratio_end;
    out << "\tOswalds efficiency is therefore " << acf_num{wing.e, 7, 4}
        << ", for lift-slope reduction to " << acf_num{100.0f * ls_D_ls0, 4, 2}
        << "% of the 2-D value.\n";
    out << "\tWe will accomplish this by:\n";
    out << "\t\tusing coefficient data at an angle of attack that is "
        << acf_num{100.0f * wing.al_D_al0, 4, 2} << "% of actual (stall alpha="
        << acf_num{wing.alpha_max, 7, 2} << " deg),\n";
    out << "\t\tand reducing airfoil lift coefficients to            "
        << acf_num{100.0f * wing.cl_D_cl0, 4, 2} << "% of their 2-D value.\n";
    out << "\t\tBased on AR and sweep, cm change is to               "
        << acf_num{100.0f * wing.cm_D_cm0, 4, 2} << "% of the 2-D value.\n";
    out << "\t\tBased on AR and TR, aerodynamic center is moved      "
        << acf_num{100.0f * wing.delta_fac, 4, 2}
        << "% of the way from the the 25% chord to the 50% chord.\n\n";
  }
}
