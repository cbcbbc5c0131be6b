// The EFIS moving map and its mode selector: the six panel maps (types 219-224), the
// supplementary map unit (225), the stand-alone radar screen (226) and the map page of the glass
// multi-function display (234), all drawn by update_EFIS_map; the layer buttons of type 218 by
// update_EFIS_mode.
//
// The map's frame, projection, culling, label choice, traffic levels and readout cells are plain
// functions here, so they can be checked without drawing; the drawing goes through PANEL_gl().
// Main thread, inside the panel pass.
#pragma once

#include <string>

// ---- entries ----------------------------------------------------------------------------------

// Draws the map of the current slot (ins_type, ins_index, ins_size, ins_avio, ins_copi01 and the
// drawing origin mnw.win_x, mnw.win_y set by the caller) and takes its clicks. The glass MFD calls
// it with ins_type 234 for its map page. Leaves the drawing origin moved to the rose centre.
void update_EFIS_map();

// The six layer buttons of type 218: weather, traffic, airports, fixes, VORs, NDBs.
void update_EFIS_mode();

// ---- the map frame ----------------------------------------------------------------------------

struct efis_map_frame_struct {
  float map_range = 10.0f;  // nm from the rose centre to the top edge of the box
  int lcl_mode = 0;         // 0..4 panel maps, 7..9 supplementary, 10 radar, 2 glass MFD
  int is_HSI = 0;           // full-rose sub-mode
  float x_rose_ctr = 0.0f, y_rose_ctr = 0.0f;  // instrument units from the slot centre
  int slot_back = -1, slot_rose = -1;           // frames of layers 0 and 1, -1 none
  int slot_back_DIM = 3, slot_rose_DIM = 2, slot_trak_DIM = 4;
  // The box in screen units from the rose centre, y up, scaled by ins_size.
  float sitx1 = 0.0f, sity1 = 0.0f, sitx2 = 0.0f, sity2 = 0.0f;
  float pix_per_meter = 0.0f;
  int track_up = 0, north_up = 0;
  float psi_map = 0.0f;   // true direction up on the map
  float psi_acf = 0.0f;   // the aircraft's heading relative to it
  float psi_mag = 0.0f;   // magnetic map heading, 0..360
  int plot_wxr = 0, plot_tcas = 0, plot_apt = 0, plot_fix = 0, plot_vor = 0, plot_ndb = 0;
  int plot_psi = 0, plot_CDI = 0, plot_brg = 0, plot_FMS = 0;
};

// True for the types the map draws: 219..226 and 234.
bool EFIS_is_map_type(int type);
// The range of selector value `sel`: 10 x 2^sel nm for 0..6, 10 nm for any other value.
float EFIS_map_range(int sel);
// The frame of map type `type` now, from nav, flt[0], env, the slot's art sizes (tex_dx_vis,
// tex_dy_vis), the rose centres of the instrument specification (cus_dat_1..4) and ins_size.
efis_map_frame_struct EFIS_map_frame(int type);
// The true direction the map's up points for the mode: the heading, 0 north up, or in track up
// the heading below 1 m/s, the flight path from 2 m/s, blended in between.
float EFIS_map_up(int track_up, int north_up, float psi, float h_path, float V_msc);
// The origin shift of the six panel maps before the rose centre is applied (screen units).
float EFIS_map_y_shift(int type);

// ---- projection -------------------------------------------------------------------------------

// Metres east (*dx) and south (*dz) of the user's aircraft of the point at lat, lon (degrees), by
// the flat projection of the loaded region. False (and nothing drawn) for a non-finite result.
bool EFIS_map_offset(float lat, float lon, float* dx, float* dz);
// The map position of airport w of vec_apt: its first runway. False for an index outside the
// list or an airport without runways.
bool EFIS_airport_position(int w, float* lat, float* lon);

// ---- symbols and labels -----------------------------------------------------------------------

// Places one symbol of code `ico_typ` (1 airport, 2 NDB, 3 VOR, 11 fix, 21-24 traffic, 24 own
// aircraft on type 225, 25 ship) for object `n` at dx_mtr east and dz_mtr south of the aircraft:
// turned by -psi_map, scaled, culled to the box (edges inclusive), snapped to whole pixels from the
// drawing origin, and emitted with its label as quads into the caller's open batch.
void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1,
                 float mapx2, float mapy2, float map_ran, float pix_per_meter, float psi_map);
// A traffic symbol whose height `delz_ft` may be any float: a non-finite height keeps the symbol
// and draws no label.
void HS_plot_traffic(int ico_typ, float delz_ft, float dx_mtr, float dz_mtr, float mapx1,
                     float mapy1, float mapx2, float mapy2, float map_ran, float pix_per_meter,
                     float psi_map);
// Draws `input` in the map's label font from (x, y) screen pixels, 4 pixels a character.
void HS_plot_str(float x, float y, const char* input, float row);

// The glyph of a label character: space 0, digits 1-10, capitals 11-36, then
// % ( ) - _ + = | : < . > , / ` * as 37-52; every other character 0 (blank).
int HS_glyph_of(char c);
// The map position of a symbol in screen pixels from the rose centre (before snapping); false
// when it lies outside the box.
bool HS_place(float dx_mtr, float dz_mtr, float mapx1, float mapy1, float mapx2, float mapy2,
              float pix_per_meter, float psi_map, float* x, float* y);
// The label of symbol code `ico_typ` for object n on map type `type` at range `map_ran`.
std::string HS_label(int type, int ico_typ, int n, float map_ran);
// The texture rectangle of the symbol cell of `ico_typ` on map type `type` (layer 2 total height
// `tex_dy_tot2` texels, used by type 225); false for a code that layout lacks.
bool HS_symbol_cell(int type, int ico_typ, float tex_dy_tot2, float* s1, float* t1, float* s2,
                    float* t2);

// ---- traffic ----------------------------------------------------------------------------------

// The memory of the last traffic pass: 1 when it found an aircraft in the alert zone. One for
// every map of the panel; never reset by a flight start.
extern int o_tcas_alert;

struct efis_traffic_struct {
  int level = 1;   // 1, or 2 when close
  int code = 21;   // 21/22 above, 23/24 below or level
  int alert = 0;   // in the alert zone and airborne
};
// The level, code and alert of an aircraft delz_ft above and delxy_nm away.
efis_traffic_struct EFIS_traffic_of(float delz_ft, float delxy_nm, int user_on_ground);
// The aircraft slots a traffic pass reads: 1 .. the returned count - 1, held below the flown
// count, the plug-in manager's answer and the slots there are.
int EFIS_traffic_count(int answer, int num_acf);
// The traffic pass of one map inside the open symbol batch: symbols, the alert and its sound,
// the memory and the ships.
void EFIS_traffic_pass(const efis_map_frame_struct& f);

// ---- weather ----------------------------------------------------------------------------------

// The cloud grid's rectangle at the map's scale from the aircraft: x1, y1, x2, y2 in screen units
// from the rose centre (before the turn by -psi_map).
void EFIS_weather_rect(float pix_per_meter, float out[4]);

// ---- rose and readouts ------------------------------------------------------------------------

// The three heading digits of a magnetic heading (its integer part, no blanking); false and no
// digits for a non-finite heading.
bool EFIS_heading_digits(float psi_mag, int d[3]);
// The heading-box frame: 0/1 for rose frame 0 in track up/other, 2/3 for rose frame 1.
int EFIS_heading_box_frame(int slot_rose, int track_up);
// The needle frame base: 0 with background frame 0, else 14.
inline int EFIS_needle_base(int slot_back) { return slot_back == 0 ? 0 : 14; }

// One supplementary-unit readout as drawn: cells in order from the left (digits, NUM_lead_zero
// for a blank, NUM_period for the point) with their font rows; *dash 1 when a minus is drawn.
// Returns the number of cells (0 for a non-finite value).
int EFIS_supp_readout_cells(float v, int digits, int decimals, int cells[8], int rows[8],
                            int* dash);
