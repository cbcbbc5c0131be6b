// The 2-D map's icons and airport diagrams.
//
// plot_icon draws one map mark at a screen position: a picture cut from the interface image (or
// the aircraft's own shadow texture), its label, a navaid's data box, a localizer's course outline
// or the range rings around the user's aircraft. plot_apt_layout draws an airport's runways as
// filled quads in whatever 3-D camera the caller has set.
//
// Both serve two programs: the simulator's map windows and the scenery editor's map view, which
// differ in a few details (the variant below, chosen by the program at start). Everything that
// decides a position, a size or a text is a pure function here and is drawn by a thin GL part.
// Main thread only.
#pragma once
#include <string>
#include <vector>

#include "core/tex_refs.h"

// Which program's map this is.
enum : int { MAP_VARIANT_SIM = 0, MAP_VARIANT_EDITOR = 1 };
void MAP_set_variant(int variant);  // anything but MAP_VARIANT_EDITOR is the simulator's
int MAP_variant();

// Map windows the icons vary with (mnw.top_win).
inline constexpr int MAP_WIN_MAP = 16;         // the simulator's map window
inline constexpr int MAP_WIN_RINGS = 18;       // the map window that rings the user's aircraft
inline constexpr int MAP_WIN_INSTRUCTOR = 23;  // small VOR, long legs and the leader lines
inline constexpr int MAP_WIN_EDITOR = 999;     // the scenery editor's map view

// Mark types the map produces and the icons draw.
enum : int {
  MAP_MARK_CLOUD_CORNER = 0,
  MAP_MARK_AIRPORT = 1,
  MAP_MARK_NDB = 2,
  MAP_MARK_VOR = 3,
  MAP_MARK_LOC = 4,
  MAP_MARK_LOC_ALONE = 5,
  MAP_MARK_GLIDE_SLOPE = 6,
  MAP_MARK_OUTER_MARKER = 7,
  MAP_MARK_INNER_MARKER = 9,
  MAP_MARK_FIX = 11,
  MAP_MARK_DME = 12,
  MAP_MARK_UPRIGHT = 14,
  MAP_MARK_START = 15,
  MAP_MARK_LOW_AIRWAY = 22,
  MAP_MARK_HIGH_AIRWAY = 23,
  MAP_MARK_AIRCRAFT = 24,
  MAP_MARK_CARRIER = 25,
  MAP_MARK_FRIGATE = 26,
  MAP_MARK_OIL_RIG = 27,
  MAP_MARK_PLATFORM = 28
};

// Texture reference of slot 0's shadow texture; slot n uses this + n.

// The picture of a mark: texture reference, texture edges in texture units (pixels / 512, or the
// whole 0..1 of a shadow texture) and half sizes on screen in logical pixels. A type drawn as an
// outline has no picture (has_picture false).
struct map_icon_pic_struct {
  int tex = 0;
  float s1 = 0, t1 = 0, s2 = 0, t2 = 0;
  float hw = 0, hh = 0;
  bool has_picture = false;
};

// The picture of `type` in map window `window` for the variant; size_x, size_z are the aircraft's
// plan-view sizes (type 24 in the simulator only) and slot its aircraft slot. False for a type
// the icons do not know (nothing is drawn for it).
bool MAP_icon_picture(int type, int window, int variant, int slot, float size_x, float size_z,
                      map_icon_pic_struct* pic);

// The aircraft picture's half width and height: 900 square pixels in the aircraft's plan-view
// aspect; 15 x 15 when a size is not finite and positive.
void MAP_aircraft_half_size(float size_x, float size_z, float* hw, float* hh);

// The four screen corners of a picture of half sizes hw, hh at (x, y) turned right by psi
// degrees, in drawing order: (-hw, -hh), (-hw, hh), (hw, hh), (hw, -hh) of the picture's frame.
void MAP_icon_corners(float x, float y, float psi_deg, float hw, float hh, float xy[4][2]);

// A localizer's course outline: from the mark at (x, y) along heading h_deg (screen up is 0,
// turning right) a long leg to p[0] and two side legs 4 degrees either side to p[1], p[2].
// Drawn as five lines: mark to each point, then p[0] to p[1] and p[0] to p[2].
struct map_outline_struct {
  float p[3][2];
};
map_outline_struct MAP_loc_outline(float x, float y, float h_deg, float zoom, bool long_legs);

// Where a label of `text_w` pixels goes under a mark at (x, y), and how wide it may run.
struct map_label_struct {
  float x = 0, y = 0;
  float wrap = 0;
};
map_label_struct MAP_label_place(int type, float x, float y, float text_w);

// A navaid's data box next to its mark at (x, y).
struct map_nav_box_struct {
  bool leader = false;       // the line from the mark to the box
  float lx1 = 0, ly1 = 0;    // its start
  float bx = 0, by = 0;      // the box's anchor (and the leader's end)
  bool filled = false;       // the box is filled under its outline
  float rx = 0, ry = 0, rdx = 0, rdy = 0;  // the box's rectangle
  float name_x = 0, name_y = 0;
  float id_x = 0, id_y = 0;
  float frq_x = 0, frq_y = 0;
};
// Whether a mark of `type` in `window` gets a data box at all (the simulator's map only).
bool MAP_nav_box_wanted(int type, int window, int variant);
map_nav_box_struct MAP_nav_box(int type, float x, float y, int window, int tab);

// The name a data box shows: at most 10 characters.
std::string MAP_nav_box_name(const std::string& name);
// The frequency a data box shows, as OGL_number takes it: the value, its digits and decimals.
struct map_frq_struct {
  float value = 0;
  int dig = 0, dec = 0;
};
map_frq_struct MAP_nav_box_frq(int type, int frq);

// Draws one map mark at logical screen (x, y): obj_type is the mark type, n the index of the
// object in its own list (airport, navaid, fix, aircraft slot), psi the heading in degrees turning
// right from screen up, color the palette entry of the picture and its texts. A type the icons do
// not know, or an index outside its list, draws nothing; an unknown type is logged once.
void plot_icon(float x, int obj_type, float y, int n, float psi, int color);

// One runway's quad of an airport diagram: its four corners in drawing order (corners 2, 3, 1 and
// 0 of build_rwy_layout) and its colour, a palette entry or (when color_index is -1) a grey level.
struct map_layout_quad_struct {
  int color_index = 40;
  float grey = 0;
  float xyz[4][3] = {};
};
// The quads of airport apt_wrl's diagram for the variant, rwy_index being the runway the editor
// has selected. An index outside vec_apt gives none.
std::vector<map_layout_quad_struct> MAP_apt_layout_quads(int apt_wrl, int variant, int rwy_index);

// Draws airport apt_wrl's layout (runways, taxiways) from above in the current projection.
void plot_apt_layout(int apt_wrl);
