#include "tools/datagen/scenery_content.h"

#include "tests/support/zad/zad_scene.h"

void DATAGEN_scenery_tile_content(int, zad_scene_struct&) {}

std::string DATAGEN_make_scenery_content(const std::string&) { return ""; }

void DATAGEN_verify_scenery_content(const std::string&, std::vector<std::string>&) {}
