// The airport grid of the region: the elevation of the airport whose area holds a point, for the
// tile loaders that lay terrain and roads flat at airports. Until the region driver lands this is
// a minimal recording body that knows no airport.
#pragma once

struct d3_struct;

// Operation 0 builds the grid, 1 answers the elevation (metres) of the airport under geo or -1,
// 2 empties the grid and answers -1.
float handle_airport(d3_struct* geo, int type_op);
