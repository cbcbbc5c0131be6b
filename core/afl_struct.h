// An airfoil record: a wing's four section-coefficient tables and their shape parameters.
//
// The tables are indexed [RT][Re]: RT 0 the wing's root airfoil, 1 its tip; Re 0 and 1 the two
// Reynolds numbers at which the airfoils are given. Each table has one row per angle of the
// alpha grid: whole degrees from -180 to -21, tenths from -20.0 to +20.0, whole degrees from 21
// to 180. The shape parameters after the tables exist once per record, so loading a wing's four
// airfoil files leaves those of the file loaded last. This is a memory record only: the airfoil
// file is text. Owned by the aircraft definition (`veh_struct::afl`, one per wing).
#pragma once
#include <type_traits>

inline constexpr int AFL_ROWS = 721;  // rows of the alpha grid; row 360 is 0 degrees

struct afl_struct {
  float re_num[2][2];  // Reynolds number of each table
  float t_rat[2];      // thickness ratio of the root and tip airfoil
  float mach_div[2];   // drag-divergence Mach number of the root and tip airfoil
  float clM[2][2];     // lift-curve slope, cl per degree
  float clB[2][2];     // cl at zero angle of attack
  float almin[2][2];   // negative stall angle, deg
  float almax[2][2];   // positive stall angle, deg
  float cl[2][2][AFL_ROWS];
  float cd[2][2][AFL_ROWS];
  float cm[2][2][AFL_ROWS];

  float Llinrange;  // half-width of the straight part of the lift curve about zero, deg
  float Lpow;       // exponent of the lift curve between the straight part and the stall
  float Lstall;     // cl at the positive stall; the negative stall mirrors it about clB
  float Ldrop1;     // cl lost at once beyond the stall
  float Lpowstl;    // exponent of the curve beyond the stall
  float Ldrop2;     // further cl lost between the stall and 20 degrees
  float Dmin;       // minimum drag coefficient
  float DminCL;     // cl at which the drag is smallest
  float Dal10;      // drag coefficient 10 degrees from the minimum-drag angle
  float Dpow;       // exponent of the drag curve
  float Bloc;       // cl at the centre of the low-drag bucket
  float Bwidth;     // half-width of the bucket, in cl
  float Bdepth;     // depth of the bucket, in cd
  float Bpower;     // exponent of the bucket's edges
  float cmal2;      // angles of the second and third moment points, deg
  float cmal3;
  float cm1;        // cm at -20 degrees, at cmal2, at cmal3 and at +20 degrees
  float cm2;
  float cm3;
  float cm4;
};

static_assert(std::is_trivially_copyable_v<afl_struct>);
