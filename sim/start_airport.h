// The start airport: where a planet load puts the user's aircraft and its first scenery region.
#pragma once

// Finds msc.apt_id_str in `vec_apt` (the first four bytes of the id; the last match wins) and
// sets msc.loc_apt_wrl, the aircraft at the airport's first runway and the region's south-west
// corner around it in whole degrees. With no such airport, or one without runways, nothing
// changes and the error log names the id.
void get_basic_specs_with_apt_ID();

// Makes the navigation start-up call it, and then, unless a region loader is bound already, the
// flight model's (load_region) for the first region: the simulator's entry does this once. The
// scenery formats' start-up itself names no region loader, so that library links no flight model.
void START_install_airport_seam();
