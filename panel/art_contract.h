// What the art of every instrument type holds: the size its base image is drawn at and, per art
// layer, the kind of image (a strip of frames, a font, drums, masks), how many frames or font
// rows it holds and the sizes the drawing relies on. One row per type 0..653.
//
// The generator draws every listed layer from this table and its verify pass checks the tree
// against it; the panel recorder decodes drawn frames through it. A row whose instrument is not
// yet specified lists no layers (`specified` 0) and keeps only its base size. Read-only; any
// thread.
#pragma once

#include <string>

#include "core/tex_refs.h"

enum ins_art_kind_enum {
  ART_NONE,        // no image in this layer
  ART_FRAMES,      // a strip of `frames` equally wide frames side by side
  ART_DIGIT_FONT,  // the digit font: 16 cells a row, `rows` rows stacked from the bottom
  ART_TEXT_FONT,   // the text font: 53 cells a row, `rows` rows
  ART_STRIP,       // a scale strip that scrolls behind a window
  ART_DRUMS,       // counter drums: 0..9 and a second 0, one strip per column
  ART_MASKS,       // `frames` masks laid over drums or tapes
  ART_SHEET        // a sheet of parts the instrument cuts itself
};

struct ins_layer_art_struct {
  ins_art_kind_enum kind;
  int frames;      // frames of a strip or masks; cells of a row for the fonts (16 or 53)
  int rows;        // font rows, or rows of a sheet; 1 otherwise
  int width;       // 0: each frame is as wide as the base image; else the exact image width
  int height;      // 0: as high as the base image; else the exact image height
  int min_height;  // the least height a row may have (0: any)
  int lit;         // 1 when the layer is drawn in the lit colour
};

struct ins_art_struct {
  ins_layer_art_struct layer[4];
  int base_dx, base_dy;  // the base image's size in pixels
  int specified;         // 1 once the row lists the type's layers
};

// Drum strips (ART_DRUMS): per drum a column INS_DRUM_DX wide of INS_DRUM_CELLS cells
// INS_DRUM_CELL_DY high, from the bottom: margin, leading zero, 1..9, inner zero, two margins.
inline constexpr int INS_DRUM_CELLS = 14;
inline constexpr int INS_DRUM_DX = 10;
inline constexpr int INS_DRUM_CELL_DY = 12;
// The compass card strip of types 551..553: 464 units across, one pixel a unit.
inline constexpr int INS_COMPASS_DX = 464;
inline constexpr int INS_COMPASS_DY = 24;

// The row of an instrument type; a type outside 0..653 gets an empty row of base size 0 x 0.
const ins_art_struct& INS_art(int type);

// The base size of the instrument whose art path (as `ins_path` gives it) is `ins_name`, by its
// family folder; false when no family holds it.
bool INS_art_family_size(const std::string& ins_name, int* dx, int* dy);

// The texture reference of art layer `layer` (0..3) of panel slot `slot` is INS_layer_ref
// (core/tex_refs.h).

// The file of a layer image: the type's path with ".png" replaced by "-1.png" ... "-4.png".
std::string INS_layer_path(const std::string& base_path, int layer);
