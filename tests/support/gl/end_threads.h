// The end of a GL test program, which its test environment runs after the last test; a test can
// run it in a child of its own.
#pragma once
#include <string>
#include <vector>

// Ends the platform's services and what runs beneath them (PLAT_shutdown, which also closes the
// test window), then waits, for at most half a minute, until the caller is the only thread of the
// process. The threads still there, by name and id; none when the process is down to the caller.
std::vector<std::string> GL_TEST_end_threads();
