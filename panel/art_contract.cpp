// The art contract table. Base sizes follow the instrument's family folder; the layer rows are
// filled per type by the instruments that draw them.
#include "panel/art_contract.h"

#include <array>

#include "core/hl_consts.h"
#include "core/ins_tables.h"

namespace {

struct art_family_struct {
  const char* folder;  // the family's folder, its subfolders included
  int dx, dy;
};

// The first entry whose folder holds the image decides; the narrower folders come first.
constexpr art_family_struct kFamilies[] = {
    {"cockpit:autopilot:autopilot annunciators", 64, 32},
    {"cockpit:annunciators", 64, 32},
    {"cockpit:buttons", 32, 32},
    {"cockpit:autopilot", 32, 32},
    {"cockpit:handles", 32, 32},
    {"cockpit:flaps", 32, 32},
    {"cockpit:trim", 32, 32},
    {"cockpit:de-ice", 32, 32},
    {"cockpit:weapons", 32, 32},
    {"cockpit:rheostats", 64, 64},
    {"cockpit:supplement", 64, 64},
    {"cockpit:pressurization", 64, 64},
    {"cockpit:fuel", 64, 64},
    {"cockpit:compass", 64, 64},
    {"cockpit:engine:engine round", 128, 128},
    {"cockpit:engine:engine round dig", 128, 128},
    {"cockpit:engine", 64, 64},
    {"cockpit:standard six", 128, 128},
    {"cockpit:clocks", 128, 128},
    {"cockpit:nav displays", 128, 128},
    {"cockpit:radios", 256, 64},
    {"cockpit:EFIS", 256, 256},
    {"cockpit:ECAM", 256, 256},
    {"cockpit:HUD", 256, 256},
};

constexpr ins_layer_art_struct kNoLayer{ART_NONE, 0, 0, 0, 0, 0, 0};

// The tail-number plate's lettering: one row of the text font, 8 x 12 pixel cells.
constexpr int kTailCellDx = 8, kTailCellDy = 12;

std::array<ins_art_struct, 654> build_table() {
  std::array<ins_art_struct, 654> t{};
  for (int type = 0; type < 654; ++type) {
    ins_art_struct& a = t[type];
    for (ins_layer_art_struct& l : a.layer) l = kNoLayer;
    a.specified = 0;
    if (!INS_art_family_size(ins_path_names[type], &a.base_dx, &a.base_dy)) {
      a.base_dx = 32;
      a.base_dy = 32;
    }
  }
  // The tail-number plate: its lettering in layer 3, unlit.
  t[0].layer[3] = {ART_TEXT_FONT, static_cast<int>(TXT_DIM), 1,
                   kTailCellDx * static_cast<int>(TXT_DIM), kTailCellDy, 0, 0};
  t[0].specified = 1;
  // Types that draw nothing live: the handle end caps, the blank EFIS panels and the consoles,
  // whose whole face is their base image.
  for (int type : {131, 132}) t[type].specified = 1;
  for (int type = 209; type <= 217; ++type) t[type].specified = 1;
  for (int type = 626; type <= 629; ++type) t[type].specified = 1;
  return t;
}

}  // namespace

bool INS_art_family_size(const std::string& ins_name, int* dx, int* dy) {
  const size_t cut = ins_name.rfind(':');
  const std::string folder = cut == std::string::npos ? "" : ins_name.substr(0, cut);
  for (const art_family_struct& f : kFamilies) {
    const std::string prefix = f.folder;
    if (folder.compare(0, prefix.size(), prefix) == 0 &&
        (folder.size() == prefix.size() || folder[prefix.size()] == ':')) {
      *dx = f.dx;
      *dy = f.dy;
      return true;
    }
  }
  return false;
}

const ins_art_struct& INS_art(int type) {
  static const std::array<ins_art_struct, 654> table = build_table();
  static const ins_art_struct empty = [] {
    ins_art_struct e{};
    for (ins_layer_art_struct& l : e.layer) l = kNoLayer;
    return e;
  }();
  if (type < 0 || type >= INS_TYPE_COUNT) return empty;
  return table[type];
}

std::string INS_layer_path(const std::string& base_path, int layer) {
  std::string stem = base_path;
  if (stem.size() >= 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  return stem + "-" + std::to_string(layer + 1) + ".png";
}
