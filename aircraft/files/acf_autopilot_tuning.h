// The default autopilot tuning: the servo gains and time constants an aircraft flies with unless
// its file asks for tuning of its own (`custom_autopilot`). One table serves both the loader's
// fallbacks and the simulator's repair of tuning values the autopilot divides by.
#pragma once

#include "core/acf_struct.h"

struct acf_ott_default_struct {
  float veh_struct::*field;
  float value;
  const char* name;
  bool divisor;  // the autopilot divides by it: it must stay above 0
};

inline constexpr acf_ott_default_struct ACF_OTT_DEFAULTS[] = {
    {&veh_struct::ott_asi_ratio, 0.04f, "ott_asi_ratio", false},
    {&veh_struct::ott_asi_sec_into_future, 20.0f, "ott_asi_sec_into_future", false},
    {&veh_struct::ott_asi_kts_off_for_full_def, 10.0f, "ott_asi_kts_off_for_full_def", true},
    {&veh_struct::ott_phi_ratio, 1.0f, "ott_phi_ratio", false},
    {&veh_struct::ott_phi_sec_into_future, 1.0f, "ott_phi_sec_into_future", false},
    {&veh_struct::ott_phi_deg_off_for_full_def, 60.0f, "ott_phi_deg_off_for_full_def", true},
    {&veh_struct::ott_phi_sec_to_tune, 20.0f, "ott_phi_sec_to_tune", true},
    {&veh_struct::ott_def_sec_into_future, 60.0f, "ott_def_sec_into_future", false},
    {&veh_struct::ott_def_dot_off_for_full_def, 4.0f, "ott_def_dot_off_for_full_def", false},
    {&veh_struct::ott_def_sec_to_tune, 20.0f, "ott_def_sec_to_tune", true},
    {&veh_struct::ott_the_ratio, 1.0f, "ott_the_ratio", false},
    {&veh_struct::ott_the_sec_into_future, 3.0f, "ott_the_sec_into_future", false},
    {&veh_struct::ott_the_deg_off_for_full_def, 30.0f, "ott_the_deg_off_for_full_def", true},
    {&veh_struct::ott_the_sec_to_tune, 10.0f, "ott_the_sec_to_tune", true},
    {&veh_struct::ott_the_deg_per_kt, 0.5f, "ott_the_deg_per_kt", false},
};
