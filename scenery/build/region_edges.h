// The seams between the tiles of a region: the loaders record the vertices of a tile's east and
// north edges and snap those of the next tiles' west and south edges onto them. Until the region
// driver lands this is a minimal recording body that records and moves nothing.
#pragma once

struct d3_struct;

// Operation 0 empties the records; 1 and 2 record geo and nrm on the east and north edge of tile
// (lon_os, lat_os); 3 and 4 snap them onto the western and southern neighbour's records.
void handle_edge(int lon_os, int lat_os, d3_struct* geo, d3_struct* nrm, int type_op);
