// The world's picture of one frame in the main view.
#include "render/world_scene.h"

#include "shell/ogl_draw.h"
#include "shell/standins.h"
#include "shell/ui_texels.h"

void WORLD_scene_all_cases() {
  STANDIN_note("WORLD_scene_all_cases");
  // The plain fill stands in for the world, so closed windows, menus and the start-up progress
  // do not stay on the screen.
  OGL_fill_screen(UI_COL_BORDER);
  OGL_plot_background();
}
