// The frame rendering's part of a planet's set-up: the navigation start-up calls these at start
// and at every change of planet. Main thread, GL context current.
#pragma once

// Installs the star field's and the sky colour tables' loaders into the navigation start-up's
// seams, and the texture manager's load for the half-globe images unless a loader is already
// there. The other seams stay as they are.
void RENDER_install_planet_seams();
