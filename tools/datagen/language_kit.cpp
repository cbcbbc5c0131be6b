// The language files: each program's menu file and text file in every language folder, all in
// English (the Korean folder's menus as glyph numbers of the Korean sheet), and their checks
// through the programs' own readers.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "apps/cambrel/cambrel_ids.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/meteodesk/meteodesk_ids.h"
#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/app_paths.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "io/joy_functions.h"
#include "platform/files.h"
#include "shell/lang_texts.h"
#include "shell/menu_commands.h"
#include "shell/menus.h"
#include "shell/nuke_alert.h"
#include "shell/text_ids.h"
#include "shell/text_format.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/pixel_font.h"

namespace {

using line = datagen_menu_line_struct;
using block = datagen_menu_block_struct;

// Menu captions stay at most 19 characters, so the Korean folder's encoding of every caption
// (two bytes per character) fits the 38 bytes a Korean item keeps.
std::vector<block> sim_menus() {
  // Both values feed MENU_parent_code for the region menus and the special starts further down.
  // The location menu must therefore stay at the position MENU_SIM_LOCATION_MENU names, and its
  // seven region items must start at this first item. The check of the written file compares the
  // parent it reads back with the same constant.
  const int loc = MENU_SIM_LOCATION_MENU;
  const int first = MENU_SIM_REGION_PARENT_FIRST_ITEM;
  // Menus have no number of their own in the file: the check, like the parent codes, finds them by
  // their place in this list. File is 0, the bar menus run to Special at 6, the seven region menus
  // take 7 to 13 and the special starts come last at 14. A new menu in the middle would shift the
  // ones after it away from the positions MENU_REGION_FIRST and MENU_REGION_LAST.
  return {
      {{0, "File"},
       {{MENU_CMD_ABOUT, "About Aviorna"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_OPEN_AIRCRAFT, "Open Aircraft"},
        {MENU_CMD_SAVE_SITUATION, "Save Situation"},
        {MENU_CMD_OPEN_SITUATION, "Open Situation"},
        {MENU_CMD_SAVE_MOVIE, "Save Movie"},
        {MENU_CMD_OPEN_MOVIE, "Open Movie"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_QUIT_AVIORNA, "Quit"}}},
      // Items 0..6 open the region menus 7..13 below; the shell never sends their code.
      {{0, "Location"},
       {{MENU_CMD_SUBMENU_PARENT, "Airport Map"},
        {MENU_CMD_SUBMENU_PARENT, "Ramp Start"},
        {MENU_CMD_SUBMENU_PARENT, "Runway Start"},
        {MENU_CMD_SUBMENU_PARENT, "VFR Approach"},
        {MENU_CMD_SUBMENU_PARENT, "IFR Approach"},
        {MENU_CMD_SUBMENU_PARENT, "Over a VOR"},
        {MENU_CMD_SUBMENU_PARENT, "Over an NDB"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_AIRPORTS, "Airports..."},
        {MENU_CMD_RANDOM_START, "Random Position"},
        {MENU_CMD_SUBMENU_PARENT, "Special Starts"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_EARTH, "Fly on Earth"},
        {MENU_CMD_MARS, "Fly on Mars"}}},
      {{0, "Settings"},
       {{MENU_CMD_WIN_QUICK_FLIGHT, "Quick Flight..."},
        {MENU_CMD_WIN_WEATHER, "Weather..."},
        {MENU_CMD_WIN_DATE_TIME, "Date and Time..."},
        {MENU_CMD_WIN_WEIGHT_FUEL, "Weight and Fuel..."},
        {MENU_CMD_WIN_FAILURES, "Failures..."},
        {MENU_CMD_WIN_SPECIAL_ACF, "Special Starts..."},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_WIN_RENDERING, "Rendering..."},
        {MENU_CMD_WIN_SOUND, "Sound..."},
        {MENU_CMD_WIN_JOYSTICK, "Joystick..."},
        {MENU_CMD_WIN_DATA_OUTPUT, "Data Output..."},
        {MENU_CMD_WIN_WARNINGS, "Warnings..."},
        {MENU_CMD_WIN_MOVIE, "Movie Settings..."},
        {MENU_CMD_WIN_FLIGHT_RECORDER, "Flight Recorder..."},
        {MENU_CMD_WIN_PLANET, "Planet..."}}},
      {{0, "View"},
       {{MENU_CMD_VIEW_FORWARD, "Forward View [w]"},
        {MENU_CMD_VIEW_HUD, "Forward with HUD"},
        {MENU_CMD_VIEW_NO_PANEL, "Forward, No Panel"},
        {MENU_CMD_VIEW_LOOK_DOWN, "Look Down"},
        {MENU_CMD_VIEW_DOWN_90, "Look Straight Down"},
        {MENU_CMD_VIEW_LEFT_45, "Look Left 45"},
        {MENU_CMD_VIEW_RIGHT_45, "Look Right 45"},
        {MENU_CMD_VIEW_LEFT_45_UP, "Look Left 45 Up"},
        {MENU_CMD_VIEW_RIGHT_45_UP, "Look Right 45 Up"},
        {MENU_CMD_VIEW_LEFT_90, "Look Left 90"},
        {MENU_CMD_VIEW_RIGHT_90, "Look Right 90"},
        {MENU_CMD_VIEW_LEFT_135, "Look Left 135"},
        {MENU_CMD_VIEW_RIGHT_135, "Look Right 135"},
        {MENU_CMD_VIEW_BACK, "Look Back"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_VIEW_TOWER, "Tower View"},
        {MENU_CMD_VIEW_RUNWAY, "Runway View"},
        {MENU_CMD_VIEW_CHASE, "Chase View"},
        {MENU_CMD_VIEW_ORBIT, "Orbit View"},
        {MENU_CMD_VIEW_SPOT, "Spot View"},
        {MENU_CMD_VIEW_MOVING_SPOT, "Moving Spot View"},
        {MENU_CMD_VIEW_WEAPON_ORBIT, "Weapon Orbit View"},
        {MENU_CMD_VIEW_FREE_CAMERA, "Free Camera"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_VIEW_PAN_UP, "Pan Up"},
        {MENU_CMD_VIEW_PAN_DOWN, "Pan Down"},
        {MENU_CMD_ZOOM_IN, "Zoom In"},
        {MENU_CMD_ZOOM_OUT, "Zoom Out"},
        {MENU_CMD_MOUSE_LOOK, "Mouse Look"},
        {MENU_CMD_CLEAR_PANEL, "Clear Panel"},
        {MENU_CMD_SUNGLASSES, "Sunglasses"},
        {MENU_CMD_NIGHT_VISION, "Night Vision"}}},
      {{0, "Tools"},
       {{MENU_CMD_WIN_MAP, "Map..."},
        {MENU_CMD_WIN_MAP_2, "Instructor..."},
        {MENU_CMD_WIN_WORLD_MAP, "World Map..."},
        {MENU_CMD_WIN_LOGBOOK, "Logbook..."},
        {MENU_CMD_WIN_INSTRUCTIONS, "Instructions..."},
        {MENU_CMD_WIN_VIEW_HELP, "View Help..."},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_REPLAY, "Replay"},
        {MENU_CMD_SHOW_PATH, "Show Flight Path"},
        {MENU_CMD_CLEAR_PATH, "Clear Flight Path"},
        {MENU_CMD_SMOKE, "Smoke Trail"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_SCREENSHOT, "Screenshot"},
        {MENU_CMD_RECORD_MOVIE, "Record Movie"}}},
      {{0, "Display"},
       {{MENU_CMD_LOAD_TEXT, "Load Text File..."},
        {MENU_CMD_SHOW_TEXT, "Show Text File"},
        {MENU_CMD_LOAD_CHECKLIST, "Load Checklist..."},
        {MENU_CMD_SHOW_CHECKLIST, "Show Checklist"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_HOTSPOTS, "Show Hot Spots"},
        {MENU_CMD_MATH_LEVEL, "Show Flight Math"}}},
      {{0, "Special"},
       {{MENU_CMD_AI_OPENS, "AI Starts Flights"},
        {MENU_CMD_AI_FLIES, "AI Flies Aircraft"},
        {MENU_CMD_AI_VIEWS, "AI Picks Views"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_DUMP_CYCLE, "Dump One Cycle"},
        {MENU_CMD_PITCH_TEST, "Pitch Stability"},
        {MENU_CMD_HEADING_TEST, "Heading Stability"}}},
      // The region menus: titles only; the scenery loader fills their items.
      {{MENU_parent_code(loc, first + 0), "Airport Map"}, {}},
      {{MENU_parent_code(loc, first + 1), "Ramp Start"}, {}},
      {{MENU_parent_code(loc, first + 2), "Runway Start"}, {}},
      {{MENU_parent_code(loc, first + 3), "VFR Approach"}, {}},
      {{MENU_parent_code(loc, first + 4), "IFR Approach"}, {}},
      {{MENU_parent_code(loc, first + 5), "Over a VOR"}, {}},
      {{MENU_parent_code(loc, first + 6), "Over an NDB"}, {}},
      // The special starts, one submenu of the location menu. It lies past the region menus,
      // where a region load leaves it alone.
      {{MENU_parent_code(loc, MENU_SIM_SPECIAL_STARTS_ITEM), "Special Starts"},
       {{MENU_CMD_START_GRASS, "Grass Runway"},
        {MENU_CMD_START_DIRT, "Dirt Runway"},
        {MENU_CMD_START_GRAVEL, "Gravel Runway"},
        {MENU_CMD_START_HELIPAD, "Helipad"},
        {MENU_CMD_START_WATER, "On the Water"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_START_AERO_TOW, "Glider Aero Tow"},
        {MENU_CMD_START_WINCH, "Glider Winch Launch"},
        {MENU_CMD_START_DROP, "Drop Launch"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_START_FORMATION, "Formation Flight"},
        {MENU_CMD_START_TANKER_AIR_FORCE, "Air Force Tanker"},
        {MENU_CMD_START_TANKER_NAVY, "Navy Tanker"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_START_CATAPULT, "Carrier Catapult"},
        {MENU_CMD_START_CARRIER, "Carrier Approach"},
        {MENU_CMD_START_FRIGATE, "Frigate Approach"},
        {MENU_CMD_START_OIL_RIG, "Oil Rig Approach"},
        {MENU_CMD_START_PLATFORM, "Platform Approach"},
        {MENU_CMD_START_FIRE, "Forest Fire"},
        {MENU_CMD_NONE, "-"},
        {MENU_CMD_START_SHUTTLE_REENTRY, "Shuttle Re-entry"},
        {MENU_CMD_START_SHUTTLE_GLIDE, "Shuttle Final Glide"},
        {MENU_CMD_START_SHUTTLE_TURN, "Shuttle High Key"},
        {MENU_CMD_START_SHUTTLE_FINAL, "Shuttle Final"}}},
  };
}

// The briefing tool: the briefing file beside About and Quit.
std::vector<block> meteodesk_menus() {
  // About and Quit have to be in this first menu, because the check looks for both in menu 0 and
  // nowhere else. Each code that does not belong to a separator must also occur in MTD_COMMANDS,
  // or the editor-menu check reports the item.
  return {{{0, "File"},
           {{MENU_CMD_ABOUT, "About Meteodesk"},
            {MENU_CMD_NONE, "-"},
            {MTD_CMD_WRITE_BRIEFING, "Save Briefing"},
            {MENU_CMD_NONE, "-"},
            {MTD_CMD_QUIT, "Quit"}}}};
}

// The airfoil editor: its file commands, the batch re-save and the plot range.
std::vector<block> cambrel_menus() {
  // The separators may repeat MENU_CMD_NONE freely, since the command check skips items whose name
  // begins with a dash. The other codes, About's included, are looked up in AFL_COMMANDS.
  return {{{0, "File"},
           {{MENU_CMD_ABOUT, "About Cambrel"},
            {MENU_CMD_NONE, "-"},
            {AFL_CMD_NEW, "New Airfoil"},
            {AFL_CMD_OPEN, "Open Airfoil..."},
            {AFL_CMD_SAVE, "Save Airfoil"},
            {AFL_CMD_SAVE_AS, "Save Airfoil As..."},
            {MENU_CMD_NONE, "-"},
            {AFL_CMD_BATCH, "Re-save Old Foils"},
            {MENU_CMD_NONE, "-"},
            {AFL_CMD_QUIT, "Quit"}}},
          {{0, "Plot"}, {{AFL_CMD_RANGE, "Full Circle Range"}}}};
}

// The aircraft editor: its file commands, its data windows in two menus and its views. Window
// items carry the window's id, which opens it.
std::vector<block> hullcraft_menus() {
  // The bare numbers pass the command check when they are in HC_COMMANDS or among the ids of
  // HC_WINDOWS, which editor_commands joins into one list; a number in neither is reported with
  // its menu and caption. The key hint in square brackets is part of the caption and counts
  // towards its length, so a longer hint can push an item over MENU_ITEM_MAX.
  return {{{0, "File"},
           {{MENU_CMD_ABOUT, "About Hullcraft"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_NEW, "New Aircraft"},
            {HC_CMD_OPEN, "Open Aircraft..."},
            {HC_CMD_SAVE, "Save Aircraft"},
            {HC_CMD_SAVE_AS, "Save Aircraft As..."},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_BATCH, "Re-save Old Planes"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_PAINT_OUTLINES, "Make Paint Template"},
            {HC_CMD_TOUCH_UP, "Touch Up Paint"},
            {HC_CMD_EXPORT_OBJ, "Export Object"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_QUIT, "Quit"}}},
          {{0, "Standard"},
           {{600, "Viewpoint..."},
            {601, "Limits..."},
            {602, "Panel..."},
            {604, "Engines..."},
            {605, "Engine Specs..."},
            {MENU_CMD_NONE, "-"},
            {607, "Wings..."},
            {608, "Misc Wings..."},
            {609, "Pylons..."},
            {MENU_CMD_NONE, "-"},
            {611, "Fuselage..."},
            {612, "Misc Bodies..."},
            {613, "Nacelles..."},
            {614, "Fairings..."},
            {MENU_CMD_NONE, "-"},
            {616, "Controls..."},
            {618, "Gear and Doors..."},
            {620, "Weight..."}}},
          {{0, "Expert"},
           {{900, "Airfoils..."},
            {902, "Vectoring..."},
            {903, "Special Controls..."},
            {905, "Stability..."},
            {MENU_CMD_NONE, "-"},
            {907, "Weapon Attach..."},
            {908, "Weapon Design..."},
            {MENU_CMD_NONE, "-"},
            {910, "Textures..."}}},
          {{0, "View"},
           {{1200, "Top View"},
            {1201, "Bottom View"},
            {1202, "Side View"},
            {1203, "Front View"},
            {1204, "Rear View"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_HEADING_UP, "Turn Left [a]"},
            {HC_CMD_HEADING_DOWN, "Turn Right [d]"},
            {HC_CMD_ROLL_UP, "Roll Up [w]"},
            {HC_CMD_ROLL_DOWN, "Roll Down [s]"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_PAN_LEFT, "Pan Left"},
            {HC_CMD_PAN_RIGHT, "Pan Right"},
            {HC_CMD_PAN_UP, "Pan Up"},
            {HC_CMD_PAN_DOWN, "Pan Down"},
            {HC_CMD_FINE_LEFT, "Nudge Left"},
            {HC_CMD_FINE_RIGHT, "Nudge Right"},
            {HC_CMD_FINE_UP, "Nudge Up"},
            {HC_CMD_FINE_DOWN, "Nudge Down"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_ZOOM_IN, "Zoom In [=]"},
            {HC_CMD_ZOOM_OUT, "Zoom Out [-]"},
            {HC_CMD_FINE_ZOOM_IN, "Fine Zoom In [+]"},
            {HC_CMD_FINE_ZOOM_OUT, "Fine Zoom Out [_]"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_SPIN_ONCE, "Spin Once"},
            {HC_CMD_SPIN_TWICE, "Spin Twice"},
            {MENU_CMD_NONE, "-"},
            {HC_CMD_MOVE_CONTROLS, "Move Controls"},
            {HC_CMD_WIRE, "Wire Frame [space]"},
            {HC_CMD_LIT, "Lit Textures"},
            {HC_CMD_RELOAD_TEXTURES, "Reload Paint [t]"},
            {HC_CMD_RELOAD_COCKPIT, "Reload Cockpit [c]"}}}};
}

// The scenery editor: the planet and its data files, the facade document and the map's pan and
// zoom. The map items carry the codes of GW_MAP_COMMANDS; 604, 609 and 612 are separators.
std::vector<block> geoweave_menus() {
  // The map codes are written as plain numbers, so nothing but care keeps this table and
  // GW_MAP_COMMANDS in step; they have to be changed together. About and Quit stay in the first
  // menu, where the check of the written file expects them for each program.
  return {{{0, "File"},
           {{MENU_CMD_ABOUT, "About Geoweave"},
            {MENU_CMD_NONE, "-"},
            {GW_CMD_EARTH, "Earth"},
            {GW_CMD_MARS, "Mars"},
            {MENU_CMD_NONE, "-"},
            {GW_CMD_SAVE_AIRPORTS, "Save Airports"},
            {GW_CMD_SAVE_NAVAIDS, "Save Navaids"},
            {MENU_CMD_NONE, "-"},
            {GW_CMD_QUIT, "Quit"}}},
          {{0, "Facade"},
           {{GW_CMD_NEW_FACADE, "New Facade"},
            {GW_CMD_OPEN_FACADE, "Open Facade..."},
            {GW_CMD_SAVE_FACADE, "Save Facade"}}},
          {{0, "Map"},
           {{600, "Pan Up"},
            {601, "Pan Down"},
            {602, "Pan Left"},
            {603, "Pan Right"},
            {MENU_CMD_NONE, "-"},
            {605, "Nudge Up"},
            {606, "Nudge Down"},
            {607, "Nudge Left"},
            {608, "Nudge Right"},
            {MENU_CMD_NONE, "-"},
            {610, "Zoom In [=]"},
            {611, "Zoom Out [-]"},
            {MENU_CMD_NONE, "-"},
            {613, "Fine Zoom In [+]"},
            {614, "Fine Zoom Out [_]"}}}};
}

// Builds a fresh list at each call. DATAGEN_menu_blocks calls it once for each program and keeps
// the results, so the cost of filling these vectors is paid a single time.
std::vector<block> build_menus(int program) {
  switch (program) {
    case PROG_GEOWEAVE: return geoweave_menus();
    case PROG_HULLCRAFT: return hullcraft_menus();
    case PROG_METEODESK: return meteodesk_menus();
    case PROG_CAMBREL: return cambrel_menus();
    // The simulator has no case of its own and arrives here, together with a number that is no
    // program. DATAGEN_menu_blocks makes the same choice for a number out of range.
    default: return sim_menus();
  }
}

// The shell's texts, in every program's file.
const datagen_text_struct kShellTexts[] = {
    {TXT_PROGRESS_HEADLINE, "Getting everything ready for you."},
    {TXT_PROGRESS_NOTE_1, "Reading the default data of the Corvessa folder."},
    {TXT_PROGRESS_NOTE_2, "Keep the programs inside the Corvessa folder they came in."},
    {TXT_ALERT_TITLE, "Alert"},
    {TXT_DIALOG_TITLE, "Please Choose"},
    {TXT_ALERT_BUTTON, "OK"},
    {TXT_CANCEL, "Cancel"},
    {TXT_ABOUT_TITLE, "About Corvessa"},
};

// The simulator's window titles.
const datagen_text_struct kSimWindowTexts[] = {
    {TXT_WIN_VIEW_HELP, "View Help"},
    {TXT_WIN_AIRPORT, "Airports"},
    {TXT_WIN_SOUND, "Sound"},
    {TXT_WIN_DATA_OUTPUT, "Data Input and Output"},
    {TXT_WIN_JOYSTICK, "Joystick"},
    {TXT_WIN_RENDERING, "Rendering Options"},
    {TXT_WIN_MOVIE, "Movie Recording"},
    {TXT_WIN_DATE_TIME, "Date and Time"},
    {TXT_WIN_WEATHER, "Weather"},
    {TXT_WIN_WEIGHT_FUEL, "Weight, Balance and Fuel"},
    {TXT_WIN_FAILURES, "Equipment Failures"},
    {TXT_WIN_WARNINGS, "Start and Warning Options"},
    {TXT_WIN_QUICK_FLIGHT, "Airport, Weather and Time"},
    {TXT_WIN_SPECIAL_ACF, "Special Starts"},
    {TXT_WIN_MAP, "Map"},
    {TXT_WIN_FLIGHT_RECORDER, "Flight Data Recorder"},
    {TXT_WIN_WORLD_MAP, "World Map"},
    {TXT_WIN_LOGBOOK, "Logbook"},
    {TXT_WIN_FLIGHT_PLAN, "Flight Plan"},
    {TXT_WIN_INSTRUCTIONS, "Instructions"},
    {TXT_WIN_PLANET, "Planet Environment"},
};

// The simulator's movie window: field labels and the notes under them.
// The names of an aircraft's parts, text 1200 + part number: the build-up report, the airfoil
// alerts and the aircraft editor show them.
constexpr int kPartNameFirst = 1200;
// 8 propellers, 8 wing halves, 4 stabilizers, 20 misc wings, 16 pylons, the fuselage, 20 misc
// bodies, 8 nacelles and 10 fairings make 95. DATAGEN_texts reads the list below at the indices 0
// to 94 without asking its size, so this number and the list must change together. The texts take
// the numbers 1200 to 1294.
constexpr int kPartNames = 95;

// The names live in a vector that is not changed after it has been filled. DATAGEN_texts hands out
// c_str() pointers into these strings, and they stay valid only because nothing is added to the
// vector or taken from it later.
const std::vector<std::string>& part_names() {
  // A static local is initialised once, on the first call, even if two threads arrive together;
  // later calls go straight to the return.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    // The place in this list is the part number, so the order of the groups is fixed. The
    // propellers are parts 0 to 7, texts 1200 to 1207; the captions count from 1, the parts from
    // 0.
    for (int i = 1; i <= 8; ++i) n.push_back("Propeller " + std::to_string(i));
    // Left comes before right within a pair: wing 1 is parts 8 and 9, wing 4 is parts 14 and 15,
    // texts 1214 and 1215.
    for (int i = 1; i <= 4; ++i) {
      n.push_back("Wing " + std::to_string(i) + " Left");
      n.push_back("Wing " + std::to_string(i) + " Right");
    }
    // The stabilizers are parts 16 to 19, texts 1216 to 1219. The horizontal one is split into
    // left and right like a wing, while the vertical ones are numbered.
    n.push_back("Horizontal Stabilizer Left");
    n.push_back("Horizontal Stabilizer Right");
    n.push_back("Vertical Stabilizer 1");
    n.push_back("Vertical Stabilizer 2");
    // Misc wings are parts 20 to 39 and pylons 40 to 55, so Misc Wing 1 is text 1220 and Pylon 16
    // is text 1255.
    for (int i = 1; i <= 20; ++i) n.push_back("Misc Wing " + std::to_string(i));
    for (int i = 1; i <= 16; ++i) n.push_back("Pylon " + std::to_string(i));
    // The fuselage is a single part, number 56, text 1256. The misc bodies follow it as parts 57
    // to 76, so Misc Body 1 is text 1257.
    n.push_back("Fuselage");
    for (int i = 1; i <= 20; ++i) n.push_back("Misc Body " + std::to_string(i));
    // Nacelles are parts 77 to 84 and fairings 85 to 94. The last name, Fairing 10, gets text 1294
    // and ends the range that kPartNames allows.
    for (int i = 1; i <= 8; ++i) n.push_back("Nacelle " + std::to_string(i));
    for (int i = 1; i <= 10; ++i) n.push_back("Fairing " + std::to_string(i));
    return n;
  }();
  return names;
}

// The programs that name parts: the simulator and the aircraft editor.
bool names_parts(int program) { return program == PROG_AVIORNA || program == PROG_HULLCRAFT; }

// In these captions the part after a '|' stands to the right of its control. No count ties this
// table to TXT_SIM_MOVIE_IDS at compile time; a forgotten entry shows when
// DATAGEN_verify_text_file looks for each number of that list in the written file.
const datagen_text_struct kSimMovieTexts[] = {
    {TXT_MOV_FRAMERATE, "Frames per second"},
    // The two size fields stand close together: the width's caption before both, the height's
    // after both. The file's caption follows its field, which starts near the window's edge.
    {TXT_MOV_WIDTH, "Movie size"},
    {TXT_MOV_HEIGHT, "|pixels, width by height"},
    {TXT_MOV_FILE, "|Movie file"},
    {TXT_MOV_NOTE_READY, "Movies are saved as .mov files with one JPEG video track."},
    {TXT_MOV_NO_ENCODER_1, "No movie encoder is available on this computer,"},
    {TXT_MOV_NO_ENCODER_2, "so the screen cannot be recorded."},
    {TXT_MOV_NO_ENCODER_3, "The settings below are kept for when one is."},
    {TXT_MOV_NOTE_1, "Press the space bar, or choose Record Movie in the Tools menu, to start "
                     "and to stop recording."},
    {TXT_MOV_NOTE_2, "Every recording gets a file of its own: the chosen name, then take-1, "
                     "take-2 and so on."},
    {TXT_MOV_NOTE_3, "A recording runs for at least one second before it can be stopped."},
    {TXT_MOV_NOTE_4, "The screen is scaled to the movie size; of a screen larger than 1024 x 1024 "
                     "pixels the lower-left part is recorded."},
    {TXT_MOV_NOTE_5, "Larger movies and higher frame rates take more of the computer's time "
                     "while flying."},
};

// The simulator's frame-rate advisory, shown once per run while flying.
const datagen_text_struct kSimFrameTexts[] = {
    {TXT_SIM_FRAME_SLOW, "The frame rate has stayed too low for smooth flying for more than ten "
                         "seconds."},
    {TXT_SIM_FRAME_VIS_SHORTENED, "To keep the frames coming, the visibility has been shortened."},
    {TXT_SIM_FRAME_HELP, "To help, lower the screen size, the texture resolution or the number "
                         "of scenery objects under Rendering in the Settings menu."},
    {TXT_SIM_FRAME_SWITCH_OFF, "This advisory can be switched off under Warnings in the Settings "
                               "menu."},
};
// The count is compared, not the numbers: an entry given twice in place of another still compiles.
// Such a slip is found in the written file, where the reader reports the number met twice and the
// check reports the one that is missing.
static_assert(std::size(kSimFrameTexts) == std::size(TXT_SIM_FRAME_IDS));

// The overlay's status and warning lines: short, to fit their grey boxes.
const datagen_text_struct kSimOverlayTexts[] = {
    {TXT_OVL_NET_TRACK, "network tracking"},
    {TXT_OVL_DISK_OUT, "data output to disk"},
    {TXT_OVL_TYRE_BLOWN, "blown tyre"},
    {TXT_OVL_OVER_G, "over G"},
    {TXT_OVL_OVER_VNE, "over Vne"},
    {TXT_OVL_OVER_VFE, "over Vfe"},
    {TXT_OVL_OVER_VLE, "over Vle"},
    {TXT_OVL_CARB_ICE, "carburettor ice"},
    {TXT_OVL_CAT_WAITING, "waiting for the catapult"},
    {TXT_OVL_TOW_WAITING, "waiting for the tow"},
    {TXT_OVL_TOW_INPROG, "on tow"},
    {TXT_OVL_WIN_WAITING, "waiting for the winch"},
    {TXT_OVL_WIN_INPROG, "on the winch"},
    {TXT_OVL_CAR_INPROG, "carrier approach in progress"},
    {TXT_OVL_PAUSED, "paused"},
};
// An id added to TXT_SIM_OVERLAY_IDS without a line here, or the other way round, stops the build.
// The order of the entries is free, because each one carries its number.
static_assert(std::size(kSimOverlayTexts) == std::size(TXT_SIM_OVERLAY_IDS));

// The simulator's setting windows for the aircraft's state: weight and weapons, failures, start
// and warning options, special starts. The airframe failures reuse the part names.
const datagen_text_struct kSimSettingTexts[] = {
    {TXT_WGT_TAB_WEIGHTS, "Weight and Fuel"},
    {TXT_WGT_TAB_WEAPONS, "Weapons"},
    {TXT_WGT_BALANCE, "balance, in"},
    {TXT_WGT_EMPTY, "empty, lb"},
    {TXT_WGT_PAYLOAD, "payload, lb"},
    {TXT_WGT_FUEL_TOTAL, "fuel, lb"},
    {TXT_WGT_TANK, "tank, lb"},
    {TXT_WGT_JATO, "JATO, lb"},
    {TXT_WGT_JETTISON, "jettison, lb"},
    {TXT_WGT_TOTAL, "total, lb"},
    {TXT_WGT_MAXIMUM, "maximum, lb"},
    {TXT_WGT_SLING, "sling ft"},
    {TXT_WGT_PREVIEW, "Weapon Preview"},
    {TXT_WGT_RELOAD, "Reload All Weapons"},
    {TXT_WGT_REMOVE, "Remove"},
    {TXT_WGT_LOAD, "Load"},
    {TXT_WGT_WPN_FILE, "|file"},

    {TXT_REL_TAB_GENERAL, "General"},
    {TXT_REL_TAB_FLIGHT, "Flight"},
    {TXT_REL_TAB_PANEL, "Panel"},
    {TXT_REL_TAB_SYSTEMS, "Systems"},
    {TXT_REL_TAB_HYDRAULIC, "Hydraulic"},
    {TXT_REL_TAB_ENGINES_1, "Engines"},
    {TXT_REL_TAB_ENGINES_2, "Engine Parts"},
    {TXT_REL_TAB_ENGINES_3, "Readings"},
    {TXT_REL_TAB_AIRFRAME, "Airframe"},
    {TXT_REL_MTBF, "mean hours between failures"},
    {TXT_REL_CLEAR, "Clear All Failures"},
    {TXT_REL_VALUE_MTBF, "|min"},
    {TXT_REL_VALUE_MINUTES, "|min"},
    {TXT_REL_VALUE_KNOTS, "|kt"},
    {TXT_REL_VALUE_FEET, "|ft"},
    {TXT_REL_STATES, "always works-own MTBF-at time-at speed-at altitude-on command-failed"},
    {TXT_REL_ITEM_0, "vacuum"},
    {TXT_REL_ITEM_1, "electrics"},
    {293, "airspeed"},
    {294, "altimeter"},
    {295, "vertical speed"},
    {296, "attitude"},
    {297, "heading"},
    {298, "turn coord."},
    {299, "compass"},
    {300, "radio alt."},
    {980, "NAV 1"},
    {981, "NAV 2"},
    {982, "COM 1"},
    {983, "COM 2"},
    {984, "ADF"},
    {985, "GPS"},
    {986, "DME"},
    {987, "markers"},
    {301, "gear retract"},
    {302, "gear extend"},
    {303, "gear lights"},
    {304, "aileron trim"},
    {305, "elevator trim"},
    {306, "rudder trim"},
    {307, "ailerons"},
    {308, "elevator"},
    {309, "rudder"},
    {310, "speed brakes"},
    {311, "autopilot"},
    {312, "left flaps"},
    {313, "right flaps"},
    {314, "anti-skid"},
    {315, "steering"},
    {316, "nose tyre"},
    {317, "left tyre"},
    {318, "right tyre"},
    {319, "yaw damper"},
    {320, "stall horn"},
    {321, "pitot heat"},
    {322, "wing de-ice"},
    {323, "engine de-ice"},
    {324, "panel lights"},
    {325, "landing lights"},
    {326, "taxi lights"},
    {327, "strobes"},
    {328, "beacon"},
    {329, "nav lights"},
    {330, "fuel gauge"},
    {TXT_REL_ITEM_370, "battery"},
    {TXT_REL_ITEM_371, "main bus"},
    {TXT_REL_BLOCK_374, "engine"},
    {TXT_REL_BLOCK_382, "engine fire"},
    {TXT_REL_BLOCK_390, "fuel pump"},
    {TXT_REL_BLOCK_398, "ignition"},
    {TXT_REL_BLOCK_406, "starter"},
    {TXT_REL_BLOCK_414, "engine mount"},
    {TXT_REL_BLOCK_422, "governor"},
    {TXT_REL_BLOCK_430, "prop pitch"},
    {TXT_REL_BLOCK_446, "fuel injector"},
    {TXT_REL_BLOCK_454, "oil pressure"},

    {TXT_WRN_START_RAMP, "|-start on the ramp"},
    {TXT_WRN_START_RUNNING, "|-start with engines running"},
    {TXT_WRN_OVER_VNE, "|-damage above the never-exceed speed"},
    {TXT_WRN_OVER_G, "|-damage beyond the load limits"},
    {TXT_WRN_OVER_VFE, "|-damage flaps above their speed"},
    {TXT_WRN_OVER_VLE, "|-damage gear above its speed"},
    {TXT_WRN_RESET_ON_CRASH, "|-restart after a crash"},
    {TXT_WRN_TEXT, "|-show warning text"},
    {TXT_WRN_FRAME, "|-warn of a low frame rate"},
    {TXT_WRN_TRACK_NET, "|-log network traffic"},
    {TXT_WRN_TRACK_CPU, "|-log frame timing"},

    {TXT_ACF_SHUTTLE, "|space shuttle"},
    {TXT_ACF_TOW, "|tow plane"},
    {TXT_ACF_TANKER_AIRFORCE, "|air force tanker"},
    {TXT_ACF_TANKER_NAVY, "|navy tanker"},
    {TXT_ACF_CARRIER, "|air-drop carrier"},
    {TXT_ACF_SITUATION_1, "|situation 1"},
    {TXT_ACF_SITUATION_2, "|situation 2"},
    {TXT_ACF_SITUATION_3, "|situation 3"},
    {TXT_ACF_REF_SPEED, "refuel kt"},
    {TXT_ACF_REF_ALT, "refuel ft"},
    {TXT_ACF_REF_HEADING, "refuel hdg"},
    {TXT_ACF_CAR_SPEED, "drop kt"},
    {TXT_ACF_CAR_ALT, "drop ft"},
    {TXT_ACF_CAR_HEADING, "drop hdg"},
    {TXT_ACF_FOR_SPEED, "formation ratio"},
    {TXT_ACF_FOR_ALT, "formation ft"},
    {TXT_ACF_FOR_HEADING, "formation hdg"},
};

// The world map, logbook, flight-plan and instructions windows.
const datagen_text_struct kSimMapLogTexts[] = {
    {250, "Turn the globe with the map's heading and tilt keys; zoom with the map zoom keys."},
    {251, "Click near an airport to start on its runway."},
    {252, "Click anywhere else to start in the air at 30,000 ft."},
    {253, "pointer latitude"},
    {254, "pointer longitude"},
    {TXT_LOG_OPEN, "Open Logbook"},
    {TXT_LOG_NEW, "New Logbook"},
    {TXT_LOG_HEADER, "date       tail     aircraft                          from      to      "
                     "landings   total   night   instr   x-ctry"},
    {TXT_PLN_RUNWAY, " arrival"},
    {TXT_PLN_IFR, "|IFR"},
    {TXT_PLN_VFR, "|VFR"},
    {TXT_PLN_SIR, "|Sir"},
    {TXT_PLN_MADAM, "|Madam"},
    {TXT_PLN_DEPARTURE, "from"},
    {TXT_PLN_CRUISE, "cruise ft"},
    {TXT_PLN_ARRIVAL, "to"},
    {901, "Aviorna starts you on a runway with the trainer, engine running and ready to go."},
    {902, "Open the menus at the top of the screen with the mouse; the windows they open set up "
          "the flight."},
    {903, "Close a window with the box in its title bar to go back to flying."},
    {904, "The keys file in the preferences folder lists every key and what it does."},
    {905, "Fly with a joystick, or with the mouse: click in the view to take control."},
    {906, "Open the throttle fully and hold the runway centre line with the rudder."},
    {907, "At about 55 knots pull back gently and climb away at about 70 knots."},
    {908, "Trim the aircraft so that it holds its attitude without force on the stick."},
    {909, "The panel shows speed, attitude, altitude, climb, heading and the engine."},
    {910, "Keep the wings level with the attitude indicator when the ground is out of sight."},
    {911, "The Settings menu sets weather, time of day, failures, weight and fuel."},
    {912, "The Tools menu holds the world map, the logbook and the flight recorder."},
    {913, "To land, slow to about 65 knots, lower the flaps and line up with the runway."},
    {914, "Aim for the runway's start and close the throttle as you cross it."},
    {915, "Raise the nose a little just above the runway and let the aircraft settle."},
    {916, "Brake gently once the wheels are on the ground and the nose is down."},
    {917, "The world map starts a flight anywhere on the planet with one click."},
    {918, "The logbook keeps every flight: date, aircraft, airports and hours."},
    {919, "The flight-plan window files a plan with the controller before you go."},
    {920, "The situations and the flight recorder keep a flight to fly again later."},
    {930, "Start"},
    {931, "Take-off"},
    {932, "Flying"},
    {933, "Landing"},
    {934, "Tools"},
};
// One table serves four windows, so its 41 entries are held against the sum of the four id lists.
// An entry too many for one window and one too few for another would cancel out here and show up
// only as a missing text in the check of the file.
static_assert(std::size(kSimMapLogTexts) ==
              std::size(TXT_SIM_WORLD_MAP_IDS) + std::size(TXT_SIM_LOGBOOK_IDS) +
                  std::size(TXT_SIM_FLIGHT_PLAN_IDS) + std::size(TXT_SIM_INSTRUCTION_IDS));
// The map windows and the instructor station.
const datagen_text_struct kSimMapTexts[] = {
    {TXT_MAP_HEADING, "heading"},
    {TXT_MAP_ALTITUDE, "altitude ft"},
    {TXT_MAP_SPEED, "speed kts"},
    {TXT_MAP_POWER, "power"},
    {TXT_MAP_3D_HELP, "Turn, tilt and zoom the view with the map keys."},
    {TXT_MAP_USER_SLOT, "your aircraft"},
    {TXT_MAP_OTHER_SLOT, "aircraft %.0f"},
    {TXT_MAP_CENTRE, "center on aircraft"},
    {TXT_MAP_TAB_FIRST, "Low Enroute"},
    {TXT_MAP_TAB_FIRST + 1, "High Enroute"},
    {TXT_MAP_TAB_FIRST + 2, "Sectional"},
    {TXT_MAP_TAB_FIRST + 3, "Weather"},
    {TXT_MAP_TAB_FIRST + 4, "Terrain"},
    {TXT_INS_DATA, "data output"},
    {TXT_INS_OPEN_AIRCRAFT, "open aircraft"},
    {TXT_INS_OPEN_SITUATION, "open situation"},
    {TXT_INS_AIRPORT, "airports"},
    {TXT_INS_DATE_TIME, "date and time"},
    {TXT_INS_WEATHER, "weather"},
    {TXT_INS_WEIGHT, "weight and fuel"},
    {TXT_INS_FAILURES, "failures"},
    {TXT_INS_PAUSE, "pause"},
    {TXT_INS_CLEAR_PATH, "clear flight path"},
    {TXT_INS_QUIT, "quit"},
};
// The 24 entries count the five map tabs one by one. Their numbers are TXT_MAP_TAB_FIRST plus 0 to
// 4, so the four numbers after the first tab's must stay free of other texts.
static_assert(std::size(kSimMapTexts) == std::size(TXT_SIM_MAP_IDS));
// The weather, date-and-time, airport and combined setup windows.
const datagen_text_struct kSimWeatherTexts[] = {
    {TXT_WXR_WAVE_LENGTH, "wave length|ft"},
    {TXT_WXR_WAVE_SPEED, "wave speed|kt"},
    {TXT_WXR_DOWNLOAD, "|download real weather"},
    {TXT_WXR_RWX_MINUTES, "check|min"},
    {TXT_WXR_RWX_MAX_VIS, "max vis|nm"},
    {TXT_WXR_USE_RWX, "|use real weather"},
    {TXT_WXR_REPORTS, "weather reports"},
    {TXT_WXR_CLOUD_TYPES, "none-thin-thin dense-scattered-broken-overcast"},
    {TXT_WXR_TOPS, "tops MSL|ft"},
    {TXT_WXR_BASE, "base MSL|ft"},
    {TXT_WXR_ABOVE_FIELD, "AGL|ft"},
    {TXT_WXR_TEMP_F, "temperature"},
    {TXT_WXR_TEMP_C, "temperature"},
    {TXT_WXR_PRESS_HG, "pressure"},
    {TXT_WXR_PRESS_MB, "pressure"},
    {TXT_WXR_UNIT_F, "|deg F"},
    {TXT_WXR_UNIT_C, "|deg C"},
    {TXT_WXR_UNIT_HG, "|inHg"},
    {TXT_WXR_UNIT_MB, "|mb"},
    {TXT_WXR_METEOR_LIST, "none-light meteors-heavy meteors-meteor storm"},
    {TXT_WXR_METEOR, "|meteors"},
    {TXT_WXR_WIND_ALT_2, "high wind|ft"},
    {TXT_WXR_WIND_ALT_2 + 1, "mid wind|ft"},
    {TXT_WXR_WIND_ALT_2 + 2, "low wind|ft"},
    {TXT_WXR_WIND_SPEED, "wind speed kt"},
    {TXT_WXR_WIND_SPEED + 1, "wind direction"},
    {TXT_WXR_WIND_SPEED + 2, "shear speed kt"},
    {TXT_WXR_WIND_SPEED + 3, "shear direction"},
    {TXT_WXR_WIND_SPEED + 4, "turbulence"},
    {TXT_WXR_THERM_ALT, "thermal tops|ft"},
    {TXT_WXR_THERM_PRT, "thermal coverage %"},
    {TXT_WXR_THERM_VVI, "thermal climb fpm"},
    {TXT_WXR_PATCHY, "|spread"},
    {TXT_WXR_RUNWAY_WARM, "dry-wet-puddly-very wet-flooded-standing water"},
    {TXT_WXR_RUNWAY_FREEZING, "dry-frost-light snow-snow-slush-ice"},
    {TXT_WXR_RUNWAY, "runway"},
    {TXT_WXR_WAVE_HEIGHT, "wave height|ft"},
    {TXT_WXR_WAVE_DIR, "wave direction|deg"},
    {TXT_WXR_VIS_FIRST, "nm fog"},
    {TXT_WXR_VIS_FIRST + 1, "nm thick haze"},
    {TXT_WXR_VIS_FIRST + 2, "nm haze"},
    {TXT_WXR_VIS_FIRST + 3, "nm low"},
    {TXT_WXR_VIS_FIRST + 4, "nm marginal"},
    {TXT_WXR_VIS_FIRST + 5, "nm fair"},
    {TXT_WXR_VIS_FIRST + 6, "nm good"},
    {TXT_WXR_VIS_FIRST + 7, "nm clear"},
    {TXT_WXR_LEVEL_FIRST, "extreme"},
    {TXT_WXR_LEVEL_FIRST + 1, "heavy"},
    {TXT_WXR_LEVEL_FIRST + 2, "moderate"},
    {TXT_WXR_LEVEL_FIRST + 3, "light"},
    {TXT_WXR_LEVEL_FIRST + 4, "none"},
    {TXT_WXR_BURST_FIRST, "constant"},
    {TXT_WXR_BURST_FIRST + 1, "frequent"},
    {TXT_WXR_BURST_FIRST + 2, "occasional"},
    {TXT_WXR_BURST_FIRST + 3, "rare"},
    {TXT_WXR_BURST_FIRST + 4, "none"},
    {TXT_WXR_CHANGE_FIRST, "improving fast"},
    {TXT_WXR_CHANGE_FIRST + 1, "improving"},
    {TXT_WXR_CHANGE_FIRST + 2, "steady"},
    {TXT_WXR_CHANGE_FIRST + 3, "worsening"},
    {TXT_WXR_CHANGE_FIRST + 4, "worsening fast"},
    {TXT_WXR_SLIDER_FIRST, "visibility"},
    {TXT_WXR_SLIDER_FIRST + 1, "precipitation"},
    {TXT_WXR_SLIDER_FIRST + 2, "thunderstorms"},
    {TXT_WXR_SLIDER_FIRST + 3, "wind variation"},
    {TXT_WXR_SLIDER_FIRST + 4, "micro-bursts"},
    {TXT_WXR_SLIDER_FIRST + 5, "change"},
    {TXT_WXR_RADAR, "Weather Radar"},
    {TXT_WXR_NEW_SEED, "New Cloud Seed"},
    {TXT_WXR_RANDOM, "Random Weather"},
    {TXT_WXR_TAB_WEATHER, "Weather"},
    {TXT_WXR_TAB_WATER, "Water"},
    {TXT_WXR_PATCHY_LIST, "even-patchy-very patchy"},
    {TXT_WXR_TAB_SKY, "Sky"},
    {TXT_TIM_SYS_TIME, "|use system time"},
    {TXT_TIM_SYS_DATE, "|use system date"},
    {TXT_TIM_TIME, "Time of Day"},
    {TXT_TIM_DATE, "Date"},
    {TXT_TIM_MONTH_FIRST, "Jan"},
    {TXT_TIM_MONTH_FIRST + 1, "Feb"},
    {TXT_TIM_MONTH_FIRST + 2, "Mar"},
    {TXT_TIM_MONTH_FIRST + 3, "Apr"},
    {TXT_TIM_MONTH_FIRST + 4, "May"},
    {TXT_TIM_MONTH_FIRST + 5, "Jun"},
    {TXT_TIM_MONTH_FIRST + 6, "Jul"},
    {TXT_TIM_MONTH_FIRST + 7, "Aug"},
    {TXT_TIM_MONTH_FIRST + 8, "Sep"},
    {TXT_TIM_MONTH_FIRST + 9, "Oct"},
    {TXT_TIM_MONTH_FIRST + 10, "Nov"},
    {TXT_TIM_MONTH_FIRST + 11, "Dec"},
    {TXT_TIM_MONTH_FIRST + 12, "Jan"},  // the date scale's end: the next year's start
    {TXT_APT_CANCEL, "Cancel"},
    {TXT_APT_SELECT, "Go To This Airport"},
    {TXT_QFL_AUTHOR, "author:"},
    {TXT_QFL_DESCRIP, "description:"},
    {TXT_QFL_OPEN_ACF, "Open Aircraft"},
};

// The sound and rendering options windows. Where a control stands too close to its left
// neighbour for a caption, the caption goes on its right ('|').
const datagen_text_struct kSimSoundRenderTexts[] = {
    {TXT_SND_SOUND, "|-sound"},
    {TXT_SND_HEADSET, "|-headset (quieter engines)"},
    {TXT_SND_WARNINGS, "|-audible warnings"},
    {TXT_SND_CHATTER, "|-radio chatter"},
    {TXT_SND_VOICE, "|-speech"},
    {TXT_SND_TEXT_OUT, "|-show spoken messages as text"},
    {TXT_SND_SPEECH_NOTE, "Spoken messages use the speech engine of this computer."},
    {TXT_SND_NO_SPEECH_NOTE, "No speech engine was found, so spoken messages stay silent."},
    {TXT_SND_NO_SPEECH_HINT, "Install a speech engine and restart to hear them."},
    {TXT_SND_VOLUME, "volume"},
    {TXT_REN_DETAIL, "|detail"},
    {TXT_REN_FLAT_AIRPORTS, "|-flatten airports"},
    {TXT_REN_PANEL_AIRCRAFT, "aircraft"},
    {TXT_REN_PANEL_VRAM, "video memory"},
    {TXT_REN_TEX_LEVELS, "lowest-very low-low-medium-high-highest"},
    {TXT_REN_TEX_RES, "|textures"},
    {TXT_REN_SET_RES, "|-set the display mode at start"},
    {TXT_REN_WIDTH, "width"},
    {TXT_REN_HEIGHT, "|height"},
    {TXT_REN_DEPTHS, "16 bit-32 bit"},
    {TXT_REN_NUM_ACF, "number of aircraft"},
    {TXT_REN_DRIVER_VERSION, "driver version:"},
    {TXT_REN_TEXLITES, "|-textured lights"},
    {TXT_REN_GLOAD, "|-g-load effect"},
    {TXT_REN_OBJECTS, "|objects"},
    {TXT_REN_FIRES, "|-fires"},
    {TXT_REN_BOATS, "|-ships"},
    {TXT_REN_MISC, "|-other effects"},
    {TXT_REN_PLANET, "|-planet from orbit"},
    {TXT_REN_FOV, "field of view"},
    {TXT_REN_MIN_RATE, "lowest frame rate"},
    {TXT_REN_OFF_LAT_DEG, "side, deg"},
    {TXT_REN_OFF_LAT_RAT, "|side, ratio"},
    {TXT_REN_OFF_VRT_DEG, "up, deg"},
    {TXT_REN_OFF_VRT_RAT, "|up, ratio"},
    {TXT_REN_DRIVER_VENDOR, "vendor:"},
    {TXT_REN_DRIVER_RENDERER, "renderer:"},
    {TXT_REN_VRAM_LINE, "video memory in use: %.1f MB"},
    {TXT_REN_DEPTH, "|colour depth"},
    {TXT_REN_PANEL_DISPLAY, "display"},
    {TXT_REN_PANEL_SCENERY, "scenery"},
    {TXT_REN_PANEL_VIEW, "view"},
    {TXT_REN_VERT1, "|-screen turned left"},
    {TXT_REN_VERT2, "|-screen turned right"},
    {TXT_REN_PANEL_CLOUDS, "clouds"},
    {TXT_REN_SHADOWS, "|-shadows"},
    {TXT_REN_CLOUD_NUM, "puff number"},
    {TXT_REN_CLOUD_RAD, "puff size"},
    {TXT_REN_OFF_PHI_DEG, "roll, deg"},
    {TXT_REN_NETWORKS, "|roads"},
};

// The data and network window. The grid's boxes and the use boxes stand too close for captions:
// they carry only their help.
const datagen_text_struct kSimDataTexts[] = {
    {TXT_DAT_TAB_SETS, "Data Sets"},
    {TXT_DAT_TAB_GRAPH, "Graph"},
    {TXT_DAT_TAB_MULTI, "Multiplayer"},
    {TXT_DAT_TAB_OTHER, "Others"},
    {TXT_DAT_GRID_HEADING, "UDP, file, graph, screen"},
    {TXT_DAT_BOX_UDP, "{ send this set over UDP"},
    {TXT_DAT_BOX_DISK, "{ write this set to Data.out"},
    {TXT_DAT_BOX_GRAPH, "{ draw this set in the graph"},
    {TXT_DAT_BOX_SCREEN, "{ show this set over the flight view"},
    {TXT_DAT_REPORT_PROPS, "|propellers{ the propellers' elements over the flight view"},
    {TXT_DAT_REPORT_WINGS, "|wings{ the wings' elements over the flight view"},
    {TXT_DAT_REPORT_MISC, "|misc wings{ the misc wings' elements over the flight view"},
    {TXT_DAT_RATE, "data rate, per second"},
    {TXT_DAT_ADDRESS_1, "Other machines send to this machine's address,"},
    {TXT_DAT_ADDRESS_2, "port 49000."},
    {TXT_DAT_ADDRESS_3, "This machine's address is"},
    {266, "multiplayer aircraft"},
    {267, "external monitor 1"},
    {268, "external monitor 2"},
    {269, "external monitor 3"},
    {270, "external monitor 4"},
    {271, "external monitor 5"},
    {272, "master machine"},
    {273, "master machine"},
    {274, "master machine"},
    {275, "master machine"},
    {276, "instructor station"},
    {277, "other"},
    {278, "data output"},
    {700, "the ninth multiplayer aircraft"},
    {701, "monitors show views to the sides"},
    {702, "this machine is its outside view"},
    {703, "this machine is its cockpit"},
    {704, "this machine is any view"},
    {705, "this machine is its instructor"},
    {706, "the station that runs this flight"},
    {707, "other"},
    {708, "the data rows chosen in the grid"},
    {TXT_DAT_OTHER_UDP, "other UDP"},
    {TXT_DAT_OTHER_UDP_2, "a program that reads this machine's rows"},
    {TXT_DAT_USE, "{ send to this destination"},
    {TXT_DAT_ZOOM, "zoom"},
    {TXT_DAT_LEFT_TIME, "time at left"},
};
// Equal wording does not let two numbers share an entry: the four lines for the master machine,
// 272 to 275, count separately among the 43. The file holds one line for each number, and the
// check looks for each of them.
static_assert(std::size(kSimDataTexts) == std::size(TXT_SIM_DATA_IDS));

// The joystick window. Captions beside controls that stand close together go on the free side
// ('|') and on one line ('-'); the reading bars carry only their help.
const datagen_text_struct kSimJoystickTexts[] = {
    {TXT_JOY_TAB_ASSIGN, "axes, buttons"},
    {TXT_JOY_TAB_RESPONSE, "response"},
    {TXT_JOY_TAB_EQUIPMENT, "equipment"},
    {TXT_JOY_PANEL_RESPONSE, "response and null zones"},
    {TXT_JOY_AUTO_COORD, "|-automatic coordination{ the rudder follows the ailerons"},
    {TXT_JOY_DAMP_PITCH, "|-pitch stability"},
    {TXT_JOY_RESP_PITCH, "|-pitch response"},
    {TXT_JOY_RESP_ROLL, "|-roll response"},
    {TXT_JOY_RESP_YAW, "|-yaw response"},
    {TXT_JOY_DAMP_ROLL, "|-roll stability"},
    {TXT_JOY_DAMP_YAW, "|-yaw stability"},
    {TXT_JOY_EQ_COLLECTIVE, "-collective lever"},
    {TXT_JOY_EQ_RADIOS, "-radio stack"},
    {TXT_JOY_EQ_THROTTLES, "-throttle quadrant"},
    {TXT_JOY_EQ_SEAT, "-motion seat"},
    {TXT_JOY_EQ_RC, "-RC transmitter"},
    {TXT_JOY_EQ_MOTION, "-motion platform"},
    {TXT_JOY_HW_QUADRANT, "-quadrant"},
    {TXT_JOY_HW_QUADRANTS, "none-3 levers-6 levers-9 levers"},
    {TXT_JOY_HW_YOKE, "-serial yoke"},
    {TXT_JOY_HW_PEDALS, "-serial pedals"},
    {TXT_JOY_PORTS,
     "serial 1-serial 2-serial 3-serial 4-serial 5-serial 6-serial 7-serial 8-serial 9"},
    {TXT_JOY_HW_PORT, "|-port"},
    {TXT_JOY_HW_BRAKE_TOGGLE, "-brake toggle"},
    {TXT_JOY_HW_CONSOLE, "-centre console"},
    {TXT_JOY_HW_SWITCHES, "-switch panel"},
    {TXT_JOY_NMEA_PORT, "|-port"},
    {TXT_JOY_NMEA, "-NMEA output"},
    {TXT_JOY_RENDERS, "-views per frame"},
    {TXT_JOY_RENDER_DX, "-view size"},
    {TXT_JOY_RENDER_DY, "|-pixels"},
    {TXT_JOY_RENDER_PSI, "-heading, pitch"},
    {TXT_JOY_RENDER_PHI, "|-roll"},
    {TXT_JOY_ROLES,
     "none-pitch-roll-yaw-throttle-collective-left brake-right brake-prop-mixture-carb heat-"
     "vector-sweep-speed brake-disp-pitch trim-roll trim-yaw trim-throttle 1-throttle 2-"
     "throttle 3-throttle 4-prop 1-prop 2-prop 3-prop 4-mixture 1-mixture 2-mixture 3-"
     "mixture 4-look sideways-look up"},
    {TXT_JOY_REVERSE, "|-rev{ reverses the axis"},
    {TXT_JOY_READING, "{ the axis reading between the lowest and the highest it has shown"},
    {TXT_JOY_CALIBRATE, "clear calibration"},
    {TXT_JOY_CAL_NOTE_1, "The joystick calibration is cleared."},
    {TXT_JOY_CAL_NOTE_2, "Move every axis through its full travel,"},
    {TXT_JOY_CAL_NOTE_3, "then let it return to its rest position,"},
    {TXT_JOY_CAL_NOTE_4, "before you fly."},
};

// The button functions' captions, each on the right of its choice button and on one line.
const std::vector<std::string>& joy_function_captions() {
  // The captions get their prefix once and are kept for the rest of the run, because the text list
  // stores pointers to their characters, as it does for the part names.
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> c;
    // A caption's place here is its function's place in JOY_FUNCTION_TABLE, but DATAGEN_texts
    // looks it up by the function's number. The table's entry at place 5 must therefore have the
    // number 5, and so on; otherwise a function would get the caption of another.
    for (const joy_function_struct& f : JOY_FUNCTION_TABLE) c.push_back(std::string("|-") + f.caption);
    return c;
  }();
  return captions;
}

// The airfoil editor's entry labels (texts 0..26, in entry order) and the save prompt's texts.
const datagen_text_struct kCambrelTexts[] = {
    {0, "Re { Reynolds number, millions"},
    {1, "t/c { Thickness ratio"},
    {2, "Mdiv { Drag-divergence Mach number"},
    {3, "cl0 { Lift coefficient at zero angle of attack"},
    {4, "slope { Lift-curve slope, per degree"},
    {5, "lin { Half-width of the straight part of the lift curve, degrees"},
    {6, "pow { Exponent of the lift curve towards the stall"},
    {7, "clmax { Lift coefficient at the stall"},
    {8, "drop { Lift lost at once beyond the stall"},
    {9, "pow { Exponent of the lift curve beyond the stall"},
    {10, "drop { Further lift lost between the stall and 20 degrees"},
    {11, "cdmin { Minimum drag coefficient"},
    {12, "at cl { Lift coefficient of the minimum drag"},
    {13, "cd10 { Drag coefficient 10 degrees from the minimum-drag angle"},
    {14, "pow { Exponent of the drag curve"},
    {15, "loc { Lift coefficient at the centre of the low-drag bucket"},
    {16, "width { Half-width of the low-drag bucket, in lift coefficient"},
    {17, "depth { Depth of the low-drag bucket, in drag coefficient"},
    {18, "pow { Exponent of the bucket's edges"},
    {19, "al2 { Angle of the second moment point, degrees"},
    {20, "al3 { Angle of the third moment point, degrees"},
    {21, "cm-20 { Moment coefficient at -20 degrees"},
    {22, "cm al2 { Moment coefficient at the second point"},
    {23, "cm al3 { Moment coefficient at the third point"},
    {24, "cm+20 { Moment coefficient at +20 degrees"},
    {25, "al min { Negative stall angle, degrees"},
    {26, "al max { Positive stall angle, degrees"},
};
// The entry number is the text number, 0 to 26, and DATAGEN_text_numbers_used asks for 0 up to
// AFL_ENTRIES - 1. A new entry of the editor needs its label in this table before this compiles
// again.
static_assert(std::size(kCambrelTexts) == AFL_ENTRIES);

// The briefing tool's screen labels.
const datagen_text_struct kMeteodeskTexts[] = {
    {MTD_TXT_AIRCRAFT, "Aircraft: { The aircraft you will fly: its cruise speed sets the time enroute"},
    {MTD_TXT_ALTITUDE, "Cruise altitude|feet { The altitude you will request"},
    {MTD_TXT_BRIEFING, "Briefing { Ask for the weather along the route"},
};

// The save prompt of the editors that ask before losing work.
const datagen_text_struct kNukeTexts[] = {
    {TXT_NUKE_SAVE, "Save"},
    {TXT_NUKE_DONT_SAVE, "Don't Save"},
    {TXT_NUKE_CANCEL, "Cancel"},
    {TXT_NUKE_QUESTION, "Do you want to save the changes you made to "},
    {TXT_NUKE_QUESTION_END, "before going on?"},
};
// These five texts go into the files of Cambrel, Hullcraft and Geoweave. DATAGEN_texts and
// DATAGEN_text_numbers_used each name the three programs for themselves, so a further editor with
// this prompt has to be added in both places.
static_assert(std::size(kNukeTexts) == std::size(TXT_NUKE_IDS));

// The scenery editor's mode tabs, map styles and background picture buttons.
const datagen_text_struct kGeoweaveTexts[] = {
    {GW_TXT_MODE_FIRST + GW_MODE_LOCATION, "Location"},
    {GW_TXT_MODE_FIRST + GW_MODE_AIRPORTS, "Airports"},
    {GW_TXT_MODE_FIRST + GW_MODE_NAVAIDS, "Navaids"},
    {GW_TXT_MODE_FIRST + GW_MODE_FACADE, "Facades"},
    {GW_TXT_MODE_FIRST + GW_MODE_ROADS, "Roads"},
    {GW_TXT_MODE_FIRST + GW_MODE_TERRAIN, "Terrain"},
    {GW_TXT_CLEAR_PICTURE, "Clear Picture"},
    {GW_TXT_LOAD_PICTURE, "Load Picture"},
    {GW_TXT_STYLE_FIRST + 0, "Low Enroute"},
    {GW_TXT_STYLE_FIRST + 1, "High Enroute"},
    {GW_TXT_STYLE_FIRST + 2, "Sectional"},
    {GW_TXT_STYLE_FIRST + 3, "Radar"},
    {GW_TXT_STYLE_FIRST + 4, "Texture"},
};
// Six mode tabs, two picture buttons and five map styles make 13. The tab texts are placed by the
// GW_MODE_ constants and follow them when these change, while the styles are bound to the offsets
// 0 to 4 written here.
static_assert(std::size(kGeoweaveTexts) == std::size(GW_TXT_IDS));

// The body editor's and the viewpoint window's captions; a number another table of the same
// program already gives keeps that text.
const datagen_text_struct kHullcraftBodyTexts[] = {
    {120, "fuselage present { The aircraft has a fuselage"},
    {121, "nacelle present { This engine nacelle is part of the aircraft"},
    {123, "body present { This body is part of the aircraft"},
    {124, "size|ft { The largest distance of any point from the body's axis, feet"},
    {125, "drag coefficient|Cd { The body's drag coefficient on its frontal area"},
    {300, "Reset view"},
    {310, "Reset station offsets"},
    {311, "Reset all stations"},
    {312, "Load top picture"},
    {313, "Load side picture"},
    {333, "Clear top picture"},
    {334, "Clear side picture"},
    {356, "Stations"},
    {357, "Top, side, bottom"},
    {360, "Front, back"},
    {361, "front half"},
    {363, "back half"},
    {412, "Shape"},
    {413, "Location"},
    {414, "Stations"},
    {415, "top"},
    {416, "side"},
    {417, "bottom"},
    {466, "Weapon body stations"},
    {586, "Paint"},
    {532, "body location"},
    {533, "body location"},
    {534, "body location"},
    {535, "|{ station"},
    {0, "Vmca|kts { Minimum control speed with one engine out"},
    {1, "Vso|kts { Stall speed in landing configuration"},
    {2, "Vs|kts { Stall speed clean"},
    {3, "Vyse|kts { Best climb speed with one engine out"},
    {4, "Vfe|kts { Highest speed with flaps out"},
    {5, "Vle|kts { Highest speed with the gear down"},
    {6, "Vno|kts { Highest cruise speed"},
    {7, "Vne|kts { Never-exceed speed"},
    {8, "Mmo|Mach { Highest Mach number"},
    {9, "G pos|g { Positive load limit"},
    {10, "G neg|g { Negative load limit"},
    {11, "pilot's eye"},
    {12, "pilot's eye"},
    {13, "pilot's eye"},
    {14, "|(ft) { refuel point"},
    {15, "|(ft) { refuel point"},
    {16, "|(ft) { refuel point"},
    {17, "yaw string x|px"},
    {18, "yaw string y|px"},
    {19, "HUD centre x|px"},
    {20, "HUD centre y|px"},
    {21, "HUD width|px"},
    {22, "HUD height|px"},
    {23, "beam pitch|deg"},
    {24, "knots-miles per hour"},
    {25, "no HUD-HUD"},
    {26, "general aviation-airliner-fighter-glider-helicopter"},
    {27, "airspeed unit"},
    {28, "head-up display"},
    {29, "cockpit type"},
    {30, "glossy { The aircraft's paint is glossy"},
    {31, "position lights"},
    {96, "beam power"},
    {97, "beam width|deg"},
    {98, "landing light"},
    {99, "fixed-steers with nose wheel"},
    {240, "|stall warning"},
    {286, "locations"},
    {287, "author"},
    {288, "description"},
    {321, "stall warning|AoA deg"},
    {327, "|stall horn"},
    {337, "tow, winch hook (ft)| { tow hook"},
    {338, "tow, winch hook (ft)| { tow hook"},
    {339, "| { winch hook"},
    {340, "| { winch hook"},
    {372, "ICAO type"},
    {377, "beam heading|deg"},
    {384, "beacon audio"},
    {391, "panel view offset|px"},
    {400, "Limits"},
    {402, "Lights and hooks"},
    {511, "tail number"},
    {512, "landing light 1"},
    {513, "landing light 2"},
    {514, "taxi"},
    {515, "beacon light 1"},
    {516, "beacon light 2"},
    {517, "tail"},
    {518, "refuel"},
    {519, "| { landing light"},
    {520, "| { beacon"},
    {521, "| { tail light"},
};

// The aircraft editor's own texts: window titles, tab captions (the part names above serve the
// windows of misc wings and bodies, nacelles and fairings), the main screen's line and buttons.
const datagen_text_struct kHullcraftTexts[] = {
    {350, "Viewpoint"},
    {383, "Limits and Instruments"},
    {351, "Panel"},
    {353, "Engines"},
    {352, "Engine Specs"},
    {355, "Wings"},
    {386, "Misc Wings"},
    {362, "Pylons"},
    {364, "Fuselage"},
    {500, "Misc Bodies"},
    {365, "Nacelles"},
    {374, "Fairings"},
    {375, "Controls"},
    {376, "Landing Gear and Doors"},
    {378, "Weight and Balance"},
    {379, "Airfoils"},
    {381, "Vectoring"},
    {380, "Special Controls"},
    {382, "Stability and Autopilot"},
    {462, "Weapon Attachment"},
    {588, "Weapon Design"},
    {660, "Texture Placement"},
    {700, "Limits"},
    {701, "Instruments"},
    {702, "Engine"},
    {703, "Propeller"},
    {704, "Transmission"},
    {705, "Wing 1"},
    {706, "Wing 2"},
    {707, "Wing 3"},
    {708, "Wing 4"},
    {709, "Horiz Stab"},
    {710, "Vert Stab 1"},
    {711, "Vert Stab 2"},
    {720, "Pylons 1-8"},
    {721, "Pylons 9-16"},
    {652, "Surfaces"},
    {653, "Deflections"},
    {738, "Gear"},
    {585, "Gear Data"},
    {739, "Doors"},
    {584, "Door Data"},
    {242, "Brakes"},
    {654, "Retraction"},
    {655, "Steering"},
    {740, "Propellers"},
    {741, "Wings"},
    {742, "Misc Wings"},
    {457, "Horiz Stab"},
    {460, "Vert Stab"},
    {349, "Stability"},
    {504, "Autopilot"},
    {743, "Slots 1-12"},
    {744, "Slots 13-24"},
    {745, "Weapon"},
    {746, "Motor"},
    {747, "Guidance"},
    {748, "Body"},
    {670, "Propellers"},
    {671, "Wings"},
    {672, "Misc Wings"},
    {673, "Pylons"},
    {674, "Fuselage"},
    {675, "Misc Bodies"},
    {676, "Nacelles"},
    {677, "Fairings"},
    {678, "Doors"},
    {679, "Speed Brakes"},
    {359, "Tires"},
    {HC_TXT_MAIN_FORMAT, "resting pitch %1.1f deg, height %1.2f ft"},
    {HC_TXT_CLEAR_PICTURE, "Clear Picture"},
    {HC_TXT_LOAD_PICTURE, "Load Picture"},
    {HC_TXT_PANEL_SIZE, "size| { The instrument's scale: 1 draws its art at its own size."},
    {HC_TXT_PANEL_X, "x| { The instrument's centre across the panel, in panel pixels."},
    {HC_TXT_PANEL_Y, "y| { The instrument's centre up the panel, in panel pixels."},
    {HC_TXT_RESET_PANEL, "Reset"},  // a button is as wide as its whole label: no help text
    {HC_TXT_SHOW_PANEL, "{ Show or hide the panel background"},
    {HC_TXT_IMPORT_PANEL, "Load"},
    {HC_TXT_UP_FOLDER, "{ Up one folder"},
};

// The data windows' labels, lists, panel titles and descriptions (HC_DATA_WINDOW_TEXTS). In this
// program they take their numbers over from the shell's progress lines where both use one.
const datagen_text_struct kHullcraftDataTexts[] = {
    {32, "rud 2|on { This element carries the second rudder"},
    {33, "inc rud 2|on { The element's incidence changes with the second rudder"},
    {37, "hydraulic system { The controls need hydraulic pressure to move"},
    {38, "stick shaker { A stick shaker warns of the stall"},
    {39, "engines { The number of engines"},
    {40, "| { Which way the propeller turns, seen from behind"},
    {42, "max throttle fwd { The largest forward throttle ratio"},
    {43, "max throttle rev { The largest reverse throttle ratio"},
    {44, "auto-feather { A failed engine's propeller feathers by itself"},
    {45, "FADEC { Mixture and engine speed are governed automatically"},
    {46, "reverse pitch|(deg) { The blade pitch in reverse"},
    {47, "rotor inertia|(ratio) { The rotor's inertia relative to the default"},
    {48, "tip weight|(lb) { The weight at each blade tip"},
    {49, "design tip Mach|(100% rpm) { The blade tip's Mach number at full rpm"},
    {50, "design tip Mach|(50% rpm) { The blade tip's Mach number at half rpm"},
    {51, "steers { This wheel steers"},
    {52, "thrust points { The number of places thrust acts: engines plus free propellers"},
    {53, "max power|(hp) { Each engine's maximum shaft power"},
    {54, "{ Rocket thrust at its best altitude, lb"},
    {55, "critical alt|(ft) { The altitude up to which the engine keeps its power"},
    {56, "max MP|(inHg) { The manifold pressure at full throttle"},
    {57, "redline|(rpm) { The engine's redline speed"},
    {58, "idle|(rpm) { The engine's idle speed"},
    {59, "max green|(rpm) { The top of the green arc"},
    {60, "min green|(rpm) { The bottom of the green arc"},
    {61, "throttle time|(sec) { How long the throttle takes from idle to full"},
    {62, "max thrust|(lb) { Each jet's dry thrust at sea level"},
    {63, "afterburner|(lb) { Thrust the afterburner adds"},
    {64, "inlet area|(sq ft) { The jet's inlet area"},
    {65, "engine inertia|(ratio) { The engine's inertia relative to the default"},
    {66, "max Mach eff|(Mach) { The Mach number above which the inlet loses efficiency"},
    {67, "rocket thrust (lb)|{ Rocket thrust at sea level"},
    {68, "|-at sea level, best altitude, in vacuum { Rocket thrust in vacuum, lb"},
    {69, "rocket opt alt|(ft) { The altitude where the nozzle works best"},
    {70, "nozzle area|(sq ft) { The rocket's nozzle exit area"},
    {71, "blades| { Blades of the propeller"},
    {72, "SFC idle, max| { Fuel consumption at idle"},
    {73, "engine long arm|(ft) { thrust point"},
    {74, "engine lat arm|(ft) { thrust point"},
    {75, "engine vert arm|(ft) { thrust point"},
    {76, "vert, side cant| { How far the thrust line points up"},
    {77, "|(deg) { How far the thrust line points to the side"},
    {78, "radius (ft)| { The propeller's radius"},
    {79, "root, tip chord| { The blade's chord at the root"},
    {80, "|(in) { The blade's chord at the tip"},
    {81, "min, max pitch| { The least blade pitch"},
    {82, "|(deg) { The greatest blade pitch"},
    {83, "design rpm|(rpm) { The propeller speed the blades are designed for"},
    {84, "design acf, prop| { The aircraft speed the blades are designed for"},
    {85, "|(kts) { The blade element speed the blades are designed for"},
    {86, "recip carb-recip injected-free turbine-electric-lo bypass jet-hi bypass jet-rocket-tip rocket-fixed turbine"},
    {87, "CW-CCW"},
    {88, "thrust reversers { The engines have thrust reversers"},
    {89, "|clutch { A clutch joins engine and propeller"},
    {90, "linked props { The propeller controls move together"},
    {91, "gear ratio|(engine/prop) { Engine turns per propeller turn"},
    {92, "|ducted { The propeller runs in a duct"},
    {93, "tire width|(ft) { The tyre's half width"},
    {94, " { Give this instrument a scale of your own"},
    {95, "lift fan|(ratio) { The share of the thrust that goes to the lift fan"},
    {100, "manual reversion|(ratio) { Control authority left when the hydraulics fail"},
    {101, "semi-length|(ft) { The span of this wing from root to tip"},
    {102, "root chord|(ft) { The chord at the root"},
    {103, "tip chord|(ft) { The chord at the tip"},
    {104, "sweep|(deg) { The sweep of the quarter-chord line"},
    {105, "dihedral|(deg) { The wing's dihedral"},
    {106, "wing root long arm|(ft) { wing root"},
    {107, "wing root lat arm|(ft) { wing root"},
    {108, "wing root vert arm|(ft) { wing root"},
    {109, "elems|# { Elements along the span"},
    {110, "incidence|(deg) { Each element's incidence"},
    {111, "flap 1|on { This element carries the first flap"},
    {112, "slat|on { This element carries a slat"},
    {113, "aileron 1|on { This element carries the first aileron"},
    {114, "aileron 2|on { This element carries the second aileron"},
    {115, "spoiler 1|on { This element carries the first spoiler"},
    {116, "speed brake|on { This element carries a speed brake"},
    {117, "elevator|on { This element carries the elevator"},
    {118, "rudder 1|on { This element carries the first rudder"},
    {119, "yaw brake|on { This element carries a yaw brake"},
    {122, "rolling, brake friction| { The wheels' rolling friction"},
    {126, "aileron 1 chord ratio| { The first aileron's chord over the wing's chord, root and tip"},
    {127, "aileron 2 chord ratio| { The second aileron's chord over the wing's chord, root and tip"},
    {128, "elevator chord ratio| { The elevator's chord over the surface's chord, root and tip"},
    {129, "rudder 1 chord ratio| { The first rudder's chord over the fin's chord, root and tip"},
    {130, "spoiler 1 chord ratio| { The spoiler's chord over the wing's chord, root and tip"},
    {131, "yaw brake chord ratio| { The yaw brake's chord over the wing's chord, root and tip"},
    {132, "speed brake chord ratio| { The speed brake's chord over the wing's chord, root and tip"},
    {133, "|deflection (deg) { The first rudder's travel each way"},
    {134, "|up (deg) { The first spoiler's travel"},
    {135, "|up, down (deg) { The yaw brake's travel up and down"},
    {136, "|up (deg) { The speed brake's travel"},
    {137, "|up, down (deg) { The first aileron's travel up and down"},
    {138, "|up, down (deg) { The second aileron's travel up and down"},
    {139, "|up, down (deg) { The elevator's travel up and down"},
    {140, "stab trim up, down| { The stabiliser's trim travel up"},
    {141, "|(deg) { The stabiliser's trim travel down"},
    {142, "inc elev|on { The element's incidence changes with the elevator"},
    {143, "inc rud 1|on { The element's incidence changes with the first rudder"},
    {144, "slow-medium-normal-fast"},
    {145, "plain-split-single slotted-double slotted-Fowler-simple"},
    {146, "beta prop { The propellers have a beta range"},
    {147, "inc ail 2|on { The element's incidence changes with the second aileron"},
    {148, "control response{ How quickly the controls follow the stick"},
    {149, "flap 1 type{ The kind of the first flap"},
    {150, "A plain flap: the rear of the wing hinges down. Simple and light, modest lift."},
    {151, "A split flap: only the lower surface hinges down. More lift and a lot of drag."},
    {152, "A single slotted flap: air through the slot keeps the flow attached."},
    {153, "A double slotted flap: two slots for more lift at large deflections."},
    {154, "A Fowler flap: it slides back and down, adding area as well as camber."},
    {155, "A simple flap of average lift and drag."},
    {156, "root chord ratio| { The flap's chord over the wing's chord at the root"},
    {157, "cl at full flap| { The lift added at full flap"},
    {158, "cd at full flap| { The drag added at full flap"},
    {159, "cm at full flap| { The pitching moment added at full flap"},
    {160, "deploy time|(sec) { How long the flaps take to go from up to full"},
    {161, "blown flap engage|(ratio) { The flap handle ratio where blowing starts"},
    {162, "blown flap thrust|(ratio) { The share of the thrust blown over the flaps"},
    {163, "blown flap speed|(kts) { The speed the blown air adds over the flaps"},
    {164, "slat stall inc|(deg) { The stall angle a full slat adds"},
    {165, "detents|# { The number of flap detents"},
    {166, "none-skid-single-double-tandem-quad-float-skis"},
    {167, "gear type| { What kind of gear this is"},
    {168, "fairing|on { The gear has a fairing body"},
    {169, "gear long arm|(ft) { gear"},
    {170, "gear lat arm|(ft) { gear"},
    {171, "gear vert arm|(ft) { gear"},
    {172, "long angle ext|(deg) { The leg's fore and aft angle extended"},
    {173, "lat angle ext|(deg) { The leg's sideways angle extended"},
    {174, "long angle ret|(deg) { The leg's fore and aft angle retracted"},
    {175, "lat angle ret|(deg) { The leg's sideways angle retracted"},
    {176, "leg length|(ft) { The leg's length"},
    {177, "tire radius|(ft) { The tyre's radius"},
    {178, "axial ret, strut| { The leg's twist when retracted (deg)"},
    {179, "cycle time|(sec) { How long the gear takes to retract"},
    {180, "retracts { The gear retracts"},
    {181, "door size|(ft) { The largest door or speed brake"},
    {182, "steer low speed|(deg) { Nose wheel steering at low speed"},
    {183, "steer cutoff|(rpm) { Wheel speed above which steering fades"},
    {184, "steer high speed|(deg) { Nose wheel steering at high speed"},
    {186, "water rudder area|(sq ft) { The water rudder's area"},
    {187, "water rudder max|(deg) { The water rudder's travel"},
    {188, "none-opens early-follows gear-opens and closes"},
    {189, "axis|(deg) { The door's hinge axis about the long axis"},
    {190, "door location| { door"},
    {191, "|(deg) { The door's angle when open"},
    {192, "cg (ft)|{ forward limit of the centre of gravity"},
    {193, "|fwd, cg, aft limits { aft limit of the centre of gravity"},
    {194, "cg vert|(ft) { centre of gravity"},
    {195, "empty weight|(lb) { The aircraft's empty weight"},
    {196, "fuel|(lb) { The fuel capacity"},
    {197, "JATO fuel|(lb) { The rocket fuel of the JATO bottles"},
    {198, "jettison load|(lb) { The load that can be dropped"},
    {199, "max weight|(lb) { The maximum weight"},
    {200, "displaced|(lb) { The water displaced when floating"},
    {201, "|slung load { The load hangs on a sling"},
    {202, "tanks|# { The number of fuel tanks"},
    {203, "tank 1 long arm|(ft) { first fuel tank"},
    {204, "tank 1 lat arm|(ft) { first fuel tank"},
    {205, "tank 1 vert arm|(ft) { first fuel tank"},
    {206, "tank long arm|(ft) { fuel tank"},
    {207, "tank lat arm|(ft) { fuel tank"},
    {208, "tank vert arm|(ft) { fuel tank"},
    {209, "jettison long arm|(ft) { jettisonable load"},
    {210, "jettison lat arm|(ft) { jettisonable load"},
    {211, "jettison vert arm|(ft) { jettisonable load"},
    {212, "-variable sweep { The sweep can change in flight"},
    {213, "-variable dihedral { The dihedral can change in flight"},
    {214, "sweep 2|(deg) { The second sweep"},
    {215, "dihedral 2|(deg) { The second dihedral"},
    {244, "|(ft) { door"},
    {246, "none-speed brake"},
    {284, "low value| { The value at the low end of the scale"},
    {285, "high value| { The value at the high end of the scale"},
    {292, "low angle|(deg) { The needle's angle at the low value"},
    {293, "high angle|(deg) { The needle's angle at the high value"},
    {294, "fixed pitch-variable pitch-main rotor-tail rotor-free rotor-tilt rotor-fan-coaxial"},
    {296, "inc trim|on { The element's incidence changes with trim"},
    {297, "mirror { The scale runs the other way"},
    {298, "labels { The dial shows its numbers"},
    {302, "flap 2|on { This element carries the second flap"},
    {303, "slat-Krueger flap"},
    {304, "slat type{ The kind of leading-edge device"},
    {305, "A slat opens a slot at the leading edge and raises the stall angle."},
    {306, "A Krueger flap hinges down from the lower leading edge."},
    {307, "| { The slat at this detent"},
    {308, "slat out (ratio)| { The slat's extension at each detent"},
    {317, "share|(ratio) { The tank's share of the fuel"},
    {322, "feather pitch|(deg) { The blade pitch when feathered"},
    {324, "max pressure diff|(psi) { The cabin's largest pressure difference"},
    {328, "blow all controls { The blown air reaches every control surface"},
    {335, "inc ail 1|on { The element's incidence changes with the first aileron"},
    {336, "inc vect|on { The element's incidence changes with thrust vectoring"},
    {343, "|water drop { The load is water"},
    {344, "sling length|(ft) { The sling's length"},
    {345, "low idle { The throttle ratio at low idle"},
    {346, "high idle { The throttle ratio at high idle"},
    {347, "offset| { Added to the value shown"},
    {348, "spool time|(sec) { How long the jet takes to spool up"},
    {358, "|left side { This wing is on the left side"},
    {373, "STARTER AND BATTERY"},
    {385, "pylons|on { A pylon carries this engine"},
    {392, "spoiler 2|on { This element carries the second spoiler"},
    {394, "scale| { The value shown is multiplied by this"},
    {395, "digits| { Digits shown"},
    {396, "decimals| { Decimals shown"},
    {397, "root| { The root airfoil at the first Reynolds number"},
    {398, "root 2| { The root airfoil at the second Reynolds number"},
    {399, "tip| { The tip airfoil at the first Reynolds number"},
    {401, "spoiler 2 chord ratio| { The second spoiler's chord over the wing's chord"},
    {403, "SYSTEMS"},
    {404, "THROTTLE"},
    {405, "PROPELLER"},
    {406, "PISTON ENGINE"},
    {407, "JET ENGINE"},
    {408, "ROCKET ENGINE"},
    {409, "ENGINE LOCATIONS AND PROPELLERS"},
    {410, "GEOMETRY AND TEXTURE"},
    {411, "ELEMENTS AND CONTROLS"},
    {418, "CONTROL SURFACES AND TRIM"},
    {419, "|up (deg) { The second spoiler's travel"},
    {420, "FLAPS AND SLATS"},
    {421, "BLOWN FLAPS"},
    {422, "flap 1 to (deg)| { The first flap's deflection at each detent"},
    {424, "GEAR"},
    {425, "WHEEL AND TIRE TEXTURES"},
    {426, "WATER RUDDER AND ANCHOR"},
    {427, "CENTRE OF GRAVITY"},
    {428, "WEIGHTS"},
    {429, "BUOYANCY"},
    {430, "FUEL TANKS"},
    {431, "JETTISON"},
    {432, "|(lb/hp/hr) { Fuel consumption at full power"},
    {433, "tip 2| { The tip airfoil at the second Reynolds number"},
    {438, "Wing 1"},
    {439, "Wing 2"},
    {440, "Wing 3"},
    {441, "Wing 4"},
    {442, "Horizontal Stabilizer"},
    {443, "Vertical Stabilizer 1"},
    {444, "Vertical Stabilizer 2"},
    {461, "PRESSURIZATION"},
    {463, "engine pumps { The engines drive hydraulic pumps"},
    {465, "|(deg, ft) { How much the strut shortens when it retracts (ft)"},
    {496, "|(coeff) { The wheel brakes' friction"},
    {497, "TEXTURES"},
    {498, "side force|(lb/deg) { The steering wheels' side-force limit"},
    {503, "buoyancy vert arm|(ft) { centre of buoyancy"},
    {523, "flap 2 to (deg)| { The second flap's deflection at each detent"},
    {526, "| { The kind of propeller"},
    {527, "| { The kind of engine"},
    {529, "starter|(ratio) { The starter's torque relative to the default"},
    {530, "battery|(ratio) { The battery's capacity relative to the default"},
    {536, "tip chord ratio| { The flap's chord over the wing's chord at the tip"},
    {537, "| { The flap at this detent"},
    {538, "| { door"},
    {539, "ret, ext angle| { The door's angle when closed"},
    {540, "kind { What the door does"},
    {576, "transmission loss|(ratio) { The power lost in the gearbox"},
    {578, "sound speed|(kias) { The airspeed at which the wind sound was recorded"},
    {579, "prop sound|(rpm) { The propeller speed at which its sound was recorded"},
    {580, "engine sound|(rpm) { The engine speed at which its sound was recorded"},
    {581, "jet sound|(N1) { The N1 at which the jet sound was recorded"},
    {582, "incidence 2|(deg) { The second incidence"},
    {583, "-variable incidence { The incidence can change in flight"},
    {587, "flap 2 type{ The kind of the second flap"},
    {599, "{ centre of gravity, ft"},
    {646, "|dropped aircraft { The load is an aircraft"},
    {647, "|vectors { This thrust point's disc vectors"},
    {650, "rudder 2 chord ratio| { The second rudder's chord over the fin's chord"},
    {651, "|deflection (deg) { The second rudder's travel each way"},
    {467, "airspeed"},
    {468, "vertical speed"},
    {469, "altimeter"},
    {470, "tach"},
    {471, "manifold pressure"},
    {472, "fuel flow"},
    {473, "oil temp"},
    {474, "oil press"},
    {475, "fuel pressure"},
    {476, "EGT"},
    {477, "CHT"},
    {478, "ITT"},
    {479, "N1"},
    {480, "N2"},
    {481, "torque"},
    {482, "prop rpm"},
    {483, "fuel quantity"},
    {484, "battery volts"},
    {485, "battery amps"},
    {486, "generator amps"},
    {487, "hydraulic pressure"},
    {488, "cabin altitude"},
    {489, "cabin rate"},
    {490, "accelerometer"},
    {491, "angle of attack"},
    {492, "flap position"},
    {493, "trim position"},
    {494, "slip"},
    {495, "Mach"},
};
// This table and the special one after it are merged by number in DATAGEN_texts, not simply
// appended, so an entry here may take over a number that is already in the list. The assertion
// covers the count alone; whether each number of HC_DATA_WINDOW_TEXTS has its text is tested on
// the written file.
static_assert(std::size(kHullcraftDataTexts) == std::size(HC_DATA_WINDOW_TEXTS));

// The texts of windows 902 to 910 (HC_SPECIAL_WINDOW_TEXTS). Number 630 is also a simulator
// window's title; this program's file holds it once, with the weapon window's wording.
const datagen_text_struct kHullcraftSpecialTexts[] = {
    {216, "JATO location|ft"},
    {217, "JATO height|ft"},
    {218, "JATO angle|deg { Angle of the rockets' thrust above the aircraft's axis"},
    {219, "JATO thrust|lb { Thrust of the take-off rockets together"},
    {220, "JATO duration|sec { How long the rockets burn"},
    {221, "JATO fuel consumption|lb/lb/hr { Rocket fuel burned per pound of thrust per hour"},
    {222, "roll stability augmentation|deg { Aileron added per degree per second of roll rate"},
    {223, "yaw stability augmentation|deg { Rudder added per degree per second of yaw rate"},
    {224, "aileron 1 up with pitch|deg { Aileron 1 used as elevator at full pitch"},
    {225, "aileron 1 down with flaps|deg { Aileron 1 droop at full flaps"},
    {226, "aileron 2 up with pitch|deg { Aileron 2 used as elevator at full pitch"},
    {227, "aileron 2 down with flaps|deg { Aileron 2 droop at full flaps"},
    {228, "elevator with flaps|ratio { Elevator moved per unit of flap"},
    {229, "aileron 2 lock-out speed|kts { Above this speed aileron 2 stays centred"},
    {230, "vector pitch authority|deg { Thrust vector for full pitch"},
    {231, "vector roll authority|deg { Thrust vector for full roll"},
    {232, "vector yaw authority|deg { Thrust vector for full yaw"},
    {233, "differential throttle in yaw|ratio { Throttle difference for full yaw"},
    {234, "|speed brakes on touchdown { The speed brakes open when the wheels touch"},
    {235, "|brakes on touchdown { The wheel brakes go on when the wheels touch"},
    {236, "|auto wing-sweep with speed { The wings sweep back as the speed rises"},
    {237, "|slats with stall { The slats come out near the stall"},
    {238, "|anti-ice { The aircraft has anti-ice"},
    {239, "|arresting hook { The aircraft has a tail hook"},
    {241, "|gear warning { A horn sounds with the gear up at low power"},
    {243, "drag chute location"},
    {245, "|ft up"},
    {247, "drag chute area|sq ft { Area of the drag chute"},
    {248, "|thrust vectoring { The engines' thrust can be tilted by the vector control"},
    {249, "vector arm location|ft { Fore-and-aft location of the nacelles' pivot"},
    {250, "cyclic travel, pitch|{ How far the full stick tilts the rotor disc in pitch, degrees"},
    {251, "|roll (deg) { How far the full stick tilts the rotor disc in roll, degrees"},
    {252, "flapping arm|ft { The offset of the blades' flapping hinge from the hub"},
    {253, "delta-3|deg { The angle of the flapping hinge that couples flapping to pitch"},
    {254, "puffer jets, pitch|N-m { Moment the pitch puffer jets give at full stick"},
    {255, "roll|N-m { Moment the roll puffer jets give at full stick"},
    {256, "yaw|N-m { Moment the yaw puffer jets give at full pedal"},
    {257, "pitch arm|ft { Distance of the pitch jets from the centre of gravity"},
    {258, "roll arm|ft { Distance of the roll jets from the centre of gravity"},
    {259, "yaw arm|ft { Distance of the yaw jets from the centre of gravity"},
    {260, "stabilizer incidence change to Vne|deg { How much the stabilizer's incidence changes from zero speed to the never-exceed speed"},
    {261, "tail rotor with collective|ratio { Tail rotor pitch added per unit of collective"},
    {262, "differential collective with roll|deg { Collective difference between the rotors for full roll"},
    {263, "differential collective with yaw|deg { Collective difference between the rotors for full yaw"},
    {264, "differential cyclic with yaw, pitch|deg { Fore-and-aft cyclic difference between the rotors for full yaw"},
    {265, "|auto rpm with vector { The governed rpm follows the vector: hover rpm at 90 degrees"},
    {266, "rotor trim, most forward|deg { How far forward the trim can tilt the rotor"},
    {267, "rotor trim, most aft|deg { How far aft the trim can tilt the rotor"},
    {268, "below|kts { The low-speed system works below this speed"},
    {269, "above|kts { The high-speed system works above this speed"},
    {270, "max pitch rate|deg/sec { The pitch rate the full stick commands"},
    {271, "max yaw rate|deg/sec { The yaw rate the full pedal commands"},
    {272, "max roll rate|deg/sec { The roll rate the full stick commands"},
    {273, "max angle of attack|deg { The angle of attack the system allows"},
    {274, "max sideslip|deg { The sideslip the system allows"},
    {275, "max roll rate|deg/sec { The roll rate the full stick commands"},
    {276, "pitch rate gain|{ Elevator per degree per second of pitch-rate error"},
    {277, "yaw rate gain|{ Rudder per degree per second of yaw-rate error"},
    {278, "roll rate gain|{ Aileron per degree per second of roll-rate error"},
    {279, "angle of attack gain|{ Elevator per degree of angle-of-attack error"},
    {280, "sideslip gain|{ Rudder per degree of sideslip"},
    {281, "angle of attack rate gain|{ Elevator per degree per second"},
    {282, "sideslip rate gain|{ Rudder per degree per second of sideslip"},
    {283, "roll rate gain|{ Aileron per degree per second of roll-rate error"},
    {295, "|low rotor rpm warning { A horn sounds when the rotor rpm is low"},
    {301, "Wing Tilt"},
    {318, "|at 90 deg vector { This control works with the vector at 90 degrees"},
    {319, "|auto trim { The trim follows the stick's mean position"},
    {325, "|flaps with gear { The flaps go down with the gear"},
    {326, "|reversers on touchdown { The thrust reversers deploy when the wheels touch"},
    {329, "|flaps with vector { The flaps follow the thrust vector"},
    {330, "differential collective with pitch|deg { Collective difference between the rotors for full pitch"},
    {331, "differential cyclic with yaw, roll|deg { Sideways cyclic difference between the rotors for full yaw"},
    {332, "|at 0 deg vector { This control works with the vector at 0 degrees"},
    {341, "|ft up { Height of the nacelles' pivot"},
    {342, "|hide propeller at 90 degrees { The propeller disc is not drawn while the vector is at 90 degrees"},
    {354, "load factor rate gain|{ Elevator per G per second"},
    {366, "differential throttle in pitch|ratio { Throttle difference for full pitch"},
    {367, "differential throttle in roll|ratio { Throttle difference for full roll"},
    {368, "|bodyless store"},
    {369, "total mass|lb { Mass of the whole store"},
    {370, "contents mass|lb { Mass of what the store holds"},
    {371, "spoiler 1 lock-out speed|kts { Above this speed spoiler 1 stays retracted"},
    {387, "max pitch|deg { The pitch the full stick commands"},
    {388, "max roll|deg { The roll the full stick commands"},
    {389, "pitch gain|{ Elevator per degree of pitch error"},
    {390, "roll gain|{ Aileron per degree of roll error"},
    {393, "aileron 1 lock-out speed|kts { Above this speed aileron 1 stays centred"},
    {423, "Clear"},
    {434, "flap 1 roll|deg { Flap 1 used as aileron at full roll"},
    {435, "flap 1 pitch|deg { Flap 1 used as elevator at full pitch"},
    {436, "mass shift|lb { The mass the pilot shifts to control the craft"},
    {437, "sideways travel|ft { How far the mass shifts sideways"},
    {445, "JATO"},
    {446, "Control Mixing and Lock-outs"},
    {447, "Automatic Behaviour and Warnings"},
    {448, "Drag Chute"},
    {449, "Vector and Throttle Authority"},
    {450, "Thrust Vectoring"},
    {451, "Cyclic and Disc Tilt"},
    {452, "Puffer Jets"},
    {453, "Stabilizer"},
    {454, "fore-and-aft travel|ft { How far the mass shifts fore and aft"},
    {455, "Collective and Cyclic Mixing"},
    {456, "Rotor Trim"},
    {458, "Low-Speed Artificial Stability"},
    {459, "High-Speed Artificial Stability"},
    {464, "rudder with aileron|ratio { Rudder moved per unit of aileron"},
    {499, "wing tilt in roll|deg { How far the wing tilts for full roll"},
    {501, "flap 2 pitch|deg { Flap 2 used as elevator at full pitch"},
    {502, "flap 2 roll|deg { Flap 2 used as aileron at full roll"},
    {505, "|>50% { Only with the flaps past half way"},
    {506, "|flaps with stall { The flaps come out near the stall"},
    {508, "vector rate|deg/sec { How fast the vector moves, degrees per second"},
    {522, "wing tilt in pitch|deg { How far the wing tilts for full pitch"},
    {524, "max load factor|G { The load factor the full stick commands"},
    {525, "load factor gain|{ Elevator per G of load-factor error"},
    {531, "Below "},
    {541, "location: fore-and-aft, sideways and height (ft), then the weapon"},
    {542, "|laser"},
    {543, "|radar"},
    {544, "body location"},
    {545, "body location sideways"},
    {546, "body height"},
    {547, "centre of gravity"},
    {548, "centre of gravity height"},
    {549, "fin location|ft { Fore-and-aft location of each fin"},
    {550, "root and tip chord|{ Chord of each fin at its root"},
    {551, "|ft { Chord of each fin at its tip"},
    {552, "semi-length|ft { Span of each fin"},
    {553, "sweep|deg { Sweep of each fin"},
    {554, "control ratio and steering|{ Fraction of each fin that moves"},
    {555, "|deg { How far each fin steers"},
    {556, "dihedral|deg { Dihedral of each fin; a fin at 90 degrees gets a mirror at -90"},
    {557, "thrust|lb { Thrust of each stage"},
    {558, "duration|sec { Burn time of each stage"},
    {559, "knots the system holds the pitch rate to "},
    {560, "degrees per second, with an elevator gain of "},
    {561, "percent per degree per second."},
    {562, "Above "},
    {563, "knots the system holds the angle of attack to "},
    {564, "degrees, with an elevator gain of "},
    {565, "percent per degree and "},
    {566, "percent per degree per second."},
    {567, "Above "},
    {568, "knots the system also holds the load factor to "},
    {569, "G, with an elevator gain of "},
    {570, "percent per G and "},
    {571, "percent per G per second."},
    {572, "seeker cone width|deg { The width of the cone the seeker sees"},
    {573, "steering per degree off bore|{ Steering ratio per degree of aiming error"},
    {574, "steering per degree per second off bore|{ Steering ratio per degree per second of the target's drift"},
    {575, "steering per degree per second of turn|{ Steering ratio per degree per second of the weapon's own turn"},
    {589, "|gun"},
    {590, "|rockets"},
    {591, "|free-fall bomb"},
    {592, "|guided bomb"},
    {593, "|air-to-air missile"},
    {594, "|air-to-ground missile"},
    {595, "|anti-radiation missile"},
    {596, "|cruise missile"},
    {597, "|torpedo"},
    {598, "|drop tank"},
    {613, "Weapon File and Kind"},
    {614, "Flap Mixing"},
    {615, "New Weapon"},
    {616, "Save As"},
    {617, "Save"},
    {618, "Open"},
    {619, "|flare or chaff"},
    {620, "added mass|lb { Mass added to the aircraft by the mount"},
    {621, "laser range|ft { How far the laser reaches"},
    {622, "lock range|ft { How far the system can lock on"},
    {623, "rate of fire|rounds/sec { Rounds fired per second"},
    {624, "rounds|{ Rounds carried"},
    {625, "muzzle speed|ft/sec { Speed of the round leaving the barrel"},
    {626, "round mass|lb { Mass of one round"},
    {627, "round area|sq in { Frontal area of one round"},
    {628, "range|ft { How far the gun aims"},
    {629, "gun swivel, heading|deg { How far the gun turns sideways"},
    {630, "gun swivel, pitch|deg { How far the gun turns up and down"},
    {631, "rate of fire|rockets/sec { Rockets fired per second"},
    {632, "rockets|{ Rockets carried"},
    {633, "rocket mass|lb { Mass of one rocket"},
    {634, "rocket area|sq in { Frontal area of one rocket"},
    {635, "range|ft { How far the rockets aim"},
    {636, "total mass|lb { Mass of the whole weapon"},
    {637, "fuel and warhead mass|lb { Mass of the fuel and the warhead"},
    {638, "high explosive-fragmentation-incendiary-nuclear"},
    {639, "warhead|{ The kind of warhead"},
    {640, "drag coefficient|Cd { The body's drag coefficient on its frontal area"},
    {641, "drag chute area|sq ft { Area of the weapon's drag chute"},
    {642, "|airfoil { The airfoil of this fin"},
    {643, "Rocket Motor"},
    {644, "Seeker and Guidance"},
    {645, "|{ The weapon file hung here, read by its name from the weapons folder"},
    {648, "spoiler 2 lock-out speed|kts { Above this speed spoiler 2 stays retracted"},
    {649, "Mass Shift"},
    {680, "Door 1"},
    {681, "Door 2"},
    {682, "Door 3"},
    {683, "Door 4"},
    {684, "Door 5"},
    {685, "Door 6"},
    {686, "Door 7"},
    {687, "Door 8"},
    {688, "Door 9"},
    {689, "Door 10"},
    {690, "Door 11"},
    {691, "Door 12"},
    {692, "Door 13"},
    {693, "Door 14"},
    {694, "Door 15"},
    {695, "Door 16"},
    {696, "Door 17"},
    {697, "Door 18"},
    {698, "Door 19"},
    {699, "Door 20"},
    {750, "Speed Brake 1"},
    {751, "Speed Brake 2"},
    {752, "Speed Brake 3"},
    {753, "Speed Brake 4"},
    {754, "Tire 1"},
    {755, "Tire 2"},
};
// The special texts are merged after the data texts. Should a number stand in both tables, the
// wording here would be the one written, because the merge also replaces entries that it has added
// itself.
static_assert(std::size(kHullcraftSpecialTexts) == std::size(HC_SPECIAL_WINDOW_TEXTS));

// The installation folder the programs' path conversions work below, set for one make or
// verify of a tree and put back after it.
class app_path_scope_class {
 public:
  // The old values are taken before the body changes app_path. The language is only saved here:
  // the checks that need another one set mnw.lang themselves once the scope is open, and so need
  // not put it back.
  explicit app_path_scope_class(const std::string& tree)
      : saved_(app_path), saved_lang_(mnw.lang) {
    // Callers join app_path and a file's path without a separator, so the folder must end in a
    // slash: "out" becomes "out/", while "out/" and an empty text stay as they are.
    app_path = tree.empty() || tree.back() == '/' ? tree : tree + "/";
  }
  // Runs on each way out of a make or check, including the early returns after a failed open or a
  // fatal fault, so the next call in the same run finds the folder and language that were set
  // before.
  ~app_path_scope_class() {
    app_path = saved_;
    // Written back even where nothing has changed it: the makers and the text checks leave
    // mnw.lang alone, and for them this stores the value it already has.
    mnw.lang = saved_lang_;
  }
  // A copy would restore the old values a second time, possibly after a later scope had set new
  // ones, so copying and assigning are ruled out.
  app_path_scope_class(const app_path_scope_class&) = delete;
  app_path_scope_class& operator=(const app_path_scope_class&) = delete;

 private:
  // Scopes nest: the menu check opens one and then calls the editor-menu check, which opens a
  // second. Each object keeps the values it found, so the inner one gives back the tree's folder
  // and the file's language, and the outer one gives back what was set before the whole check.
  std::string saved_;
  int saved_lang_;
};

// A caption as the file of `lang` holds it.
std::string file_caption(const char* text, int lang) {
  std::string t = text;
  // Separators and empty captions are written as they stand in the Korean folder too. The menu
  // check treats texts that start with '-' or '=' the same way and does not ask them for glyph
  // numbers; the two conditions have to stay alike.
  if (lang != LANG_KOREAN || t.empty() || t[0] == '-' || t[0] == '=') return t;
  // A caption of 19 characters becomes 19 numbers, which take up more room in the file than an
  // English item may have. The check therefore measures such a caption by its glyphs and not by
  // the length of its line.
  return DATAGEN_korean_numbers(t);
}

// One line of a menu file as the reader splits it: the token before the first blank and the text
// after the blanks.
struct split_line_struct {
  // The code is kept as text. The menu check uses the caption alone and leaves the numbers to the
  // programs' reader, so nothing is converted here.
  std::string token, text;
};

// "1200   Top View" gives the token 1200 and the text Top View; blanks inside the text are kept. A
// line without a blank is all token. A line that began with a blank would get an empty token, but
// read_lines has taken leading blanks off before.
split_line_struct split(const std::string& s) {
  // A blank is the one separator looked for; a tab after the code would stay part of the token.
  size_t sp = s.find(' ');
  if (sp == std::string::npos) return {s, ""};
  // The text starts after the whole run of blanks. When only blanks follow the token there is no
  // such place, and the text is left empty, because substr throws when it is given npos as its
  // start.
  size_t start = s.find_first_not_of(' ', sp);
  return {s.substr(0, sp), start == std::string::npos ? "" : s.substr(start)};
}

// The file's lines, each without its line end and leading blanks and tabs.
std::vector<std::string> read_lines(const std::string& path) {
  // Opened in binary, so a CR before the line end is still there on each platform and is removed
  // by the loop below. A file that cannot be opened gives an empty list and no error; the menu
  // check has by then run the programs' reader on the same file.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string l;
  // getline takes the LF away and also returns a last line that has no line end. A line that held
  // a CR alone ends up empty, the same as a plain blank line.
  while (std::getline(in, l)) {
    while (!l.empty() && (l.back() == '\r')) l.pop_back();
    // A line of blanks and tabs alone becomes empty, so the menu check counts it as the blank line
    // that ends a menu block.
    size_t s = l.find_first_not_of(" \t");
    lines.push_back(s == std::string::npos ? "" : l.substr(s));
  }
  return lines;
}

// The codes an editor's menus may carry: its commands, and for the aircraft editor the ids of
// its data windows, which open them.
std::vector<int> editor_commands(int program) {
  // The aircraft editor is what remains after the three programs named here, so a program that is
  // none of them would be measured by the aircraft editor's codes. A new editor needs a branch of
  // its own.
  if (program == PROG_CAMBREL) return {std::begin(AFL_COMMANDS), std::end(AFL_COMMANDS)};
  if (program == PROG_METEODESK) return {std::begin(MTD_COMMANDS), std::end(MTD_COMMANDS)};
  if (program == PROG_GEOWEAVE) return {std::begin(GW_COMMANDS), std::end(GW_COMMANDS)};
  // The commands are copied into a vector because the window ids are added at run time; the other
  // programs' lists are complete as they stand.
  std::vector<int> codes(std::begin(HC_COMMANDS), std::end(HC_COMMANDS));
  // A menu item that opens a window carries the window's id as its code. Since the ids come from
  // HC_WINDOWS, a window added there is accepted in the menus without a change here.
  for (const hc_window_struct& w : HC_WINDOWS) codes.push_back(w.id);
  return codes;
}

// A glyph number the Korean sheet draws (the blank included).
bool sheet_has_glyph(int n) {
  // Turns a glyph number back into the character that DATAGEN_korean_numbers made it from. A
  // number below the base gives a negative value, which fails both tests below.
  int b = n - DATAGEN_GLYPH_BASE;
  // The blank is accepted before the font is asked, since the range below starts after it.
  if (b == ' ') return true;
  // The range of 33 to 126 is tested first, so the conversion to unsigned char only sees values it
  // can hold. A character in that range still fails when the font has no glyph for it.
  return b > ' ' && b < 127 && PFONT_glyph(static_cast<unsigned char>(b), false) != nullptr;
}

}  // namespace

// The tables of the five programs are built together on the first call. The caller gets a
// reference to one of them, which stays good for the rest of the run and must not be confused with
// a copy of its own.
const std::vector<datagen_menu_block_struct>& DATAGEN_menu_blocks(int program) {
  // A program number is used as the index, so the entries must follow the order of the PROG_
  // constants from PROG_AVIORNA to PROG_CAMBREL. A new program needs an entry at its own number
  // and a higher upper bound in the test below; until then it gets the simulator's menus.
  static const std::vector<block> tables[] = {build_menus(PROG_AVIORNA),
                                              build_menus(PROG_GEOWEAVE),
                                              build_menus(PROG_HULLCRAFT),
                                              build_menus(PROG_METEODESK),
                                              build_menus(PROG_CAMBREL)};
  // A number outside the table is turned into the simulator's, so the array is not read beyond its
  // ends.
  if (program < PROG_AVIORNA || program > PROG_CAMBREL) program = PROG_AVIORNA;
  return tables[program];
}

namespace {

// The data-set labels, built once from the catalogue: they outlive every text list handed out.
const std::vector<std::string>& data_labels() {
  // The labels are filled in the order of the set numbers, so the index is the set.
  // DATAGEN_data_label returns its text by value; a pointer into that temporary would be dead at
  // the end of the statement, which is what this list avoids.
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> l;
    for (int set = 0; set < DATA_SET_COUNT; ++set) l.push_back(DATAGEN_data_label(set));
    return l;
  }();
  return labels;
}

}  // namespace

// "description|" and the column block: 8 columns of 12 characters, heading line 1 in the first
// five (right-aligned, so its fifth character is never a space), a space, line 2 in the next
// five, a space; no space after the last. An empty column is all spaces.
std::string DATAGEN_data_label(int set) {
  // A set number out of range gives an empty text, so the catalogue is not read outside its
  // bounds.
  if (set < 0 || set >= DATA_SET_COUNT) return "";
  const data_set_fixed_struct& t = DATA_SET_TABLE[set];
  std::string block;
  // The catalogue holds a set's headings in one text: ';' parts the columns and ',' the two lines
  // within a column. A text with fewer columns than DATA_POSITIONS leaves the remaining ones
  // blank, and columns beyond that number are not read.
  const std::string cols = t.columns;
  size_t at = 0;
  for (int k = 0; k < DATA_POSITIONS; ++k) {
    // Take "lat,deg;lon": the first ';' is at 7, so the first column is "lat,deg" and the next
    // starts at 8. No further ';' is found, so the length, 11, is taken as the end; the second
    // column is "lon" and the next start is 12. That is past the end, which marks each later
    // column as empty.
    const size_t semi = at <= cols.size() ? std::min(cols.find(';', at), cols.size()) : at;
    // The length is the distance from the column's start to its ';', so the ';' itself is dropped.
    // Two of them in a row give length 0 and an empty column, which keeps its place in the block.
    // The test of the start is needed because substr throws for a start beyond the end.
    const std::string col = at <= cols.size() ? cols.substr(at, semi - at) : std::string();
    // Once the text is used up this still moves the start on by one each time, so it stays beyond
    // the end for the columns that are left.
    at = semi + 1;
    const size_t comma = col.find(',');
    // A column without a comma has a first line only; its second line is filled with blanks below.
    std::string l1 = comma == std::string::npos ? col : col.substr(0, comma);
    std::string l2 = comma == std::string::npos ? "" : col.substr(comma + 1);
    // A longer heading keeps its first DATA_HEAD_CHARS characters. The cut also guards the padding
    // below: the subtraction there is unsigned, and a heading longer than the limit would make it
    // wrap to a huge count of blanks.
    l1.resize(std::min<size_t>(l1.size(), DATA_HEAD_CHARS));
    l2.resize(std::min<size_t>(l2.size(), DATA_HEAD_CHARS));
    // Both lines are right-aligned. "lat,deg" becomes two blanks and lat, the separating blank,
    // then two blanks and deg, 11 characters in all.
    block += std::string(DATA_HEAD_CHARS - l1.size(), ' ') + l1 + ' ' +
             std::string(DATA_HEAD_CHARS - l2.size(), ' ') + l2;
    // The separator is left out after the last column, so eight columns take 8 x 11 + 7 = 95
    // characters. The label check holds the block's size against DATA_LABEL_BLOCK, and one more
    // blank here would make each label too long.
    if (k < DATA_POSITIONS - 1) block += ' ';
  }
  // The label check accepts a single '|' in the whole text, so neither a description nor a heading
  // in the catalogue may contain that character.
  return std::string(t.description) + "|" + block;
}

// The scenery editor's airport and navaid screens: labels ("left|right { help"), captions and
// the items of their lists, separated by '-'. A check box, radio button or list near the
// screen's left edge or right of a field's arrows names itself on its right, where there is room.
const datagen_text_struct kGeoweaveEditTexts[] = {
    {GW_TXT_ELEVATION, "elevation|ft { The airport's elevation above sea level, feet"},
    {GW_TXT_ATC_TOWER, "|ATC tower { The airport has a control tower"},
    {GW_TXT_SURFACES,
     "asphalt-concrete-grass-dirt-gravel-dry lakebed-water-snow-ice-dark asphalt-light "
     "concrete-hard packed earth-sand"},
    {GW_TXT_SURFACE, "surface { The runway's surface"},
    {GW_TXT_RWY_LAT, "latitude { The latitude of the runway's centre, degrees"},
    {GW_TXT_RWY_LON, "longitude { The longitude of the runway's centre, degrees"},
    {GW_TXT_RWY_NUMBER, "number { The first end's runway number; xxx for a taxiway"},
    {GW_TXT_RWY_HEADING, "heading { The true heading from the first end to the second"},
    {GW_TXT_RWY_LENGTH, "length|ft { The runway's length, feet"},
    {GW_TXT_RWY_WIDTH, "width|ft { The runway's width, feet"},
    {GW_TXT_DISP_1, "displaced 1|ft { The first end's displaced threshold, feet"},
    {GW_TXT_DISP_2, "displaced 2|ft { The second end's displaced threshold, feet"},
    {GW_TXT_BLAST_1, "blast pad 1|ft { The first end's blast pad, feet"},
    {GW_TXT_BLAST_2, "blast pad 2|ft { The second end's blast pad, feet"},
    {GW_TXT_ADD_START, "New Start"},
    {GW_TXT_DELETE_START, "Delete Start"},
    {GW_TXT_NAV_TYPE_FIRST + 0, "|NDB { Non-directional beacons"},
    {GW_TXT_NAV_TYPE_FIRST + 1, "|VOR { VHF omnidirectional ranges"},
    {GW_TXT_NAV_TYPE_FIRST + 2, "|ILS localizer { Localizers of instrument landing systems"},
    {GW_TXT_NAV_TYPE_FIRST + 3, "|localizer { Localizers without a glide slope"},
    {GW_TXT_NAV_TYPE_FIRST + 4, "|glide slope { Glide slopes"},
    {GW_TXT_NAV_TYPE_FIRST + 5, "|outer marker { Outer marker beacons"},
    {GW_TXT_NAV_TYPE_FIRST + 6, "|middle marker { Middle marker beacons"},
    {GW_TXT_NAV_TYPE_FIRST + 7, "|inner marker { Inner marker beacons"},
    {GW_TXT_NAV_TYPE_FIRST + 8, "|DME { Distance measuring equipment"},
    {GW_TXT_ASPHALT_SHOULDER, "|asphalt { The runway has asphalt shoulders"},
    {GW_TXT_NAV_LAT, "latitude { The navaid's latitude, degrees"},
    {GW_TXT_NAV_LON, "longitude { The navaid's longitude, degrees"},
    {GW_TXT_NAV_ELEVATION, "elevation|ft { The navaid's elevation, feet"},
    {GW_TXT_NAV_HEADING, "heading { The navaid's true heading, degrees"},
    {GW_TXT_VOR_HEADING, "variation { The VOR's slaved variation, degrees"},
    {GW_TXT_GS_ANGLE, "angle { The glide slope's angle, degrees"},
    {GW_TXT_NAV_FREQUENCY, "frequency { The frequency as the file holds it: 11030 is 110.30 MHz"},
    {GW_TXT_TOWER_HEIGHT, "tower height|ft { The height of the tower's viewpoint, feet"},
    {GW_TXT_START_HEADING, "start heading { The heading of the selected start location"},
    {GW_TXT_CONCRETE_SHOULDER, "|concrete { The runway has concrete shoulders"},
    {GW_TXT_APT_TYPES, "airport-seaplane base-heliport"},
    {GW_TXT_NAME_CAPTION, "name"},
    {GW_TXT_GLS_ITEMS, "no glide slope lights-VASI-PAPI-steep PAPI"},
    {GW_TXT_RWY_LIGHT_ITEMS,
     "no runway lights-edge lights-edge and REIL-edge and centre-centre and touchdown-all lights"},
    {GW_TXT_APP_ITEMS, "no approach lights-SSALS-SALSF-ALSF 1-ALSF 2-ODALS-Calvert-Calvert 2"},
    {GW_TXT_ID_CAPTION, "identifier"},
    {GW_TXT_START_NAME, "name"},
    {GW_TXT_DISTANCE_SIGNS, "signs { The runway has distance-remaining signs"},
    {GW_TXT_MARKING_ITEMS, "no markings-visual-non precision-precision"},
    {GW_TXT_MARKINGS, "markings { The runway's markings"},
    {GW_TXT_APT_TYPE, "|type { What kind of airport this is"},
    {GW_TXT_ADD_APT, "New Airport"},
    {GW_TXT_DELETE_APT, "Delete Airport"},
    {GW_TXT_ADD_RWY, "New Runway"},
    {GW_TXT_DELETE_RWY, "Delete Runway"},
    {GW_TXT_ADD_NAV, "New Navaid"},
    {GW_TXT_DELETE_NAV, "Delete Navaid"},
};
// These entries are kept apart from kGeoweaveTexts, each table with an id list of its own to be
// counted against. Both go into the same file, so a number may occur in only one of the two.
static_assert(std::size(kGeoweaveEditTexts) == std::size(GW_TXT_APT_NAV_IDS));

// Collects the lines of one program's text file in the order in which they are written. The
// entries hold pointers, either to literals or to the strings kept by part_names, data_labels and
// joy_function_captions; a caption built in a local string would dangle as soon as this returns.
// The numbers must be unique in the result, because the reader reports a number it meets twice.
std::vector<datagen_text_struct> DATAGEN_texts(int program) {
  // The shell's texts are in each program's file and come first. The later tables have to fit
  // around them: by using other numbers, by replacing an entry, or by giving way to it.
  std::vector<datagen_text_struct> t(std::begin(kShellTexts), std::end(kShellTexts));
  if (program == PROG_AVIORNA) {
    // The simulator's tables are appended as they are. A number standing in two of them would be
    // written twice and found only when the file is read back. The numbers written out in the
    // tables, such as 250 to 254, 266 to 278 and 293 to 330, therefore have to stay clear of those
    // behind the TXT_ names.
    t.insert(t.end(), std::begin(kSimWindowTexts), std::end(kSimWindowTexts));
    t.insert(t.end(), std::begin(kSimMovieTexts), std::end(kSimMovieTexts));
    t.insert(t.end(), std::begin(kSimFrameTexts), std::end(kSimFrameTexts));
    t.insert(t.end(), std::begin(kSimOverlayTexts), std::end(kSimOverlayTexts));
    t.insert(t.end(), std::begin(kSimSettingTexts), std::end(kSimSettingTexts));
    t.insert(t.end(), std::begin(kSimMapLogTexts), std::end(kSimMapLogTexts));
    t.insert(t.end(), std::begin(kSimMapTexts), std::end(kSimMapTexts));
    t.insert(t.end(), std::begin(kSimWeatherTexts), std::end(kSimWeatherTexts));
    t.insert(t.end(), std::begin(kSimSoundRenderTexts), std::end(kSimSoundRenderTexts));
    t.insert(t.end(), std::begin(kSimJoystickTexts), std::end(kSimJoystickTexts));
    t.insert(t.end(), std::begin(kSimDataTexts), std::end(kSimDataTexts));
    // Function 3 is written as text JOY_FUNCTION_TEXT + 3. The number also indexes the caption
    // list without a test, so it must stay below the number of entries in the table.
    for (const joy_function_struct& f : JOY_FUNCTION_TABLE)
      t.push_back({JOY_FUNCTION_TEXT + f.number, joy_function_captions()[f.number].c_str()});
    // The text number comes from the catalogue, not from a run of consecutive numbers, so the
    // sets' texts may be scattered over the file. The label is found by the set's own number.
    for (int set = 0; set < DATA_SET_COUNT; ++set)
      t.push_back({DATA_SET_TABLE[set].text, data_labels()[static_cast<size_t>(set)].c_str()});
  }
  // The part names go in before the aircraft editor's window texts are merged, so a window text
  // with a number from 1200 to 1294 would replace a part name.
  if (names_parts(program))
    for (int i = 0; i < kPartNames; ++i) t.push_back({kPartNameFirst + i, part_names()[i].c_str()});
  // Label numbers start at 0 for this editor, as they do in kHullcraftBodyTexts for the aircraft
  // editor. A number has its meaning only within one program's file, so the tables of different
  // programs must not be mixed.
  if (program == PROG_CAMBREL) t.insert(t.end(), std::begin(kCambrelTexts), std::end(kCambrelTexts));
  if (program == PROG_METEODESK)
    t.insert(t.end(), std::begin(kMeteodeskTexts), std::end(kMeteodeskTexts));
  if (program == PROG_HULLCRAFT) {
    // Window titles, tab captions and main-screen texts are appended without a comparison, so
    // their numbers must not repeat one of the shell's or the part names'. Taking a number over is
    // possible only for the two window tables merged below.
    t.insert(t.end(), std::begin(kHullcraftTexts), std::end(kHullcraftTexts));
    // One entry per number: a window's wording replaces a shell line of the same number.
    std::vector<datagen_text_struct> window_texts(std::begin(kHullcraftDataTexts),
                                                  std::end(kHullcraftDataTexts));
    // The two tables are joined first so that both go through the same merge, the special texts
    // after the data texts.
    window_texts.insert(window_texts.end(), std::begin(kHullcraftSpecialTexts),
                        std::end(kHullcraftSpecialTexts));
    // Looks through the whole list for each text, which also finds the ones added in earlier
    // turns. The work is the number of window texts times the length of the list, some hundreds
    // each, so no index by number is needed.
    for (const datagen_text_struct& d : window_texts) {
      bool replaced = false;
      for (datagen_text_struct& have : t)
        if (have.number == d.number) {
          // The entry is overwritten in place. The file keeps one line for the number, at the
          // position of the entry that was there before.
          have = d;
          replaced = true;
        }
      // Only a text whose number matched nothing is added. Without the flag a replaced text would
      // be in the file twice, and the reader would report its number.
      if (!replaced) t.push_back(d);
    }
  }
  if (program == PROG_GEOWEAVE)
    t.insert(t.end(), std::begin(kGeoweaveTexts), std::end(kGeoweaveTexts));
  if (program == PROG_GEOWEAVE)
    t.insert(t.end(), std::begin(kGeoweaveEditTexts), std::end(kGeoweaveEditTexts));
  // Appended after the window tables, so a window text that used one of the prompt's numbers would
  // not be replaced but doubled, and the reader would report it.
  if (program == PROG_CAMBREL || program == PROG_HULLCRAFT || program == PROG_GEOWEAVE)
    t.insert(t.end(), std::begin(kNukeTexts), std::end(kNukeTexts));
  // The body texts work the other way round from the window texts: they fill numbers that are
  // still free and give way where one is taken. They have to come last for that, because a table
  // appended after them would not be compared with them.
  if (program == PROG_HULLCRAFT)
    for (const datagen_text_struct& b : kHullcraftBodyTexts) {
      bool taken = false;
      // The scan covers the texts added by this loop too, so of two body texts with one number the
      // first would be kept.
      for (const datagen_text_struct& have : t) taken = taken || have.number == b.number;
      if (!taken) t.push_back(b);
    }
  return t;
}

// Gathers the numbers from the programs' id lists and not from the text tables above. Because the
// two sources are separate, the check can find a number for which no text was written. An id list
// added to a program has to be added here as well, or a missing text of that window goes
// unnoticed.
std::vector<int> DATAGEN_text_numbers_used(int program) {
  std::vector<int> n(std::begin(TXT_SHELL_IDS), std::end(TXT_SHELL_IDS));
  // The branches have to match those of DATAGEN_texts. A table written there but not asked for
  // here is merely unchecked; a number asked for here but not written there makes the file fail.
  if (program == PROG_AVIORNA) {
    // The id lists do not pair off with the text tables one by one. The captions of
    // kSimSettingTexts, for example, are asked for through the weight, failure, warning and
    // special-start lists, and those of kSimMapLogTexts through four lists as well.
    n.insert(n.end(), std::begin(TXT_SIM_WINDOW_IDS), std::end(TXT_SIM_WINDOW_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_MOVIE_IDS), std::end(TXT_SIM_MOVIE_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_FRAME_IDS), std::end(TXT_SIM_FRAME_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_OVERLAY_IDS), std::end(TXT_SIM_OVERLAY_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_WEIGHT_IDS), std::end(TXT_SIM_WEIGHT_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_FAILURE_IDS), std::end(TXT_SIM_FAILURE_IDS));
    // A run stands for consecutive numbers: one with first 100 and count 8 would add 100 to 107. A
    // count of 0 adds nothing.
    for (const txt_run_struct& r : TXT_SIM_FAILURE_RUNS)
      for (int k = 0; k < r.count; ++k) n.push_back(r.first + k);
    n.insert(n.end(), std::begin(TXT_SIM_WARNING_IDS), std::end(TXT_SIM_WARNING_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_SPECIAL_IDS), std::end(TXT_SIM_SPECIAL_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_WORLD_MAP_IDS), std::end(TXT_SIM_WORLD_MAP_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_MAP_IDS), std::end(TXT_SIM_MAP_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_LOGBOOK_IDS), std::end(TXT_SIM_LOGBOOK_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_FLIGHT_PLAN_IDS), std::end(TXT_SIM_FLIGHT_PLAN_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_INSTRUCTION_IDS), std::end(TXT_SIM_INSTRUCTION_IDS));
    for (const txt_run_struct& r : TXT_SIM_WEATHER_RUNS)
      for (int k = 0; k < r.count; ++k) n.push_back(r.first + k);
    // The date and time window has both kinds of list, runs here and single ids just below;
    // leaving either out would hide missing texts of that window.
    for (const txt_run_struct& r : TXT_SIM_TIME_RUNS)
      for (int k = 0; k < r.count; ++k) n.push_back(r.first + k);
    n.insert(n.end(), std::begin(TXT_SIM_TIME_IDS), std::end(TXT_SIM_TIME_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_AIRPORT_IDS), std::end(TXT_SIM_AIRPORT_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_SOUND_IDS), std::end(TXT_SIM_SOUND_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_RENDERING_IDS), std::end(TXT_SIM_RENDERING_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_JOYSTICK_IDS), std::end(TXT_SIM_JOYSTICK_IDS));
    n.insert(n.end(), std::begin(TXT_SIM_DATA_IDS), std::end(TXT_SIM_DATA_IDS));
    // This counts up to JOY_FUNCTIONS, while DATAGEN_texts walks JOY_FUNCTION_TABLE. If the table
    // had fewer functions than the constant says, the check would report the numbers left over as
    // missing.
    for (int f = 0; f < JOY_FUNCTIONS; ++f) n.push_back(JOY_FUNCTION_TEXT + f);
    // These numbers come from the same catalogue as the labels themselves. What the check gains
    // from them is the proof that each label has reached the file and is not empty when it is read
    // back.
    for (const data_set_fixed_struct& d : DATA_SET_TABLE) n.push_back(d.text);
  }
  // Asks for 1200 to 1294 in exactly the programs for which DATAGEN_texts writes them, since both
  // go by names_parts.
  if (names_parts(program))
    for (int i = 0; i < kPartNames; ++i) n.push_back(kPartNameFirst + i);
  // There is no id list for these labels: the numbers are those of the entries themselves, from 0
  // to AFL_ENTRIES - 1.
  if (program == PROG_CAMBREL)
    for (int i = 0; i < AFL_ENTRIES; ++i) n.push_back(i);
  if (program == PROG_METEODESK)
    n.insert(n.end(), std::begin(MTD_TEXT_IDS), std::end(MTD_TEXT_IDS));
  if (program == PROG_HULLCRAFT) {
    // A window names its title and a run of tab texts, read from the tabs pointer for tab_count
    // entries, so the count must not exceed the array behind it. Windows may share a caption's
    // number, and the result may then hold it twice; the check simply looks at that text again.
    for (const hc_window_struct& w : HC_WINDOWS) {
      n.push_back(w.title);
      n.insert(n.end(), w.tabs, w.tabs + w.tab_count);
    }
    n.insert(n.end(), {HC_TXT_MAIN_FORMAT, HC_TXT_CLEAR_PICTURE, HC_TXT_LOAD_PICTURE});
    n.insert(n.end(), std::begin(HC_PANEL_TEXTS), std::end(HC_PANEL_TEXTS));
    n.insert(n.end(), std::begin(HC_DATA_WINDOW_TEXTS), std::end(HC_DATA_WINDOW_TEXTS));
    // Together with HC_DATA_WINDOW_TEXTS this is what the two merged tables are counted against.
    // The check sees that a text is there, not which table's wording it has.
    n.insert(n.end(), std::begin(HC_SPECIAL_WINDOW_TEXTS), std::end(HC_SPECIAL_WINDOW_TEXTS));
  }
  // Geoweave's two id lists are the ones its text tables are counted against at compile time.
  // Asking for their numbers here finds an entry whose number is wrong although the count is
  // right.
  if (program == PROG_GEOWEAVE) n.insert(n.end(), std::begin(GW_TXT_IDS), std::end(GW_TXT_IDS));
  if (program == PROG_GEOWEAVE)
    n.insert(n.end(), std::begin(GW_TXT_APT_NAV_IDS), std::end(GW_TXT_APT_NAV_IDS));
  // Must name the same three programs as the matching insert in DATAGEN_texts: a program named
  // only here would fail its check, and one named only there would have its prompt unchecked.
  if (program == PROG_CAMBREL || program == PROG_HULLCRAFT || program == PROG_GEOWEAVE)
    n.insert(n.end(), std::begin(TXT_NUKE_IDS), std::end(TXT_NUKE_IDS));
  return n;
}

// Writes one number for each character, blanks included, so "Save Movie" becomes ten numbers. The
// blank between the two words is a glyph number like the others, while the blanks in the result
// only keep the numbers apart. An empty text gives an empty result.
std::string DATAGEN_korean_numbers(const std::string& text) {
  std::string out;
  for (char ch : text) {
    // The separator goes before each number but the first, so the result neither starts nor ends
    // with a blank.
    if (!out.empty()) out += ' ';
    // char may be signed; without the cast a byte above 127 could be negative and give a number
    // below the base, which sheet_has_glyph could not turn back into the character.
    out += std::to_string(static_cast<unsigned char>(ch) + DATAGEN_GLYPH_BASE);
  }
  return out;
}

// Writes a heading line and then the menu blocks, each made of a title line, its item lines and a
// blank line. The result is an empty text on success and a message otherwise. The codes are the
// same in each language folder; the Korean folder differs in the form of its captions.
std::string DATAGEN_make_menu_file(const std::string& tree, const datagen_file_struct& file) {
  // Must come before the open, whose path starts with app_path. It is a named object so that it
  // lasts until the function returns; a temporary would put the old folder back at the end of this
  // line.
  app_path_scope_class scope(tree);
  if (!ouf_open(app_path + file.path, FTYPE_ANY, 1)) return "cannot write " + file.path;
  // The program's file name is cut at its last dot to give the name for the heading; a name
  // without a dot is used whole.
  std::string program = LANG_program_file(file.program);
  if (size_t dot = program.rfind('.'); dot != std::string::npos) program.resize(dot);
  // This has to remain a single line, because the menu check skips three lines at the top of the
  // file and takes the fourth as the first menu's title.
  ouf << "Menus of " << program << ", " << LANG_NAMES[file.lang] << " folder (English captions)\n";
  for (const block& b : DATAGEN_menu_blocks(file.program)) {
    // The title's code says where the menu belongs: 0 for a menu on the bar, a value from
    // MENU_parent_code for a submenu. The line has the same form as an item line, so only its
    // place after a blank line makes it a title.
    ouf << b.title.code << ' ' << file_caption(b.title.text, file.lang) << '\n';
    // The region menus have no items, so their block is just the title and the blank line after
    // it.
    for (const line& item : b.items)
      ouf << item.code << ' ' << file_caption(item.text, file.lang) << '\n';
    // One blank line ends the block, and the next line with text is a title again. A blank line
    // inside a block would turn the item after it into a menu of its own.
    ouf << '\n';
  }
  // Together with the blank line of the last block this makes two in a row, which the check takes
  // as the end of the menus; a single one would announce another title.
  ouf << '\n';
  // A failure that shows only when the file is closed is reported with the same message as a
  // failed open.
  if (!ouf_close()) return "cannot write " + file.path;
  return "";
}

// A line is the number, one blank and the text, for example 1200 Propeller 1. The text goes out
// with its '|', '{' and '-' marks, because these place the caption and its help when a window
// shows it. Unlike a menu caption it is not turned into glyph numbers for the Korean folder.
std::string DATAGEN_make_text_file(const std::string& tree, const datagen_file_struct& file) {
  app_path_scope_class scope(tree);
  if (!ouf_open(app_path + file.path, FTYPE_ANY, 1)) return "cannot write " + file.path;
  // The lines are written in the order in which the list was built, without sorting. The reader
  // puts each text at its number, so the order carries no meaning.
  for (const datagen_text_struct& t : DATAGEN_texts(file.program))
    ouf << t.number << ' ' << t.text << '\n';
  // Closes the list with a number that no text has: the check accepts text numbers from 0 to
  // STL_TEXTS - 1.
  ouf << "-1\n";
  if (!ouf_close()) return "cannot write " + file.path;
  return "";
}

// Works in three stages: the programs' own reader, then the raw lines of the file, then the menus
// that the reader has left in the global menu list. The raw lines are needed because the reader
// may shorten a caption, after which its real length can no longer be seen. Faults go to the end
// of the caller's list, so several can come from one run.
void DATAGEN_verify_menu_file(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  app_path_scope_class scope(tree);
  const bool korean = file.lang == LANG_KOREAN;

  // The programs' reader first: whatever it would alert about.
  std::vector<lang_fault_struct> read_faults;
  // The reader also gets the language as an argument; the global is set to the same value so that
  // the two agree while the file is read. The scope opened above puts the old value back.
  mnw.lang = file.lang;
  // Besides filling the fault list this replaces the global menu list, which the last stage of the
  // check reads. No other menu file may be read between here and there.
  MACIBM_read_menu_file(app_path + file.path, file.lang, &read_faults);
  // A fault that the reader could put right by itself is passed on as well, marked as mended, so a
  // file that merely happens to load does not count as correct.
  for (const lang_fault_struct& f : read_faults)
    faults->push_back(where + (f.fatal ? "" : "(mended by the reader) ") + LANG_fault_text(f));
  // Mended faults do not stop the check. After a fatal one the remaining stages are skipped, so
  // they cannot add faults that only follow from the first.
  if (std::any_of(read_faults.begin(), read_faults.end(),
                  [](const lang_fault_struct& f) { return f.fatal; }))
    return;

  // The captions as written, before the reader cuts anything.
  std::vector<std::string> lines = read_lines(DATAGEN_tree_path(tree, file.path));
  // Starts true because the first line after the heading is a title. It becomes true again after a
  // blank line and false after a line with text, and it decides which length limit applies.
  bool title = true;
  int blanks = 0;
  // Index 3 is the fourth line of the file; the three before it are the heading. A file with fewer
  // lines skips the loop and is left to the tests of the menu list.
  for (size_t k = 3; k < lines.size(); ++k) {
    // Leading blanks and tabs are already gone, so an indented item is not charged for its indent.
    const std::string& l = lines[k];
    if (l.empty()) {
      // Ends at the second blank line in a row: the first has set title again, so a blank line in
      // the place of a title is enough. The same test ends the loop when the menus begin with a
      // blank line.
      if (title || ++blanks > 1) break;
      title = true;
      continue;
    }
    // The count is for blank lines in a row, so a line with text starts it again.
    blanks = 0;
    std::string text = split(l).text;
    // The index counts from 0, so 1 is added to give the line number that a text editor shows.
    const std::string at = "line " + std::to_string(k + 1) + ": ";
    // The same three cases that file_caption leaves unconverted. In the Korean folder they skip
    // the glyph tests and are measured like English captions, by their length in bytes.
    bool plain = text.empty() || text[0] == '-' || text[0] == '=';
    if (korean && !plain) {
      // Digits and blanks are the whole alphabet of a converted caption, so an English caption
      // left in the Korean folder is caught here. The tests below still run on it and may add
      // faults of their own.
      if (text.find_first_not_of("0123456789 ") != std::string::npos)
        faults->push_back(where + at + "Korean caption holds more than glyph numbers: \"" + text +
                          "\"");
      // Turns the numbers into the bytes a program keeps for the caption, two for each glyph. The
      // limit is measured in these and not in the longer text of the file: Quit is four numbers in
      // the file and 8 bytes here.
      std::string bytes = MENU_korean_bytes(text);
      // A caption of 20 characters gives 40 bytes and is reported as 20 glyphs. The limit is the
      // one for items; the length of a Korean title is not measured here.
      if (!title && bytes.size() > MENU_KOREAN_ITEM_MAX)
        faults->push_back(where + at + "Korean item of " + std::to_string(bytes.size() / 2) +
                          " glyphs, at most 19");
      // Searches the bytes without regard to pairs, so either half of a glyph can trip it. '[' is
      // 91: by the formula below, a glyph number that leaves 90 when divided by 127 has it as its
      // second byte.
      if (bytes.find('[') != std::string::npos)
        faults->push_back(where + at + "Korean caption encodes a '[' byte");
      // Steps from pair to pair. The bound on i + 1 keeps a single byte left at the end from being
      // read as half of a pair.
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Each byte is one higher than its digit in base 127, so a zero digit is not stored as a
        // zero byte. Bytes 3 and 11 give (3 - 1) * 127 + (11 - 1) = 264.
        int n = (static_cast<unsigned char>(bytes[i]) - 1) * 127 +
                (static_cast<unsigned char>(bytes[i + 1]) - 1);
        // Catches a number that is well formed but has no drawing, for instance one made from a
        // character above 126.
        if (!sheet_has_glyph(n))
          faults->push_back(where + at + "glyph " + std::to_string(n) +
                            " is not in the Korean sheet");
      }
    } else if (title ? text.size() > MENU_TITLE_MAX : text.size() > MENU_ITEM_MAX) {
      // A title is held against MENU_TITLE_MAX and an item against MENU_ITEM_MAX. The length is
      // that of the caption as written in the file, without its code and the blanks after it.
      faults->push_back(where + at + (title ? "title" : "item") + " of " +
                        std::to_string(text.size()) + " bytes, at most " +
                        std::to_string(title ? MENU_TITLE_MAX : MENU_ITEM_MAX));
    }
    // Whatever comes after a line with text belongs to the same menu until the next blank line, so
    // it is measured as an item.
    title = false;
  }

  // What the program needs from its menus.
  auto has_item = [](int m, int code) {
    // A menu that does not exist has no items, so callers may ask about a position without testing
    // the size first.
    if (m >= static_cast<int>(menu.size())) return false;
    // The name is tested along with the code, so a separator or a nameless item that happens to
    // carry the code cannot pass for the command.
    for (const item_struct& it : menu[m].item)
      if (it.item_code == code && !it.item_name.empty() && it.item_name[0] != '-') return true;
    return false;
  };
  // Without a first menu the tests below would only repeat that About and Quit are not there, so
  // the check stops with one fault.
  if (menu.empty() || menu[0].menu_name.empty()) {
    faults->push_back(where + "no first menu");
    return;
  }
  if (!has_item(0, MENU_CMD_ABOUT)) faults->push_back(where + "menu 0 has no About item (0)");
  // The code of Quit differs from program to program and is asked for by program, while About has
  // the same code in the menus of all five.
  const int quit = MENU_quit_command(file.program);
  if (!has_item(0, quit))
    faults->push_back(where + "menu 0 has no Quit item (" + std::to_string(quit) + ")");
  if (file.program == PROG_AVIORNA) {
    // A parent of -1 means that the menu stands on the bar. A block out of order, or a title
    // written with a parent code where 0 belongs, shows up here.
    for (int m = 0; m < MENU_TOP_COUNT; ++m)
      if (menu[m].menu_name.empty() || menu[m].menu_prnt != -1)
        faults->push_back(where + "menu " + std::to_string(m) + " is not a menu on the bar");
    // These menus are filled later by position, so each of them must have a title and hang below
    // the location menu although it has no items in the file.
    for (int m = MENU_REGION_FIRST; m <= MENU_REGION_LAST; ++m)
      if (menu[m].menu_name.empty() || menu[m].menu_prnt != MENU_SIM_LOCATION_MENU)
        faults->push_back(where + "region menu " + std::to_string(m) +
                          " is not a submenu of menu " + std::to_string(MENU_SIM_LOCATION_MENU));
  }
  // The check called here reads the file once more and so fills the menu list afresh. It comes
  // last, when the tests above have finished with the list.
  if (file.program == PROG_CAMBREL || file.program == PROG_HULLCRAFT ||
      file.program == PROG_METEODESK) {
    // Every item is one of the editor's commands; a separator carries MENU_CMD_NONE.
    DATAGEN_verify_editor_menus(tree, file, faults);
  }
}

// Compares the code of each named item with the commands the editor knows, so that a menu cannot
// offer an item that no command answers. It sets the folder and the language and reads the file by
// itself, so it does not depend on the menu-file check having run before.
void DATAGEN_verify_editor_menus(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  app_path_scope_class scope(tree);
  // The file as the program reads it; the reader's own faults are the menu-file check's.
  std::vector<lang_fault_struct> read_faults;
  // Set here as well, although the menu-file check has already done so when it makes the call,
  // because this function can also be the outermost one.
  mnw.lang = file.lang;
  MACIBM_read_menu_file(app_path + file.path, file.lang, &read_faults);
  {
    // About and Quit get no exception: their codes must be in the editor's command list like those
    // of the other items.
    const std::vector<int> commands = editor_commands(file.program);
    // Submenus are covered along with the menus on the bar, since both are in the one list. A menu
    // without items adds no fault.
    for (size_t m = 0; m < menu.size(); ++m)
      for (const item_struct& it : menu[m].item) {
        // Separators carry MENU_CMD_NONE, which need not be a command, so they are passed over by
        // their name and not by their code. An item with a proper name gets no such pass, whatever
        // its code.
        if (it.item_name.empty() || it.item_name[0] == '-') continue;
        if (std::find(commands.begin(), commands.end(), it.item_code) == commands.end())
          faults->push_back(where + "menu " + std::to_string(m) + " item \"" + it.item_name +
                            "\" has code " + std::to_string(it.item_code) +
                            ", no command of the program");
      }
  }
}

// Loads the file through the programs' reader into an array indexed by text number and then tests
// that array: first that each number in use has a text, then the form that certain texts must
// have. The later tests pass over an empty text, so they do not add a second fault for a text that
// is simply not there.
void DATAGEN_verify_text_file(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  app_path_scope_class scope(tree);
  // The reader gets a bare pointer and no size, so the vector must have its STL_TEXTS entries from
  // the start. The ones that the file does not give stay empty, and empty is what the tests below
  // take as missing.
  std::vector<std::string> texts(STL_TEXTS);
  std::vector<lang_fault_struct> read_faults;
  // The call takes no language, and unlike in the menu check mnw.lang is not set, so it keeps the
  // caller's value here.
  MACIBM_read_text_file(app_path + file.path, texts.data(), &read_faults);
  // The reader reports a number met twice, so a later window that takes a number already in
  // use fails here.
  for (const lang_fault_struct& f : read_faults) faults->push_back(where + LANG_fault_text(f));
  // The range is tested before the text is looked up, so a number outside the array gives a fault
  // and not a read past its end. A line that has its number but no text counts as missing too.
  for (int n : DATAGEN_text_numbers_used(file.program))
    if (n < 0 || n >= STL_TEXTS || texts[n].empty())
      faults->push_back(where + "text " + std::to_string(n) + " is missing");
  // The main screen formats its line with text 314: the program's own check must accept it.
  if (file.program == PROG_HULLCRAFT && !texts[HC_TXT_MAIN_FORMAT].empty() &&
      !HC_main_format_ok(texts[HC_TXT_MAIN_FORMAT]))
    faults->push_back(where + "text " + std::to_string(HC_TXT_MAIN_FORMAT) + " \"" +
                      texts[HC_TXT_MAIN_FORMAT] +
                      "\" is not a format of exactly two floating conversions");
  // The map labels the other aircraft slots by putting the number in place of text 626's one
  // numeric conversion; any other '%' would be drawn as it stands.
  if (file.program == PROG_AVIORNA && !texts[TXT_MAP_OTHER_SLOT].empty() &&
      !TXT_one_number_only(texts[TXT_MAP_OTHER_SLOT]))
    faults->push_back(where + "text " + std::to_string(TXT_MAP_OTHER_SLOT) + " \"" +
                      texts[TXT_MAP_OTHER_SLOT] +
                      "\" is not a text with exactly one numeric conversion and no other '%'");
  // The weather window's lists: '-'-separated items, no '|' that would cut a label off.
  if (file.program == PROG_AVIORNA) {
    // In these entries count is the number of items the list must have, not the length of a run of
    // text numbers as in DATAGEN_text_numbers_used.
    std::vector<txt_run_struct> lists(std::begin(TXT_SIM_WEATHER_LISTS),
                                      std::end(TXT_SIM_WEATHER_LISTS));
    // A count of 0 leaves the number of items open; for the two lists added here only the '|' is
    // ruled out.
    lists.push_back({TXT_WXR_PATCHY_LIST, 0});
    lists.push_back({TXT_WXR_METEOR_LIST, 0});
    for (const txt_run_struct& l : lists) {
      const std::string& t = texts[l.first];
      // An empty text would be counted as a list of one item and reported for its count, which
      // would hide the real cause.
      if (t.empty()) continue;
      // Items are counted by their separators: dry-wet-puddly-very wet-flooded-standing water has
      // five dashes and so six items. A hyphen inside an item would count as a separator as well,
      // so a choice has to be worded without one.
      const int items = 1 + static_cast<int>(std::count(t.begin(), t.end(), '-'));
      if (t.find('|') != std::string::npos || (l.count > 0 && items != l.count))
        faults->push_back(where + "list text " + std::to_string(l.first) + " \"" + t +
                          "\" is not " + (l.count > 0 ? std::to_string(l.count) : "a list of") +
                          " '-'-separated items without '|'");
    }
  }
}

// Checks each data set's label in its parts: one description, one '|', a column block of fixed
// size and a heading for each position that the set fills. The label is taken from the file as the
// reader returns it, so a blank lost on the way from DATAGEN_data_label shows up as a wrong block
// size.
void DATAGEN_verify_data_labels(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  app_path_scope_class scope(tree);
  std::vector<std::string> texts(STL_TEXTS);
  std::vector<lang_fault_struct> read_faults;
  // The reader's faults are collected but not passed on; DATAGEN_verify_text_file is the check
  // that reports them.
  MACIBM_read_text_file(app_path + file.path, texts.data(), &read_faults);
  // Goes through the catalogue and not through the lines of the file, so a set whose line is
  // missing is found as well.
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    const int n = DATA_SET_TABLE[set].text;
    // The number is used as an index without a test, so the text numbers in DATA_SET_TABLE have to
    // lie between 0 and STL_TEXTS - 1. DATAGEN_verify_text_file tests that range.
    const std::string& text = texts[static_cast<size_t>(n)];
    // Names the set and the text number together: the set leads to the entry in the catalogue, the
    // number to the line in the file.
    const std::string what = where + "data set " + std::to_string(set) + " (text " +
                             std::to_string(n) + ")";
    const size_t bar = text.rfind('|');
    // The first and the last '|' must be the same one, and it must not be the first character, as
    // that would leave no description. A missing text is empty, has no '|' and is reported here
    // too.
    if (bar == std::string::npos || text.find('|') != bar || bar == 0) {
      faults->push_back(what + " has no single description before one '|'");
      // Goes on with the next set, because without a single '|' there is no telling where the
      // column block begins.
      continue;
    }
    // The size is compared exactly, blanks included. When the last column has no second line the
    // block ends in blanks, so a step that trimmed line ends would make such a label too short and
    // be noticed here.
    if (text.size() - bar - 1 != static_cast<size_t>(DATA_LABEL_BLOCK)) {
      faults->push_back(what + " has a column block of " + std::to_string(text.size() - bar - 1) +
                        " characters, not " + std::to_string(DATA_LABEL_BLOCK));
      continue;
    }
    // Reached only by a label that has passed both tests, so the splitter gets a block of the size
    // it is laid out for.
    const data_label_struct l = DATA_split_label(text);
    data_set_struct d;
    // Asks the programs' own description which positions the set fills, so that the headings are
    // compared with the data and not with the catalogue text they were made from.
    DATA_describe(set, &d);
    // A position counts as filled when its pointer is not that of empty_slot. Only the first
    // heading line is demanded; the second may be blank, as a column without a comma leaves it.
    // The fault counts positions from 1.
    for (int k = 0; k < DATA_POSITIONS; ++k)
      if (d.pos[k].f != &empty_slot && l.line1[k].empty())
        faults->push_back(what + " has no heading for position " + std::to_string(k + 1));
  }
}
