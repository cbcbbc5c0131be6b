// What the aircraft and weapon file modules share among themselves.
#pragma once
#include <iosfwd>
#include <string>

// The log the sanitiser's lines go to (ACF_set_log, else "Error.out").
std::ostream& ACF_log();

// Writes "<what> <file>: <fixes>" to the log when fixes is not empty.
void ACF_log_fixes(const char* what, const std::string& file, const std::string& fixes);

// The hooks acf_io.cpp keeps, for the weapon module.
int ACF_call_old_wpn_reader(const std::string& path, int p, int en);
void ACF_call_body_measure(int p, int slot, float* s_frn, float* s_sid, float* s_top,
                           float* x_aero, float* y_aero, float* z_aero, float* swet_tot,
                           float* Jxx_unitmass, float* Jyy_unitmass, float* Jzz_unitmass);
