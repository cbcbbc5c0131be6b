// Span efficiency of a straight-tapered, linearly twisted, swept wing by a vortex lattice.
#pragma once

// One wing: aspect ratio span^2 / area, linear washout (tip incidence below the root's, degrees,
// zero at the root), sweep of the quarter-chord line (degrees, positive aft) and taper ratio
// (tip chord / root chord, 0 is a pointed tip).
struct wing_case_struct {
  double aspect = 5.0;
  double washout_deg = 0.0;
  double sweep_deg = 0.0;
  double taper = 1.0;
};

// The method's free choices. With one chordwise panel the lattice is Weissinger's
// three-quarter-chord method.
struct lattice_setup_struct {
  int span_panels = 192;  // panels on one half-span
  int chord_panels = 1;   // panels along the chord
  // Panel edges: 0 equal widths; 1 half-cosine, crowding towards the tip; 2 full cosine,
  // crowding towards the root (where a swept wing has its kink) and the tip.
  int spacing = 2;
  // A washed-out wing's efficiency depends on its lift: it is evaluated at this lift coefficient.
  double cl_eval = 0.7;
  // A pointed tip is given this share of the root chord, so the outer panel keeps some area.
  double tip_chord_min = 0.0;
};

// The lattice's answer in a form that gives e at any lift: lift and induced drag are linear and
// quadratic in the root angle of attack a and the washout angle w (radians),
// CL = cl_alpha a + cl_twist w, CDi = cdi_aa a^2 + 2 cdi_at a w + cdi_tt w^2.
struct lattice_result_struct {
  double aspect = 0.0;
  double washout = 0.0;  // radians
  double cl_alpha = 0.0, cl_twist = 0.0;
  double cdi_aa = 0.0, cdi_at = 0.0, cdi_tt = 0.0;
};

// Solves the lattice for the wing. Inputs are used as given: aspect ratio above 0, taper 0..1,
// sweep within +-80 degrees.
lattice_result_struct LS_solve(const wing_case_struct& wing, const lattice_setup_struct& setup);

// Oswald's span efficiency CL^2 / (pi AR CDi) of a solved wing at lift coefficient cl; an
// untwisted wing's does not depend on cl. 0 when the drag is not positive.
double LS_efficiency(const lattice_result_struct& res, double cl);
