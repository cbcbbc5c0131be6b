// The drive from the engines of the user's aircraft to its propeller and rotor discs: engine
// power, clutches, disc speeds, the torque reaction and the engine report, then each disc's
// blade elements. Aircraft slot 0; main thread.
//
// Each engine turns the disc of its own thrust point through a clutch, geared by prop_gear_rat
// (engine speed per disc speed). The clutch is a stiff coupling: a speed difference of one red
// line carries ten times the rated torque, limited to 1.5 times it. The engine's speed is
// integrated in the clutch, the disc's from the driving torque against the disc's aerodynamic
// drag torque of the last blade-element evaluation. Engine and disc inertias below 0.001 kg m^2
// count as 0.001, so a massless blade or engine cannot give an infinite speed.
#pragma once

struct veh_struct;
struct flt_struct;
struct flt_engn_struct;
struct veh_engn_struct;

// Once per pass, after every engine's state is known.
void do_all_props();
// Torque reaching the disc side of engine en's clutch (N·m, engine side) for a disc-side speed
// rsc_prop_side referred to the engine (rad/s); integrates the engine speed as it goes.
float get_clutch_TRQ(int en, float rsc_prop_side);

// get_clutch_TRQ on explicit records: the aircraft v, its flight state f (engine en's speeds
// are integrated, its shaft failure read), the pilot's clutch switch clutch_trq_engag, the
// engine's progressive-clutch engagement clutch_rat (0..1, moved here) and the period dt (s).
float PRD_clutch_torque(const veh_struct& v, flt_struct& f, int en, float rsc_prop_side,
                        int clutch_trq_engag, float* clutch_rat, float dt);

// The disc's speed from its driving torque driv_trq (N m, disc side) against its drag torque
// over period dt, and the reaction of the driving torque on the airframe added into L, M, N
// (N m) through the disc's angles. One pass changes the speed by at most the disc's red line
// (rad/s; 1 when not above 1).
void PRD_spin_disc(const veh_engn_struct& ve, flt_engn_struct& fe, float driv_trq, float dt,
                   float redline, float* L, float* M, float* N);
