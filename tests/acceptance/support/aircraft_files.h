// Aircraft files as a test reads what a program wrote: through the aircraft reader alone, none of
// a program's after-read steps, into slot 0 of this test process (never the program's).
#pragma once
#include <functional>
#include <string>

struct veh_struct;

// Reads the aircraft file at `path` ('/' separators) and hands the record to `look`; false (and
// `look` not called) when the file does not read.
bool ACC_read_aircraft(const std::string& path, const std::function<void(const veh_struct&)>& look);
