// Keeping the set weather consistent: cloud-layer thickness and precipitation against cloud type.
// The world step calls both every frame; the weather window calls them too.
#pragma once

// Minimum thickness in metres of cloud layer `layer` (0 or 1) for its current cloud type.
float ret_min_layer_thick_mtrs(int layer);

// Makes precipitation and cloud types agree: with hard_clouds nonzero the clouds win (rain and
// thunderstorms are lowered), with 0 the precipitation wins (the lower layer's type climbs).
void limit_cloud_typ_rat(int hard_clouds);
