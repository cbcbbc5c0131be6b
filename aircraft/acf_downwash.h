// How the surfaces and propellers of a loaded aircraft act on each other: the rings of each
// propeller disc that spread its wash over the elements behind it, the slats' stretch of the
// airfoil data, which elements lie in which wing's downwash and how strong it is, and where the
// lifting surfaces' centroid and mean chord lie. Works on a slot after the finite-wing build-up.
#pragma once
#include <iosfwd>

// Ring and disc areas of every thrust point that carries a propeller disc, each followed by its
// propeller's mass. A thrust point without a disc keeps the ring areas the file holds.
void ACF_prop_rings(int p, std::ostream* report);
// slat_effect of every existing wing 8..39 (1 without slatted elements).
void ACF_slats(int p, std::ostream* report);
// Sets the in_downwash flags of every pair of roughly horizontal wings 8..39 on the same side
// with the washer ahead; flags are only ever set.
void ACF_downwash_map(int p);
// The table of the map, left wing tip to right wing tip, one row per left-hand record.
void ACF_downwash_table(int p, std::ostream& report);
// spec_wash of every washer that washes some element; with `report`, the reasoning. A washer
// with no joined semi-span gets 0.
void ACF_downwash_strength(int p, std::ostream* report);
// Where the lifting surfaces' area lies along z (m, positive aft of the centre of gravity): at the
// elements' quarter chords, and moved aft by each wing's delta-wing factor.
struct acf_centroid_struct {
  float centroid_025;
  float centroid_delta;
};
// Centroids and mean chords: each surface's average_MAC and the aircraft's average_MAC_acf; all 0
// when no wing element exists. With `report`, the centroids and static margins.
acf_centroid_struct ACF_centroids(int p, std::ostream* report);
