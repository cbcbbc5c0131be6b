// The threads of the test process as the kernel lists them, for tests that a program or a
// service ends every thread it started: a thread still running or still exiting at the end of a
// process can crash the leak checker of a sanitizer build.
#pragma once
#include <string>
#include <vector>

// The threads of this process other than the caller's, by name and id ("name (id)"). The kernel
// lists a thread until it has wholly ended, also for a while after another thread joined it.
std::vector<std::string> TEST_other_threads();

// Waits, for at most half a minute, until every thread of the process other than the caller's is
// one of `known` (as TEST_other_threads named them earlier). The others still there; none when
// only known threads are left.
std::vector<std::string> TEST_threads_left_beyond(const std::vector<std::string>& known);

// The names joined by ", ", for a failure message.
std::string TEST_thread_list(const std::vector<std::string>& threads);
