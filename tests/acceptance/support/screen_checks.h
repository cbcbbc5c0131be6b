// What the acceptance tests read from a screen: colours in a box, pixels two screens share, a
// region against a golden image, and the steps every program's first start shares (the language
// chooser).
#pragma once
#include <string>
#include <vector>

#include "tests/acceptance/support/x_session.h"

// The number of distinct colours in the box.
int ACC_distinct_colours(const acc_image_struct& image, const acc_box_struct& box);

// The share (0..1) of the box's pixels that have its commonest colour, exactly: near 1 for a flat
// fill with a needle or two over it.
double ACC_top_colour_share(const acc_image_struct& image, const acc_box_struct& box);

// The share (0..1) of the box's pixels within `tolerance` (every channel) of the mean colour of
// the frame `ring` pixels wide around it: how much of the box shows the surface it lies on.
double ACC_surround_share(const acc_image_struct& image, const acc_box_struct& box, int ring,
                          int tolerance);

// The share (0..1) of the box's pixels that are the same in both images, every channel within
// `tolerance`.
double ACC_same_share(const acc_image_struct& a, const acc_image_struct& b, const acc_box_struct& box,
                      int tolerance);

// True when the two images are the same in the box, every channel within `tolerance`.
bool ACC_same_in(const acc_image_struct& a, const acc_image_struct& b, const acc_box_struct& box,
                 int tolerance);

// Golden images of a region of the screen, kept in tests/acceptance/golden/<name>.png: the region
// halved in each direction (each stored pixel the mean of a 2 x 2 block, which takes up a pixel's
// shift of an edge), with the masked boxes painted kAccMaskColour on both sides: magenta, which no
// dial wears, so a reader of the image never takes a box left out for an instrument drawn black.
// llvmpipe's output varies slightly between machines, so a stored pixel counts as changed only
// when a channel differs by more than kAccGoldenTolerance, and the region matches while at most
// kAccGoldenShare of its pixels changed.
//
// Regenerating is deliberate: with CORVESSA_REGENERATE_GOLDEN=1 in the environment the tests write
// the images into the source tree instead of comparing, from the settled screen of their own run:
//   CORVESSA_REGENERATE_GOLDEN=1 ctest --test-dir build -L acceptance
// The new images are then looked at and committed with the change that moved the pixels. A missing
// image fails with the same advice.
inline constexpr int kAccGoldenTolerance = 40;
inline constexpr unsigned char kAccMaskColour[3] = {255, 0, 255};
inline constexpr double kAccGoldenShare = 0.005;

bool ACC_regenerating_goldens();

struct acc_golden_struct {
  std::string name;
  acc_box_struct region;              // screen pixels compared
  std::vector<acc_box_struct> masks;  // screen pixels left out (what varies from run to run)
};

// "" when the region of `image` matches the golden image, else what differs.
std::string ACC_golden_difference(const acc_golden_struct& golden, const acc_image_struct& image);
// Writes the golden image from `image`; "" or what went wrong.
std::string ACC_write_golden(const acc_golden_struct& golden, const acc_image_struct& image);

struct acc_run_struct;

// Waits until the screen matches the golden image (fails the test with the last difference when it
// never does); when regenerating, waits instead until the region holds still over a few looks a
// second apart and writes it. Returns the screen it judged.
acc_image_struct ACC_expect_golden(acc_run_struct& run, const acc_golden_struct& golden);

// Waits until the region of the screen holds still: three looks at least a second apart the same
// outside the masks, every channel within a few levels, but for a fifth of a percent of the pixels
// (a clock's hand). Returns the last look (empty when it never
// settled, which fails the test).
acc_image_struct ACC_wait_still(acc_run_struct& run, const acc_box_struct& region,
                                const std::vector<acc_box_struct>& masks, const std::string& what);

// The simulator's progress screen (its start-up and every region load): the dark sub-panel of
// notes at the lower left. A screen that shows it is no picture of the flight, however still it
// holds while a long step runs. Made for the simulator's screens: an editor's dark view may
// resemble it.
bool ACC_progress_screen_shown(const acc_image_struct& image);

// The programs' message boxes and the language chooser stand in one place: a 400 x 220 window in
// the middle of the screen, its title bar blue, its one button (OK, Accept) at the bottom middle.
inline constexpr acc_box_struct kAccBoxWindow = {312, 274, 712, 494};
// A message box's title bar and grey body are on the screen.
bool ACC_box_shown(const acc_image_struct& image);
// The chooser is a pale one of these boxes (so are notices such as the briefing file's).
bool ACC_chooser_shown(const acc_image_struct& image);

// A program's first start from a fresh tree opens the language chooser over the screen; this waits
// for it, clicks English and then Accept, and waits until it has gone. False (the test failed) when
// any of that is not seen.
bool ACC_accept_language_chooser(acc_run_struct& run);

// An interruption that answers a message box the way a person who reads it and goes on does: its
// picture is kept (ACC_keep_shot, named `what` and a count) and noted on the test's output, OK is
// clicked, and the box is waited out. For advisories a slow machine brings (the simulator's
// frame-rate advisory), which a test on a busy machine must pass as a person would. Pale boxes (the
// chooser, notices a test expects) are left to the test.
acc_interrupt_fn ACC_answer_boxes(acc_program_class& program, const std::string& what);

// Waits for the notice box the run expects now (the run's general answerer standing aside), then
// clicks its OK and waits until it has gone. False (the test failed) when either is not seen.
bool ACC_answer_notice(acc_run_struct& run, const std::string& what);

// The file browser (File > Open Aircraft, the briefer's aircraft button) keeps the chosen entry on
// the row at y 322 of its list, the entries 10 pixels apart; a click on an entry opens it. It
// starts in the Aircraft folder with "Heavy Metal" chosen, between "General Aviation" and "Space
// Ships". This waits for the browser `before` does not show, then clicks the entries, each given
// in rows below the chosen one of the list then shown, waiting for each to open.
bool ACC_browse(acc_run_struct& run, const acc_image_struct& before,
                const std::vector<int>& rows_from_chosen);

// Starts the X server, connects and starts the program; the common start of every case.
struct acc_run_struct {
  explicit acc_run_struct(const std::string& program_name,
                          const std::vector<std::string>& leave_out = {});
  xvfb_server_class server;
  x_screen_class screen;
  acc_program_class program;
  acc_interrupt_fn interrupt;  // every wait of the run passes its screens through it
  bool ok = false;
  bool wait_until(const std::string& what,
                  const std::function<bool(const acc_image_struct&)>& ready,
                  double limit_s = kAccWaitLimitS) {
    return ACC_wait_until(screen, program, what, limit_s, ready, interrupt);
  }
};

// The screen the tests run at: the programs' window fills it.
inline constexpr int kAccScreenDx = 1024, kAccScreenDy = 768;
