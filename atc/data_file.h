// The start of a stretch of data output: the graph recorder emptied and its clock restarted, a
// heading line in "Data.out" for the sets chosen for the file, and the distance flown from zero.
//
// "Data.out" (the stream `dat`, opened once by the shell) is never truncated during a run: each
// set-up with at least one file set adds an empty line and a heading line, then the world step
// adds one value line ten times a second while the flight runs. Main thread only.
#pragma once

// Restarts the data outputs: every graph sample becomes -999, mnw.disk_out says whether any
// existing set is chosen for the file and, when one is, the heading line is written;
// grf_time_start becomes mnw.totl_time and mnw.dis_travelled 0. The sample counter and the
// sample times stay (their samples now read -999).
void set_dataoutput_params();
