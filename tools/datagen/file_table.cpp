// The table of every file the generator writes, built from the same path, language and program
// tables the programs open their files with.
#include "tools/datagen/file_table.h"

#include <algorithm>
#include <filesystem>

#include "aircraft/files/acf_defaults.h"
#include "core/app_paths.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mem_map.h"
#include "core/program.h"
#include "panel/art_contract.h"
#include "platform/files.h"
#include "scenery/draw/world_tex_table.h"
#include "shell/lang_texts.h"
#include "shell/required_files.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/ins_spec_table.h"
#include "tools/datagen/panel_layouts.h"
#include "tools/datagen/scenery_content.h"
#include "tools/datagen/scenery_kit.h"

// Lists the files of the data tree as rows of path, group, maker, check bits, program and
// language, then makes the tree from those rows and checks it. The table is built once, on first
// use, and both passes walk it in the same order. Making creates the folders and calls each row's
// maker, stopping at the first fault. Verifying hands the rows one at a time to a worker thread
// through a shared job record, and gathers all faults in one list. Row paths use ':' between
// folders, and DATAGEN_tree_path turns them into real paths under the tree.
std::string DATAGEN_folder_literal(const std::string* global) {
  // The match is on the address of the global, not on its text, so the result is the table's
  // literal whatever the global holds at the moment. A global that is not in the table gives an
  // empty string, and a path built on it would have no folder.
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == global) return e.literal;
  return "";
}

namespace {

// This list drives three things: the menu and text rows for each language, the generated paths
// DATAGEN_is_run_time_file accepts, and the required files DATAGEN_verify looks up. A program
// added here needs makers that know its number.
const int kPrograms[] = {PROG_AVIORNA, PROG_GEOWEAVE, PROG_HULLCRAFT, PROG_METEODESK,
                         PROG_CAMBREL};

std::vector<datagen_file_struct> build_table() {
  // These literals are prefixes joined directly to file names, so each must already end in its
  // separator.
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  const std::string menus = DATAGEN_folder_literal(&men_path);
  const std::string texts = DATAGEN_folder_literal(&txt_path);
  const char* images = "shell images";
  const char* language = "language files";

  // The last two fields are the program and the language, with -1 where the file belongs to none.
  // The check bits decide which verifiers check_file runs; the maker is called whatever they are.
  std::vector<datagen_file_struct> t = {
      {bitmaps + REQ_INTERFACE_IMAGE, images, DATAGEN_make_interface,
       DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_INTERFACE, -1, -1},
      {bitmaps + REQ_BLANK_IMAGE, images, DATAGEN_make_blank, DG_CHECK_IMAGE | DG_CHECK_TEXTURE,
       -1, -1},
      {bitmaps + REQ_INTRO_IMAGE, images, DATAGEN_make_intro, DG_CHECK_IMAGE | DG_CHECK_TEXTURE,
       -1, -1},
  };
  // Each language gets a menu file and a text file for each of the five programs, so ten rows a
  // language.
  for (int lang = 0; lang < LANG_COUNT; ++lang)
    for (int program : kPrograms) {
      const std::string name = LANG_program_file(program);
      // The extra bits go on the menu row only. Every language of this one program has its menu
      // codes checked.
      datagen_checks_t editor =
          program == PROG_GEOWEAVE ? datagen_checks_t{DG_CHECK_EDITOR_MENUS} : datagen_checks_t{0};
      // The aircraft editor's layouts are checked once, with its first menu file.
      if (program == PROG_HULLCRAFT && lang == 0) editor |= datagen_checks_t{DG_CHECK_EDITOR_LAYOUTS};
      t.push_back({menus + LANG_FOLDERS[lang] + name, language, DATAGEN_make_menu_file,
                   DG_CHECK_MENU_FILE | editor, program, lang});
      // The text file has the same name as the menu file and differs only in its top folder. The
      // data-label check is added for one program's texts, in every language.
      t.push_back({texts + LANG_FOLDERS[lang] + name, language, DATAGEN_make_text_file,
                   program == PROG_AVIORNA ? DG_CHECK_TEXT_FILE | DG_CHECK_DATA_LABELS
                                           : datagen_checks_t(DG_CHECK_TEXT_FILE),
                   program, lang});
    }
  // The sheet carries a language but no program, since the programs share it. It sits in the menu
  // folder although it is an image.
  t.push_back({menus + LANG_KOREAN_SHEET, language, DATAGEN_make_glyph_sheet,
               DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_GLYPH_SHEET, -1, LANG_KOREAN});

  const std::string airfoils = DATAGEN_folder_literal(&afl_path);
  for (const datagen_foil_struct& foil : DATAGEN_default_foils())
    t.push_back({airfoils + foil.name, "aircraft", DATAGEN_make_airfoil, DG_CHECK_AIRFOIL, -1, -1});
  t.push_back({ACF_DEFAULT_AIRCRAFT, "aircraft", DATAGEN_make_trainer,
               DG_CHECK_AIRCRAFT | DG_CHECK_PANEL_LAYOUT, -1, -1});
  // Weapons and their paints share one folder and one group label, but have separate makers and
  // checks.
  const std::string weapons = DATAGEN_folder_literal(&wpn_path);
  for (const std::string& name : DATAGEN_weapon_names())
    t.push_back({weapons + name, "weapons", DATAGEN_make_weapon, DG_CHECK_WEAPON, -1, -1});
  for (const std::string& name : DATAGEN_weapon_paint_names())
    t.push_back({weapons + name, "weapons", DATAGEN_make_weapon_paint,
                 DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_WEAPON_PAINT, -1, -1});
  for (const datagen_class_panel_struct& panel : DATAGEN_class_panels())
    t.push_back({bitmaps + panel.name, "panels", DATAGEN_make_class_panel,
                 DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_CLASS_PANEL, -1, -1});
  // The trainer's own panel goes through the same maker and checks as the class panels. Its path
  // comes complete, so no bitmap folder is put in front.
  t.push_back({DATAGEN_trainer_panel_path(), "panels", DATAGEN_make_class_panel,
               DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_CLASS_PANEL, -1, -1});
  for (const std::string& name : DATAGEN_geometry_images())
    t.push_back({bitmaps + name, "geometry", DATAGEN_make_geometry_image,
                 DG_CHECK_IMAGE | DG_CHECK_TEXTURE, -1, -1});
  for (const std::string& name : DATAGEN_legacy_panel_images())
    t.push_back({bitmaps + name, "legacy panel", DATAGEN_make_legacy_sheet,
                 DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_LEGACY_PANEL, -1, -1});
  // The demonstration aircraft behind a legacy panel, with its own nearest sheet.
  t.push_back({DATAGEN_LEGACY_DEMO_SHEET, "legacy panel", DATAGEN_make_legacy_sheet,
               DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_LEGACY_PANEL, -1, -1});
  // Both bits apply, so this file passes through the general aircraft verifier and then the legacy
  // panel one.
  t.push_back({DATAGEN_LEGACY_DEMO_AIRCRAFT, "legacy panel", DATAGEN_make_legacy_demo,
               DG_CHECK_AIRCRAFT | DG_CHECK_LEGACY_PANEL, -1, -1});
  t.push_back({DATAGEN_TRAINER_PAINT, "geometry", DATAGEN_make_trainer_paint,
               DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_TEXTURE_STAGE |
                   DG_CHECK_PAINT_DETAILS,
               -1, -1});
  // The special starts' companions, each with its paint.
  for (const std::string& path : DATAGEN_start_aircraft()) {
    // The tanker flies with a head-up display: its slots are checked against its glass.
    const datagen_checks_t hud =
        path.find("Tanker.acf") != std::string::npos ? datagen_checks_t(DG_CHECK_HUD_LAYOUT)
                                                     : datagen_checks_t{0};
    // Each companion gets the general aircraft check, the special-start check and the panel layout
    // check. The head-up display bit is zero for all but the tanker.
    t.push_back({path, "aircraft", DATAGEN_make_start_aircraft,
                 DG_CHECK_AIRCRAFT | DG_CHECK_START_AIRCRAFT | DG_CHECK_PANEL_LAYOUT | hud,
                 -1, -1});
    // The paint's path is derived from the aircraft's own path, so the two rows stay paired when
    // the list of companions changes.
    t.push_back({DATAGEN_paint_path(path), "geometry", DATAGEN_make_trainer_paint,
                 DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_TEXTURE_STAGE |
                     DG_CHECK_PAINT_DETAILS,
                 -1, -1});
  }
  // The aircraft editor opens the example on its first start, so that start reads a real file.
  t.push_back({DATAGEN_EXAMPLE_AIRCRAFT, "aircraft", DATAGEN_make_trainer, DG_CHECK_AIRCRAFT, -1,
               -1});
  // This row stands after the one for DATAGEN_TRAINER_PAINT. DATAGEN_make works in table order, so
  // that paint is already in the tree when this maker runs.
  t.push_back({DATAGEN_EXAMPLE_PAINT, "geometry", DATAGEN_copy_trainer_paint,
               DG_CHECK_IMAGE | DG_CHECK_TEXTURE, -1, -1});
  // Every instrument type's base image, at its name of the programs' own table. A base whose
  // art row is not a power of two on a side (the radio heads) is baked at its own size.
  auto pow2 = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
  // Both sides must be powers of two to earn the texture check: 64 & 63 is 0 and passes, 48 & 47
  // is 32 and does not. Types 505 to 511 carry the dial bit together with the instrument bit,
  // which sends them to DATAGEN_verify_asi_face in check_file.
  for (int type = 0; type < INS_TYPE_COUNT; ++type)
    t.push_back({bitmaps + ins_path[type], "instruments", DATAGEN_make_instrument,
                 datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_INSTRUMENT) |
                     (pow2(INS_art(type).base_dx) && pow2(INS_art(type).base_dy)
                          ? datagen_checks_t(DG_CHECK_TEXTURE)
                          : datagen_checks_t{0}) |
                     (type >= 505 && type <= 511 ? datagen_checks_t(DG_CHECK_DIAL_SPECS)
                                                 : datagen_checks_t{0}),
                 -1, -1});
  // Their layer images, as the art rows list them (sides the drawing relies on, not powers of
  // two).
  for (const std::string& path : DATAGEN_instrument_layer_paths())
    t.push_back({path, "instrument layers", DATAGEN_make_instrument_layer,
                 datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_INSTRUMENT_LAYER) |
                     (DATAGEN_is_map_sheet(path) ? datagen_checks_t(DG_CHECK_MAP_SHEET)
                                                 : datagen_checks_t{0}),
                 -1, -1});
  // The instrument specification files the loader reads at every load of the user's aircraft.
  for (const std::string& path : DATAGEN_ins_spec_paths())
    t.push_back({path, "instrument specifications", DATAGEN_make_ins_spec_file,
                 datagen_checks_t(DG_CHECK_INS_SPEC_FILE) |
                     (DATAGEN_ins_spec_is_dial(path) ? datagen_checks_t(DG_CHECK_DIAL_SPECS)
                                                     : datagen_checks_t{0}) |
                     (DATAGEN_ins_spec_is_fuel(path) ? datagen_checks_t(DG_CHECK_FUEL_SPECS)
                                                     : datagen_checks_t{0}),
                 -1, -1});
  t.push_back({DATAGEN_LIGHT_SHEET, "instruments", DATAGEN_make_light_sheet,
               DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_LIGHT_SHEET, -1, -1});
  // The loop holds the addresses of the path globals, because DATAGEN_folder_literal looks them up
  // by address and the navaid row compares against &ear_path. Each of the two folders gets the
  // same four file names.
  for (const std::string* folder : {&ear_path, &mar_path}) {
    t.push_back({DATAGEN_folder_literal(folder) + "apt.dat", "navigation data",
                 DATAGEN_make_airports, DG_CHECK_AIRPORTS, -1, -1});
    // Earth's navaids also give the controller every kind of facility around KSBD.
    t.push_back({DATAGEN_folder_literal(folder) + "nav.dat", "navigation data",
                 DATAGEN_make_navaids,
                 datagen_checks_t(DG_CHECK_NAVAIDS) |
                     (folder == &ear_path ? datagen_checks_t(DG_CHECK_ATC_FACILITIES) : 0),
                 -1, -1});
    t.push_back({DATAGEN_folder_literal(folder) + "fix.dat", "navigation data",
                 DATAGEN_make_fixes, DG_CHECK_FIXES, -1, -1});
    t.push_back({DATAGEN_folder_literal(folder) + "awy.dat", "navigation data",
                 DATAGEN_make_airways, DG_CHECK_AIRWAYS, -1, -1});
  }
  // The weather reports the briefing tool starts from, as the simulator's download names them.
  t.push_back({"METAR.rwx", "weather", DATAGEN_make_weather_reports, DG_CHECK_WEATHER_REPORTS,
               -1, -1});
  // The start-up world art: every row of the texture table that no kit above makes.
  for (const world_tex_row_struct& row : WORLD_tex_table()) {
    // The path must be spelled exactly as the kits above spell it, since the search below compares
    // whole strings.
    const std::string path = bitmaps + row.path;
    bool made = false;
    // The search covers the rows added so far, including those this loop adds, so two texture rows
    // naming one image yield one file. A kit that makes an image from the texture table must
    // therefore push its rows before this loop, or the path appears twice.
    for (const datagen_file_struct& f : t) made = made || f.path == path;
    if (!made)
      t.push_back({path, DATAGEN_WORLD_ART, DATAGEN_make_world_art, DG_CHECK_WORLD_ART, -1, -1});
  }
  // The network file is text with two verifiers of its own, the second being the legacy resource
  // check. The other road files are treated as texture images.
  for (const std::string& name : DATAGEN_road_files())
    t.push_back({DATAGEN_default_package() + name, "roads", DATAGEN_make_road_file,
                 name == DATAGEN_ROAD_NET
                     ? datagen_checks_t(DG_CHECK_ROAD_NET | DG_CHECK_LAND_USE_IMAGE)
                                          : datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE),
                 -1, -1});
  // Taken by value because the name is rewritten below, from the kit's '/' to the table's ':'.
  for (std::string name : DATAGEN_terrain_files()) {
    // The size test keeps size() - 4 from wrapping on short names, and also asks for at least one
    // character before the extension.
    const bool def = name.size() > 4 && name.compare(name.size() - 4, 4, ".ter") == 0;
    for (char& ch : name)
      if (ch == '/') ch = ':';
    // Definitions and images come from one maker, and only the check differs. A ".ter" name gets
    // the definition check, anything else is checked as a texture.
    t.push_back({DATAGEN_default_package() + name, "terrain", DATAGEN_make_terrain_file,
                 def ? datagen_checks_t(DG_CHECK_TERRAIN_DEF) : datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE),
                 -1, -1});
  }
  // Only the lamp post is checked as an object. Each other name in this list is taken to be an
  // image, so a second model would need its own case here.
  for (const std::string& name : DATAGEN_object_files())
    t.push_back({DATAGEN_default_package() + name, "objects", DATAGEN_make_object_file,
                 name == DATAGEN_LAMP_POST_OBJ ? datagen_checks_t(DG_CHECK_OBJECT)
                                               : datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE),
                 -1, -1});
  // Only looping sounds get the extra bit for the join between their end and their start.
  for (const datagen_sound_struct& s : DATAGEN_sounds())
    t.push_back({s.path, "sounds", DATAGEN_make_sound,
                 datagen_checks_t(DG_CHECK_SOUND) | (s.loops ? datagen_checks_t(DG_CHECK_SOUND_LOOP) : datagen_checks_t{0}), -1, -1});
  // From here to the recorder sample each row stands alone, and its path comes complete from its
  // kit with no folder to add.
  t.push_back({DATAGEN_keys_file_path(), "keys", DATAGEN_make_keys_file, DG_CHECK_KEYS_FILE, -1,
               -1});
  t.push_back({DATAGEN_serial_map_path(), "serial ports", DATAGEN_make_serial_map,
               DG_CHECK_SERIAL_MAP, -1, -1});
  t.push_back({DATAGEN_dataref_list_path(), "plug-in kit", DATAGEN_make_dataref_list,
               DG_CHECK_DATAREF_LIST, -1, -1});
  t.push_back({DATAGEN_fms_plan_path(), "flight plans", DATAGEN_make_fms_plan,
               DG_CHECK_FMS_PLAN, -1, -1});
  t.push_back({DATAGEN_net_situation_path(), "situations", DATAGEN_make_net_situation,
               DG_CHECK_SITUATION, -1, -1});
  // The path, the maker and the verifier for this row all live in the recorder kit. That verifier
  // also looks for the sample's aircraft and warning sound, so it relies on other rows of this
  // table.
  t.push_back({DATAGEN_fdr_sample_path(), "recorder", DATAGEN_make_fdr_sample, DG_CHECK_FDR_SAMPLE,
               -1, -1});
  // The images first: the table's check finds every non-water number's two images.
  for (const std::string& image : DATAGEN_land_use_images())
    t.push_back({image, "land use", DATAGEN_make_land_use_image,
                 datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE | DG_CHECK_LAND_USE_IMAGE), -1, -1});
  t.push_back({DATAGEN_land_use_path(), "land use", DATAGEN_make_land_use, DG_CHECK_LAND_USE, -1,
               -1});
  // The legacy tiles' models and their texture in the default package, which its library exports.
  for (std::string name : DATAGEN_legacy_files()) {
    // Images are checked as textures. The models get DG_CHECK_LAND_USE_IMAGE, which in spite of
    // its name leads to DATAGEN_verify_legacy_file.
    const bool image = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    // Table paths use ':' throughout, and DATAGEN_find_file compares whole strings, so a '/' left
    // here would make the row impossible to find by its usual spelling.
    std::replace(name.begin(), name.end(), '/', ':');
    t.push_back({DATAGEN_default_package() + name, "legacy library", DATAGEN_make_legacy_file,
                 image ? datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE)
                       : datagen_checks_t(DG_CHECK_LAND_USE_IMAGE),
                 -1, -1});
  }
  for (const std::string& path : DATAGEN_sky_files())
    t.push_back({path, "sky", DATAGEN_make_sky_file,
                 datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE) | datagen_checks_t(DG_CHECK_SKY_COLORS), -1,
                 -1});
  for (const std::string& path : DATAGEN_planet_files()) {
    // The planet check applies to each file of this kit, and the image checks are added for the
    // PNG files alone.
    const bool image = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    t.push_back({path, "planet", DATAGEN_make_planet_file,
                 (image ? datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE) : 0) |
                     datagen_checks_t(DG_CHECK_PLANET),
                 -1, -1});
  }
  // The airport objects of the default package, then its library file, which exports them. The
  // kit's check of an object includes the object check.
  for (std::string name : DATAGEN_airport_object_files()) {
    // The test uses the '/' form of the name, which makes no difference, as only the last four
    // characters are compared.
    const bool image = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    std::replace(name.begin(), name.end(), '/', ':');
    t.push_back({DATAGEN_default_package() + name, "airport objects", DATAGEN_make_airport_object,
                 image ? datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE)
                       : datagen_checks_t(DG_CHECK_AIRPORT_OBJECTS),
                 -1, -1});
  }
  // The library file gets the same verifier as the objects it exports. Its row follows theirs, so
  // they are written first.
  t.push_back({DATAGEN_default_package() + DATAGEN_LIBRARY_FILE, "airport objects",
               DATAGEN_make_library_file, DG_CHECK_AIRPORT_OBJECTS, -1, -1});
  // The default scenery's objects, facades and forest, which its tiles and its library name.
  for (const datagen_content_file_struct& c : DATAGEN_scenery_content_files()) {
    std::string rel = c.package_path;
    std::replace(rel.begin(), rel.end(), '/', ':');
    // A file here that is not an image gets no check bits. For such a row check_file tests only
    // that the file exists.
    const bool image = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".png") == 0;
    t.push_back({DATAGEN_default_package() + rel, "default scenery",
                 DATAGEN_make_scenery_content_file,
                 image ? datagen_checks_t(DG_CHECK_IMAGE | DG_CHECK_TEXTURE) : datagen_checks_t{0}, -1, -1});
  }
  // The default scenery's tiles, after every definition and export they name.
  for (const datagen_tile_struct& tile : DATAGEN_scenery_tiles())
    t.push_back({DATAGEN_scenery_tile_path(tile), "default scenery", DATAGEN_make_scenery_tile,
                 DG_CHECK_SCENERY_TILE, -1, -1});
  return t;
}

}  // namespace

// The static is built on the first call and kept until the program ends. Pointers and references
// to its rows therefore stay valid, which DATAGEN_find_file and the verify job depend on.
const std::vector<datagen_file_struct>& DATAGEN_file_table() {
  static const std::vector<datagen_file_struct> table = build_table();
  return table;
}

// The path must be in the table's ':' form and match exactly, case included. The result is null
// when no row has it; otherwise it points into the shared table and must not be freed.
const datagen_file_struct* DATAGEN_find_file(const std::string& path) {
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (f.path == path) return &f;
  return nullptr;
}

// Turns a set of check bits into readable text. The names come out in the order of this list, not
// of the bits: the image and texture bits together give "image, texture sides", and no bits give
// an empty string.
std::string DATAGEN_check_names(datagen_checks_t checks) {
  static const struct {
    datagen_checks_t bit;
    const char* name;
  } names[] = {{DG_CHECK_IMAGE, "image"},           {DG_CHECK_TEXTURE, "texture sides"},
               {DG_CHECK_INTERFACE, "interface art"}, {DG_CHECK_GLYPH_SHEET, "glyph sheet"},
               {DG_CHECK_MENU_FILE, "menu file"},     {DG_CHECK_TEXT_FILE, "text file"},
               {DG_CHECK_EDITOR_MENUS, "editor menu codes"},
               {datagen_checks_t(DG_CHECK_EDITOR_LAYOUTS), "editor instrument layouts"},
               {DG_CHECK_AIRFOIL, "airfoil"},         {DG_CHECK_AIRCRAFT, "aircraft"},
               {DG_CHECK_CLASS_PANEL, "class panel"},
               {DG_CHECK_TEXTURE_STAGE, "texture stage"}, {DG_CHECK_PAINT_DETAILS, "paint details"}, {DG_CHECK_AIRPORTS, "airports"},
               {DG_CHECK_NAVAIDS, "navaids"}, {DG_CHECK_FIXES, "fixes"},
               {DG_CHECK_ATC_FACILITIES, "controller facilities"},
               {DG_CHECK_AIRWAYS, "airways"},
               {DG_CHECK_SOUND, "sound"}, {DG_CHECK_SOUND_LOOP, "loop join"},
               {DG_CHECK_INSTRUMENT, "instrument family"},
               {datagen_checks_t(DG_CHECK_INSTRUMENT_LAYER), "instrument layer"},
               {DG_CHECK_LIGHT_SHEET, "light sheet"}, {DG_CHECK_WEAPON, "weapon"},
               {DG_CHECK_WEAPON_PAINT, "weapon paint"},
               {DG_CHECK_WORLD_ART, "world art"},
               {DG_CHECK_KEYS_FILE, "keys file"},
               {datagen_checks_t(DG_CHECK_SERIAL_MAP), "serial port map"},
               {datagen_checks_t(DG_CHECK_INS_SPEC_FILE), "instrument specification"},
               {datagen_checks_t(DG_CHECK_DIAL_SPECS), "dial geometry"},
               {datagen_checks_t(DG_CHECK_FUEL_SPECS), "fuel gauge geometry"},
               {datagen_checks_t(DG_CHECK_MAP_SHEET), "map symbol sheet"},
               {datagen_checks_t(DG_CHECK_FMS_PLAN), "flight plan"},
               {datagen_checks_t(DG_CHECK_SITUATION), "situation"},
               {datagen_checks_t(DG_CHECK_HUD_LAYOUT), "head-up display layout"},
               {DG_CHECK_FDR_SAMPLE, "recorder sample"},
               {DG_CHECK_ROAD_NET, "road network"},
               {DG_CHECK_TERRAIN_DEF, "terrain definition"},
               {DG_CHECK_OBJECT, "object"},
               {DG_CHECK_START_AIRCRAFT, "special-start aircraft"},
               {DG_CHECK_LAND_USE, "land-use table"},
               {DG_CHECK_AIRPORT_OBJECTS, "airport objects"},
               {DG_CHECK_SCENERY_TILE, "scenery tile"},
               {DG_CHECK_LAND_USE_IMAGE, "legacy tile resource"},
               {datagen_checks_t(DG_CHECK_SKY_COLORS), "sky colours"},
               {datagen_checks_t(DG_CHECK_PLANET), "planet"},
               {datagen_checks_t(DG_CHECK_WEATHER_REPORTS), "weather reports"},
               {datagen_checks_t(DG_CHECK_DATA_LABELS), "data-set labels"},
               {datagen_checks_t(DG_CHECK_LEGACY_PANEL), "legacy panel"},
               {datagen_checks_t(DG_CHECK_PANEL_LAYOUT), "panel layout"}};
  std::string out;
  // The separator is added only once something is in the text, so there is no leading comma.
  for (const auto& n : names)
    if (checks & n.bit) out += (out.empty() ? "" : ", ") + std::string(n.name);
  return out;
}

namespace {

// `name` is `prefix`, one or more digits, then `suffix`.
bool numbered(const std::string& name, const std::string& prefix, const std::string& suffix) {
  // Strictly longer than both ends together means at least one digit lies between them, so
  // "screenshot_.bmp" fails. It also makes the subtractions below unable to wrap.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  // Only the middle is scanned. In "screenshot_12.bmp" the prefix is 11 characters and the suffix
  // 4 of 17, which leaves positions 11 and 12.
  for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

}  // namespace

// Tells whether a path is one the programs write while running, as opposed to one the generator
// makes. It works on the ':' form of the path, looks only at the text and never touches the disk.
bool DATAGEN_is_run_time_file(const std::string& path) {
  for (int program : kPrograms)
    if (path == APP_gen_path_literal(program)) return true;
  // The literal is compared with the whole path here, not used as a folder prefix as the others
  // are in the table.
  if (path == DATAGEN_folder_literal(&res_path)) return true;
  // The logs of MACIBM_open_logs, in the program's own folder.
  for (const char* log : {"Error.out", "Data.out", "Aviorna.out"})
    if (path == log) return true;
  // The briefing the briefing tool saves beside the programs.
  if (path == "Meteodesk.txt") return true;
  // The last ':' splits the folder from the name. With no ':' the file lies at the top of the
  // tree, which is the only place a screenshot is accepted.
  const size_t cut = path.rfind(':');
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // Screenshots go to the program's folder as "screenshot_N.bmp".
  if (cut == std::string::npos && numbered(name, "screenshot_", ".bmp")) return true;
  // A movie's takes are "<entered path> take-N.mov", wherever the entered path leads.
  const size_t take = name.rfind(" take-");
  // The last " take-" counts, so an entered name that contains the same words still works: "My
  // take-1 take-2.mov" is tested from " take-2.mov". The npos test comes first because substr
  // would throw on it.
  return take != std::string::npos && numbered(name.substr(take), " take-", ".mov");
}

// Joins a table path to the tree's root with exactly one '/' between them, whether or not the root
// ends in one. "out" and "Instructions:Sample Flight.fdr" give "out/Instructions/Sample
// Flight.fdr". A path already written with '/' passes through unchanged.
std::string DATAGEN_tree_path(const std::string& tree, const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == ':') c = '/';
  if (!tree.empty() && tree.back() == '/') return tree + p;
  return tree + "/" + p;
}

// ---- making and checking the whole tree --------------------------------------------------------

std::string DATAGEN_make(const std::string& tree) {
  std::error_code ec;
  // All folders are made before any file, so the makers find them in place. A folder that already
  // exists is no error, so the generator can run again over an old tree.
  for (const std::string& folder : DATAGEN_folders()) {
    std::filesystem::create_directories(std::filesystem::path(tree) / folder, ec);
    if (ec) return "cannot create " + folder + ": " + ec.message();
  }
  // The first fault ends the run and is returned with the file's path. Files written before it
  // stay in the tree, and an empty string means that every maker succeeded.
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    std::string fault = f.make(tree, f);
    if (!fault.empty()) return f.path + ": " + fault;
  }
  return "";
}

namespace {

// The file a worker checks, and where its faults go: one file at a time.
struct verify_job_struct {
  // Borrowed pointers: the tree and the fault list belong to the DATAGEN_verify call, the row to
  // the static table. Nothing here is freed.
  const std::string* tree;
  const datagen_file_struct* file;
  std::vector<std::string>* faults;
};
// The worker function receives only an int, so its real arguments travel through this one record.
// It is filled before each job starts, which is why files are checked one after another and not
// side by side.
verify_job_struct g_job;
// Set once at the start of each DATAGEN_verify and read by the worker for every file.
datagen_checks_t g_skip_checks = 0;

// Runs each verifier a row asks for and appends what they find to the list. A missing file or a
// bad image ends the work on that file, but faults from the verifiers further down add up.
void check_file(const std::string& tree, const datagen_file_struct& f,
                std::vector<std::string>* faults) {
  const std::string path = DATAGEN_tree_path(tree, f.path);
  if (!PLAT_file_exists(path)) {
    faults->push_back(f.path + ": missing file");
    return;
  }
  // Bits the caller asked to skip are removed before any test, so a skipped check leaves no trace
  // in the faults. The missing-file test above has no bit and cannot be skipped.
  const datagen_checks_t checks = f.checks & ~g_skip_checks;
  if (checks & DG_CHECK_IMAGE) {
    // The texture bit has no branch of its own. It only tells the PNG check to test the sides as
    // well, so it has no effect on a row without the image bit.
    std::string fault = DATAGEN_check_png(path, (checks & DG_CHECK_TEXTURE) != 0);
    if (!fault.empty()) {
      faults->push_back(f.path + ": " + fault);
      // The verifiers below may read the same image, so they are not run on one that already
      // failed.
      return;
    }
  }
  // From here each bit leads to its own verifier. A new check bit needs a line here, or rows that
  // carry it pass without being tested, and a line in DATAGEN_check_names to be listed by name.
  if (checks & DG_CHECK_INTERFACE) DATAGEN_verify_interface(tree, f, faults);
  if (checks & DG_CHECK_GLYPH_SHEET) DATAGEN_verify_glyph_sheet(tree, f, faults);
  if (checks & DG_CHECK_MENU_FILE) DATAGEN_verify_menu_file(tree, f, faults);
  if (checks & DG_CHECK_TEXT_FILE) DATAGEN_verify_text_file(tree, f, faults);
  if (checks & DG_CHECK_DATA_LABELS) DATAGEN_verify_data_labels(tree, f, faults);
  if (checks & DG_CHECK_EDITOR_MENUS) DATAGEN_verify_editor_menus(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_EDITOR_LAYOUTS))
    DATAGEN_verify_editor_layouts(tree, f, faults);
  if (checks & DG_CHECK_AIRFOIL) DATAGEN_verify_airfoil(tree, f, faults);
  // This verifier serves every row with the aircraft bit, not the trainer alone: the companions,
  // the example and the legacy demonstration aircraft come here too.
  if (checks & DG_CHECK_AIRCRAFT) DATAGEN_verify_trainer(tree, f, faults);
  if (checks & DG_CHECK_CLASS_PANEL) DATAGEN_verify_class_panel(tree, f, faults);
  if (checks & DG_CHECK_TEXTURE_STAGE) DATAGEN_verify_texture_stage(tree, f, faults);
  if (checks & DG_CHECK_PAINT_DETAILS) DATAGEN_verify_paint_details(tree, f, faults);
  if (checks & DG_CHECK_WEAPON_PAINT) DATAGEN_verify_weapon_paint(tree, f, faults);
  if (checks & DG_CHECK_AIRPORTS) DATAGEN_verify_airports(tree, f, faults);
  if (checks & DG_CHECK_NAVAIDS) DATAGEN_verify_navaids(tree, f, faults);
  if (checks & DG_CHECK_ATC_FACILITIES) DATAGEN_verify_atc_facilities(tree, f, faults);
  if (checks & DG_CHECK_FIXES) DATAGEN_verify_fixes(tree, f, faults);
  if (checks & DG_CHECK_AIRWAYS) DATAGEN_verify_airways(tree, f, faults);
  if (checks & DG_CHECK_WEATHER_REPORTS) DATAGEN_verify_weather_reports(tree, f, faults);
  if (checks & DG_CHECK_SOUND) DATAGEN_verify_sound(tree, f, faults);
  if (checks & DG_CHECK_INSTRUMENT) DATAGEN_verify_instrument(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_INSTRUMENT_LAYER))
    DATAGEN_verify_instrument_layer(tree, f, faults);
  if (checks & DG_CHECK_LIGHT_SHEET) DATAGEN_verify_light_sheet(tree, f, faults);
  if (checks & DG_CHECK_WEAPON) DATAGEN_verify_weapon(tree, f, faults);
  if (checks & DG_CHECK_WORLD_ART) DATAGEN_verify_world_art(tree, f, faults);
  if (checks & DG_CHECK_KEYS_FILE) DATAGEN_verify_keys_file(tree, f, faults);
  if (checks & DG_CHECK_SERIAL_MAP) DATAGEN_verify_serial_map(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_DATAREF_LIST)) DATAGEN_verify_dataref_list(tree, f, faults);
  if (checks & DG_CHECK_INS_SPEC_FILE) DATAGEN_verify_ins_spec_file(tree, f, faults);
  // One bit has two meanings. On an instrument's base image it asks for the drawn face to be
  // checked, on a specification file for the dial's numbers, and the instrument bit tells the two
  // apart.
  if (checks & datagen_checks_t(DG_CHECK_DIAL_SPECS)) {
    if (checks & DG_CHECK_INSTRUMENT)
      DATAGEN_verify_asi_face(tree, f, faults);
    else
      DATAGEN_verify_dial_specs(tree, f, faults);
  }
  if (checks & datagen_checks_t(DG_CHECK_FUEL_SPECS)) DATAGEN_verify_fuel_specs(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_MAP_SHEET)) DATAGEN_verify_map_sheet(tree, f, faults);
  if (checks & DG_CHECK_FMS_PLAN) DATAGEN_verify_fms_plan(tree, f, faults);
  if (checks & DG_CHECK_SITUATION) DATAGEN_verify_net_situation(tree, f, faults);
  if (checks & DG_CHECK_FDR_SAMPLE) DATAGEN_verify_fdr_sample(tree, f, faults);
  if (checks & DG_CHECK_ROAD_NET) DATAGEN_verify_road_net(tree, f, faults);
  if (checks & DG_CHECK_TERRAIN_DEF) DATAGEN_verify_terrain_def(tree, f, faults);
  if (checks & DG_CHECK_OBJECT) DATAGEN_verify_object(tree, f, faults);
  if (checks & DG_CHECK_START_AIRCRAFT) DATAGEN_verify_start_aircraft(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_HUD_LAYOUT)) DATAGEN_verify_hud_layout(tree, f, faults);
  if (checks & DG_CHECK_LAND_USE) DATAGEN_verify_land_use(tree, f, faults);
  if (checks & DG_CHECK_AIRPORT_OBJECTS) DATAGEN_verify_airport_objects(tree, f, faults);
  if (checks & DG_CHECK_SCENERY_TILE) DATAGEN_verify_scenery_tile(tree, f, faults);
  // Serves several kits: the land-use images, the legacy models and the road network all carry
  // this bit.
  if (checks & DG_CHECK_LAND_USE_IMAGE) DATAGEN_verify_legacy_file(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_SKY_COLORS)) DATAGEN_verify_sky_file(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_PLANET)) DATAGEN_verify_planet_file(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_LEGACY_PANEL)) DATAGEN_verify_legacy_panel(tree, f, faults);
  if (checks & datagen_checks_t(DG_CHECK_PANEL_LAYOUT)) DATAGEN_verify_panel_layout(tree, f, faults);
}

// Adapter with the signature THREAD_RunAsync expects. The int is unused, as the work comes from
// g_job, and faults go into the list and not into the return value.
int check_job(int) {
  check_file(*g_job.tree, *g_job.file, g_job.faults);
  return 1;
}

}  // namespace

// Checks a tree that has already been made and returns every fault found. An empty list means the
// checks that ran found nothing. Bits in skip_checks are left out for all files.
std::vector<std::string> DATAGEN_verify(const std::string& tree, std::uint64_t skip_checks) {
  std::vector<std::string> faults;
  // Must be set before the first worker starts, because check_file reads it there.
  g_skip_checks = skip_checks;
  for (const std::string& folder : DATAGEN_folders())
    if (!PLAT_folder_exists(tree + "/" + folder)) faults.push_back(folder + ": missing folder");

  // Every file a program needs must be one the generator makes.
  for (int program : kPrograms)
    for (const required_file_struct& r : MACIBM_required_files(program))
      if (!DATAGEN_find_file(r.path))
        faults.push_back(r.path + ": " + r.what + " of " + LANG_program_file(program) +
                         " is not generated");

  // Each file is read on a worker thread, where a reader's fatal alert (a PNG it cannot decode,
  // say) comes back as an exception instead of ending the run: the next file is still checked.
  const bool own_pool = !THREAD_IsInited();
  // The pool is started only if the caller has none, and taken down below under the same
  // condition, so a caller's own pool survives the call.
  if (own_pool) THREAD_Init();
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    // The row is a reference into the static table, so its address stays good for the whole job.
    g_job = {&tree, &f, &faults};
    // The job record must be complete by now, since the worker may begin reading it at once.
    int call = THREAD_RunAsync(check_job, 0, 1);
    try {
      // A false result means the job has not finished, and that is noted as a fault of the file.
      // An alert raised in the worker comes out of this call as an XException.
      if (!THREAD_IsDone(call, 600.0f)) faults.push_back(f.path + ": check did not finish");
    } catch (const XException& e) {
      // The alert's text is spread over four strings, some of them possibly empty. Those with text
      // are joined by " / ", so the first and third alone read as "first / third".
      std::string text;
      for (const std::string* l : {&e.c1_, &e.c2_, &e.c3_, &e.c4_})
        if (!l->empty()) text += (text.empty() ? "" : " / ") + *l;
      faults.push_back(f.path + ": " + text);
    }
    // Stands after the try block so that the call is released both when it returned and when it
    // threw.
    THREAD_Cleanup(call);
  }
  if (own_pool) THREAD_Cleanup();
  // These last checks concern folders and whole tables and not single rows, so they run directly
  // on the calling thread once the file loop is done.
  DATAGEN_verify_chatter_folder(tree, &faults);
  // No table row carries this bit, so the skip mask that check_file applies would not reach it and
  // is tested here.
  if (!(skip_checks & DG_CHECK_PLUGIN_FOLDER)) DATAGEN_verify_plugin_folder(tree, &faults);
  DATAGEN_verify_instrument_table(&faults);
  DATAGEN_verify_world_art_table(tree, &faults);
  return faults;
}
