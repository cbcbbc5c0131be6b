// The audio panels (types 173, 174), which choose what the pilot hears, and the marker lights
// (175, 176). Main thread, inside the panel pass.
#pragma once

// Draws and operates the current slot's audio panel; other types do nothing. Clicks select
// nav.audio_sel or toggle nav.marker_aud with or without power; the lights need ins_avio.
void update_audiopanel();

// Draws the current slot's marker lamps from nav.OM_lit, MM_lit and IM_lit (no power test: the
// flight model stops keying the flags when the avionics die).
void update_markers();
