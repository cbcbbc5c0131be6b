// The program's one set of point-light routines: every drawer of point lights (objects,
// airports, aircraft, vessels, road cars) draws them as GL points of their size in pixels, or as
// textured sprites of texture 318 that face the camera and grow slowly with distance. Used in the
// order init, setref, draw for each light, close. The light fields of ren hold their state. GL
// goes through the object GL record. Main thread, inside the 3-D pass.
#pragma once

// Texture corners of the plain sprite, the strobe sprite and the ground glow in texture 318, and
// the glow's quad 1 m below the light.
extern const float reg_st[4][2];
extern const float str_st[4][2];
extern const float sha_geo[4][3];
extern const float sha_st[4][2];

// Light kinds of util_point_lite_draw's last argument: the strobe sprite, and the plain sprite
// with a ground glow near the viewer; any other value draws the plain sprite.
inline constexpr int PLITE_STROBE = 27;
inline constexpr int PLITE_GLOW = 28;
// Squared distance, m^2, inside which a glow light shows its ground glow.
inline constexpr float PLITE_GLOW_DIS_SQR = 150000.0f;

// Sprites when the setting asks for them or force_textured is set; sets the drawing state for
// them (or opens a GL_POINTS block) and the sprite scale for the current zoom.
void util_point_lite_init(int force_textured);
// With sprites: the owner's position (relative to the viewer) and attitude, degrees.
void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi);
// One light at xyz (owner's model space) in colour r, g, b at opacity a; size in pixels for a
// point, the sprite's scale otherwise. i1 and i2 play no part.
void util_point_lite_draw(const float* xyz, float r, float g, float b, float a, float size, int i1,
                          int i2, int lit_type);
// Without sprites: closes the points block and sets the point size back to 1.
void util_point_lite_close();

// The sprite's half-size: size x size_mult x dis_sqr^0.35 (distance to the power 0.7).
float PLITE_half_size(float size, float size_mult, float dis_sqr);
// Whether a light of this kind at this squared distance has its ground glow.
inline bool PLITE_has_glow(int lit_type, float dis_sqr) {
  return lit_type == PLITE_GLOW && dis_sqr < PLITE_GLOW_DIS_SQR;
}
