// The 2-D map's icons and airport diagrams.
#pragma once

// Draws airport apt_wrl's layout (runways, taxiways) from above in the current projection.
void plot_apt_layout(int apt_wrl);
