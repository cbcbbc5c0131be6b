// The double, array and strided dataref tables, in registration order.
#include <cstddef>

#include "plugins/dataref_rows.h"
#include "plugins/plugin_host.h"

namespace {

AVDataItem gDoubleItems[] = {
    AVP_row("sim/flightmodel/position/local_x", 1, &flt[0].dob_x),
    AVP_row("sim/flightmodel/position/local_y", 1, &flt[0].dob_y),
    AVP_row("sim/flightmodel/position/local_z", 1, &flt[0].dob_z),
    AVP_row("sim/flightmodel/position/latitude", 1, &flt[0].dob_lat),
    AVP_row("sim/flightmodel/position/longitude", 1, &flt[0].dob_lon),
    AVP_row("sim/flightmodel/position/elevation", 1, &flt[0].dob_ele),
    AVP_row("sim/multiplayer/position/plane1_x", 1, &flt[1].dob_x),
    AVP_row("sim/multiplayer/position/plane1_y", 1, &flt[1].dob_y),
    AVP_row("sim/multiplayer/position/plane1_z", 1, &flt[1].dob_z),
    AVP_row("sim/multiplayer/position/plane2_x", 1, &flt[2].dob_x),
    AVP_row("sim/multiplayer/position/plane2_y", 1, &flt[2].dob_y),
    AVP_row("sim/multiplayer/position/plane2_z", 1, &flt[2].dob_z),
    AVP_row("sim/multiplayer/position/plane3_x", 1, &flt[3].dob_x),
    AVP_row("sim/multiplayer/position/plane3_y", 1, &flt[3].dob_y),
    AVP_row("sim/multiplayer/position/plane3_z", 1, &flt[3].dob_z),
    AVP_row("sim/multiplayer/position/plane4_x", 1, &flt[4].dob_x),
    AVP_row("sim/multiplayer/position/plane4_y", 1, &flt[4].dob_y),
    AVP_row("sim/multiplayer/position/plane4_z", 1, &flt[4].dob_z),
    AVP_row("sim/multiplayer/position/plane5_x", 1, &flt[5].dob_x),
    AVP_row("sim/multiplayer/position/plane5_y", 1, &flt[5].dob_y),
    AVP_row("sim/multiplayer/position/plane5_z", 1, &flt[5].dob_z),
    AVP_row("sim/multiplayer/position/plane6_x", 1, &flt[6].dob_x),
    AVP_row("sim/multiplayer/position/plane6_y", 1, &flt[6].dob_y),
    AVP_row("sim/multiplayer/position/plane6_z", 1, &flt[6].dob_z),
    AVP_row("sim/multiplayer/position/plane7_x", 1, &flt[7].dob_x),
    AVP_row("sim/multiplayer/position/plane7_y", 1, &flt[7].dob_y),
    AVP_row("sim/multiplayer/position/plane7_z", 1, &flt[7].dob_z),
    AVP_row("sim/multiplayer/position/plane8_x", 1, &flt[8].dob_x),
    AVP_row("sim/multiplayer/position/plane8_y", 1, &flt[8].dob_y),
    AVP_row("sim/multiplayer/position/plane8_z", 1, &flt[8].dob_z),
    AVP_row("sim/multiplayer/position/plane9_x", 1, &flt[9].dob_x),
    AVP_row("sim/multiplayer/position/plane9_y", 1, &flt[9].dob_y),
    AVP_row("sim/multiplayer/position/plane9_z", 1, &flt[9].dob_z),
    AVP_row("sim/multiplayer/position/plane1_lat", 1, &flt[1].dob_lat),
    AVP_row("sim/multiplayer/position/plane1_lon", 1, &flt[1].dob_lon),
    AVP_row("sim/multiplayer/position/plane1_el", 1, &flt[1].dob_ele),
    AVP_row("sim/multiplayer/position/plane2_lat", 1, &flt[2].dob_lat),
    AVP_row("sim/multiplayer/position/plane2_lon", 1, &flt[2].dob_lon),
    AVP_row("sim/multiplayer/position/plane2_el", 1, &flt[2].dob_ele),
    AVP_row("sim/multiplayer/position/plane3_lat", 1, &flt[3].dob_lat),
    AVP_row("sim/multiplayer/position/plane3_lon", 1, &flt[3].dob_lon),
    AVP_row("sim/multiplayer/position/plane3_el", 1, &flt[3].dob_ele),
    AVP_row("sim/multiplayer/position/plane4_lat", 1, &flt[4].dob_lat),
    AVP_row("sim/multiplayer/position/plane4_lon", 1, &flt[4].dob_lon),
    AVP_row("sim/multiplayer/position/plane4_el", 1, &flt[4].dob_ele),
    AVP_row("sim/multiplayer/position/plane5_lat", 1, &flt[5].dob_lat),
    AVP_row("sim/multiplayer/position/plane5_lon", 1, &flt[5].dob_lon),
    AVP_row("sim/multiplayer/position/plane5_el", 1, &flt[5].dob_ele),
    AVP_row("sim/multiplayer/position/plane6_lat", 1, &flt[6].dob_lat),
    AVP_row("sim/multiplayer/position/plane6_lon", 1, &flt[6].dob_lon),
    AVP_row("sim/multiplayer/position/plane6_el", 1, &flt[6].dob_ele),
    AVP_row("sim/multiplayer/position/plane7_lat", 1, &flt[7].dob_lat),
    AVP_row("sim/multiplayer/position/plane7_lon", 1, &flt[7].dob_lon),
    AVP_row("sim/multiplayer/position/plane7_el", 1, &flt[7].dob_ele),
    AVP_row("sim/multiplayer/position/plane8_lat", 1, &flt[8].dob_lat),
    AVP_row("sim/multiplayer/position/plane8_lon", 1, &flt[8].dob_lon),
    AVP_row("sim/multiplayer/position/plane8_el", 1, &flt[8].dob_ele),
    AVP_row("sim/multiplayer/position/plane9_lat", 1, &flt[9].dob_lat),
    AVP_row("sim/multiplayer/position/plane9_lon", 1, &flt[9].dob_lon),
    AVP_row("sim/multiplayer/position/plane9_el", 1, &flt[9].dob_ele),
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
};

AVArrayDataItem gFloatArrayItems[] = {
    {nullptr, 0, 0, nullptr},
};

AVArrayDataItem gIntArrayItems[] = {
    {"sim/cockpit/radios/nav_type", 1, NAV_RADIOS, nav.nav_type},
    {nullptr, 0, 0, nullptr},
};

// The record addresses are native pointers, 8 bytes each, and never writable.
AVArrayDataItem gByteArrayItems[] = {
    {"sim/aircraft/view/acf_tailnum", 1, 40, veh[0].tailnum},
    {"sim/aircraft/view/acf_author", 1, 500, veh[0].author},
    {"sim/aircraft/view/acf_descrip", 1, 500, veh[0].descrip},
    {"sim/version/sim_build_string", 0, AVP_BUILD_STRING, gBuildInfoStringSim},
    {"sim/version/avpi_build_string", 0, AVP_BUILD_STRING,
     gBuildInfoStringAVPI},
    {"sim/aircraft/acf_struct", 0, int32_t(sizeof(AircraftStructs)),
     AircraftStructs},
    {"sim/weapons/wpn_struct", 0, int32_t(sizeof(WeaponStructs)),
     WeaponStructs},
    {"sim/private/globals/flightmodel_ptr", 0, int32_t(sizeof(FlightStructs)),
     FlightStructs},
    {nullptr, 0, 0, nullptr},
};

AVOffsetArrayDataItem gOffsetFloatItems[] = {
    {nullptr, 0, 0, nullptr, 0},
};

AVOffsetArrayDataItem gOffsetIntItems[] = {
    {nullptr, 0, 0, nullptr, 0},
};

AVOffsetArrayDataItem gOffsetByteItems[] = {
    {nullptr, 0, 0, nullptr, 0},
};

} // namespace

AVDataItem *GetDoubleItems() { return gDoubleItems; }
AVArrayDataItem *GetFloatArrayItems() { return gFloatArrayItems; }
AVArrayDataItem *GetIntArrayItems() { return gIntArrayItems; }
AVArrayDataItem *GetByteArrayItems() { return gByteArrayItems; }
AVOffsetArrayDataItem *GetOffsetFloatItems() { return gOffsetFloatItems; }
AVOffsetArrayDataItem *GetOffsetIntItems() { return gOffsetIntItems; }
AVOffsetArrayDataItem *GetOffsetByteItems() { return gOffsetByteItems; }

// The settings record belongs to the simulator: its rows get their addresses
// from its hook.
void AVP_complete_stg_rows(AVDataItem *rows) {
  const plugin_hooks_struct &hooks = AVP_plugin_hooks();
  for (AVDataItem *row = rows; row->name; ++row) {
    if (row->stg_id < 0)
      continue;
    AVP_field_struct field;
    if (hooks.stg_field)
      field = hooks.stg_field(row->stg_id);
    row->data = field.data;
    row->kind = field.kind;
  }
}

namespace {
plugin_hooks_struct g_plugin_hooks;
}

void AVP_set_plugin_hooks(const plugin_hooks_struct &hooks) {
  g_plugin_hooks = hooks;
}
const plugin_hooks_struct &AVP_plugin_hooks() { return g_plugin_hooks; }
