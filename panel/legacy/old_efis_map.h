// The legacy EFIS layer switches and moving maps: six map displays, the Argus, the weather radar
// and the highway display's map page, each a heading-up (or the Argus's north-up) picture of the
// stations, route, traffic and weather around the user's aircraft.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. The navigation lists, plug-in answers and plug-in-written nav fields they read are
// outside input: every index is checked against its own list and every count bounded before use.
// The alert edge (o_tcas_alert) is one static shared by every map slot. Main thread, inside the
// panel pass.
#pragma once

// EFIS map-layer switches (218): six push buttons toggling nav.EFIS_wxr .. EFIS_ndb.
void OLD_update_EFIS_mode();
// EFIS maps 219-224, Argus 225, radar 226, and the highway display's map page (227).
void OLD_update_EFIS_map();

// 1 when the map position (x, y) (panel pixels from the slot) lies in the visible map area of the
// rectangle x1..x2, y1..y2: the whole rectangle on the Argus (ins_type 225), else the upward
// 45-degree wedge from (0, y1). Edges and the wedge's sides count as inside.
int OLD_in_efis(float x1, float y1, float x2, float y2, float x, float y);
