// What every line of the flight model's cycle report shares: the rule, the banner and numbers
// at a fixed width and precision.
//
// The report goes to the cycle log `cyc` ("Aviorna.out") and only while mnw.cyc_out is set.
// Numbers are written in fixed notation through acf_num, whatever state the stream is in; the
// rule byte 0xA5 is written raw. Main thread.
#pragma once
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"

inline constexpr int FM_REPORT_WIDTH = 100;    // characters of a rule or banner line
inline constexpr char FM_RULE_BYTE = '\xA5';

// True while a cycle report is asked for.
bool FM_reporting();
// The stream the report lines go to.
std::ostream& FM_report_stream();

// FM_REPORT_WIDTH rule bytes and a newline.
void FM_report_rule(std::ostream& out);
// Three rule bytes, the title, rule bytes up to the line's last column, a newline. A title too
// long for the line is written whole, without the closing bytes.
void FM_report_banner(std::ostream& out, const std::string& title);
