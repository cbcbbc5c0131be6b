// Data output and radio calls before their owners land: nothing goes out, each call is noted.
#include "atc/data_output.h"

#include "shell/standins.h"

void set_dataoutput_params() { STANDIN_note("set_dataoutput_params"); }

void in_out_dat(int kind, int set, int row) {
  STANDIN_note("in_out_dat", {double(kind), double(set), double(row)});
}

void start_command_string(std::string* input, int us) {
  STANDIN_note("start_command_string", {double(us)});
  if (input) input->clear();
}
