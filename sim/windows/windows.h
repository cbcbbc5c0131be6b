// The simulator's setting windows: one manager per window, called once a frame by the driver's
// window table while its window is open. Each draws the whole window with the shell's
// immediate-mode widgets and writes the user's edit into the global records in the same frame;
// there is no apply or cancel step. Main thread.
#pragma once
#include <string>
#include <vector>

// ---- weight, balance, fuel and weapons (window 6) -------------------------------------------

void manage_wgt();

// Hours the fuel on board lasts the user's aircraft at its assumed burn; 999.9 when nothing
// burns fuel.
float util_hours_fuel();

// The weapons tab's turning preview: which attachment point it shows and how the model turns.
// Kept for the whole run, never saved.
struct wgt_preview_struct {
  int en_disp = 0;
  float psi = 90.0f, targ_psi = 90.0f;  // heading, degrees 0..360
  float phi = 0.0f, targ_phi = 0.0f;    // roll, degrees -180..180
  float next_time = 0.0f;               // real time after which a settled model turns again
};
extern wgt_preview_struct wgt_preview;

// One frame of the preview's turning at `real_time` with the interface frame period `prd_ui`.
void WGT_turn_preview(wgt_preview_struct& p, float real_time, float prd_ui);

// ---- equipment failures (window 7) ------------------------------------------------------------

void manage_rel();

// One failure item c (0..587) at (x, y): the state list and, for states 1 to 4, the trigger
// value field beside it.
void util_set_fail_sit(int c, float x, float y, const std::string& label);

// One item the failures window shows in a tab: its slot, where its list stands (window
// coordinates) and its caption.
struct rel_item_struct {
  int slot;
  float x, y;
  std::string label;
};
// The items of tab 0..8 for an aircraft of `num_engines` engines in a window `win_dy` high; the
// instrument tab takes the open set (`insWtab`) and the panel of the user's aircraft. A tab
// outside 0..8 has none.
std::vector<rel_item_struct> REL_tab_items(int tab, int num_engines, float win_dy);
// The name a pilot reads for an instrument of this art path: the file name without its folder
// and extension, its words apart, the common abbreviations spelt out and the panel-style marks
// (GA, BC, HM) left off ("cockpit:airspeed:asi_preset_BC_dig.png" reads "airspeed preset
// digital").
std::string REL_instrument_name(const std::string& path);

// ---- start and warning options (window 15) ----------------------------------------------------

void manage_wrn();

// ---- special-start aircraft (window 8) ---------------------------------------------------------

void manage_acf();

// ---- data and network (window 3) ----------------------------------------------------------------

void manage_dat();

// A destination's two-line caption: string1 at (215, y), string2 at (233, y - 10).
void util_inet_string(float y, const std::string& string1, const std::string& string2);

// The sets the screen shows at most (two columns of eight rows).
inline constexpr int DAT_SCREEN_SETS = 16;
// With more than `most` of the existing sets marked, the lowest-numbered mark is dropped.
void DAT_limit_marks(int* marks, int most);
// After the use box of destination d was clicked: a monitor or instructor role (9..13, 18) turns
// the master-machine roles (14..17) off; a master role turns those and the other masters off.
void DAT_exclude_roles(int d);
// An address text kept to digits, dots and NULs, ending within its 16 characters.
void DAT_clean_address(char (&ip)[16]);
// The last-heard line of a destination heard `age` seconds ago from address ip (network byte
// order); empty from 30 seconds on.
std::string DAT_heard_line(const std::string& description, int ip, float age);

// ---- shared -----------------------------------------------------------------------------------

// The name a window shows for a stored path: the text after the last ':', '/' or '\' found at a
// position of 1 or more; the whole text when there is none.
std::string WIN_display_name(const std::string& path);

// ---- world map (window 17) --------------------------------------------------------------------

void manage_wrl();
// The world map keeps the still part of its drawing area (the backdrop, the globe and the
// airports) between frames and draws it again only when the globe turns, the window moves or
// the planet, its textures or the airports change. Forgetting it makes the next frame draw it.
void WRL_forget_still();
// Whether a picture of the still part is kept now.
bool WRL_still_kept();

// The globe's turn (degrees): the view centre's longitude is -lon_angle - 90, its latitude
// lat_angle. Drawn at random on the first frame the map is drawn, then kept for the run.
struct wrl_view_struct {
  bool started = false;
  float lon_angle = 0.0f, lat_angle = 0.0f;
};
extern wrl_view_struct wrl_view;

// The place under the pointer (mx, my in window coordinates) over the drawing area from (10, 10)
// to (pix_x2, pix_y2): the area spans +-90 degrees around the view centre.
struct wrl_pick_struct {
  float lat_sel, lon_sel;
};
wrl_pick_struct WRL_pick(float mx, float my, float pix_x2, float pix_y2, float lon_angle,
                         float lat_angle);

// One frame of turning towards the targets (degrees): the gap closes by 10 x prd_ui, the
// longitude the short way round.
void WRL_turn(float& lon_angle, float& lat_angle, float targ_lon, float targ_lat, float prd_ui);

// The nearest airport to (lat, lon) by the plain degree distance, the longitude difference taken
// the short way round the date line; ties keep the earlier airport. Airports without a runway
// have no position and are skipped. index -1 and dist 9.9e9 when none has one.
struct wrl_nearest_struct {
  int index;
  float dist;
};
struct vec_apt_struct;
wrl_nearest_struct WRL_nearest_airport(const std::vector<vec_apt_struct>& apts, float lat,
                                       float lon);

// What a click at the pick starts: an airport start when an airport lies within half a scenery
// region's diagonal (planet 0 Earth, 1 Mars), else an air start at 30,000 ft over the pick.
struct wrl_start_struct {
  bool at_airport;
  int airport;  // the nearest airport, -1 when none
  float cus_lat, cus_lon, cus_alt, cus_psi, cus_v, cus_pwr;
};
wrl_start_struct WRL_click_start(const std::vector<vec_apt_struct>& apts, float lat_sel,
                                 float lon_sel, int planet, float v_ref_ms, float sl_r_met,
                                 float fttomtrs);

// ---- logbook (window 19) ----------------------------------------------------------------------

void manage_log();

// The logbook's top row, kept for the run.
extern int log_center_index;

// One logbook row as the window lays it out.
struct log_row_struct {
  int entry;
  float y;
  int year, month, day;
};
struct log_view_struct {
  std::vector<log_row_struct> rows;
  int tot_numb_land = 0;
  float tot_flit_time = 0, tot_nigt_time = 0, tot_inst_time = 0, tot_xcnt_time = 0;
};
// The rows shown from center_index (up to 52) and the totals over entries 0..log_index of msc.
log_view_struct LOG_view(int log_index, int center_index);

// ---- the ATC options window (drawn over the flying view while atc.menu_up) --------------------

// With 0 draws the window: the main list of requests (atc.menu_level 0) or a grid of facilities
// (levels 1..7, six selectable columns of 30). With 1 issues the selection: a request to the
// controller, the flight-plan window, a check-in, a broadcast or another list. The mouse, when
// it moves, takes the selection over from the arrow keys.
void plot_atc_options(int is_clicked);
// Whether the current facility list shows airport apt_wrl (index in vec_apt): only airports of
// the loaded region; level 1 and 4 towered ones, 2 untowered ones, 3 all.
int use_apt(int apt_wrl);
// What the window draws with; a null member draws on the screen. Returns the one in use (tests).
struct aow_draw_struct {
  void (*string)(int color, float x, float y, const std::string& input, float dx, int charset);
  void (*framerect)(int color, float alpha, float x, float y, float dx, float dy);
};
aow_draw_struct ATC_options_set_draw(const aow_draw_struct& d);
// Forgets the last draw's line states, the row-0 height and the mouse seen (tests).
void ATC_options_forget();

// ---- flight-plan filing (window 24) -----------------------------------------------------------

void manage_pln();

// What the request to flight service is made from.
struct pln_request_struct {
  float locl_time, zulu_time;  // seconds of the day
  int ifr, vfr;
  std::string tailnum, acf_name;
  float vne_kts;
  int engn_type;
  std::string dep_id, arr_id;
  float cruise_ft;
  float fuel_hours;  // util_hours_fuel()
};
std::string PLN_request_text(const pln_request_struct& r);

// One arrival-runway radio button: the runway end it picks (2 x runway + end) and where it is.
struct pln_rwy_button_struct {
  int target;
  float x, y;
};
// The buttons for airport apt_wrl of vec_apt: two ends per runway whose number does not begin
// with 'x', three runways per column from (100, 220); columns past win_dx are left out.
std::vector<pln_rwy_button_struct> PLN_runway_buttons(int apt_wrl, float win_dx);

// ---- instructions and view help (windows 20 and 22) -------------------------------------------

void manage_ins();
void manage_vew();

// The first language text of the instructions' four lines for a tab value.
int INS_first_line(int tab);
// ---- weather (4), date and time (5), combined setup (9), airport (2), environment (21) -------
// The shared panels and their rules: sim/windows/util_atm_apt_tim.h.

void manage_wxr();
void manage_tim();
void manage_qfl();
void manage_apt();
void manage_env();
// ---- sound (window 10) ------------------------------------------------------------------------

void manage_snd();

// The volume slider's range; a stored volume outside it (or not a number) is pulled in.
inline constexpr float SND_VOLUME_MIN = 0.01f, SND_VOLUME_MAX = 1.0f;
float SND_volume_limited(float vol);

// ---- rendering options (window 11) ------------------------------------------------------------

void manage_ren();

// The level-of-detail bias of scenery detail 0..4: 5, 3, 1, 0.6, 0.2 (values beyond held at
// the ends).
float REN_lod_bias(int detail);

// The colour-depth list: the index shown for a stored depth (1 for 32, else 0), and the depth an
// index stores (0: 16, 1: 32, anything else keeps `old_bits`).
int REN_depth_index(int col_res_req);
int REN_depth_bits(int index, int old_bits);

// The lowest frame rate shown for a longest frame period, and the period stored back from the
// rate the field leaves. A period that is not a number shows the lowest rate the field takes.
inline constexpr float REN_MIN_RATE_LO = 12.5f, REN_MIN_RATE_HI = 99.9f;
float REN_min_rate(float prd_max);
float REN_prd_max(float min_rate);

// The video-memory line: `format` (a language text) never serves as a format itself. Its first
// floating conversion (f, e, g or a capital, with its flags, width and precision, each checked)
// shows `mb`; every other character is text ("%%" is "%"); without such a conversion a blank and
// the number with one decimal follow the text. At most REN_VRAM_LINE_MAX characters.
inline constexpr int REN_VRAM_LINE_MAX = 499;
std::string REN_vram_line(const std::string& format, double mb);

// A language switch keeps the user's aircraft: the window keeps its path before the reload, and
// the simulator's aircraft reload puts it back into slot 0 (the loader falls back to the
// default aircraft when that file no longer loads). Take returns false when nothing was kept,
// and forgets what was.
void REN_keep_user_aircraft();
// The seven language buttons of the window (value order, 20 apart from (750, 597) down).
void REN_language_buttons();
bool REN_take_kept_aircraft();

// ---- joystick (window 14) ---------------------------------------------------------------------

void manage_joy();

// One calibration display in colour 40: 0 a box centred on (x, y) filled by ratx and raty, 1 a
// horizontal bar centred on it filled by ratx, 2 a vertical bar rising from it filled by raty;
// the frame opaque, the fill at 0.4, the label (if any) centred under it.
void util_cal_scale(int cal_type, float x, float y, float ratx, float raty,
                    const std::string& label);
struct joyw_rect_struct {
  float x, y, dx, dy;
};
struct joyw_cal_rects_struct {
  joyw_rect_struct frame, fill;
  float label_y;  // the label's baseline
};
joyw_cal_rects_struct JOYW_cal_scale_rects(int cal_type, float x, float y, float ratx, float raty);

// One frame of the null-zone measurement with frame period prd_ui: each zone fades by
// (1 - prd_ui) and then takes the pitch, roll or yaw deflection when larger, at most 0.2.
void JOYW_null_step(float prd_ui);
// Forgets the travel learned of the nine hardware levers.
void JOYW_recalibrate_levers();
// Copies what the serial hardware drives into mnw.axis, so the displays show it too: the yoke,
// the toe brakes (unless the network brings them) and the first four engines' levers.
void JOYW_hardware_copies();

// ---- map windows (16, 18, 23) and the instructor station of window 18 -------------------------

void manage_map();

// Emits path slot c as a vertex at window position (x, y) inside the caller's open line strip;
// a slot whose predecessor's recorded state differs from its own ends the strip and begins a
// new one.
void plot_path_pix(int c, float x, float y);

// The window's geometry: the map's left edge x1, the lower panel's bottom `base`, the map's
// bottom y1, and its right and top edges x2, y2.
struct map_layout_struct {
  float x1, base, y1, x2, y2;
};
map_layout_struct MAP_layout(int top_win, float win_dx, float win_dy);

// The speed field's upper limit in knots: the circular orbit speed at the start altitude, and
// below it 1.5 Vne over the root of the density ratio (held within 0.01 .. 1; at 0.01 only the
// orbit speed). A limit that is not a positive number becomes the orbit speed, and that, when it
// is not one either, 1000 kt.
float MAP_vmax_kts(float planet_mu, float planet_rad, float msctokts, float cus_alt, float rho,
                   float vne_kts);

// The label of aircraft slot i: text 626 with the slot number in place of its numeric
// conversion (the text is never used as a format).
std::string MAP_slot_label(const std::string& text626, int i);

// The approach profile's runway: the approach heading h (degrees; may exceed 360), the aim point
// in local metres, and whether the profile runs westbound. Without a usable runway (an index
// outside the airport list, no runway, every runway numbered with a leading 'x') h is the
// aircraft's heading psi and the aim point the origin.
struct map_profile_struct {
  float h;
  double ax, ay, az;
  bool westbound;
};
map_profile_struct MAP_profile_runway(int apt_wrl, float psi);

// The height lines' step in feet for 0.15 pixels per metre: n, the feet 20 pixels span, picks it.
int MAP_height_step(float fttomtrs);

// What one path slot c (any int; brought into the ring) does to the strip.
enum map_path_step_enum { MAP_PATH_NOTHING, MAP_PATH_VERTEX, MAP_PATH_NEW_STRIP };
map_path_step_enum MAP_path_step(int c);
// The palette colour of a path vertex: 74 on multiples of 3, 73 otherwise.
int MAP_path_color(int c);

// What the map windows act through; a null member calls the simulator's own.
struct map_actions_struct {
  void (*init_flt_0)(int type_start1, int type_start2);
  void (*init_flt_p)(int p, float the, float psi, float phi, float x, float y, float z,
                     float v_msc, int mode);
  void (*handlemenu)(int item);
  void (*handlekey)(int use_code, int int_key);
  void (*startwind)(int new_top_win, const std::string& from_str);
};
map_actions_struct MAP_set_actions(const map_actions_struct& a);
const map_actions_struct& MAP_actions();

// The centre-on-the-aircraft toggle; 0 at program start.
extern int reset_to_acf;

// The instructor station's own state, kept for the program's run and never saved.
inline constexpr int INS_PILOT_CHARS = 50, INS_INSTRUCTOR_CHARS = 50, INS_COMMENT_CHARS = 116;
struct ins_state_struct {
  std::string pilot, instructor, comment;
  char ref_apt_str[500] = {};
  int ref_apt_wrl = 0;
};
extern ins_state_struct ins_state;

// The 33-character placement text sent as "PMAP": longitude and latitude in ten-thousandths of a
// degree offset by 500, heading, altitude in metres ('-' and five digits below sea level), speed
// in m/s, power in hundredths and the slot. A value that does not fit its field is held at the
// field's largest value of its sign, and the error log says so once per field.
std::string INS_placement_text(float lat, float lon, float psi, float alt, float v, float pwr,
                               int slot);
// Forgets which fields were reported, so the next overflow of each is logged again (tests).
void INS_placement_log_reset();

// The clock strips: "dd Month yyyy" with the month's name from `months` (12 texts) and
// "hh:mm local".
struct plat_calendar_struct;
std::string INS_date_text(const plat_calendar_struct& c, const std::string* months);
std::string INS_time_text(const plat_calendar_struct& c);

// One row of runway start buttons: runway index, direction and its caption.
struct ins_runway_row_struct {
  int rwy;
  int backwards;
  std::string label;
  float y;         // the start button's row
  float x;         // the start button's centre
  float finals_y;  // the row of its "short" and "long" buttons
};
// The rows of airport apt_wrl from y downwards, 25 apart: two per runway not numbered with a
// leading 'x'. None for an index outside the airport list. A start button centred at 36 fits
// left of "short" at 91 with a runway's name; one that would not (a helipad's "PAD H 1 to North")
// starts at the window's left edge on a row of its own, its "short" and "long" on the next.
std::vector<ins_runway_row_struct> INS_runway_rows(int apt_wrl, float y);

// Whether the reference airport stands in the loaded region's airport list.
bool INS_reference_in_region(int apt_wrl);

// A start from a row's button: sets the start request, sends "PAPT" to destination 17 when it is
// in use with an address, and starts this simulator with 608 and the start type.
void INS_runway_start(int apt_wrl, int rwy, int backwards, int type_start);

// The station's parts of window 18's frame: the operator fields and clock after the map frames;
// the reference airport, runway starts and command column after the start fields; the
// placement message of a map click.
void INS_draw_operator(float x1);
void INS_draw_station();
void INS_send_placement();
