// The generator's table of every file it writes: where, which kit makes it, and what the verify
// pass checks in it. Making the tree walks this table, so no file is written that the table does
// not list, and the verify pass walks it again together with the shell's list of required files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the verify pass checks in a file (bits).
using datagen_checks_t = std::uint64_t;
enum datagen_check_enum : datagen_checks_t {
  DG_CHECK_IMAGE = 1 << 0,         // a PNG the programs' reader opens, sides at most 1024
  DG_CHECK_TEXTURE = 1 << 1,       // sides are powers of two
  DG_CHECK_INTERFACE = 1 << 2,     // 512 x 512, glyph cells, swatches, contrast, regions
  DG_CHECK_GLYPH_SHEET = 1 << 3,   // 512 x 512 sheet of two-byte glyphs
  DG_CHECK_MENU_FILE = 1 << 4,     // reads without a fault; item lengths; About and Quit
  DG_CHECK_TEXT_FILE = 1 << 5,     // reads without a fault; every text number the code uses
  DG_CHECK_AIRFOIL = 1 << 6,       // reads as version 700; rows pass the loader's checks
  DG_CHECK_AIRCRAFT = 1 << 7,      // reads back, re-writes identically, flyable, airfoils load
  DG_CHECK_CLASS_PANEL = 1 << 8,   // 1024 x 1024, opaque below the glare shield, clear above
  DG_CHECK_TEXTURE_STAGE = 1 << 9,  // the trainer's texture stage finds every required image
  DG_CHECK_AIRPORTS = 1 << 10,       // reads as the simulator and the tools, writes back the same
  DG_CHECK_SOUND = 1 << 11,          // a 22050 Hz PCM WAV file the engine's reader takes
  DG_CHECK_SOUND_LOOP = 1 << 12,     // a loop: its end joins its start
  DG_CHECK_NAVAIDS = 1 << 13,        // every kind in the start region, ILS sets, writes back
  DG_CHECK_FIXES = 1 << 14,          // reads with named fixes
  DG_CHECK_AIRWAYS = 1 << 15,        // reads with low and high airways
  DG_CHECK_INSTRUMENT = 1 << 16,     // an instrument's base image: its family's sides
  DG_CHECK_LIGHT_SHEET = 1 << 17,    // 256 x 128 RGBA, five sprites kept apart
  DG_CHECK_WEAPON = 1 << 18,         // reads back, re-writes identically, loads finite
  DG_CHECK_WORLD_ART = 1 << 19,      // a start-up texture: its row's channels and layout
  DG_CHECK_KEYS_FILE = 1 << 20,      // the start-up's reader takes the default key map back
  DG_CHECK_ROAD_NET = 1 << 21,       // road types, textures and wires read back, images found
  DG_CHECK_LAND_USE_IMAGE = 1 << 22,  // legacy tiles: a land-use image (RGB, or a one-channel 4:1
                                      // atlas); a model or roads.net resolving through the library
  DG_CHECK_FDR_SAMPLE = 1 << 30,     // the recorder's reader takes it whole; its files exist
  DG_CHECK_TERRAIN_DEF = 1 << 23,    // the terrain reader takes it; images found, base present
  DG_CHECK_OBJECT = 1 << 24,         // reads as an object, a level, a finite sphere, its texture
  DG_CHECK_START_AIRCRAFT = 1 << 28,  // loads unrepaired; a special start's companion's role
  DG_CHECK_LAND_USE = 1 << 26,       // the legacy tiles' table reader takes its 80 records back
  DG_CHECK_AIRPORT_OBJECTS = 1 << 25,  // library exports; objects; sign atlas cells and textures
  DG_CHECK_SCENERY_TILE = 1 << 27,  // loads whole; runway ground level; seams; the inner sea
  DG_CHECK_SCENERY_CONTENT = 1 << 29,  // the default scenery's objects, facades and forest read back
  DG_CHECK_SKY_COLORS = datagen_checks_t{1} << 31,  // sky and light tables: sizes, day and night
  DG_CHECK_SERIAL_MAP = datagen_checks_t{1} << 37,  // the port map's reader takes the defaults back
  DG_CHECK_EDITOR_MENUS = datagen_checks_t{1} << 38,  // every menu code a command of the editor
  DG_CHECK_INSTRUMENT_LAYER = datagen_checks_t{1} << 39,  // a layer image matches its art row
  DG_CHECK_PAINT_DETAILS = datagen_checks_t{1} << 34,  // struts, tyres, doors, speed brakes painted
  DG_CHECK_PLANET = datagen_checks_t{1} << 32,  // star catalogue bands and closing; half-globe seam
  DG_CHECK_WEAPON_PAINT = datagen_checks_t{1} << 35,  // found by the texture stage's path rule; not one colour
  DG_CHECK_WEATHER_REPORTS = datagen_checks_t{1} << 33,  // every airport's report read back
  DG_CHECK_LEGACY_PANEL = datagen_checks_t{1} << 42,  // legacy sheets, cut table, demo aircraft
  DG_CHECK_PLUGIN_FOLDER = datagen_checks_t{1} << 43,  // the plug-in folder: no file but the manager
  DG_CHECK_EDITOR_LAYOUTS = datagen_checks_t{1} << 45,  // the aircraft editor's layouts name their art; art sizes
  DG_CHECK_DATA_LABELS = datagen_checks_t{1} << 36,  // every data-set label splits into a description and its columns
  DG_CHECK_INS_SPEC_FILE = datagen_checks_t{1} << 40,  // the loader reads the table's values back
  DG_CHECK_MAP_SHEET = datagen_checks_t{1} << 44,  // a map's symbol sheet or strip: cells, glyphs and digits where the maps cut them
  DG_CHECK_HUD_LAYOUT = datagen_checks_t{1} << 46,  // every HUD element slot lies inside the HUD glass
  DG_CHECK_FMS_PLAN = datagen_checks_t{1} << 47,  // the plan reader takes it: five typed entries, identifiers found
  DG_CHECK_FUEL_SPECS = datagen_checks_t{1} << 48,  // a fuel gauge's file: read back, its needles' pivots on the face where the art turns them
  DG_CHECK_DIAL_SPECS = datagen_checks_t{1} << 49,  // a scaled dial's file: pivot on the face, ticks at the needle's tip; a fixed-art airspeed face's 120 on the needle's law
  DG_CHECK_ATC_FACILITIES = datagen_checks_t{1} << 41,  // the controller's airports, localizers, glide slopes, tanker
  DG_CHECK_PANEL_LAYOUT = datagen_checks_t{1} << 50,  // the aircraft's panel layout: slots as laid out, art present, boxes apart below the shield, each slot's hot spots and text cells on its art
  DG_CHECK_SITUATION = datagen_checks_t{1} << 51,  // the simulator's situation reader takes it; its aircraft exists
  DG_CHECK_DATAREF_LIST = datagen_checks_t{1} << 52,  // the plug-in kit's list names every dataref as the tables serve it
};

struct datagen_file_struct;
// Writes one file of the table below the tree; "" or what went wrong.
using datagen_make_fn = std::string (*)(const std::string& tree, const datagen_file_struct& file);

struct datagen_file_struct {
  std::string path;      // relative to the tree, ':' separators, as the programs name it
  const char* producer;  // the kit that makes it
  datagen_make_fn make;
  datagen_checks_t checks;  // datagen_check_enum bits
  int program;           // the program of a menu or text file, else -1
  int lang;              // the language folder of a menu or text file or the sheet, else -1
};

// Every file of the default tree, in the order it is written.
const std::vector<datagen_file_struct>& DATAGEN_file_table();

// The table's entry for a path, or null.
const datagen_file_struct* DATAGEN_find_file(const std::string& path);

// The checks of a file in words ("image, texture, ..."), for listings.
std::string DATAGEN_check_names(datagen_checks_t checks);

// Whether a path below the tree (':' separators) names a file the programs write there while they
// run: a program's preferences and the resolution preferences at a normal exit, the logs every
// start opens, a screenshot, a take of a screen movie entered without a leading '/'. A first start
// is preferences-free, so the generator makes none of them; a tree the programs have run in holds
// them, and they are none of the verify pass's business.
bool DATAGEN_is_run_time_file(const std::string& path);

// The literal the path table appends to app_path for a folder global (':' separators), or "".
std::string DATAGEN_folder_literal(const std::string* global);

// The platform form of a table path below the tree: ':' become '/'.
std::string DATAGEN_tree_path(const std::string& tree, const std::string& path);
