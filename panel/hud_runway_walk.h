// The runway walk both head-up displays share: which runways of the local airports lie in the
// box ahead of the camera, their outline corners, and each end's threshold and approach heading.
// The current display's approach hoops and the legacy highway display draw their outlines and
// hoops from it; each keeps its own hoop sizes and fade.
//
// Runway records and their geometry indices come from scenery files: a taxiway record, a
// geometry index outside vec_rwy_geo, an empty strip and a local-list entry outside vec_apt are
// skipped. Reads apt_lcl_to_wrl / apt_lcl_max, vec_apt and vec_rwy_geo; allocates nothing. Main
// thread.
#pragma once

// The view's octant 1..8 from the camera heading in degrees (first match of below 45, 90, ...).
int HUD_view_octant(float psi);

// The horizontal box around the camera at (vx, vz), `reach` metres to every side except the one
// behind the view, which is pulled in to the camera. Inside means x1 <= x <= x2, z1 <= z <= z2.
struct hud_view_box_struct {
  float x1, x2, z1, z2;
  bool holds(float x, float z) const { return x1 <= x && x <= x2 && z1 <= z && z <= z2; }
};
hud_view_box_struct HUD_view_box(float psi, float vx, float vz, float reach);

// One visible runway: its strip's four corners (end 0's left and right, the far end's left and
// right; local metres x, y, z) and, per end, the threshold centre and the approach heading in
// degrees true (end 0 lands along the runway heading, end 1 the other way).
struct hud_runway_struct {
  const float* a0;
  const float* b0;
  const float* ah;
  const float* bh;
  float thr[2][3];
  float hdg[2];
};

// Calls fn(runway, ctx) for every runway record of the local airports, in list and vector order,
// whose end-0 left corner or far-end right corner lies in the box.
using hud_runway_fn = void (*)(const hud_runway_struct& rwy, void* ctx);
void HUD_walk_runways(const hud_view_box_struct& box, hud_runway_fn fn, void* ctx);
