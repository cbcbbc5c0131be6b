// Constants shared by the modules of all five programs. The two-element tables are indexed by
// the current planet (0 Earth, 1 Mars); the derived constants use the Earth entry.
#pragma once

inline constexpr float io_x_rgt = 300.0f;
inline constexpr float io_x_lft = 20.0f;
inline constexpr float io_y_top = 110.0f;
inline constexpr float io_y_bot = -110.0f;
inline constexpr float io_dx = io_x_rgt - io_x_lft;
inline constexpr float io_cx = (io_x_rgt + io_x_lft) * 0.5f;
inline constexpr float io_dy = io_y_top - io_y_bot;
inline constexpr float io_cy = (io_y_top + io_y_bot) * 0.5f;

inline constexpr float max_vis_ter_mtrs[2] = {46300.0f, 185200.0f};
inline constexpr float max_vis_ter_nm[2] = {25.0f, 100.0f};
inline constexpr float max_dis_traff = max_vis_ter_mtrs[0];
// The square as a float: 46300 * 46300 rounds to 2,143,689,984.
inline constexpr float sqr_max_dis_lite = max_vis_ter_mtrs[0] * max_vis_ter_mtrs[0];

inline constexpr float lat_buff[2] = {0.475f, 2.375f};
inline constexpr float lon_buff[2] = {0.95f, 3.8f};
inline constexpr float lat_secs_os[2] = {1.0f, 3.0f};
inline constexpr float lon_secs_os[2] = {1.5f, 4.5f};
inline constexpr int lat_secs[2] = {2, 6};
inline constexpr int lon_secs[2] = {3, 9};

inline constexpr int days_in_month[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

inline constexpr float xflt_end_group = 99.0f;

// Fixed sizes of the global tables.
inline constexpr int ACF_SLOTS = 10;          // aircraft slots; 0 is the user's
inline constexpr int IMAGE_AREA_BYTES = 4194304;  // one 1024 x 1024 image of 4 bytes per texel
inline constexpr int IMAGE_AREA_STORAGE = IMAGE_AREA_BYTES + 15;  // room to align to 16 bytes
inline constexpr int COCKPIT_IMAGES = 9;
inline constexpr int FILE_LIST_MAX = 1000;    // entries the file browser lists
inline constexpr int NET_DATA_ROWS = 200;
inline constexpr int TEXT_MAX = 500;          // fixed text fields and path strings

// Cells of the panel's fonts: a digit-font row holds NUM_DIM cells (0..9 the digits, then the
// cells named below), a text-font row TXT_DIM. Floats, as the drawing arithmetic uses them.
inline constexpr float NUM_DIM = 16.0f;
inline constexpr float TXT_DIM = 53.0f;
inline constexpr float NUM_period = 10.0f;
inline constexpr float NUM_underscore = 11.0f;
inline constexpr float NUM_dash = 12.0f;
inline constexpr float NUM_colon = 13.0f;
inline constexpr float NUM_lead_zero = 14.0f;  // drawn where a zero only fills a leading place
inline constexpr float NUM_tick = 15.0f;
// A cell's share of a font layer's visible width.
inline constexpr float inv_num_NUM = 1.0f / NUM_DIM;
inline constexpr float inv_num_TEXT = 1.0f / TXT_DIM;

static_assert(sqr_max_dis_lite == 2143689984.0f);
