// The other aircraft: slots 1..9 flown by the AI as traffic around the user, and the companions
// of the special starts. get_random_plane loads one from the installed aircraft folders,
// init_flt_p gives a slot a fresh AI flight, and init_flt_p_other_ai (declared with the flight
// start in sim/flight_start.h) puts traffic somewhere in the air around the user.
// Main thread, between frames.
#pragma once

// Loads a randomly chosen aircraft into slot p and parks it out of sight (x and z 9.9e9) until
// it is placed, after the progress line "Loading <name> as other air traffic.". From the
// "Aircraft" folder down: an aircraft file lying in the folder wins, the first in listing order;
// otherwise a sub-folder is drawn from the project's generator, slots 2-4 preferring "General
// Aviation" and 5-7 "Heavy Metal". Only sub-folders that hold an aircraft file somewhere below
// are drawn (found without following linked folders), so a tree with an empty folder never ends
// the program; a tree without any aircraft file ends it with the fatal alert. Overwrites the
// file browser's working folder and listing.
void get_random_plane(int p);

// Gives slot p a fresh AI flight (update type 1): attitude (deg), position (m, local frame),
// speed v_msc (m/s) level along the heading, and the AI mode (0 and 1 traffic, 3 the tow plane);
// the first six gear retracted when the gear retracts, every engine burning at full throttle.
void init_flt_p(int p, float the, float psi, float phi, float x, float y, float z, float v_msc,
                int mode);
