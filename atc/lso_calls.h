// The landing signal officer of the carrier (ship 0): one decision every 5 seconds while the
// user flies toward the deck. The first decision in the groove calls the ball; later ones correct
// glide path, angle of attack and line-up, and close in a bad approach is waved off. The calls
// carry no call sign. Main thread only.
#pragma once

void LSO_respond();
