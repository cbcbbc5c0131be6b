// Shared pieces of the flight model's cycle report.
#include "flightmodel/state/fm_report.h"

#include "core/hl_types.h"
#include "core/mnw_struct.h"

// Builds the report's full-width lines on whatever stream is passed, without checking that a
// report is wanted.
bool FM_reporting() { return mnw.cyc_out != 0; }

std::ostream& FM_report_stream() { return cyc; }

void FM_report_rule(std::ostream& out) {
  out << std::string(FM_REPORT_WIDTH, FM_RULE_BYTE) << '\n';
}

void FM_report_banner(std::ostream& out, const std::string& title) {
  const std::string head(3, FM_RULE_BYTE);
  const size_t used = head.size() + title.size();
  out << head << title;
  // With a 20-character title 77 bytes are left; past 97 characters the unsigned difference would
  // wrap to a huge count.
  if (used < static_cast<size_t>(FM_REPORT_WIDTH))
    out << std::string(static_cast<size_t>(FM_REPORT_WIDTH) - used, FM_RULE_BYTE);
  out << '\n';
}
