// The pilot's logbook file as whole-program runs leave it, read the same way by the cases that
// start a program in a process of its own and by those that run it in a test's child.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The logbook of the pilot a first start of the simulator names, below the installation folder.
inline const char* const TEST_PILOT_LOGBOOK = "Output/logbooks/Aviorna Pilot.txt";

// The entry lines of a logbook file's text, each split into its words: marker, date, departure,
// destination, landings, four times, tail number, aircraft name.
std::vector<std::vector<std::string>> TEST_logbook_entries(const std::string& text);

// Expects the logbook file at `path` to hold `flights` entries, all from KSBD in the default
// trainer, with one tail number that is not "-". Fails the test, naming the file's text, where
// it does not.
void TEST_expect_trainer_flights_from_ksbd(const std::string& path, size_t flights);
