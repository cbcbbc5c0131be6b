// The weather radar before the cloud field draws: nothing is drawn; the weather window's tests
// read the rectangle, colour, alpha and heading it was asked for.
#include "render/clou.h"
#include "shell/standins.h"

void clou_class::radar_plot(float clip_x1, float clip_y1, float clip_x2, float clip_y2,
                            float text_x1, float text_y1, float text_x2, float text_y2, int col,
                            float alpha, float heading) {
  STANDIN_note("radar_plot", {clip_x1, clip_y1, clip_x2, clip_y2, text_x1, text_y1, text_x2,
                              text_y2, double(col), alpha, heading});
}
