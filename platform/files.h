// Files as the suite sees them: case-insensitive opening, safe saving, listings, mappings.
// Placeholder interface; the platform file layer replaces it.
#pragma once
#include <fstream>

class plat_ifstream_class : public std::ifstream {};
class plat_ofstream_class : public std::ofstream {};
