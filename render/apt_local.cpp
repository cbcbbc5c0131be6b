// The local airport search: visibility marks and the nearest airport.
#include "render/apt_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/scn_struct.h"
#include "shell/xcam.h"

namespace {

// Keeps the visibility marks of the region's airports current and finds the one nearest the user's
// aircraft. find_apt_lcl takes a range of the local list from APT_LCL_next_batch, marks and
// measures each airport in it, and lets APT_LCL_publish write the winner into msc once the list's
// end is reached. This sweep record carries the position and best candidate between calls, so one
// sweep may span several; a full search does it all in one.
apt_lcl_sweep_struct alc_lcl_sweep;

// Runway types that never become the local airport: seaplane bases, heliports and type 20.
bool alc_never_local(int apt_type) { return apt_type == 16 || apt_type == 17 || apt_type == 20; }

// Answers null for an index outside the geometry and for an empty strip, so callers may use
// front() and back() on any other answer. The pointer refers into geo and lasts only while geo is
// unchanged.
const std::vector<vec_rwy_pol_struct>* alc_strip_of(const vec_rwy_struct& rwy,
                                                const std::vector<vec_rwy_geo_struct>& geo) {
  if (rwy.geo_ind < 0 || static_cast<size_t>(rwy.geo_ind) >= geo.size()) return nullptr;
  const std::vector<vec_rwy_pol_struct>& pol = geo[static_cast<size_t>(rwy.geo_ind)].vec_rwy_pol;
  return pol.empty() ? nullptr : &pol;
}

// The box of every runway record's first and last cross-sections (records with bad geometry
// left out) and an emptied runway grid.
void alc_box(const vec_apt_struct& a, const std::vector<vec_rwy_geo_struct>& geo, msc_struct& m) {
  // Starts inside out, so the first point sets both limits. With no usable runway it stays that
  // way, with the minimum above the maximum, and contains no point.
  m.loc_apt_min_x = m.loc_apt_min_z = 9e9f;
  m.loc_apt_max_x = m.loc_apt_max_z = -9e9f;
  for (const vec_rwy_struct& r : a.rwy) {
    const std::vector<vec_rwy_pol_struct>* pol = alc_strip_of(r, geo);
    if (!pol) continue;
    for (const vec_rwy_pol_struct* p : {&pol->front(), &pol->back()})
      for (int e = 0; e < 2; ++e) {
        m.loc_apt_min_x = std::min(m.loc_apt_min_x, p->xyz[e][0]);
        m.loc_apt_max_x = std::max(m.loc_apt_max_x, p->xyz[e][0]);
        m.loc_apt_min_z = std::min(m.loc_apt_min_z, p->xyz[e][2]);
        m.loc_apt_max_z = std::max(m.loc_apt_max_z, p->xyz[e][2]);
      }
  }
  std::memset(m.bucket_code, 0, sizeof m.bucket_code);
}

}  // namespace

// Both ends of the range are inclusive. With a batch of 10 and lcl_max 25, successive calls give
// 10..20, 20..25 and 0..10; an index on a seam is looked at twice.
apt_lcl_batch_struct APT_LCL_next_batch(apt_lcl_sweep_struct& sweep, int lcl_max,
                                        int full_search) {
  apt_lcl_batch_struct b;
  if (full_search) {
    // A full search drops whatever a partial sweep had gathered and starts again from the first
    // airport.
    sweep.apt1 = 0;
    sweep.min_dis_sqr = APT_LCL_FAR_SQR;
    sweep.found = false;
    b.first = 0;
    b.last = lcl_max;
  } else {
    sweep.apt1 += APT_LCL_BATCH;
    if (sweep.apt1 >= lcl_max) sweep.apt1 = 0;
    b.first = sweep.apt1;
    b.last = std::min(sweep.apt1 + APT_LCL_BATCH, lcl_max);
  }
  // An empty list has lcl_max -1, which last would also equal; the first test keeps it from
  // counting as a finished sweep.
  b.sweep_end = lcl_max >= 0 && b.last == lcl_max;
  return b;
}

bool APT_LCL_runway_sphere(const vec_rwy_struct& rwy, const std::vector<vec_rwy_geo_struct>& geo,
                           float centre[3], float* radius) {
  const std::vector<vec_rwy_pol_struct>* pol = alc_strip_of(rwy, geo);
  if (!pol) return false;
  const float* a = pol->front().xyz[0];
  const float* b = pol->back().xyz[1];
  // Edge 0 of the first section and edge 1 of the last are opposite corners, so their midpoint
  // lies in the middle of the strip. The radius of 0.75 lengths leaves a margin: 2250 m for a 3000
  // m runway, whose half length is 1500 m.
  for (int k = 0; k < 3; ++k) centre[k] = 0.5f * (a[k] + b[k]);
  *radius = 0.75f * rwy.len;
  return true;
}

bool APT_LCL_airport_visible(const vec_apt_struct& apt,
                             const std::vector<vec_rwy_geo_struct>& geo,
                             const apt_lcl_view_fn& in_view) {
  for (const vec_rwy_struct& r : apt.rwy) {
    float c[3], rad;
    if (APT_LCL_runway_sphere(r, geo, c, &rad) && in_view(c[0], c[1], c[2], rad)) return true;
    // Tested after the record's own sphere, so a record marked 'x' can still make the airport
    // visible, but those behind it are not looked at.
    if (r.num_str[0] == 'x') break;
  }
  return false;
}

bool APT_LCL_candidate_dis_sqr(const vec_apt_struct& apt, double lon, double lat,
                               float* dis_sqr) {
  // The empty test also protects the use of rwy[0] below. On this return dis_sqr is left unset.
  if (alc_never_local(apt.apt_type) || apt.rwy.empty()) return false;
  // A ranking value in squared degrees, not metres: differences of 0.3 and 0.4 give 0.25.
  const double dx = apt.rwy[0].lon - lon, dy = apt.rwy[0].lat - lat;
  *dis_sqr = static_cast<float>(dx * dx + dy * dy);
  return std::isfinite(*dis_sqr);
}

int APT_LCL_ai_direction(float wind_dir_deg, float rwy_psi_deg) {
  // fmod keeps the difference within 360 either way, so one correction below is enough. Wind 350
  // on runway heading 10 gives 340, then -20, and the answer 1; exactly 90 degrees apart gives -1.
  double d = std::fmod(static_cast<double>(wind_dir_deg) - rwy_psi_deg, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return std::fabs(d) < 90.0 ? 1 : -1;
}

void APT_LCL_publish(int apt_wrl, const std::vector<vec_apt_struct>& apts,
                     const std::vector<vec_rwy_geo_struct>& geo, float wind_dir_deg,
                     msc_struct& m) {
  // The index is used unchecked, so the caller must pass one that exists in apts.
  const vec_apt_struct& a = apts[static_cast<size_t>(apt_wrl)];
  // The runway chosen at the airport already current (a flight start's) stays chosen.
  if (m.loc_apt_wrl != apt_wrl) m.lcl_rwy_ram = 0;
  // Must follow the comparison above, which needs the previous airport.
  m.loc_apt_wrl = apt_wrl;
  std::memset(m.apt_id_str, 0, sizeof m.apt_id_str);
  // At most four characters go into the zeroed buffer, and the last byte is left alone, so the
  // text stays terminated.
  std::memcpy(m.apt_id_str, a.apt_id, std::min<size_t>(4, sizeof m.apt_id_str - 1));
  m.ai_rwy_wrl_use = 0;
  m.ai_apt_wrl_use = apt_wrl;
  m.ai_directn_use = a.rwy.empty() ? 1 : APT_LCL_ai_direction(wind_dir_deg, a.rwy[0].psi_true);
  alc_box(a, geo, m);
}

// Rebuilds only the box and the grid; the current airport, its id and the AI runway choice are
// left as they are.
void APT_LCL_set_bounds(int apt_wrl, const std::vector<vec_apt_struct>& apts,
                        const std::vector<vec_rwy_geo_struct>& geo, msc_struct& m) {
  // Only a local airport's runway records point into the loaded region's geometry.
  bool local = false;
  for (int i = 0; i <= std::min(apt_lcl_max, REN_LCL_APTS - 1) && !local; ++i)
    local = apt_lcl_to_wrl[i] == apt_wrl;
  if (local && apt_wrl >= 0 && static_cast<size_t>(apt_wrl) < apts.size()) {
    alc_box(apts[static_cast<size_t>(apt_wrl)], geo, m);
    return;
  }
  m.loc_apt_min_x = m.loc_apt_min_z = 9e9f;
  m.loc_apt_max_x = m.loc_apt_max_z = -9e9f;
  std::memset(m.bucket_code, 0, sizeof m.bucket_code);
}

void find_apt_lcl(int full_search) {
  // The region's list can claim more airports than its arrays hold.
  const int lcl_max = std::min(apt_lcl_max, REN_LCL_APTS - 1);
  const apt_lcl_batch_struct b = APT_LCL_next_batch(alc_lcl_sweep, lcl_max, full_search);
  const apt_lcl_view_fn in_view = [](double x, double y, double z, double r) {
    return xcam.SphereInView(x, y, z, r);
  };
  for (int i = std::max(b.first, 0); i <= b.last; ++i) {
    const int a = apt_lcl_to_wrl[i];
    // A list entry without an airport record clears its mark, so no old one lingers.
    if (a < 0 || static_cast<size_t>(a) >= vec_apt.size()) {
      scn.apt_is_vis[i] = 0;
      continue;
    }
    const vec_apt_struct& apt = vec_apt[static_cast<size_t>(a)];
    // Only this batch's marks are refreshed; the others keep their value until their turn.
    scn.apt_is_vis[i] = APT_LCL_airport_visible(apt, vec_rwy_geo, in_view) ? 1 : 0;
    float d2;
    // The order matters: d2 is read only after the candidate test has set it. The strict
    // comparison keeps the earlier airport on a tie.
    if (APT_LCL_candidate_dis_sqr(apt, flt[0].dob_lon, flt[0].dob_lat, &d2) &&
        d2 < alc_lcl_sweep.min_dis_sqr) {
      alc_lcl_sweep.min_dis_sqr = d2;
      alc_lcl_sweep.apt_wrl_closest = a;
      alc_lcl_sweep.found = true;
    }
  }
  if (!b.sweep_end) return;
  // A sweep begun before the region changed may hold an airport that is no longer local.
  bool local = false;
  for (int i = 0; i <= lcl_max && !local; ++i)
    local = apt_lcl_to_wrl[i] == alc_lcl_sweep.apt_wrl_closest;
  // A partial sweep publishes only when the winner differs from the current airport, while a full
  // search publishes again regardless, renewing the box and the AI direction.
  if (alc_lcl_sweep.found && local &&
      (full_search || alc_lcl_sweep.apt_wrl_closest != msc.loc_apt_wrl))
    APT_LCL_publish(alc_lcl_sweep.apt_wrl_closest, vec_apt, vec_rwy_geo, atm.set_wind_dir_mag[0], msc);
  // Readies the next sweep. The old winner's index stays, but is ignored while found is false.
  alc_lcl_sweep.min_dis_sqr = APT_LCL_FAR_SQR;
  alc_lcl_sweep.found = false;
}

// Drops both the position in the list and the candidate, so nothing from an earlier sweep carries
// over.
void find_apt_lcl_reset() { alc_lcl_sweep = apt_lcl_sweep_struct(); }
