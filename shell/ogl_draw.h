// Immediate-mode drawing on the logical 1024 x 768 screen: the pass set-up, clipping, palette
// entries, 2-D lines, rectangles, circles, grey boxes and textured quads, 3-D lines, quads and
// boxes, the background, the buffer swap and screenshots.
//
// 2-D coordinates are logical pixels (x right, y up, origin bottom-left) and every 2-D primitive
// adds the 2-D origin mnw.win_x, mnw.win_y. Each 2-D primitive sets the GL state and colour it
// needs and leaves them behind; the 3-D primitives set neither and go inside the caller's
// glBegin/glEnd batch. Main thread only, GL context current.
#pragma once
#include <string>

// Pass kinds of OGL_viewport.
inline constexpr int OGL_PASS_2D = 2;
inline constexpr int OGL_PASS_3D = 3;

// Starts a pass. 2-D: an orthographic projection of the visible logical rectangle x1_pix..y2_pix
// over the whole window, divided by `zoom` (the caller's rectangles and clip distances are not
// used). 3-D: a frustum whose horizontal extent is rat_x1..rat_x2 times near_clip and whose
// vertical extent follows the shape of the logical viewport pix_x1..pix_y2; the viewport is
// truncated to whole real pixels. The camera xcam keeps both matrices, GL gets them, and
// GL_MODELVIEW is left current with the identity.
void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2, float pix_x1,
                  float pix_y1, float pix_x2, float pix_y2, float near_clip, float far_clip,
                  float zoom);

// Clips drawing to a logical rectangle from the 2-D origin until OGL_scissors_end. A negative
// size clips everything.
void OGL_scissors(float x, float y, float dx, float dy);
void OGL_scissors_end();

// Stores one palette entry; an index outside the palette is ignored.
void OGL_assigncolor(int index, float red, float green, float blue);

// Specular colour (spec, spec, spec, 1) of light 0 and of the front material; front shininess 128.
void OGL_setspec(float spec);

// 0 switches polygon offset for filled polygons off; any other amount switches it on with factor
// -5 x amount and units -1.
void OGL_poly_offset(int amount);

// Ends a frame: white (green under night vision in the simulator) at the global opacity as the
// current colour, a screenshot asked for since the last swap is taken, then the buffers swap.
void OGL_sbuf();

// 2-D primitives. Lines and outlines run through pixel centres; filled shapes cover
// [x, x + dx) x [y, y + dy). Lines and frames blend when alpha is below 0.99.
void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2);
void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy);
void OGL_framecircle(int color, float x, float y, float r);  // 73 points from the top, clockwise
void OGL_grayrect(float x1, float y1, float x2, float y2, float rat);  // black at opacity rat
// A label centred on x over a half-transparent black box, in the proportional interface font.
void gray_string(int color, float x, float y, std::string cs);

// One quad textured with reference `tex` (0 or less: the texture bound before), corners in
// argument order, colour `col` at `alp`, `num_tex` units enabled and blend mode `alB` (4 none,
// 5 blending, 6 alpha test, 7 both).
void OGL_2dquad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2,
                float y2, float s2, float t2, float x3, float y3, float s3, float t3, float x4,
                float y4, float s4, float t4, int num_tex, int alB);
// `quads` quads of OGL_2dquad's kind that share its other arguments, as one primitive: `corners`
// holds four (x, y, s, t) a quad, in OGL_2dquad's corner order. A panel tiled from the interface
// image is hundreds of pieces, and a primitive for each cost the software rasteriser more than
// their pixels did.
void OGL_2dquads(int tex, int col, float alp, const float* corners, int quads, int num_tex,
                 int alB);

// 3-D primitives inside the caller's batch (GL_LINES for lines, GL_QUADS for quads). Each point
// is three floats. A quad's normal is the normalised (p3 - p2) x (p2 - p1), (0, 1, 0) when the
// first three points are collinear. OGL_3dquad gives the corners texture coordinates (1, 1),
// (1, 0), (0, 0), (0, 1); OGL_3dquad_st (s1, t1), (s1, t2), (s2, t2), (s2, t1).
void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2);
void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4);
void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                   float s1, float t1, float s2, float t2);

// A textured box standing on (x, y, z): dx by dz centred there, dy high, turned by -the degrees
// about the z axis. Draws its own batches.
void OGL_cube(float x, float y, float z, float dx, float dy, float dz, float s1, float s2,
              float t1, float t2, float the);

// A solid marker: the box of half-size `size` centred on (x, y, z), its faces turned outward.
// Draws its own batch.
void OGL_disc(float x, float y, float z, float size);
// Asks for the frame being drawn to be saved as the next "screenshot_N.bmp" in the program's
// folder: the next OGL_sbuf reads it just before it swaps. N is the first number, counting on
// from the last one taken, whose file does not exist yet.
void OGL_screenshot();

// Saves the back buffer now: the centred box 1024 wide and the window's height (at most 1024)
// high. Returns 1 when the file was written; a failed save has given its alert and returns 0.
int OGL_save_screenshot();

// The whole visible logical rectangle filled opaque with palette entry `color`, without texture
// and whatever the 2-D origin.
void OGL_fill_screen(int color);

// The background image's side (its texture reference is TEX_REF_BACKGROUND): a square over the
// logical screen's width, taller than the screen.
inline constexpr int OGL_BACKGROUND_SIDE = 1024;

// Notes which texels of the background image just loaded can show (the texture manager calls it
// for every image loaded under TEX_REF_BACKGROUND): `rgba` is the image as it went up
// (OGL_BACKGROUND_SIDE texels square, 4 bytes a texel, rows as uploaded), `has_alpha` whether it
// has an alpha; null or false: unknown, every texel counts. OGL_plot_background then shades only
// the spans of texels whose alpha is above 0 (bands of rows, each with one or two runs of
// columns): the rest fails the alpha test wherever it lands, so the picture is the same and a
// mostly transparent panel image no longer costs a full-window fill. An image without a texel of
// alpha 0 is drawn without the alpha test, which would pass every fragment.
void OGL_note_background_alpha(const unsigned char* rgba, bool has_alpha);

// A box of the background image's texels, x1 and y1 excluded; the whole image by default.
struct ogl_texel_box_struct {
  int x0 = 0, y0 = 0, x1 = OGL_BACKGROUND_SIDE, y1 = OGL_BACKGROUND_SIDE;
};
// The box round every texel of the background image that can show; the whole image when unknown.
// Empty (x1 <= x0) when no texel can.
ogl_texel_box_struct OGL_background_alpha_box();

// The boxes of texels that can show, one draw each: at most OGL_BACKGROUND_BANDS_MAX bands of
// rows, each with one or two boxes side by side, in rising rows, apart from each other. Each
// showing texel lies in one, with the neighbours that filtering mixes into it (the image repeats,
// so a texel at one edge shows at the opposite edge too). Unknown: the one box of the whole
// image; nothing shows: no box.
inline constexpr int OGL_BACKGROUND_BANDS_MAX = 16;
inline constexpr int OGL_BACKGROUND_SPANS_MAX = 2 * OGL_BACKGROUND_BANDS_MAX;
struct ogl_background_spans_struct {
  int count = 1;
  ogl_texel_box_struct span[OGL_BACKGROUND_SPANS_MAX];
};
const ogl_background_spans_struct& OGL_background_spans();

// The window pixel (wx, wy) of point (x, y) through modelview `mv`, projection `pr` (GL's column
// order) and viewport `vp`; false when it has none (a point at infinity, or not a number).
bool OGL_window_xy(const double* mv, const double* pr, const int* vp, double x, double y,
                   double* wx, double* wy);

// The background image (reference 347) over the logical screen, after filling the visible area
// with palette entry 28 when the window has margins and (in the simulator) a window is open.
void OGL_plot_background();
