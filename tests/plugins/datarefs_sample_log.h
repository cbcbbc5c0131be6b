// What the datarefs sample plug-in writes to "Error.out": its start line and, when it stops, the
// counts of the frames it saw, its readings, the NAV 1 frequency it read last, the COM 1 standby
// it wrote and its refused writes.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

struct dref_sample_counts_struct {
  int frames = -1, readings = -1, nav1 = -1, com1 = -2, refused = -1;
};

// Checks the start line and reads the stop line's counts; a failure names the log.
inline ::testing::AssertionResult DREF_sample_counts(const std::string& log,
                                                     dref_sample_counts_struct* c) {
  if (log.find("datarefs_plugin.so: datarefs sample started: found 4 unknown 0") ==
      std::string::npos)
    return ::testing::AssertionFailure() << "no start line with the four names found:\n" << log;
  const std::string stopped = "datarefs_plugin.so: datarefs sample stopped: frames ";
  const size_t stop = log.find(stopped);
  if (stop == std::string::npos) return ::testing::AssertionFailure() << "no stop line:\n" << log;
  if (std::sscanf(log.c_str() + stop + stopped.size(),
                  "%d readings %d nav1 %d com1 standby %d has_sound write refused %d", &c->frames,
                  &c->readings, &c->nav1, &c->com1, &c->refused) != 5)
    return ::testing::AssertionFailure() << "a stop line without its counts:\n" << log;
  return ::testing::AssertionSuccess();
}
