// The aircraft editor's data windows for instruments (601), engines (604, 605), wings (607, 608,
// 609), controls (616), gear and doors (618), weight (620) and airfoils (900). Each window's
// screen function is called by the frame once per frame while it is open, below tab rows tab_dy
// high; its fields are a table (data_fields.h) and its couplings are small functions over the
// aircraft that tests call without drawing. Everything edits veh[0] at once. Main thread only.
#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "apps/hullcraft/data_fields.h"

struct veh_struct;
struct veh_door_struct;
struct wpn_struct;

// ---- 601 instruments --------------------------------------------------------------------------

inline constexpr int HC_INS_ROWS = 29;  // gauges 0..28 get a custom scale here
// Where row i stands: two columns of 15 from (52, 670), 45 apart.
void instruments_row_place(int i, float* x, float* y);
// The value digits of row i's range and halving fields.
void instruments_row_digits(int i, int* dig, int* dec);
std::vector<hc_field_struct> instruments_fields(veh_struct& v, int tab);
void INSTRUMENTS_update(float tab_dy);

// ---- 604, 605 engines ---------------------------------------------------------------------------

// The fuel consumption a choice of engine type sets (0 for a type outside 0..8).
float engines_type_consumption(int engn_type);
// Tab 0's orderings: the automatic rpm (open above idle, fire above open) while it is on, then
// maximum green above minimum green, redline at or above maximum green and above idle.
void engines_auto_rpm_order(veh_struct& v);
void engines_speed_order(veh_struct& v);
// The lower limit of thrust point en's propeller design speed: max(400, 1.1 x aircraft speed).
float engines_prop_speed_floor(const veh_struct& v, int en);
// Tags of tab 1's fields.
enum { HC_ENG_TAG_TYPE = 1, HC_ENG_TAG_DIR = 2 };
// Tab 0 and 2 fields, tab 1's counts, one thrust point's column, and window 605.
std::vector<hc_field_struct> engines_fields(veh_struct& v, int tab);
// Column of thrust point en; *dir_choice is the direction list's working value.
std::vector<hc_field_struct> engines_column(veh_struct& v, int en, int* dir_choice,
                                            const int flags[4], bool last);
std::vector<hc_field_struct> engine_specs_fields(veh_struct& v);
void ENGINES_update(float tab_dy);
void ENGINE_SPECS_update();

// ---- 607, 608, 609 wings ------------------------------------------------------------------------

// The part a tab of window 607, 608 or 609 edits, and the least element count (0: no grid).
int wings_part(int window, int tab);
int wings_min_els(int window);
// The geometry, texture and location fields of part en (location relative to part 0 for pylons).
std::vector<hc_field_struct> wings_fields(veh_struct& v, int window, int en);
// The element grid of wing en (empty while the wing is absent) with the element count first.
enum { HC_WING_TAG_EXCLUSIVE = 1 };
std::vector<hc_field_struct> wings_grid(veh_struct& v, int window, int en);
// A click on element el's aileron-1/2 or flap-1/2 box: the other three of them go off.
void wings_exclusive(veh_struct& v, int en, int el, const int* clicked);
void WINGS_update(float tab_dy);

// ---- 616 controls -------------------------------------------------------------------------------

// The lift, drag and moment factors of flap type t; false for a type outside 0..5.
bool controls_flap_factors(int t, float* cl, float* cd, float* cm);
// Flap 1 or 2 (which) changed: its increments from its type and mean chord ratio.
void controls_flap_increments(veh_struct& v, int which);
// The slat list was picked: slat_inc 6 for type 0, 8 for type 1.
void controls_slat_picked(veh_struct& v);
// The blown flaps' added speed from the flapped span and the diverted thrust, knots; 0 when the
// blown area or the thrust is 0 (the formula has no finite value there).
float controls_blown_speed(const veh_struct& v);
// Tab 1's hold on a speed brake's angles: retracted at or below 0, extended at or above 0.
void controls_hold_brake(veh_door_struct& b);
enum { HC_CON_TAG_SLAT = 1, HC_CON_TAG_FLAP1 = 2, HC_CON_TAG_FLAP2 = 3 };
std::vector<hc_field_struct> controls_fields(veh_struct& v);
void CONTROLS_update(float tab_dy);

// ---- 618 gear and doors -------------------------------------------------------------------------

// 1 when gears 0..3 are all skids.
int gear_skid_eq(const veh_struct& v);
// The highest gear in use (0 when none).
int gear_max_en(const veh_struct& v);
// "set to default skids": gears 0 and 1 skids, the rest off, fairings 85 and 86 reshaped.
void gear_default_skids(veh_struct& v);
std::vector<hc_field_struct> gear_fields(veh_struct& v, int tab);
// The door box's scale in pixels per foot: the door size, taken as 1 below 1.
float gear_door_scale(const veh_struct& v);
// One door's fields (door panel d of window `window`).
std::vector<hc_field_struct> door_fields(veh_door_struct& door, int d);
// Door d's panel; -1, or the door number picked from its copy list (the caller copies it).
int edit_door(int d, veh_door_struct& door);
// The door editor's shared state: the last copy choice and the selected corner.
struct hc_door_state_struct {
  int src = 0;
  int d_sel = -1, i_sel = -1, j_sel = -1;
};
hc_door_state_struct& HC_door_state();
void GEAR_update(float tab_dy);

// ---- 620 weight ---------------------------------------------------------------------------------

// The forward limit never behind cgZ, the aft limit never ahead of it.
void weight_cg_limits(veh_struct& v);
// Rocket fuel of the JATO: thrust x duration x consumption / 3600.
float weight_jato_mass(const veh_struct& v);
enum { HC_WGT_TAG_JETT = 1 };
std::vector<hc_field_struct> weight_fields(veh_struct& v, float* m_jato);
void WEIGHT_update();

// ---- 900 airfoils -------------------------------------------------------------------------------

// The part of row b of tab `tab` (-1 beyond the tab's rows) and the rows a tab has.
int airfoils_part(int tab, int b);
int airfoils_rows(int tab);
// Which variable value the rows show: 0 sweep, 1 dihedral, 2 incidence.
int& HC_airfoil_dis();
// A chosen airfoil name into a 40-byte field: names of 40 characters or more are refused with
// an alert and the field kept. 1 when taken.
int airfoils_take_name(char* field, const std::string& chosen);
// Loads the slot-0 root (RT 0) or tip (RT 1) airfoil of part en; when the file cannot be used
// the part keeps the airfoil it had. 1 when loaded.
int airfoils_reload(int en, int RT);
std::vector<hc_field_struct> airfoils_row_fields(veh_struct& v, int tab, int b);
void AIRFOILS_update(float tab_dy);

// ---- 902, 903 vectoring and special controls ------------------------------------------------

// The fields of window 902 or 903 in drawing order (empty for any other window).
std::vector<hc_field_struct> special_fields(veh_struct& v, int window);
// Cyclic travel and manual disc tilt exclude each other: a change of one pair zeroes the other.
enum { HC_SPC_TAG_CYCLIC = 1, HC_SPC_TAG_DISC = 2 };
void special_exclusive(veh_struct& v, int tag);
// Draws the window mnw.top_win names (902 or 903).
void SPECIAL_update();

// ---- 905 stability and autopilot constants ----------------------------------------------------

// The three summary lines of tab 0, fractions dropped.
std::vector<std::string> stability_summary(const veh_struct& v);
// Each high-speed threshold at least one above its low-speed one (pitch, heading, roll).
void stability_order_thresholds(veh_struct& v);
// Tab 0: the mode switch, the low-speed rows of the mode in force, the high-speed rows; tab 1:
// the custom autopilot box and its constants (shown while it is set).
std::vector<hc_field_struct> stability_fields(veh_struct& v, int tab);
void STABILITY_update(float tab_dy);

// ---- 907, 908 weapons ---------------------------------------------------------------------------

// A chosen name into a field of `room` bytes: names that do not fit (with their NUL) are refused
// with an alert and the field kept. 1 when taken.
int weapons_take_name(char* field, size_t room, const std::string& chosen);
// Attachment en's row on tab `tab` (550 for the first, 45 lower each).
float weapons_attach_row_y(int en, int tab);
// Attachment en's numbers and lists (the wing-part list shown for controls 9..13).
std::vector<hc_field_struct> weapons_attach_fields(veh_struct& v, int en, int tab);
// Clear: no weapon, location 0; angles and control choice kept.
void weapons_attach_clear(veh_struct& v, int en);
// Reads attachment en's weapon by name from the weapons folder and rebuilds the geometry.
int weapons_attach_read(int en);
void WEAPON_ATTACH_update(float tab_dy);

// Window 908's fields of tab 0 (every kind's, each shown for its kinds), 1 and 2.
enum { HC_WPN_TAG_DIHED0 = 100 };  // fin f's dihedral carries tag HC_WPN_TAG_DIHED0 + f
std::vector<hc_field_struct> weapons_design_fields(wpn_struct& w, int tab);
bool weapons_design_has_fins(const wpn_struct& w);
// A change of fin f's dihedral: the mirror follows, except a fin at 90 degrees gets -90.
int weapons_fin_mirror(wpn_struct& w, int fin);
// Where fin f's airfoil chooser stands.
void weapons_airfoil_place(int fin, float* x, float* y);
// New (slot 24 and the names cleared), Save as and Open through the file browser; 1 when done.
void weapons_design_new();
int weapons_design_save_as();
int weapons_design_open();
void WEAPON_DESIGN_update(float tab_dy);

// ---- 910 texture placement ------------------------------------------------------------------------

// The window's state between frames: the chosen piece and side, the edge being dragged
// (0 none yet, 1 s1, 2 s2, 3 t1, 4 t2).
struct hc_tex_state_struct {
  int en = 0, top = 0, drag_type = 0;
};
hc_tex_state_struct& HC_tex_state();
// Tab `tab`'s pieces en1..en2, their kind (0 wing-type part, 1 body, 2 door, 3 speed brake,
// 4 tire) and the text number of the first label.
void textures_tab(int tab, int* en1, int* en2, int* typ, int* label_base);
// The chosen piece after a tab change: en held to the tab, part 8 giving way to 9.
int textures_start_en(int tab, int en);
// The four coordinates of piece i of kind typ on side 0 (top, left, outside) or 1.
struct hc_tex_rect_struct {
  float *s1, *s2, *t1, *t2;
};
hc_tex_rect_struct textures_rect(veh_struct& v, int typ, int i, int side);
// The view (x1, y1)-(*x2, *y2) shrunk to an image W x H, whole pixels.
void textures_fit(float W, float H, float x1, float y1, float* x2, float* y2);
// The edge a press (dx, dy) from the rectangle's centre picks; drag_type on the diagonal.
int textures_pick_edge(float s1, float s2, float t1, float t2, float dx, float dy, int drag_type);
// One frame of the chosen piece's drag over the view (x1, y1)-(x2, y2).
void textures_drag(hc_tex_rect_struct r, int typ, float x1, float y1, float x2, float y2,
                   float mx, float my, int clicked, int dragging, int* drag_type);
// A fore-and-aft location z mapped into s1..s2 across the wing's extent z_lo..z_hi, clamped.
float textures_planform_s(float z, float z_lo, float z_hi, float s1, float s2);
// Wing i's root and tip leading edges, then trailing edges, as s within s1..s2.
void textures_planform(int i, float s1, float s2, float out_s[4]);
// Part en's bottom (right) rectangle made the same as its top (left).
void textures_reset_bottom(veh_struct& v, int en);
void TEXTURES_update(float tab_dy);
