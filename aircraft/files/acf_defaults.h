// The default new aircraft: the record values every new design starts from, and the default body
// of a part or weapon. The aircraft editor builds its new document on these (and then adds its
// panel, texture coordinates, view and geometry); the generator builds the default aircraft on
// them. Main thread only (they use the project's random generator and the `veh` records).
#pragma once

struct veh_part_struct;

// The aircraft the simulator starts with, also the tow plane; the generator writes it.
inline constexpr const char* ACF_DEFAULT_AIRCRAFT = "Aircraft:General Aviation:Trainer:Trainer.acf";
// The companions of the special starts: the tanker of both refuelling starts, the aircraft that
// carries the user's aloft for a drop, and the orbiter of the shuttle starts.
inline constexpr const char* ACF_TANKER_AIRCRAFT = "Aircraft:Heavy Metal:Tanker:Tanker.acf";
inline constexpr const char* ACF_CARRIER_AIRCRAFT =
    "Aircraft:Heavy Metal:Carrier Plane:Carrier Plane.acf";
inline constexpr const char* ACF_ORBITER_AIRCRAFT =
    "Aircraft:Space Ships:Space Shuttle:Shuttle Orbiter.acf";

// The airfoil files a new aircraft names: propeller blades, main wings, all other surfaces.
inline constexpr const char* AFL_DEFAULT_PROP = "Clark-Y (good propeller).afl";
inline constexpr const char* AFL_DEFAULT_WING = "NACA 2412 (popular).afl";
inline constexpr const char* AFL_DEFAULT_TAIL = "NACA 0009 (symmetrical).afl";

// Clears slot p (clear_acf) and fills it with the new-aircraft values: name and path
// "Untitled.acf", a random tail number "N" + three digits + two letters, gauge limits, sound
// speeds, HUD placement, engine and trim defaults, wing element counts, airfoil names, door and
// speed-brake corners, no instruments, the default body for every part and a cleared weapon in
// every slot. A slot outside 0..ACF_SLOTS-1 is left alone.
void setup_base_acf_record(int p);

// The default body of part `en` of aircraft p (or of a weapon when is_wpn is set): drag
// coefficient 0.075, radius 2 ft, grid size by the kind of part (a surface's from its wing's
// element count, so the wings must be set first), each station a ring of that radius, stations
// one foot apart.
void set_base_body(int en, veh_part_struct* part, int is_wpn, int p = 0);

// Clears weapon slot en (0..24) of aircraft p: a zeroed record with the default fin airfoils and
// the default weapon body.
void set_base_wepn(int en, int p = 0);
