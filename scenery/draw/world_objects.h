// The airport objects the world-rendering start-up loads by their scenery-library paths: three
// beacon models, the buoy, the windsock pole and sock, the three distance-remaining signs and, for
// each of the 36 runway numbers, eight runway signs. Their model indices go into the rendering
// record `ren`, where the airport drawing finds them. The simulator and the scenery editor run
// the same load.
#pragma once
#include <string>
#include <vector>

// The runway numbers of a sign row: row s (0 to 35) holds the signs of number F (s brought into
// 1 to 36, so row 0 is runway 36) and of its reciprocal R (s + 18 brought into 1 to 36).
inline constexpr int TAXI_SIGN_ROWS = 36;
inline constexpr int TAXI_SIGN_KINDS = 8;

// The file name of row s, kind k of the runway signs, between "lib/airport/taxi_signs/" and
// ".obj", with both numbers written in at least two digits: F, FL, FC, FR, F_R_hold,
// FL_RR_hold, FC_RC_hold, FR_RL_hold. A row or kind out of range gives "".
std::string TAXI_sign_name(int s, int k);

// The library folder of the runway and distance-remaining signs, with its trailing '/'.
inline constexpr const char* TAXI_SIGN_FOLDER = "lib/airport/taxi_signs/";

// One airport object: its library path and the field of `ren` its model index goes to.
struct world_object_path_struct {
  std::string path;
  int* field;
};

// The 297 airport objects in load order: M_beacon1, M_beacon2, M_beacon3, M_bouy,
// M_windsock_pole, M_windsock_sock, M_dis_remaining[0..2], then M_taxi_sign[s][k] row by row,
// kinds 0 to 7 within a row.
const std::vector<world_object_path_struct>& WORLD_airport_object_paths();

// Loads every airport object in that order through the scenery resource door (SCN_res()) and
// stores each answer in its field, whatever it is. An answer of -1 (the library exports nothing
// for the path, or its file is no object file) is the fatal "Could not open object!" alert
// naming the library path; nothing after it is loaded. Main thread, with the GL context current.
void WORLD_load_airport_objects();
// The same load in its two halves, as the start-up takes them: the nine landscape objects and
// distance-remaining signs, then the 288 runway signs.
void WORLD_load_landscape_objects();
void WORLD_load_taxi_sign_objects();
