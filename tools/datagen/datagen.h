// The generator's kits: each makes its part of the default tree and checks it back.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/datagen/file_table.h"
#include "tools/datagen/raster.h"

// Makes the whole tree below `tree`; returns "" or what went wrong.
std::string DATAGEN_make(const std::string& tree);

// Every fault found in the tree, each naming the file and the problem; empty when the tree is
// complete. Reads the tree through the programs' own readers. The checks in `skip_checks`
// (datagen_check_enum bits) are left out, though every file must still be there: the scenery
// tiles' loads take seconds, and a test of other files need not pay them.
std::vector<std::string> DATAGEN_verify(const std::string& tree, std::uint64_t skip_checks = 0);

// Checks one image of the tree through the programs' own PNG reader: it must be a PNG whose sides
// are at most 1024 texels, powers of two when `must_be_pow2` (texture images), and read whole.
// Returns "" or what is wrong. A file the reader cannot decode ends the run with the reader's
// own fatal alert, which names the file (the verify pass runs it where that alert comes back as
// an exception, so one broken image does not end the check).
std::string DATAGEN_check_png(const std::string& path, bool must_be_pow2);

// ---- folders kit ------------------------------------------------------------------------------

// Every folder of the tree ('/' separators): the programs' path table and the language folders.
std::vector<std::string> DATAGEN_folders();

// ---- shell images kit -------------------------------------------------------------------------

// The interface image (512 x 512), painted into the regions of shell/ui_texels.h.
raster_canvas_class DATAGEN_paint_interface();
// The colour the interface gives palette entry `color` (its swatch), for entries 28 to 41.
rgba_struct DATAGEN_interface_color(int color);
// The intro picture (1024 x 1024).
raster_canvas_class DATAGEN_paint_intro();
// The Korean glyph sheet (512 x 512): printable byte c at glyph number c + DATAGEN_GLYPH_BASE.
raster_canvas_class DATAGEN_paint_glyph_sheet();
inline constexpr int DATAGEN_GLYPH_BASE = 200;
inline constexpr int DATAGEN_SHEET_CELL = 13;
inline constexpr int DATAGEN_SHEET_CELLS_PER_ROW = 40;

std::string DATAGEN_make_interface(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_blank(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_intro(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_glyph_sheet(const std::string& tree, const datagen_file_struct& file);

// ---- language kit -----------------------------------------------------------------------------

// One line of a menu file: a title (first of a block) or an item.
struct datagen_menu_line_struct {
  int code;          // parent code of a title, command code of an item
  const char* text;  // English caption
};
// One menu of a program's menu file: its title line, then its items.
struct datagen_menu_block_struct {
  datagen_menu_line_struct title;
  std::vector<datagen_menu_line_struct> items;
};
// The menus of a program's file, block 0 first.
const std::vector<datagen_menu_block_struct>& DATAGEN_menu_blocks(int program);

// The English texts of a program's text file: number and wording, keyed by the code's names.
struct datagen_text_struct {
  int number;
  const char* text;
};
std::vector<datagen_text_struct> DATAGEN_texts(int program);
// The text numbers a program's code uses; every text file of that program must hold them.
std::vector<int> DATAGEN_text_numbers_used(int program);

// A caption as the Korean folder stores it: the glyph number of each byte, blank-separated.
std::string DATAGEN_korean_numbers(const std::string& text);

std::string DATAGEN_make_menu_file(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_text_file(const std::string& tree, const datagen_file_struct& file);

// ---- verify passes per kit (each appends "path: problem" faults) ------------------------------

void DATAGEN_verify_interface(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults);
void DATAGEN_verify_glyph_sheet(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);
void DATAGEN_verify_menu_file(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults);
// The simulator's data-set labels read back through the data router's own split: one
// description, a 95-character column block, a heading for every position the set fills.
void DATAGEN_verify_data_labels(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);
// The label text of data set `set` (0..112) as the generator writes it.
std::string DATAGEN_data_label(int set);
// An editor's menu file: every item's code is a command the program answers.
void DATAGEN_verify_editor_menus(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults);
// The aircraft editor's default instrument layouts: every row's type is the art it names, and the
// base image of every placed type has its art row's size.
void DATAGEN_verify_editor_layouts(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults);
void DATAGEN_verify_text_file(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults);

// Reads an image of the tree through the programs' PNG reader into a canvas (bottom-up rows, 4
// bytes per texel). "" or what went wrong.
std::string DATAGEN_read_image(const std::string& path, raster_canvas_class* canvas);

// ---- aircraft kit -----------------------------------------------------------------------------

struct afl_struct;

// A default airfoil: its file name and the parameter set its table is generated from.
struct datagen_foil_struct {
  const char* name;
  float re_num, t_rat, mach_div, clM, clB, almin, almax;
  float Llinrange, Lpow, Lstall, Ldrop1, Lpowstl, Ldrop2;
  float Dmin, DminCL, Dal10, Dpow;
  float cmal2, cmal3, cm1, cm2, cm3, cm4;
};
// The three default airfoils, by the names the new-aircraft defaults give the wings.
// The default trainer's own wing section, one of the default airfoils.
inline constexpr const char* DATAGEN_TRAINER_WING = "NACA 2412 (trainer).afl";
const std::vector<datagen_foil_struct>& DATAGEN_default_foils();
// Sets table [0][0] of *afl (cleared first) to the parameter set, without a low-drag bucket, and
// generates its rows.
void DATAGEN_fill_foil(const datagen_foil_struct& foil, afl_struct* afl);
// Fills aircraft slot p with the default trainer: the new-aircraft defaults plus its own values.
void DATAGEN_fill_trainer(int p);

std::string DATAGEN_make_airfoil(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_trainer(const std::string& tree, const datagen_file_struct& file);
void DATAGEN_verify_airfoil(const std::string& tree, const datagen_file_struct& file,
                            std::vector<std::string>* faults);
void DATAGEN_verify_trainer(const std::string& tree, const datagen_file_struct& file,
                            std::vector<std::string>* faults);

// ---- special-start aircraft kit ---------------------------------------------------------------

// The companions of the special starts, by their table paths: the tanker, the carrier aircraft
// and the orbiter (acf_defaults.h).
std::vector<std::string> DATAGEN_start_aircraft();
// Fills slot p with the special-start aircraft of that path: the new-aircraft defaults plus its
// own values, its gear not yet settled. False (nothing changed) for another path or slot.
bool DATAGEN_fill_start_aircraft(const std::string& path, int p);
std::string DATAGEN_make_start_aircraft(const std::string& tree, const datagen_file_struct& file);
// The true airspeed (kt) the traffic rule flies an aircraft of reference speed v_ref_ms at
// alt_ft: one and a half reference speeds over the root of the standard density ratio.
float DATAGEN_traffic_speed_kts(float v_ref_ms, float alt_ft);
// Loads the aircraft through the simulator's loader: no repair logged, and its role kept: the
// tanker and the carrier aircraft jets with two or more engines flying 300 to 450 kt true at
// their start heights as traffic, the orbiter a glider of at least 50 t with a reference speed
// of at least 120 m/s.
void DATAGEN_verify_start_aircraft(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults);
struct veh_struct;
// The seated pilot's eye of an aircraft as stored (design feet: x right, y up, z aft) lies
// inside its fuselage's outline: between its first and last station, within the ring blended
// from the two stations about it. A fault names the aircraft and the eye.
void DATAGEN_eye_faults(const veh_struct& v, const std::string& name,
                        std::vector<std::string>* faults);
// The head-up display of an aircraft: every slot of an element type (480..498) has its centre
// inside the glass, the rectangle HUD_ctr_x +- HUD_del_x by HUD_ctr_y[0] +- HUD_del_y, and a glass
// of positive size. An aircraft without HUD slots passes.
void DATAGEN_hud_layout_faults(const veh_struct& v, const std::string& name,
                               std::vector<std::string>* faults);
// Loads the aircraft through the simulator's loader and checks its head-up display's layout.
void DATAGEN_verify_hud_layout(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults);

// ---- weapons kit ------------------------------------------------------------------------------

// The default weapon files, by their names below the default weapons folder.
std::vector<std::string> DATAGEN_weapon_names();
// The default weapons' paint images ("<weapon>.png" beside each weapon file), their making and
// their check through the texture stage's path rule.
std::string DATAGEN_weapon_paint_name(const std::string& weapon_name);
std::vector<std::string> DATAGEN_weapon_paint_names();
std::string DATAGEN_make_weapon_paint(const std::string& tree, const datagen_file_struct& file);
void DATAGEN_verify_weapon_paint(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults);
// Fills weapon slot en of aircraft p with the default weapon `name`, in file units: the
// new-weapon defaults plus its own values. False (nothing changed) for a name of no default
// weapon or a slot that does not exist.
bool DATAGEN_fill_weapon(const std::string& name, int p, int en);
std::string DATAGEN_make_weapon(const std::string& tree, const datagen_file_struct& file);
// Reads the file back as the editor does (a second write gives the same bytes) and through the
// simulator's weapon load: every value finite, its kind and whether it flies free as made.
void DATAGEN_verify_weapon(const std::string& tree, const datagen_file_struct& file,
                           std::vector<std::string>* faults);

// ---- panels kit -------------------------------------------------------------------------------

// A class panel: its path below the bitmaps folder, the row (from the bottom) where the glare
// shield ends and the transparent windscreen begins, and the colour of its face.
struct datagen_class_panel_struct {
  const char* name;
  int glare_top;
  rgba_struct face;
};
// The eight class panels, in cockpit-type order.
const std::vector<datagen_class_panel_struct>& DATAGEN_class_panels();
// The panel picture (1024 x 1024): opaque below glare_top (a row of the 768-row logical screen),
// transparent from it up.
raster_canvas_class DATAGEN_paint_class_panel(const datagen_class_panel_struct& panel);
// The trainer's own panel picture (its folder's copy of its class panel, which the loader takes
// before the shared one): the class art with a placard above each switch of its layout naming the
// switch's function, light capitals on a dark plate (a row: three or more switches, types 1..96,
// on one line).
std::string DATAGEN_trainer_panel_path();
raster_canvas_class DATAGEN_paint_trainer_panel();
// What is wrong with the placards of a picture of the trainer's panel: a switch of a row without
// one, a plate on a slot's art or the shield, a line that does not read back as
// light capitals at least 7 rows tall on the dark plate, or words running off it.
std::vector<std::string> DATAGEN_placard_faults(const raster_canvas_class& picture);
std::string DATAGEN_make_class_panel(const std::string& tree, const datagen_file_struct& file);
// The class checks below; the trainer's own picture also its placards (DATAGEN_placard_faults).
void DATAGEN_verify_class_panel(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);

// ---- legacy panel kit -------------------------------------------------------------------------

// One cut of the legacy cut table as placed on its sheet (the day sheet's reference): name, sheet
// pixels x1..x2 by y1..y2, the group of cuts that share one place (the states of a type, an
// autopilot column), its palette entry (43: self-lit art) and its instrument type (-1 for
// needles, cards and glyph blocks).
struct datagen_legacy_cut_struct {
  std::string name;
  int sheet;
  float x1, y1, x2, y2;
  int group;
  int col;
  int type = -1;
};
// Every cut of panel/legacy/old_art.h, with the states its instruments use.
std::vector<datagen_legacy_cut_struct> DATAGEN_legacy_cuts();
// A cut off its 512-pixel sheet, or two cuts of different groups sharing more than a one-pixel
// seam outside the allowed pairs; empty when none.
std::vector<std::string> DATAGEN_legacy_cut_faults(const std::vector<datagen_legacy_cut_struct>& cuts);
// The round flight dials the legacy panel draws its needles over: each with the needle styles
// that turn on its face.
struct datagen_legacy_dial_struct {
  int type;
  std::vector<int> styles;
};
const std::vector<datagen_legacy_dial_struct>& DATAGEN_legacy_dials();
// How far the ink of needle style k reaches ahead of its pivot, in sheet pixels: the whole cut
// ahead of the pivot, or less where a round face turns the needle, so that its tip stays on the
// dial (the cut's length is the drawing's, the ink's is the art's).
float DATAGEN_legacy_needle_reach(int style);
// The demonstration aircraft with a legacy panel, its own nearest sheet and its tail number.
extern const char* const DATAGEN_LEGACY_DEMO_AIRCRAFT;
extern const char* const DATAGEN_LEGACY_DEMO_SHEET;
extern const char* const DATAGEN_LEGACY_DEMO_TAIL;
// The seven default legacy sheets below the bitmaps folder, in texture-slot order.
std::vector<std::string> DATAGEN_legacy_panel_images();
// Legacy sheet k (0..6 in the loader's order) at its contract size.
raster_canvas_class DATAGEN_paint_legacy_sheet(int k);
std::string DATAGEN_make_legacy_sheet(const std::string& tree, const datagen_file_struct& file);
// What is wrong with the demonstration aircraft's panel: a slot whose art box (its base size
// about its centre) leaves the 1024 x 768 screen, or two that overlap. Empty when it is sound.
std::vector<std::string> DATAGEN_legacy_demo_layout_faults();
std::string DATAGEN_make_legacy_demo(const std::string& tree, const datagen_file_struct& file);
void DATAGEN_verify_legacy_panel(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults);
// The legacy flag the simulator's texture stage gives the aircraft at the table path `acf` as
// the user's aircraft, loading through a door that only asks whether each image exists; -1 when
// the aircraft does not load.
int DATAGEN_legacy_flag_of(const std::string& tree, const std::string& acf);

// ---- geometry kit -----------------------------------------------------------------------------

// The default trainer's paint, drawn from its own texture layout.
extern const char* const DATAGEN_TRAINER_PAINT;
// The paint of an aircraft of the tree: "<path without .acf>_paint.png" beside it.
std::string DATAGEN_paint_path(const std::string& acf_path);
// The fall-back images of the aircraft texture loading, below the bitmaps folder: the propeller
// disc and the four flames (the legacy sheets: DATAGEN_legacy_panel_images).
std::vector<std::string> DATAGEN_geometry_images();
// The propeller disc (128 x 128): translucent grey inscribed disc, transparent outside.
raster_canvas_class DATAGEN_paint_prop_disc();
// Flame k (128 x 64): s along the flame, alpha falling to 0 at the tail, uniform along t.
raster_canvas_class DATAGEN_paint_flame(int k);
std::string DATAGEN_make_geometry_image(const std::string& tree, const datagen_file_struct& file);
// Paints the aircraft the paint path belongs to (DATAGEN_paint_path) on its own texture layout.
std::string DATAGEN_make_trainer_paint(const std::string& tree, const datagen_file_struct& file);
// The aircraft editor's example: the trainer under another name, with a copy of its paint.
extern const char* const DATAGEN_EXAMPLE_AIRCRAFT;
extern const char* const DATAGEN_EXAMPLE_PAINT;
// Copies the trainer's paint (already written into the tree) to the file's path.
std::string DATAGEN_copy_trainer_paint(const std::string& tree, const datagen_file_struct& file);
// Runs the texture stage of the paint's aircraft (the default trainer for its paint) against the tree with a loader that only looks
// for the files; each required image it cannot find is a fault.
void DATAGEN_verify_texture_stage(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults);
// The texels the aircraft drawing reads outside the parts (gear struts, tyre hubs and treads,
// doors and speed brakes) are painted: none is the paint's background.
void DATAGEN_verify_paint_details(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults);

// ---- instruments kit --------------------------------------------------------------------------

// The sides of the base image of an instrument (its `ins_path` name, below the bitmaps folder) by
// its family, as the art contract gives them (INS_art_family_size). False for a name of no family.
bool DATAGEN_instrument_size(const std::string& ins_name, int* dx, int* dy);
// The base image of instrument type `type`: its family's face with the legend and scale of its
// row in the face table.
raster_canvas_class DATAGEN_paint_instrument(int type);
// The radius of a round instrument face's dark dial inside its bezel, in art pixels; 0 for a face
// of another shape.
float DATAGEN_round_dial_radius(int type);
// False for a type whose image lies in no instrument family's folder.
bool DATAGEN_instrument_has_family(int type);

// What a face shows besides its family's frame (instrument_faces.cpp): FACE_BLANK nothing (the
// program draws the whole face, or letters it itself); FACE_PLAIN the legend alone; FACE_LIVE a
// round dial whose ticks and numbers the program builds from the aircraft (the legend keeps clear
// of them); the fixed-law scales: FACE_ASI the airspeed faces, FACE_ALT the altimeter's hundreds,
// FACE_VSI the vertical-speed dials, FACE_FUEL the fuel gauge, FACE_SUCTION the suction gauge,
// FACE_SQUARE the square engine gauges' low, middle and high marks; FACE_TURN the turn
// coordinator's wings-level and standard-rate marks; FACE_CLOCK the hours; FACE_RADIO a radio
// head's name and units; FACE_DISPLAY a display's bezel legend.
enum datagen_face_scale_enum {
  FACE_BLANK,
  FACE_PLAIN,
  FACE_LIVE,
  FACE_ASI,
  FACE_ALT,
  FACE_VSI,
  FACE_FUEL,
  FACE_SUCTION,
  FACE_SQUARE,
  FACE_TURN,
  FACE_CLOCK,
  FACE_RADIO,
  FACE_DISPLAY
};
// One row of the face table: the types first..last, their legend (lines split by '|'; on a dial
// the lines before '/' stand above the hub, the rest below; "%q" the engine quantity of the
// type's place in an eleven-quantity family) and their scale.
struct datagen_face_row_struct {
  int first, last;
  const char* legend;
  datagen_face_scale_enum scale;
};
// The rows in type order; the row of a type (null when no row holds it).
std::vector<datagen_face_row_struct> DATAGEN_face_rows();
const datagen_face_row_struct* DATAGEN_face_row(int type);
// The type's legend as its row gives it, and as plain words ("AIRSPEED KNOTS"); "" for none.
std::string DATAGEN_face_legend(int type);
std::string DATAGEN_face_words(int type);
// The unit line of a vertical-speed dial: hundreds of feet a minute, or thousands on the dials
// whose law runs past 3,000.
std::string DATAGEN_face_vsi_unit(int type);
// The band along a button's top edge that holds its name; its switch positions keep below it.
inline constexpr int DATAGEN_FACE_BAND = 10;
// The rows of that band a type's face takes (in base pixels; 0 when its name is elsewhere).
int DATAGEN_face_band(int type);
// Every text the face painters print, with the type being painted, goes to `sink` while it is
// set (an empty function stops it).
void DATAGEN_set_face_text_sink(std::function<void(int type, const std::string& text)> sink);
// Every type has exactly one row, a legend when its face is not blank, and legend lines that fit
// its face.
void DATAGEN_verify_face_table(std::vector<std::string>* faults);

// The numbers a face prints on its scale: the value (in the law's own units; the fuel and
// suction gauges' fractions and the square gauges' marks times 100), the needle's angle for it,
// the label's centre in image pixels (y up) and its text. The fixed-art airspeed faces (types
// 505-511), the altimeters, the vertical-speed dials, the fuel and suction gauges and the square
// gauges carry them; empty for any other type.
struct datagen_face_label_struct {
  int value;
  float deg;
  float x, y;
  std::string text;
};
std::vector<datagen_face_label_struct> DATAGEN_face_numerals(int type);
std::vector<datagen_face_label_struct> DATAGEN_asi_face_labels(int type);
// The names an altimeter's face prints by its pressure windows ("MB", "IN", or "BARO" for a
// single window whose unit follows the settings), in the label records (value: the window's
// index in ALT_windows, deg 0): each beside its window's plate where it keeps clear of the plates,
// the numerals, the legend and the scale's rim. A window with no such place gets no name (the
// face table's check reports it); empty for any other type.
std::vector<datagen_face_label_struct> DATAGEN_alt_window_names(int type);
// A fixed-art airspeed face: its 120 label on the needle's law, and printed there.
void DATAGEN_verify_asi_face(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults);
std::string DATAGEN_make_instrument(const std::string& tree, const datagen_file_struct& file);
// The image has the sides the art contract gives its type.
void DATAGEN_verify_instrument(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults);
// No two instrument types name the same image, case ignored; the face table is sound
// (DATAGEN_verify_face_table).
void DATAGEN_verify_instrument_table(std::vector<std::string>* faults);

// ---- instrument layer kit ------------------------------------------------------------------

// The table paths of every layer image the instruments' art rows list (panel/art_contract.h).
std::vector<std::string> DATAGEN_instrument_layer_paths();
// Layer `layer` of type `type`, drawn from its art row.
raster_canvas_class DATAGEN_paint_instrument_layer(int type, int layer);
// The custom file of a dial the program scales or a square gauge: read back through the loader's
// reader, its pivot on the face and its tick radius at the tip of the generated needle.
// The fuel gauges' custom files (linear and twin): read back through the loader's reader; the
// pivot of each needle lies on the face, and the twin's file holds the pivot its needle art was
// painted for, with both needles inside the face.
void DATAGEN_verify_fuel_specs(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults);
void DATAGEN_verify_dial_specs(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults);
std::string DATAGEN_make_instrument_layer(const std::string& tree, const datagen_file_struct& file);
// The image matches its art row: width a whole multiple of its frames or cells, whole rows, the
// sizes the row fixes, and for fonts ink in every glyph cell and none in the blank ones.
void DATAGEN_verify_instrument_layer(const std::string& tree, const datagen_file_struct& file,
                                     std::vector<std::string>* faults);
// The moving maps' symbol sheets (layer 2 of types 219-224) and the supplementary map's strip
// (225): ink in every symbol cell, label glyph and heading digit the maps cut, at the texels they
// cut them; on the strip the fix stays left of x 327, under which the needle frames' columns
// hold no ink in the symbol rows.
bool DATAGEN_is_map_sheet(const std::string& path);
void DATAGEN_verify_map_sheet(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults);

// The sheet of light sprites (256 x 128 RGBA): light point, aircraft light, ground pool, sun disc
// and sun glare, each in its own region and clear along the region's edges.
raster_canvas_class DATAGEN_paint_light_sheet();
extern const char* const DATAGEN_LIGHT_SHEET;
std::string DATAGEN_make_light_sheet(const std::string& tree, const datagen_file_struct& file);
void DATAGEN_verify_light_sheet(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);

// ---- navigation-data kit ----------------------------------------------------------------------

struct vec_apt_struct;

// The midpoints of the default airports' first runways, degrees: KSBD's runway 06 at its public
// position, MAR1's runway 18 at a fictional one.
inline constexpr double DATAGEN_KSBD_LAT = 34.0954, DATAGEN_KSBD_LON = -117.2349;
// The shuttle starts' airport and the centre of its long runway (record 6).
inline constexpr const char* DATAGEN_SHUTTLE_AIRPORT = "KEDW";
inline constexpr double DATAGEN_SHUTTLE_RWY_LAT = 34.9054, DATAGEN_SHUTTLE_RWY_LON = -117.8839;
inline constexpr double DATAGEN_MAR1_LAT = -4.60, DATAGEN_MAR1_LON = 137.40;

// A runway's number is its magnetic heading / 10, rounded (36 for north): an airport is laid out
// with each runway on its number's heading and then turned, whole, onto true north by the
// magnetic variation where it lies, so the heading instruments read the number on the runway.
// The turn, degrees clockwise, of a layout at (lat, lon): minus the simulator's variation there
// (westerly positive) on Earth, none on Mars, which has no field.
double DATAGEN_layout_turn_deg(int planet, double lat, double lon);
// (lat, lon), a point of a layout before its turn, turned `turn_deg` clockwise about the pivot.
void DATAGEN_turn_point(double turn_deg, double pivot_lat, double pivot_lon, double* lat, double* lon);
// The true heading of KSBD's runway 06 (060 magnetic): every kit that lays things out along it
// uses this one value.
double DATAGEN_ksbd_runway_true_deg();
// Whether a runway number (its first two characters) names the magnetic heading `mag_deg`: the
// number times ten lies within 5 degrees of it, either way round the compass.
bool DATAGEN_runway_number_fits(const char* number, double mag_deg);

// The default airports of planet 0 (Earth) or 1 (Mars), in file order and the file's units.
std::vector<vec_apt_struct> DATAGEN_airports(int planet);
// A planet's airport file as the generator writes it, for the fuzz seeds.
std::string DATAGEN_airport_file_bytes(int planet);
// Every generated runway keeps a protected area free of objects: the runway and its extended
// centre line to DATAGEN_PROTECTED_EXTENSION_M beyond either end, DATAGEN_PROTECTED_HALF_WIDTH_M
// to either side, where an aircraft lifts off, climbs out or comes in low. Taxiways ("x...") and
// helipads ("H...") have none. The names ("KSBD 06") of the areas of the planet's default
// airports that hold (lat, lon), joined by ", "; empty when none does.
inline constexpr double DATAGEN_PROTECTED_EXTENSION_M = 3000.0;
inline constexpr double DATAGEN_PROTECTED_HALF_WIDTH_M = 150.0;
std::string DATAGEN_protected_areas_at(int planet, double lat, double lon);
std::string DATAGEN_make_airports(const std::string& tree, const datagen_file_struct& file);
// Reads the file as the simulator (checks) and as the tools: the planet's default airport with
// its first runway in place, the airport types of Earth's file, and the same bytes written back.
void DATAGEN_verify_airports(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults);

// "METAR.rwx" in the tree's top folder: one report cycle, a report of every Earth airport with
// runways and a four-character identifier (a report line names its station by four), all issued
// at one time. KSBD's shows two cloud layers, haze below seven miles and a gusting wind.
std::string DATAGEN_weather_report_bytes();
std::string DATAGEN_make_weather_reports(const std::string& tree, const datagen_file_struct& file);
// Reads the file back through the programs' report parser at every such airport's first runway:
// each finds its own report, with the cycle's time; KSBD's among them.
void DATAGEN_verify_weather_reports(const std::string& tree, const datagen_file_struct& file,
                                    std::vector<std::string>* faults);

struct vec_nav_struct;

// The default navaids of a planet in the file's units: around the default airport an NDB, a VOR
// with its DME, a full ILS on its first runway (localizer, glide slope, three markers, DME) and a
// type-5 localizer; one VOR outside the start region.
std::vector<vec_nav_struct> DATAGEN_navaids(int planet);
// The three files as the generator writes them, for the fuzz seeds.
std::string DATAGEN_navaid_file_bytes(int planet);
std::string DATAGEN_fix_file_bytes(int planet);
std::string DATAGEN_airway_file_bytes(int planet);
std::string DATAGEN_make_navaids(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_fixes(const std::string& tree, const datagen_file_struct& file);
std::string DATAGEN_make_airways(const std::string& tree, const datagen_file_struct& file);
// nav.dat read as the simulator (with the ship navaids on Earth) and as the editor: known types,
// every kind inside the start region, each localizer's glide slope and DME on its frequency and
// its markers named after it, and the editor's reading written back to the same bytes.
void DATAGEN_verify_navaids(const std::string& tree, const datagen_file_struct& file,
                            std::vector<std::string>* faults);
// The controller's facilities, read through the simulator's navigation readers: a towered and an
// untowered airport in KSBD's region, ILS localizers, stand-alone localizers and glide slopes
// there with names a request can carry, and the tanker aircraft loading. `file` is Earth's
// navaid file; the airport file beside it is read too.
void DATAGEN_verify_atc_facilities(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults);
// fix.dat reads with fixes named with 1 to 5 characters; awy.dat with low and high airways.
void DATAGEN_verify_fixes(const std::string& tree, const datagen_file_struct& file,
                          std::vector<std::string>* faults);
void DATAGEN_verify_airways(const std::string& tree, const datagen_file_struct& file,
                            std::vector<std::string>* faults);

// ---- sounds kit -------------------------------------------------------------------------------

// A default sound: its path in the tree and whether its slot loops.
struct datagen_sound_struct {
  std::string path;
  bool loops;
};
// Every default sound of the slot table and the radio chatter files.
std::vector<datagen_sound_struct> DATAGEN_sounds();
// The bytes of a default sound's WAV file.
std::string DATAGEN_sound_bytes(const std::string& path, bool loops);
std::string DATAGEN_make_sound(const std::string& tree, const datagen_file_struct& file);
// Checks a sound file through the engine's WAV reader: PCM at 22050 Hz, 1 or 2 channels of 8 or
// 16 bits, at least one frame; a loop's end within 2 % of full scale of its start, a one-shot's
// ends within 2 % of silence. "" or what is wrong.
std::string DATAGEN_check_sound(const std::string& path, bool loops);
void DATAGEN_verify_sound(const std::string& tree, const datagen_file_struct& file,
                          std::vector<std::string>* faults);
// The plug-in folder ("Resources/plugins/") exists and holds nothing but the plug-in manager,
// which the build puts there, and the plug-in kit's folder: the tree ships no plug-in.
void DATAGEN_verify_plugin_folder(const std::string& tree, std::vector<std::string>* faults);
// The radio chatter folder holds at least one sound file and nothing else.
void DATAGEN_verify_chatter_folder(const std::string& tree, std::vector<std::string>* faults);

// ---- world-art kit ----------------------------------------------------------------------------

// The producer name of the kit's files in the file table.
extern const char* const DATAGEN_WORLD_ART;
// The image of a row of the start-up texture table (its path below the bitmaps folder), as the
// kit paints it (RGBA; RGB rows are written without the alpha); 0 x 0 for a row another kit makes.
raster_canvas_class DATAGEN_paint_world_art(const std::string& row_path);
std::string DATAGEN_make_world_art(const std::string& tree, const datagen_file_struct& file);
// The kit's check of one row's image in the tree: a PNG with power-of-two sides of at most 1024,
// three channels for the RGB filter types and four for the RGBA ones, and the layout the drawers
// rely on (the number glyphs pairwise different, checked at number 36; the skid image's bottom row
// white; the landing light black along its edges; the chart ramp brightening along its bottom
// row; the movie cells different at their centres; the fire frames different; the moon's lit
// part ordered by phase, checked at phase 23; each sea frame tiling and unlike the next; puffs,
// smoke and the sun glow clear along their borders). Every fault names the row.
std::vector<std::string> DATAGEN_check_world_art(const std::string& tree,
                                                 const std::string& row_path);
void DATAGEN_verify_world_art(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults);
// Every row of the table is in the file table exactly once (the images of other kits too, which
// must have the row's channel count), and every file of the kit is a row.
void DATAGEN_verify_world_art_table(const std::string& tree, std::vector<std::string>* faults);

// ---- recorder kit -----------------------------------------------------------------------------

// The sample flight-data-recorder file in the instructions folder: a trainer's take-off from
// KSBD's runway 06 and its climb, 120 rows a second apart, every line ending CR LF.
std::string DATAGEN_fdr_sample_path();
std::string DATAGEN_fdr_sample_bytes();
std::string DATAGEN_make_fdr_sample(const std::string& tree, const datagen_file_struct& file);
// Reads it through the recorder's reader: every row whole, nothing refused, its aircraft and its
// warning sound in the tree, and the browser's preview showing its comment.
void DATAGEN_verify_fdr_sample(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults);

// ---- keys kit ---------------------------------------------------------------------------------

// The keys file's place in the tree: the keys folder and the file the simulator's start-up reads.
std::string DATAGEN_keys_file_path();
// The keys file as the generator writes it: the default key map of sim/key_commands.h, each line
// its key, a blank and its words, CR LF line ends.
std::string DATAGEN_keys_file_bytes();
std::string DATAGEN_make_keys_file(const std::string& tree, const datagen_file_struct& file);
// Reads the file through the start-up's reader: version 2, the 97 keys of the default map, CR LF
// line ends, no key the space or a line end, and a key of its own for every command with an
// effect.
void DATAGEN_verify_keys_file(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults);

// ---- serial port map kit ----------------------------------------------------------------------

// The example flight plan "Output:FMS plans:KSBD local.fms": written through the plan writer, read
// back through the plan reader with its identifiers found in the generated navigation data.
// The example situation "Output:situations:net test.sit" that a peer's "LSIT" can name: written
// through the simulator's situation writer, read back through its reader.
std::string DATAGEN_net_situation_path();
std::string DATAGEN_make_net_situation(const std::string& tree, const datagen_file_struct& file);
void DATAGEN_verify_net_situation(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults);

std::string DATAGEN_fms_plan_path();
std::string DATAGEN_make_fms_plan(const std::string& tree, const datagen_file_struct& file);
void DATAGEN_verify_fms_plan(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults);

// The serial port map's place in the tree (io/serial_map.h).
std::string DATAGEN_serial_map_path();
// The default map, "/dev/ttyS0" to "/dev/ttyS8", through the map's own writer.
std::string DATAGEN_make_serial_map(const std::string& tree, const datagen_file_struct& file);
// Reads it back through the map's reader: nothing refused, the default device of every number.
void DATAGEN_verify_serial_map(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults);

// ---- plug-in kit's dataref list (tools/datagen/dataref_list_kit.cpp) ---------------------------

// One dataref as the list names it: type an AVPI_TYPE_* code, length 1 for a scalar.
struct datagen_dref_struct {
  std::string name;
  int type = 0;
  int length = 1;
  bool writable = false;
  std::string unit;
  std::string meaning;
};
// The list's place in the tree: beside the plug-in headers the build copies there.
std::string DATAGEN_dataref_list_path();
// Every dataref the simulator registers, from its own tables, in registration order.
std::vector<datagen_dref_struct> DATAGEN_datarefs();
std::string DATAGEN_dataref_list_text(const std::vector<datagen_dref_struct>& drefs);
// Reads a list back; a malformed line is named in `faults` ("line N: ...").
std::vector<datagen_dref_struct> DATAGEN_read_dataref_list(const std::string& text,
                                                           std::vector<std::string>* faults);
std::string DATAGEN_make_dataref_list(const std::string& tree, const datagen_file_struct& file);
// Reads it back: well-formed lines, and every dataref of the tables once, with its type, length
// and writability, and no other name.
void DATAGEN_verify_dataref_list(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults);

// ---- road kit ---------------------------------------------------------------------------------

// The default scenery package's folder name, and its folder below the tree (':' separators, with
// the trailing one). Every kit that writes into the default package (roads, terrain definitions,
// airport objects, the default scenery) uses these.
extern const char* const DATAGEN_DEFAULT_PACKAGE_NAME;
std::string DATAGEN_default_package();

// The road network definition's name in the package, and it and its textures, in writing order.
inline constexpr const char* DATAGEN_ROAD_NET = "roads.net";
std::vector<std::string> DATAGEN_road_files();
// The definition's bytes (version 800, CR LF line ends): a two-lane road (type 30), a highway
// with a median (type 2) and a power line with two wires (type 54), on three textures.
std::string DATAGEN_road_net_bytes();
std::string DATAGEN_make_road_file(const std::string& tree, const datagen_file_struct& file);
// Reads the definition through the programs' reader: every image found beside it, a PNG of
// power-of-two sides; three road types of positive width and length on the three textures, two
// wires, and the wire texture as the last texture index.
void DATAGEN_verify_road_net(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults);

// ---- terrain kit ------------------------------------------------------------------------------

// The terrain definitions the generated tiles name, and their images, in the default scenery
// package below "lib/terrain/" (each entry relative to the package, '/' separators). Every
// definition is a version-800 ".ter" file with a 256 x 256 base image; grass and scrub have a
// border mask, rock_gray (the stand-in for an unknown terrain) is projected, grass is bumpy and
// the shore is wet.
std::vector<std::string> DATAGEN_terrain_files();
std::string DATAGEN_terrain_def_bytes(const std::string& name);
std::string DATAGEN_make_terrain_file(const std::string& tree, const datagen_file_struct& file);
// Reads the definition through the programs' reader with a door that checks every image it
// names: found beside it, a PNG of power-of-two sides; a base image present.
void DATAGEN_verify_terrain_def(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);
// ---- object kit -------------------------------------------------------------------------------

// The lamp post the highway places (in the default package, beside the road network), and it
// and its texture in writing order.
inline constexpr const char* DATAGEN_LAMP_POST_OBJ = "lamp_post.obj";
std::vector<std::string> DATAGEN_object_files();
// The lamp post (version 700): a square pole of four quads, an arm and a head of four more, and
// one warm white light under the head; texture "lamp_post".
std::string DATAGEN_lamp_post_bytes();
// Lines of an object file's text: one vertex row (x, y, z then s, t, or r, g, b for a light), and a
// quad of four such rows.
std::string DATAGEN_obj_vertex(std::initializer_list<float> v);
std::string DATAGEN_obj_quad(std::initializer_list<std::initializer_list<float>> corners);
std::string DATAGEN_make_object_file(const std::string& tree, const datagen_file_struct& file);
// Reads an object file of the tree through the programs' object reader: its header accepted, no
// fatal alert, at least one level of detail, a finite culling sphere, and its day texture found
// beside it by the texture locator, a PNG of power-of-two sides. A fatal alert becomes a fault.
// With `read_texture` false the texture need only be found: for objects sharing a texture that
// the file table lists, whose own entry reads it once.
void DATAGEN_verify_object(const std::string& tree, const datagen_file_struct& file,
                           std::vector<std::string>* faults, bool read_texture = true);

// ---- land-use kit -----------------------------------------------------------------------------

// The land-use table of the legacy tiles, "Resources:bitmaps:terrain:land_use.txt": header "I",
// version 3, five free lines and 80 records (description, number 0..97, texture name). The water
// numbers 14 and 15 come first; 1 (town) and 80 to 83 (the city numbers) near the top.
struct datagen_land_use_struct {
  const char* word;
  int number;
  const char* texture;
};
const std::vector<datagen_land_use_struct>& DATAGEN_land_use_records();
std::string DATAGEN_land_use_path();
std::string DATAGEN_land_use_bytes();
std::string DATAGEN_make_land_use(const std::string& tree, const datagen_file_struct& file);
// Reads it back through the legacy tile reader's table reader: 80 records, the water, town and
// city numbers present, each number's base path as its first record gives it.
void DATAGEN_verify_land_use(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults);
// The two images of every texture name of the table: "<name>0_000.png" (RGB, 256 x 256, noise in
// the land use's colours, seamless sideways) and "<name>0_000_C.png" (one channel, 512 x 128, the
// border atlas of 8 x 2 tiles of 64 x 64), below "Resources:bitmaps:terrain:".
std::vector<std::string> DATAGEN_land_use_images();
std::string DATAGEN_make_land_use_image(const std::string& tree, const datagen_file_struct& file);
// Read back through the programs' PNG reader: power-of-two sides, RGB for the colour image, one
// channel at 4:1 for the atlas.
void DATAGEN_verify_land_use_image(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults);

// ---- legacy library kit -------------------------------------------------------------------------

// The models a legacy tile places and their shared texture, in the default package below
// "lib/legacy/" (each relative to the package, '/' separators): small_building.obj,
// big_building1.obj to big_building4.obj, radio_tower.obj, smoke_stack.obj (version 700 boxes, a
// mast and a stack on the texture "legacy_objects"), then the texture.
std::vector<std::string> DATAGEN_legacy_files();
std::string DATAGEN_legacy_model_bytes(const std::string& name);
std::string DATAGEN_make_legacy_file(const std::string& tree, const datagen_file_struct& file);
struct datagen_export_struct;
// The export rows: the road network definition as "lib/legacy/roads.net", each model under its
// own path.
std::vector<datagen_export_struct> DATAGEN_legacy_exports();
// The legacy tiles' check of a file: of the road network definition, that "lib/legacy/roads.net"
// resolves through the package's library to it and the road reader takes it; of a model, that
// its library path resolves to it and the object reader takes it; of any other file, the
// land-use image check.
void DATAGEN_verify_legacy_file(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);

// ---- airport objects kit ----------------------------------------------------------------------

// One row of the default package's export table: a virtual path and the file inside the package
// ('/' separators) its "library.txt" exports under it.
struct datagen_export_struct {
  std::string virtual_path;
  std::string package_path;
};
// The package's library file, at the package's top.
inline constexpr const char* DATAGEN_LIBRARY_FILE = "library.txt";
// Every kit's rows of the export table, in writing order; one row per virtual path.
std::vector<datagen_export_struct> DATAGEN_library_exports();
// The library file: "I", "800", "LIBRARY", then an EXPORT line per row, CR LF line ends.
std::string DATAGEN_library_bytes();
std::string DATAGEN_make_library_file(const std::string& tree, const datagen_file_struct& file);

// The airport objects the world-rendering start-up loads and their textures, inside the package
// ('/' separators, each at the path its virtual path names): the landscape objects under
// "lib/airport/landscape/" with "landscape.png" and its lit form, the distance-remaining and the
// 288 runway signs under "lib/airport/taxi_signs/" with the sign atlas "signs.png" and its lit
// form. The sign atlas is 1024 x 1024 in cells of 128 x 32: runway number n (1..36) with side
// none, L, C, R at cell 4 (n - 1) + side, distance numeral d (1..3) at cell 143 + d, the cells
// counted from the bottom left, eight to a row.
std::vector<std::string> DATAGEN_airport_object_files();
// An object's text (version 700); "" for an image or a name of no object of the kit.
std::string DATAGEN_airport_object_bytes(const std::string& name);
std::string DATAGEN_make_airport_object(const std::string& tree, const datagen_file_struct& file);
// The kit's checks: of the library file, that the library reader takes it without a log line and
// every virtual path of the table and of the start-up has exactly one export, into a file of the
// package; of every object, the object check (DATAGEN_verify_object, its texture found beside it:
// the shared textures are read by their own entries); of a sign, that it names the texture "signs" and keeps each quad's texture
// coordinates inside one cell of the atlas; of the first runway sign (36.obj), that its day and
// lit textures are beside it.
void DATAGEN_verify_airport_objects(const std::string& tree, const datagen_file_struct& file,
                                    std::vector<std::string>* faults);

// ---- planet kit -------------------------------------------------------------------------------

// Each planet's star catalogue and its two half-globe images (table paths).
std::vector<std::string> DATAGEN_planet_files();
// The generated catalogue of a planet, as written.
std::string DATAGEN_star_catalogue(bool mars);
std::string DATAGEN_make_planet_file(const std::string& tree, const datagen_file_struct& file);
// A catalogue: the star reader takes its header, all six bands hold stars, the closing record is
// the last record. A half-globe: RGB 512 x 512 through the programs' reader; a west half's east
// column equals its east half's west column within 1 per channel.
void DATAGEN_verify_planet_file(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults);

// ---- sky kit ----------------------------------------------------------------------------------

// The sky and light colour tables of every weather type and planet (table paths).
std::vector<std::string> DATAGEN_sky_files();
std::string DATAGEN_make_sky_file(const std::string& tree, const datagen_file_struct& file);
// Exact sizes, three channels, noon light brighter than midnight, sampled columns inside bands of
// one colour; the sky warmer towards the sun at dawn and (Earth's clean sky) bluer at the top.
void DATAGEN_verify_sky_file(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults);
