// The drawing steps the moving map hands over to its layer and rose files, in the order the map
// calls them. Each draws through PANEL_gl() with the drawing origin at the rose centre (the
// supplementary unit's buttons at the slot centre). Main thread, inside the panel pass.
#pragma once

#include "panel/avionics/efis_map.h"

// The three mode buttons of the supplementary unit (type 225): a click sets nav.arg_mode and
// shows lit in the same frame.
void EFIS_supp_buttons();
// The weather-radar image under the map, clipped to the box by itself.
void EFIS_weather_image(const efis_map_frame_struct& f);
// The radar screen's overlay art (type 226), turned by the aircraft's relative heading.
void EFIS_radar_overlay(const efis_map_frame_struct& f);
// Background and rose art, the supplementary unit's readouts, needles and marks, inside the box.
void EFIS_map_overlays(int type, const efis_map_frame_struct& f);
// The heading readout box and its three digits, after the box's clipping ends.
void EFIS_heading_readout(const efis_map_frame_struct& f);
