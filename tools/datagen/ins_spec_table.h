// The geometry of the default instrument specification files: per tape entry its strip image and
// rows, per scroll entry its drum columns and rows and tick rows, per custom file its values. The
// spec-file kit writes the 165 files from it, the verify pass compares what the loader reads with
// it, and the instrument painters draw their strips and drums from it, so art and files agree.
#pragma once

#include <algorithm>

#include "aircraft/ins_specs.h"
#include "panel/art_contract.h"

// A drum strip: per drum a column `drum_dx` wide of 14 cells `cell_dy` high, from the bottom:
// margin, leading zero, 1..9, inner zero, two margins.
inline constexpr int DATAGEN_DRUM_CELLS = INS_DRUM_CELLS;
inline constexpr int DATAGEN_DRUM_DX = INS_DRUM_DX;
inline constexpr int DATAGEN_DRUM_CELL_DY = INS_DRUM_CELL_DY;

// The compass card strip of types 551..553: 464 units across its width, value 412 at the left
// edge, one pixel a unit.
inline constexpr int DATAGEN_COMPASS_DX = INS_COMPASS_DX;
inline constexpr int DATAGEN_COMPASS_DY = INS_COMPASS_DY;
inline constexpr float DATAGEN_COMPASS_UNITS = 464.0f;
inline constexpr float DATAGEN_COMPASS_LEFT = 412.0f;

// The twin fuel gauge (410): its needles' pivots at (x, y) and (-x, y) in art pixels from the
// centre, as its custom file holds them, and the needles' length from the pivot.
inline constexpr float DATAGEN_FUEL_TWIN_PIVOT_X = -24.0f;
inline constexpr float DATAGEN_FUEL_TWIN_PIVOT_Y = 0.0f;
inline constexpr int DATAGEN_FUEL_TWIN_NEEDLE = 18;

// The moving maps (219-224): the rose centre of the arc modes, art pixels below the centre; the
// full rose and north up turn about the centre. A background too low for it (a map moved far up
// or down on its face) takes the rose as low as leaves its aircraft symbol inside.
inline constexpr float DATAGEN_MAP_ARC_ROSE_Y = -80.0f;
inline float DATAGEN_map_arc_rose_y(int type) {
  constexpr float kSymbolRoom = 10.0f;  // the aircraft symbol's half and a pixel or two
  const float half = static_cast<float>(INS_art(type).layer[0].height) / 2.0f;
  return half > 0.0f ? std::max(DATAGEN_MAP_ARC_ROSE_Y, kSymbolRoom - half) : DATAGEN_MAP_ARC_ROSE_Y;
}

// The values a default file holds: what the loader must read back from it.
ins_spec_record_struct DATAGEN_ins_spec_values(const ins_spec_file_struct& f);
// The instrument family whose handler reads a custom file's values ("dial", "lever", "HSI", ...);
// nullptr for a file no family claims (its values would be zeros nothing calibrated) and for
// tape and drum files.
const char* DATAGEN_ins_custom_family(const ins_spec_file_struct& f);

// The strip image a tape entry's rows point into, in pixels.
void DATAGEN_ins_tape_strip(int tape_en, int* dx, int* dy);
// Whether the instrument file at `path` (as the file table names it) is a scaled dial's or a square
// gauge's custom file.
bool DATAGEN_ins_spec_is_dial(const std::string& path);
// Whether the instrument file at `path` is a fuel gauge's custom file (types 408 and 410).
bool DATAGEN_ins_spec_is_fuel(const std::string& path);
// The needle painters' length from the pivot to the tip on a frame whose smaller side is `side`.
int DATAGEN_needle_length(int side);
// The tick and number radii of a dial the program scales, in art pixels from its pivot (0 for the
// square gauges, whose file holds the pivot only); false for any other type.
bool DATAGEN_dial_radii(int type, float* tick, float* number);
// The first row of tape entry `tape_en` (t_bot, t_top, v_bot, v_top, misc1); zeros for none.
void DATAGEN_ins_tape_row(int tape_en, float row[5]);

// ---- the spec-file kit (ins_spec_kit.cpp) ------------------------------------------------------

#include <string>
#include <vector>

#include "tools/datagen/file_table.h"
#include "tools/datagen/raster.h"

// The tree paths of the 165 files, "Resources:bitmaps:" + the sub path.
std::vector<std::string> DATAGEN_ins_spec_paths();
// The bytes of a default file: "I", "750 version", the rows, every line ending CR LF, numbers in
// the "C" form.
std::string DATAGEN_ins_spec_text(const ins_spec_file_struct& f);
std::string DATAGEN_make_ins_spec_file(const std::string& tree, const datagen_file_struct& file);
// Reads the file back through the loader's parser and compares it with the table; a tape row's t
// range must lie inside its strip image. For the first tape file also runs the real loader on the
// whole tree and compares every array with the table.
void DATAGEN_verify_ins_spec_file(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults);

// The compass card: a tick every 5 units, a long one every 10 and a label every 30 (N, 3, 6, E,
// ...), column c showing 412 - c units, wrapped into 0..360.
raster_canvas_class DATAGEN_paint_compass_card(int dx, int dy);
// A drum strip of `drums` columns: per column the 14 cells from the bottom (margin, 0, 1..9, 0,
// margin, margin).
raster_canvas_class DATAGEN_paint_drum_strip(int drums, int drum_dx, int cell_dy);
