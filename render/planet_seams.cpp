// The frame rendering's part of a planet's set-up.
#include "render/planet_seams.h"

#include "core/skyc.h"
#include "render/star.h"
#include "scenery/formats/io_apt_nav.h"

void RENDER_install_planet_seams() {
  nav_startup_seams_struct s = NAV_startup_seams();
  s.stars = [] { star.star_build(); };
  s.sky = [] { skyc.conditions_init(); };
  NAV_set_startup_seams(s);
}
