// The four vessels at sea: the aircraft carrier, the frigate, the oil platform and the oil rig.
//
// Model space of every vessel: metres from its reference point on the water, x to starboard, y
// up, z aft (the bow points to -z, the direction of travel at heading 0).
//
// The point tables are plain data, filled by VESSEL_fill_tables() without GL, so the deck tests,
// the lights and the ship navaids work before and without any display list. The builders fill
// the tables too and then only emit primitives (the simulator's start-up compiles one display
// list per vessel around them). The drawers replay a vessel's list (or emit its builder directly
// when the list name is 0) and draw its lights; the carrier adds its optical landing aid, whose
// ball rises and falls with the viewer's glide angle.
//
// The light and landing-aid decisions are pure functions of their inputs; the drawers pass the
// globals. Every GL call goes through the object GL record (scenery/draw/obj_gl.h). Main thread.
#pragma once

// ---- vessel entries of env's boat arrays -------------------------------------------------------

inline constexpr int VESSEL_CARR = 0;  // the carrier
inline constexpr int VESSEL_FRIG = 1;  // the frigate
inline constexpr int VESSEL_ORIG = 2;  // the oil rig
inline constexpr int VESSEL_OPLA = 3;  // the oil platform
inline constexpr int VESSEL_COUNT = 4;

// ---- point tables ------------------------------------------------------------------------------

inline constexpr int CARR_PAIRS = 52;   // 0-6 hull, 7-11 gallery, 12-23 deck, 24-51 island
inline constexpr int CARR_LIGHTS = 70;  // 0-62 deck lights, 63-69 landing aid
inline constexpr int FRIG_PAIRS = 41;   // 0-12 hull stations, 13-40 seven superstructure blocks
inline constexpr int OPLA_PAIRS = 16;   // four blocks of four corner pairs
inline constexpr int ORIG_BOXES = 25;
inline constexpr int ORIG_PAIRS = 4 * ORIG_BOXES;

// Element [0] of a pair is its lower point, [1] its upper point (the island's pairs 24-51 use
// element [0] only). Zero until VESSEL_fill_tables or a builder runs; constant afterwards.
extern float carr_pxyz[CARR_PAIRS][2][3];
extern float carr_lxyz[CARR_LIGHTS][3];
extern float frig_pxyz[FRIG_PAIRS][2][3];
extern float opla_pxyz[OPLA_PAIRS][2][3];
extern float orig_pxyz[ORIG_PAIRS][2][3];

// Tips of the oil rig's three crane booms, model space.
extern float crane1_tip_x, crane1_tip_y, crane1_tip_z;
extern float crane2_tip_x, crane2_tip_y, crane2_tip_z;
extern float crane3_tip_x, crane3_tip_y, crane3_tip_z;

// The carrier's optical landing aid: (-35, 23, 76).
extern float vasi_x, vasi_y, vasi_z;

// Carrier pairs whose upper points are the flight deck (y 21): the main deck, the port sponson
// and the starboard sponson, each listed clockwise seen from above.
inline constexpr int CARR_DECK_FIRST = 12;
inline constexpr int CARR_DECK_LAST = 23;
inline constexpr int CARR_MAIN_DECK[6] = {12, 13, 14, 15, 16, 17};
inline constexpr int CARR_PORT_SPONSON[4] = {18, 19, 20, 13};
inline constexpr int CARR_STBD_SPONSON[4] = {16, 22, 23, 21};
// Helideck outlines (upper points), clockwise seen from above.
inline constexpr int FRIG_HELIDECK[4] = {2, 3, 9, 10};   // 30 m square at y 7, z 40 to 70
inline constexpr int OPLA_HELIDECK[4] = {0, 1, 2, 3};    // 24 m square at y 60
inline constexpr int ORIG_HELIDECK[4] = {20, 21, 22, 23};  // the top of box 5, y 97

// Carrier lights: light 30 is the reference point of the carrier's navigation aids; 63-69 the
// landing aid with the ball's rest position at 66 and the datum lights on either side.
inline constexpr int CARR_DECK_LIGHTS = 63;
inline constexpr int CARR_NAV_LIGHT = 30;
inline constexpr int CARR_VASI_FIRST = 63;
inline constexpr int CARR_VASI_BALL = 66;
inline constexpr int CARR_VASI_LAST = 69;

// Fills every point table and the crane tips. Pure (no GL), idempotent; run at static
// initialisation and again by each builder, so the tables exist whatever the start-up order.
void VESSEL_fill_tables();

// ---- builders (start-up, inside the caller's display-list compilation) -------------------------

// Each fills the tables and emits its vessel's primitives through the object GL record: the
// surfaces with texture references 307 (surfaces), 308 (carrier deck), 119 (helipad) and 107
// (pavement), then the untextured lines and lattices. A second call emits the same primitives.
void build_a_carr();
void build_a_frig();
void build_a_opla();
void build_a_orig();

// One quad inside the caller's GL_QUADS block whose texture lies flat over the horizontal plane:
// corner (x, z) gets s = s1 + (s2 - s1)(x - xmin)/xrange, t = t1 + (t2 - t1)(z - zmin)/zrange.
// Normal (xyz3 - xyz2) x (xyz2 - xyz1) normalised, (0, 1, 0) when the corners are collinear.
void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                      float xmin, float zmin, float xrange, float zrange, float s1, float t1,
                      float s2, float t2);

// ---- drawing -----------------------------------------------------------------------------------

// Where a vessel is drawn: its reference point in the local frame (m) and its attitude (deg).
struct vessel_pose_struct {
  float x, y, z;
  float the, psi, phi;
};
// The pose of env's entry k (VESSEL_CARR..VESSEL_OPLA).
vessel_pose_struct VESSEL_env_pose(int k);
// Every field finite: a vessel whose pose is not is neither moved nor drawn.
bool VESSEL_pose_finite(const vessel_pose_struct& pose);

// Each drawer pushes the model matrix, moves it to the pose, draws the vessel's display list (or
// its builder when the list name in ren is 0), then its lights, and pops the matrix. The carrier
// and the frigate are turned by -psi about (0, 1, 0), -the about (-1, 0, 0) and -phi about
// (0, 0, 1); the platform and the rig are only moved. A pose that is not finite draws nothing.
// Lights come from VESSEL_lights with the sky service's light switches and the viewer; the point
// size is 1 afterwards. The drawers test no decks and write no flags. 3-D pass, GL current.
//
// eye_dxyz: the viewer minus the carrier's reference point raised by VESSEL_VASI_EYE_RAISE
// (atc.carr_dxyz), for the landing aid.
void draw_a_carr(const vessel_pose_struct& pose, const float eye_dxyz[3]);
void draw_a_frig(const vessel_pose_struct& pose);
void draw_a_opla(const vessel_pose_struct& pose);
void draw_a_orig(const vessel_pose_struct& pose);

// ---- the landing aid ---------------------------------------------------------------------------

// Height, m, above the carrier's reference point of the plane the glide angle is measured from.
inline constexpr float VESSEL_VASI_EYE_RAISE = 17.0f;

struct vasi_ball_struct {
  float angle_deg;  // viewer's elevation above the reference plane, -90..90
  float offset_m;   // the ball's height above the datum lights, -4..4
  bool red;         // below the 3-degree line (offset below -2)
};
// The ball for a viewer at eye_dxyz (see draw_a_carr): angle = atan2(dy, horizontal distance),
// offset = clamp(2 (angle - 4), -4, 4); yellow at offset -2 or more, red below. Never NaN for
// finite input (straight above: the clamp; at the point itself: angle 0).
vasi_ball_struct VESSEL_vasi_ball(const float eye_dxyz[3]);

// ---- lights ------------------------------------------------------------------------------------

// Light kinds as the light routines take them (scenery/draw/point_lights.h).
inline constexpr int VESSEL_LIGHT_PLAIN = 26;
inline constexpr int VESSEL_LIGHT_GLOW = 28;  // helideck ring and flood lights

// One light as drawn: model-space position, colour, brightness (flt_seedrand of the seed times any
// pulse), size in pixels and kind. In drawing order: each vessel's sets in their order, so a
// points block breaks only where the size changes.
struct vessel_light_struct {
  float xyz[3];
  float r, g, b;
  float alpha;
  float size;
  int seed;
  int kind;
};

// The most lights one vessel draws (the rig's).
inline constexpr int VESSEL_MAX_LIGHTS = 400;

// What the lights depend on besides the tables.
struct vessel_light_inputs_struct {
  int runway_lites_on;  // skyc.runway_lites_on_priv: night lights of the vessels on
  int any_lites_on;     // skyc.any_lites_on(0): the gated ("lit") lights switched on together
  float totl_time;      // simulation time, s, for the pulsing obstruction lights
  float eye_dxyz[3];    // carrier only: as draw_a_carr's
};

// The lights of vessel k (VESSEL_CARR..VESSEL_OPLA) into out (room for VESSEL_MAX_LIGHTS);
// returns their number. By day the carrier has only its landing aid and the others none.
int VESSEL_lights(int k, const vessel_light_inputs_struct& in, vessel_light_struct* out);
