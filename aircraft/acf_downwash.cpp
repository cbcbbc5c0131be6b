// Propwash rings, slats, downwash map and strengths, and the wing centroids of a loaded aircraft.
#include "aircraft/acf_downwash.h"

#include <cmath>
#include <ostream>

#include "aircraft/acf_masses.h"
#include "aircraft/acf_report.h"
#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/util.h"

namespace {

// Last surface that can wash or be washed; the slat and centroid loops end here too.
constexpr int LAST_WASHED = 39;
// Bounds both a surface's own dihedral and the difference in dihedral between two surfaces.
constexpr float LEVEL_DEG = 45.0f;

// Looks no further than the washee's own element count, so a flag beyond it has no effect.
bool flagged(const veh_struct& v, int washee, int washer) {
  const int els = elements_of(v.wing[washee]);
  for (int k = 0; k < els; ++k)
    if (v.in_downwash[washee][washer][k]) return true;
  return false;
}

}  // namespace

// A propeller's blade is the wing record with the same index as its thrust point, so the blade's
// elements sweep out the rings. Areas come out in square metres because the chords and spans were
// converted beforehand.
void ACF_prop_rings(int p, std::ostream* report) {
  veh_struct& v = veh[p];
  const int points = intlim(v.num_thrustpoints, 0, ACF_ENGINES);
  for (int en = 0; en < points; ++en) {
    if (!has_this_thru(p, en, THRU_DISC)) continue;
    veh_engn_struct& e = v.engn[en];
    const int els = elements_of(v.wing[en]);
    if (report)
      *report << "The " << ACF_part_name(en)
              << " DISC AREA is broken down into rings for propwash distribution as follows:\n";
    for (int k = 0; k < els; ++k) {
      // A whole element number is a boundary between elements and a half is an element's middle,
      // so k and k + 1 are the ring's inner and outer radii. From 0.5 m to 1.0 m the ring is pi *
      // (1 - 0.25), about 2.36 square metres.
      const float r_in = get_el_base_loc(p, en, static_cast<float>(k), 'X');
      const float r_out = get_el_base_loc(p, en, static_cast<float>(k + 1), 'X');
      e.ringarea[k] = con.pi * r_out * r_out - con.pi * r_in * r_in;
      if (report)
        *report << "\telement number " << acf_num{float(k + 1), 2, 0} << " (lat arm="
                << acf_num{get_el_base_loc(p, en, static_cast<float>(k) + 0.5f, 'X'), 7, 2}
                << " mtrs):\tring area=" << acf_num{e.ringarea[k], 8, 3} << " square meters.\n";
    }
    // The full circle out to the tip, not the sum of the rings: if the first element starts at 0.2
    // m and the tip is at 1 m, the disc is 3.14 square metres and the rings add up to 3.02.
    const float r = get_el_base_loc(p, en, static_cast<float>(els), 'X');
    e.discarea = con.pi * r * r;
    if (report)
      *report << "\t\t\t\t\t\t\t\t\t\t\t\t\t  TOTAL DISC AREA=" << acf_num{e.discarea, 8, 3}
              << " square meters.\n\n";
    ACF_prop_mass(p, en, report);
  }
}

// One slatted element is enough to give the whole surface its stretch factor.
void ACF_slats(int p, std::ostream* report) {
  veh_struct& v = veh[p];
  for (int w = ACF_FIRST_WING; w <= LAST_WASHED; ++w) {
    if (!has_this_wing(p, w)) continue;
    veh_wing_struct& wing = v.wing[w];
    bool slat_on_foil = false;
    const int els = elements_of(wing);
    for (int k = 0; k < els; ++k)
      if (wing.slat[k]) slat_on_foil = true;
    // A stall angle of 0 leaves nothing to stretch.
    if (!slat_on_foil || wing.alpha_max == 0.0f) {
      // Written rather than skipped, so a value left from an earlier aircraft in the slot cannot
      // remain.
      wing.slat_effect = 1.0f;
      continue;
    }
    // The stall angle with slats over the stall angle without: 16 degrees plus an increase of 8
    // gives 1.5, reported as 150%.
    wing.slat_effect = (v.slat_inc + wing.alpha_max) / wing.alpha_max;
    if (report)
      *report << "For " << ACF_part_name(w) << ":\n"
              << "Full slat deployment will cause coefficient data to spread out alpha-wise to "
              << acf_num{100.0f * wing.slat_effect, 4, 2} << "% of original.\n"
              << "Full slat deployment will also change the lift coefficient by the same amount "
                 "(keeping the lift SLOPE the same).\n\n";
  }
}

// Tests each ordered pair of surfaces and marks the washee's elements whose middles lie within the
// washer's span. ACF_downwash_table and ACF_downwash_strength read these flags, so this must run
// before them.
void ACF_downwash_map(int p) {
  veh_struct& v = veh[p];
  for (int washee = ACF_FIRST_WING; washee <= LAST_WASHED; ++washee) {
    const veh_wing_struct& ee = v.wing[washee];
    if (!has_this_wing(p, washee) || flt_abs(ee.dihed1) >= LEVEL_DEG) continue;
    for (int washer = ACF_FIRST_WING; washer <= LAST_WASHED; ++washer) {
      const veh_wing_struct& er = v.wing[washer];
      if (washer == washee || !has_this_wing(p, washer) || flt_abs(er.dihed1) >= LEVEL_DEG)
        continue;
      // Ahead means a smaller z. The strict comparison leaves out surfaces at the same z, so two
      // surfaces can never wash each other.
      if (!(v.part[washer].part_z < v.part[washee].part_z)) continue;
      // Each surface may pass the level test alone and the pair still fail: +30 and -30 degrees
      // differ by 60.
      if (flt_abs(er.dihednow - ee.dihednow) >= LEVEL_DEG) continue;
      if (er.lat_sign != ee.lat_sign) continue;
      // Distances are compared without sign, because the two sides of the aircraft have opposite
      // x; the side itself was settled by lat_sign. With a washer reaching from 0.5 m to 5 m,
      // elements centred at 1 m and 3 m are marked and one at 6 m is not. Both ends count as
      // inside.
      const float lo = flt_abs(get_el_base_loc(p, washer, 0.0f, 'X'));
      const float hi = flt_abs(get_el_base_loc(p, washer, static_cast<float>(elements_of(er)), 'X'));
      const int els = elements_of(ee);
      for (int k = 0; k < els; ++k) {
        const float a = flt_abs(get_el_base_loc(p, washee, static_cast<float>(k) + 0.5f, 'X'));
        if (lo <= a && a <= hi) v.in_downwash[washee][washer][k] = 1;
      }
    }
  }
}

// Surfaces are stored in pairs, the left one at the even index and the right one just after it. A
// row is printed when the left one exists, and its element count serves both halves.
void ACF_downwash_table(int p, std::ostream& out) {
  const veh_struct& v = veh[p];
  out << "DOWNWASH SITUATION:  W1=wing 1\n"
      << "\t\t\t\t\t\t\tW2=wing 2\n"
      << "\t\t\t\t\t\t\tW3=wing 3\n"
      << "\t\t\t\t\t\t\tHS=horiz stab (additional 'misc' wings not shown, though they are "
         "calculated)\n\n";
  static const char* const marks[6] = {"W1", "W2", "W3", "W4", "HS", "VS"};
  for (int washee = ACF_FIRST_WING; washee <= LAST_WASHED - 1; washee += 2) {
    if (!has_this_wing(p, washee)) continue;
    const int els = elements_of(v.wing[washee]);
    // Prints one element as six marks. Washers are stepped by two to stay on the same side: 8, 10
    // ... 18 for the left half and 9, 11 ... 19 for the right. Surfaces beyond those have no mark
    // here although they may be flagged.
    auto cell = [&](int row, int k, int first_washer) {
      out << " ";
      if (k < els) {
        for (int m = 0; m < 6; ++m)
          out << (v.in_downwash[row][first_washer + 2 * m][k] ? marks[m] : "--");
      } else {
        // Tabs fill the place of an element the surface does not have, to hold the columns in
        // line.
        out << "\t\t\t\t";
      }
      out << " ";
    };
    out << ACF_part_name(washee) << ": ";
    // Counts down from the outermost element, so the left half reads tip to root towards FUSE; the
    // right half then counts up, root to tip.
    for (int k = ACF_WING_ELS - 1; k >= 0; --k) cell(washee, k, 8);
    out << "FUSE";
    for (int k = 0; k < ACF_WING_ELS; ++k) cell(washee + 1, k, 9);
    out << "\n";
  }
  out << "\n";
}

// Adds four limited terms, for separation along z, vertical separation, aspect ratio and taper.
// Needs the flags of ACF_downwash_map and the washer's finished AR, TR and joined semi-span.
void ACF_downwash_strength(int p, std::ostream* report) {
  veh_struct& v = veh[p];
  for (int washee = ACF_FIRST_WING; washee <= LAST_WASHED; ++washee) {
    for (int washer = ACF_FIRST_WING; washer <= LAST_WASHED; ++washer) {
      if (!flagged(v, washee, washer)) continue;
      veh_wing_struct& er = v.wing[washer];
      const veh_part_struct& pe = v.part[washee];
      const veh_part_struct& pr = v.part[washer];
      const float semi = er.semilen_JND;
      float y_sep = 0.0f, z_sep = 0.0f;
      // Separations are measured in the washer's semi-spans. Without one they stay 0, which is
      // also what the report prints.
      if (semi > 0.0f) {
        y_sep = flt_abs(pe.part_y - pr.part_y) / semi;
        z_sep = flt_abs(pe.part_z - pr.part_z) / semi;
        const float f_TR = fltlim(1.1f - 2.2f * er.TR, -1.1f, 1.1f);
        // Full +2 up to an aspect ratio of 6, falling to -2 at 12, so slender washers wash less.
        const float f_AR = fltlim(2.0f + (er.AR - 6.0f) * -0.6666667f, -2.0f, 2.0f);
        // Stays at 5.1 up to 0.6 semi-spans and drops to 4.1 from 1.6 on.
        const float f_z = fltlim(5.1f - (z_sep - 0.6f), 4.1f, 5.1f);
        const float f_y = fltlim(-5.3333f * y_sep, -3.2f, 0.0f);
        // With z_sep 1.0, y_sep 0.2, AR 8 and TR 0.5 the terms are 4.7 - 1.07 + 0.67 + 0, about
        // 4.3 degrees per unit of lift coefficient.
        er.spec_wash = f_z + f_y + f_AR + f_TR;
      } else {
        er.spec_wash = 0.0f;
      }
      const std::string& name_er = ACF_part_name(washer);
      const std::string& name_ee = ACF_part_name(washee);
      // Compares the distance along z with both root chords together: surfaces 2.5 m apart with
      // chords of 2 m and 1 m count as overlapping, and 4.3 becomes 2.15.
      if (flt_abs(pe.part_z - pr.part_z) < flt_abs(v.wing[washee].Croot + er.Croot)) {
        er.spec_wash *= 0.5f;
        if (report)
          *report << "The root chord of the " << name_er << " and the " << name_ee
                  << " overlap,\n"
                  << "so the downwash is halved from the " << name_er << " onto the " << name_ee
                  << ".\n\n";
      }
      if (!report) continue;
      *report << "Based on the " << name_er << " AR of " << acf_num{er.AR, 7, 4} << ",\n"
              << "\t\t\t\t\t\t\t\t TR of " << acf_num{er.TR, 7, 4} << ",\n"
              << "\t\t\t\t\t\t\t\t long-separation of " << acf_num{z_sep, 7, 4}
              << " semi-spans, (z washer=" << acf_num{pr.part_z, 7, 2}
              << ", z washee=" << acf_num{pe.part_z, 7, 2}
              << ", semilen washer=" << acf_num{semi, 7, 2} << ")\n"
              << "\t\t\t\t\t\t\tand vert-separation of " << acf_num{y_sep, 7, 4}
              << " semi-spans, (y washer=" << acf_num{pr.part_y, 7, 2}
              << ", y washee=" << acf_num{pe.part_y, 7, 2}
              << ", semilen washer=" << acf_num{semi, 7, 2} << ")\n"
              << "the downwash of the " << name_er << " on the " << name_ee << " will be "
              << acf_num{er.spec_wash, 7, 2} << " deg per coefficient of lift\n"
              << "TIMES THE COSINE of the " << name_er << " sweep.\n\n";
    }
  }
}

// Weights each element's z by its area. Since z is already measured from the centre of gravity,
// the result is directly the lever arm that the static margin needs.
acf_centroid_struct ACF_centroids(int p, std::ostream* report) {
  veh_struct& v = veh[p];
  double total_moment_025 = 0.0, total_moment_delta = 0.0, total_mac = 0.0, total_s = 0.0;
  int total_elements = 0;
  for (int w = 0; w <= LAST_WASHED; ++w) {
    if (!has_this_wing(p, w)) continue;
    veh_wing_struct& wing = v.wing[w];
    // Cleared first because the loop below adds to it; a repeated call therefore gives the same
    // mean.
    wing.average_MAC = 0.0f;
    const int els = elements_of(wing);
    for (int k = 0; k < els; ++k) {
      // Records below the first wing get their own average_MAC but stay out of the aircraft's
      // sums.
      if (w >= ACF_FIRST_WING) {
        const float z = get_el_base_loc(p, w, static_cast<float>(k), 'Z');
        total_moment_025 += wing.el_s[k] * z;
        // Moves the element aft by up to a quarter chord when delta_fac runs to 1: z of 2 m, a
        // factor of 0.5 and a chord of 1.6 m give 2.2 m.
        total_moment_delta += (z + 0.25f * wing.delta_fac * wing.mac[k]) * wing.el_s[k];
        total_mac += wing.mac[k];
        total_s += wing.el_s[k];
        ++total_elements;
      }
      wing.average_MAC += wing.mac[k] / static_cast<float>(els);
    }
  }
  const float centroid_025 = total_s != 0.0 ? static_cast<float>(total_moment_025 / total_s) : 0.0f;
  const float centroid_delta =
      total_s != 0.0 ? static_cast<float>(total_moment_delta / total_s) : 0.0f;
  // A plain mean over elements, not weighted by area: chords of 1 m and 2 m give 1.5 m whatever
  // their areas.
  v.average_MAC_acf = total_elements ? static_cast<float>(total_mac / total_elements) : 0.0f;
  // The stored means are complete by now, so leaving out the report changes no result.
  if (!report) return {centroid_025, centroid_delta};
  const float mac = v.average_MAC_acf;
  // The lever arm in mean chords: 0.3 m over 1.5 m is a margin of 0.2. A zero chord reports 0
  // rather than dividing.
  const float margin_025 = mac != 0.0f ? centroid_025 / mac : 0.0f;
  const float margin_delta = mac != 0.0f ? centroid_delta / mac : 0.0f;
  *report << "\nThe centroid of all foils is at       " << acf_num{centroid_025, 7, 2}
          << " m (positive aft from CG) when the 25% chord is assumed to be the element location.\n"
          << "The centroid of all foils is at       " << acf_num{centroid_delta, 7, 2}
          << " m (positive aft from CG) when the wing is looked at partially as a delta-wing "
             "based on taper ratio.\n"
          << "The average chord of all foils is     " << acf_num{mac, 7, 2} << " m.\n"
          << "So you could say the static margin is " << acf_num{margin_025, 7, 2}
          << " (positive stable) when the 25% chord is assumed to be the element location.\n"
          << "So you could say the static margin is " << acf_num{margin_delta, 7, 2}
          << " (positive stable) when the wing is looked at partially as a delta-wing based on "
             "taper ratio.\n\n";
  return {centroid_025, centroid_delta};
}
