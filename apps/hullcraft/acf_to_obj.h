// The aircraft editor's exports: the aircraft's wings and bodies as an object file the scenery
// places ("aircraft.obj" in the program folder), and the paint outline and touch-up commands,
// whose bitmaps the geometry builder writes beside the aircraft. Main thread only.
#pragma once
#include <string>

// The language text that names part en (1200 + en).
std::string partname(int en);

// Whether aircraft p has part en is the geometry's has_this_part (aircraft/geometry/presence.h).

// The texture word of the object: the file name less its last four characters, plus "_paint".
std::string acf_obj_texture(const std::string& acf_name);
// Why that word cannot stand in an object file ("" when it can): the object reader splits its
// lines at blanks, tabs and commas.
std::string acf_obj_texture_fault(const std::string& texture);

// The object text of aircraft p: header, one triangle strip per pair of neighbouring stations of
// every wing and body it has, "end". False (and *fault says why) when a point is not finite.
bool acf_obj_text(int p, std::string* out, std::string* fault);

// Writes "aircraft.obj" for aircraft p with a safe save. Refused with an alert when the texture
// word would not survive the reader or a point is not finite; a failed save shows the save alert.
// 1 when the file was written.
int acf_to_obj(int p);

// Menu 1518: the notice, then the geometry rebuilt with the paint outlines written.
void HC_paint_outlines();
// Menu 1519: the notice, then the geometry rebuilt with the textures touched up.
void HC_touch_up_textures();
