// The angle grid, the coefficient functions and the table builder of an airfoil record.
#include <cmath>

#include "aircraft/airfoils/airfoils.h"
#include "core/alert.h"
#include "core/program.h"
#include "core/util.h"

namespace {

constexpr float cl_rat = 0.5f;   // lift factor in reversed flow
constexpr float cd_rat = 4.0f;   // drag factor beyond 90 degrees
constexpr float min_val = -1e10f;
constexpr float max_val = 1e10f;
constexpr float flat_cl = 1.17f;  // flat-plate lift peak at 45 degrees
constexpr float flat_cd = 1.28f;  // flat-plate drag broadside

bool index_ok(int RT, int Re) { return (RT == 0 || RT == 1) && (Re == 0 || Re == 1); }

// Sine of an angle in degrees.
float sin_deg(float deg) {
  return static_cast<float>(std::sin(static_cast<double>(deg) * 3.14159265358979323846 / 180.0));
}

// The base must not be negative, because std::pow gives NaN for a negative base with a fractional
// power. Nothing is clamped here; callers test the range first, so that numerator and denominator
// share a sign.
float powf_nonneg(float base, float power) { return std::pow(base, power); }

}  // namespace

float ret_alpha(int i) {
  const int N = i - 360;
  if (N < -200) return static_cast<float>(N + 180);
  if (N > 200) return static_cast<float>(N - 180);
  // The product is formed in double and narrowed once, so rows 160 and 560 land exactly on -20 and
  // 20, where the builder joins its curves.
  return static_cast<float>(N * 0.1);
}

int check_nan(float v) {
  if (std::isnan(v) || std::isinf(v)) return 1;
  return (v > min_val && v < max_val) ? 0 : 1;
}

// Only clM, clB, almin and almax belong to one table; the stall shape is shared by the whole
// record. The negative side mirrors the positive about clB: lift reaches Lstall at almax and 2 *
// clB - Lstall at almin.
float ret_cl(float al, const afl_struct* afl, int RT, int Re) {
  if (!afl || !index_ok(RT, Re)) return 0.0f;
  const float clM = afl->clM[RT][Re];
  const float clB = afl->clB[RT][Re];
  const float almin = afl->almin[RT][Re];
  const float almax = afl->almax[RT][Re];
  const float L = afl->Llinrange;

  if (fltrange(al, -20.0f, almin))
    return (2.0f * clB - afl->Lstall + afl->Ldrop1) +
           afl->Ldrop2 * powf_nonneg((almin - al) / (almin + 20.0f), afl->Lpowstl);
  if (fltrange(al, almin, -L)) {
    const float r = powf_nonneg((almin - al) / (almin + L), afl->Lpow);
    return (clB - clM * L) + (r - 1.0f) * (afl->Lstall - clB - clM * L);
  }
  if (fltrange(al, L, almax)) {
    // r falls from 1 at L to 0 at almax, bending the straight line into the stall peak. With clB
    // 0.2, clM 0.1, L 10 and Lstall 1.5, lift climbs from 1.2 to 1.5.
    const float r = powf_nonneg((almax - al) / (almax - L), afl->Lpow);
    return (clB + clM * L) - (r - 1.0f) * (afl->Lstall - clB - clM * L);
  }
  if (fltrange(al, almax, 20.0f))
    return (afl->Lstall - afl->Ldrop1) -
           afl->Ldrop2 * powf_nonneg((almax - al) / (almax - 20.0f), afl->Lpowstl);
  if (fltrange(al, -L, L)) return clM * al + clB;
  return 0.0f;
}

float ret_cd(float al, const afl_struct* afl, int RT, int Re) {
  if (!afl || !index_ok(RT, Re)) return 0.0f;
  const float clM = afl->clM[RT][Re];
  const float clB = afl->clB[RT][Re];

  // a0 is the angle at which the straight lift line gives DminCL. Drag is Dmin there and Dal10 at
  // 10 degrees: clB 0.2, clM 0.1 and DminCL 0.3 put a0 at 1. A clM of zero makes a0 infinite or
  // NaN.
  const float a0 = (afl->DminCL - clB) / clM;
  float cd = afl->Dmin + (afl->Dal10 - afl->Dmin) * std::pow(std::fabs((al - a0) / (10.0f - a0)),
                                                             afl->Dpow);

  if (afl->Bwidth > 0.0f && afl->Bdepth > 0.0f && afl->Bpower > 0.0f) {
    const float b0 = (afl->Bloc - clB) / clM;
    const float d = std::fabs(al - b0);
    // The bucket's width is given in lift, so dividing by clM turns it into degrees. Bwidth 0.4
    // with clM 0.1 gives w1 = 2 and w2 = 4: the cut is zero 4 degrees from b0, half of Bdepth at 2
    // and all of it at b0.
    const float w1 = 0.5f * afl->Bwidth / clM;
    const float w2 = afl->Bwidth / clM;
    if (fltrange(d, w1, w2))
      cd -= 0.5f * afl->Bdepth * powf_nonneg((w2 - d) / w1, afl->Bpower);
    else if (d < w1)
      cd -= 0.5f * afl->Bdepth +
            0.5f * afl->Bdepth * powf_nonneg((w1 - d) / w1, 1.0f / afl->Bpower);
  }
  return cd;
}

// Straight lines join (-20, cm1), (cmal2, cm2), (cmal3, cm3) and (20, cm4), so cmal2 must lie
// below cmal3. One set of points serves all tables of the record.
float ret_cm(float al, const afl_struct* afl) {
  if (!afl) return 0.0f;
  if (fltrange(al, -20.0f, afl->cmal2)) return extrap(-20.0f, afl->cm1, afl->cmal2, afl->cm2, al);
  if (fltrange(al, afl->cmal2, afl->cmal3))
    return extrap(afl->cmal2, afl->cm2, afl->cmal3, afl->cm3, al);
  if (fltrange(al, afl->cmal3, 20.0f)) return extrap(afl->cmal3, afl->cm3, 20.0f, afl->cm4, al);
  return 0.0f;
}

// The parameters must be in the record before this call. The coefficient functions read only
// those, never the rows, so rows can be overwritten in place.
int gen_cl_cd_cm(afl_struct* afl, int RT, int Re) {
  if (!afl || !index_ok(RT, Re)) return 0;
  float* cl = afl->cl[RT][Re];
  float* cd = afl->cd[RT][Re];
  float* cm = afl->cm[RT][Re];
  for (int i = 0; i < AFL_ROWS; ++i) cl[i] = cd[i] = cm[i] = 0.0f;

  // The values at both ends of the inner range anchor the outer curves, which keeps the table
  // continuous at 20 and 160 degrees either side.
  const float cl_p20 = ret_cl(20.0f, afl, RT, Re);
  const float cl_m20 = ret_cl(-20.0f, afl, RT, Re);
  const float cd_p20 = ret_cd(20.0f, afl, RT, Re);
  const float cd_m20 = ret_cd(-20.0f, afl, RT, Re);
  const float cm_p20 = ret_cm(20.0f, afl);
  const float cm_m20 = ret_cm(-20.0f, afl);
  bool bad = false;

  for (int i = 0; i < AFL_ROWS; ++i) {
    const float a = ret_alpha(i);
    if (fltrange(a, -20.0f, 20.0f)) {
      cl[i] = ret_cl(a, afl, RT, Re);
      cd[i] = ret_cd(a, afl, RT, Re);
      cm[i] = ret_cm(a, afl);
    }

    // Lift round the circle; the ranges share their ends, where their values agree, and a later
    // range wins.
    if (fltrange(a, -180.0f, -160.0f)) cl[i] = ret_cl(a + 180.0f, afl, RT, Re) * cl_rat;
    if (fltrange(a, -160.0f, -135.0f)) {
      const float b = cl_rat * cl_p20;
      cl[i] = b + (flat_cl - b) * sin_deg((a + 160.0f) * 90.0f / 25.0f);
    }
    if (fltrange(a, -135.0f, -45.0f)) cl[i] = flat_cl * sin_deg(2.0f * a);
    // The sine runs from 0 at -20 to -1 at -45, so cl_m20 cancels and lift ends at -flat_cl,
    // meeting the next range. The 135 to 160 range has its plus sign for the same reason.
    if (fltrange(a, -45.0f, -20.0f))
      cl[i] = cl_m20 + (flat_cl + cl_m20) * sin_deg((a + 20.0f) * 90.0f / 25.0f);
    if (fltrange(a, 20.0f, 45.0f))
      cl[i] = cl_p20 + (flat_cl - cl_p20) * sin_deg((a - 20.0f) * 90.0f / 25.0f);
    if (fltrange(a, 45.0f, 135.0f)) cl[i] = flat_cl * sin_deg(2.0f * a);
    if (fltrange(a, 135.0f, 160.0f)) {
      const float b = cl_rat * cl_m20;
      cl[i] = b + (flat_cl + b) * sin_deg((a - 160.0f) * 90.0f / 25.0f);
    }
    if (fltrange(a, 160.0f, 180.0f)) cl[i] = ret_cl(a - 180.0f, afl, RT, Re) * cl_rat;

    if (!fltrange(a, -20.0f, 20.0f)) {
      // The factor can jump at 90 degrees without a step in drag, since t has no weight there: dp
      // and ds both equal flat_cd.
      const float k = std::fabs(a) > 90.0f ? cd_rat : 1.0f;
      float u = a;
      if (a > 90.0f) u = 180.0f - a;
      if (a < -90.0f) u = -180.0f - a;
      const float au = std::fabs(u);
      const float ds = flat_cd * sin_deg(au);
      float t = 0.0f;
      if (u < 0.0f) t = cd_m20 * k;
      if (u > 0.0f) t = cd_p20 * k;
      // With t 0.2 and au 55, dp is 0.2 + 1.08 * 0.25 = 0.47 and ds about 1.05; the even blend
      // gives about 0.76.
      const float dp = t + (flat_cd - t) * sqr((au - 20.0f) / 70.0f);
      if (fltrange(a, -180.0f, -160.0f) || fltrange(a, 160.0f, 180.0f))
        cd[i] = ret_cd(u, afl, RT, Re) * k;
      else
        cd[i] = dp + (ds - dp) * (au - 20.0f) / 70.0f;

      // This reads cd[i], so drag must be set first. At 90 degrees it is 1.28 * -1 * 0.25 = -0.32.
      const float cmf = cd[i] * sin_deg(-a) * 0.25f;
      if (a < 0.0f) cm[i] = interp(20.0f, cm_m20, 45.0f, cmf, std::fabs(a));
      if (a > 0.0f) cm[i] = interp(20.0f, cm_p20, 45.0f, cmf, std::fabs(a));
    }

    if (check_nan(cl[i]) || check_nan(cd[i]) || check_nan(cm[i])) bad = true;
  }

  if (bad) {
    const int type =
        (app_program == PROG_HULLCRAFT || app_program == PROG_CAMBREL) ? ALERT_WARN : ALERT_FATAL;
    __MACIBM_alert(0, "I have generated a NAN value for this aifoil:",
                   "You have entered some parameter that has caused a div by zero!", "", "", type,
                   "afl_tables", __LINE__);
  }
  return bad ? 0 : 1;
}

int afl_table_state(const afl_struct* afl, int RT, int Re) {
  // A null record or bad index reports no finding, so OK alone does not prove that a table exists.
  if (!afl || !index_ok(RT, Re)) return AFL_TABLE_OK;
  int state = AFL_TABLE_OK;
  if (check_nan(afl->re_num[RT][Re]) || check_nan(afl->t_rat[RT]) ||
      check_nan(afl->mach_div[RT]) || check_nan(afl->clM[RT][Re]) || check_nan(afl->clB[RT][Re]))
    state |= AFL_TABLE_CORRUPT;
  for (int i = 0; i < AFL_ROWS; ++i) {
    const float cd = afl->cd[RT][Re][i];
    if (check_nan(afl->cl[RT][Re][i]) || check_nan(cd) || check_nan(afl->cm[RT][Re][i]))
      state |= AFL_TABLE_CORRUPT;
    // A NaN drag fails this comparison and sets only the corrupt bit, while a huge negative one
    // sets both.
    if (cd < 0.0f) state |= AFL_TABLE_NEG_DRAG;
  }
  return state;
}
