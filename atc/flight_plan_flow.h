// The filed flight plan's run through the controllers: clearance, departure, center, approach,
// tower and ground, as a state machine over atc.plan_phase (0 and 3..9).
//
// Most steps end with "contact ... on <frequency>" and atc.waiting_new_frq set; the options
// window's check-in line clears the flag and calls handle_plan(1). The aircraft step calls
// handle_plan(0) once a second while the plan is on file and picked up. Every message opens with
// the user's call sign and goes to the speech service. A destination or departure index that no
// longer fits the airport list (a planet switch, a navigation reload) closes the plan with one
// line in "Error.out" and nothing spoken. Main thread only.
#pragma once

void handle_plan(int ack);
