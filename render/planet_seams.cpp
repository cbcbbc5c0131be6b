// The frame rendering's part of a planet's set-up.
#include "render/planet_seams.h"

#include "core/skyc.h"
#include "render/sky_colors.h"
#include "render/star.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/tman.h"

// Sets the planet start-up's star and sky steps by changing a copy of the current seams and
// storing it back, which preserves the others; a texture loader already present is kept.
void RENDER_install_planet_seams() {
  nav_startup_seams_struct s = NAV_startup_seams();
  s.stars = [] { STAR_build(); };
  s.sky = [] { SKYC_conditions_init(); };
  if (!s.load_texture)
    s.load_texture = [](int require_tex, int load_type, int manual_ref, int filter_type,
                        const std::string& hard_path) {
      return tman.load_texture(require_tex, load_type, manual_ref, filter_type, hard_path);
    };
  NAV_set_startup_seams(s);
}
