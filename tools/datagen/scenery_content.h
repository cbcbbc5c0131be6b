// What the default scenery stands on its Earth tiles besides the ground: object models, facade and
// forest polygons and road chains (the town, the airport buildings, the mast, forests, the highway,
// the streets and the power line, and the navaid objects' files). The tile kit composes the ground
// and asks this for the rest of each tile; Mars has none of it.
#pragma once
#include <string>
#include <vector>

struct zad_scene_struct;

// Adds the Earth tile's definitions (scene.objects, scene.polygons, scene.networks) and its
// placements, polygons and chains to `scene`, whose corner and height function are already set.
// Does nothing for a tile with no content or for Mars.
void DATAGEN_scenery_tile_content(int planet, zad_scene_struct& scene);

// Writes the object, facade and forest files and their textures into the default package.
// Returns "" or the first failure.
std::string DATAGEN_make_scenery_content(const std::string& tree);

// Appends the content files' problems to `errors` (read back through the simulator's readers).
void DATAGEN_verify_scenery_content(const std::string& tree, std::vector<std::string>& errors);
