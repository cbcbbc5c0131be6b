// The aircraft's small parts drawn in the 3-D pass: weapons with their fins and drag chutes,
// exhaust and rocket flames, tyres, hinged panels cut from a wing's surface, textured sides of
// doors and speed brakes, the force-vector display, and parachutes. Immediate-mode GL inside the
// caller's model-view set-up. Main thread, GL context current.
#pragma once

// Draws weapon `en` (0..23) of aircraft p at the pose held in that weapon's record (x, y, z and
// the three world angles), with its fins, and the drag chute of a released weapon.
void plot_weapon(int p, int en);

// One flame of texture reference `tex`: engine en (0..7, -1 for none) of aircraft p, at (x, y, z)
// tilted by `vert` and `side` degrees; a tip rocket's flame sits at the blade tip turned by
// `proprot`. len and rad in metres, brt 0..1. Leaves face culling on.
void plot_flame(int tex, int p, int en, float x, float y, float z, float vert, float side,
                float proprot, float len, float rad, float brt);

// Tyre of gear en of aircraft p centred on (xc, yc, zc), in the current state and texture.
void plot_tire(int p, int en, float xc, float yc, float zc);

// A panel of wing en of aircraft p between sections s and s + 1, from fractional ring point fr_1
// one point in direction dir (+1 or -1), turned by ang degrees about its hinge.
void plot_sbrk(int p, int en, int s, float fr_1, int dir, float ang);

// One normal and four textured vertices inside a quad primitive the caller has begun; texture
// coordinates fitted to the points' box in x and y (is_door picks the axes' order).
void plot_side(const float* xyz1, float s1, const float* xyz2, float t1, const float* xyz3,
               float s2, const float* xyz4, float t2, int is_door);

// A force or velocity at (x, y, z) of thrust point en (< 8), or the three force components of
// element el of wing en (>= 8) of the user's aircraft.
void plot_force(float x, float y, float z, float fx, float fy, float fz, int en, int el,
                char is_velocity);

// A parachute of canopy area S (m^2) deployed to rat (0..1), its lines from chute_xyz along the
// unit direction chute_vec (world axes). Nothing for a chute whose values are not finite or whose
// area is not positive.
void plot_chute(const float* chute_xyz, const float* chute_vec, float S, float rat);
