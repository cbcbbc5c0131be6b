// Data output and radio calls, as the window switch and the world step use them. Until the
// data-output and ATC code exists, their bodies (atc/data_output.cpp) put nothing out and note
// their calls (the command string comes back empty). The shell reaches them through
// shell/program_hooks.h and the flight model through flightmodel/state/fm_hooks.h; the simulator
// binds both.
#pragma once
#include <string>

// Applies the data-output settings (when the data-output window closes on its first tab).
void set_dataoutput_params();

// Puts data set `set` (0..199) out as row `row` of output kind `kind`: 1 the network row buffer
// net_data, 2 the data-file stream dat, 4 the graph. The caller counts the rows of each kind.
void in_out_dat(int kind, int set, int row);

// Starts a radio-call text with the callsign; the caller appends its reply.
void start_command_string(std::string* input, int us);
