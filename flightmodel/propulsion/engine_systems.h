// Engine systems the moving parts and the engines share: the voltage on the electrical buses and
// whether an engine's control is a full-authority digital one, and whether that is running.
//
// Aircraft slot p and engine e (0..7) as in aircraft/geometry/engine_kinds.h; an engine outside
// 0..7 raises that header's range alert. Settings come through flightmodel/state/fm_settings.h. Main
// thread.
#pragma once

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_settings.h"

// Voltage ratio 0..1 available on bus 0 or 1 of the user's aircraft: with the battery switched
// on the engines' battery voltages, else what the turbine generators give; 0 when the bus has
// failed (bus 1 only when both have).
float tot_volt_avail(int bus);
// 1 when engine e of aircraft p is governed by a rotorcraft's digital control.
int eng_has_helo_fadec(int p, int e);
// 1 when engine e of aircraft p exists and is governed by an aeroplane's digital control.
int eng_has_plane_fadec(int p, int e);
// 1 when engine e's digital control is switched on and has not failed.
int fadec_is_running(int p, int e);
// 1 when bleed air is available from the source the bleed-air selector names (an engine counts
// as running above 10 % N1).
int bleed_air_avail();
// Generator output ratio 0..1 of engine en: full from 20 % N1 (a rocket's always), 0 with its
// generator switched off or failed, and full whenever a running auxiliary power unit has fuel in
// tank 0. An engine outside 0..7 gives 0.
float gen_avail(int en);

// The same tests on explicit records: the aircraft (v, f) under the settings s. The entries
// above pass slot 0 and the settings view.
float ES_volt_avail(int bus, const veh_struct& v, const flt_struct& f,
                    const fm_settings_struct& s);
int ES_bleed_air_avail(const flt_struct& f, const fm_settings_struct& s);
float ES_gen_avail(int en, const veh_struct& v, const flt_struct& f, const fm_settings_struct& s);

// Power tests of the user's aircraft on bus 0 (main) or 1 (emergency), read fresh at each call:
// the bus has power when its voltage ratio is above 0.1; the avionics need their master switch
// as well; alternating current needs the bus and at least one inverter switched on and not
// failed (either inverter feeds either bus).
int esys_working(int bus);
int avio_working(int bus);
int ac_working(int bus);
