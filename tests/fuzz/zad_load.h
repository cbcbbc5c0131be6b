// The ZAD tile loader's fuzz set-up, shared by the target and its seed writer: the package the
// fuzzed tiles are loaded from (one terrain definition, one texture, one road network, one facade,
// one forest and one object, named below) and the seed tiles the composer writes over them.
#pragma once
#include <string>
#include <vector>

// The names a seed tile's definition tables use; each is a file of the package.
inline const std::vector<std::string> kZadLoadTerrain = {"terrain/grass.ter", "terrain/grass.png",
                                                         "water", "terrain_VirtualOrtho00"};
inline const std::vector<std::string> kZadLoadObjects = {"objects/o.obj"};
inline const std::vector<std::string> kZadLoadPolygons = {"facades/f.fac", "forests/t.for"};
inline const std::vector<std::string> kZadLoadNetworks = {"roads/roads.net"};

// The seed tiles: composer tiles of the region's south-west tile with every definition kind.
std::vector<std::string> ZAD_load_seed_tiles();
