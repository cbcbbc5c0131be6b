// Reading the acceptance tests' screens: colour counts, shared pixels, golden images, the chooser.
#include "tests/acceptance/support/screen_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// A difference equal to the tolerance still counts as the same: with 40, channel values 100 and
// 140 match, 100 and 141 do not.
bool same_pixel(const unsigned char* a, const unsigned char* b, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > tolerance) return false;
  return true;
}

// The golden region of `image` halved, masked pixels in kAccMaskColour; rows bottom-up.
acc_image_struct halved_region(const acc_golden_struct& g, const acc_image_struct& image) {
  // Masks are in screen pixels, so they are painted on a full-size copy before halving. A 2 x 2
  // block that a mask only partly covers mixes the mask colour with the screen.
  acc_image_struct masked = image;
  for (const acc_box_struct& m : g.masks) {
    const acc_box_struct c = ACC_clip(m, masked);
    for (int y = c.y1; y < c.y2; ++y)
      for (int x = c.x1; x < c.x2; ++x) {
        unsigned char* p = masked.px(x, y);
        for (int k = 0; k < 3; ++k) p[k] = kAccMaskColour[k];
      }
  }
  const acc_box_struct r = ACC_clip(g.region, image);
  acc_image_struct out;
  // An odd last column or row is dropped: a region 101 wide gives 50 stored pixels.
  out.width = r.dx() / 2;
  out.height = r.dy() / 2;
  out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) sum += masked.px(r.x1 + 2 * x + i, r.y1 + 2 * y + j)[c];
        // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives 11 where 43 /
        // 4 would give 10.
        out.px(x, y)[c] = static_cast<unsigned char>((sum + 2) / 4);
      }
  return out;
}

// The images lie beside this folder's parent in the source tree. The compiler names the file
// relative to the build directory when the build runs there (Ninja), and the tree is generated into
// that directory.
fs::path golden_path(const std::string& name) {
  fs::path here(__FILE__);
  if (here.is_relative()) here = fs::path(CORVESSA_TREE).parent_path() / here;
  return (here.parent_path().parent_path() / "golden" / (name + ".png")).lexically_normal();
}

}  // namespace

int ACC_distinct_colours(const acc_image_struct& image, const acc_box_struct& box) {
  const acc_box_struct b = ACC_clip(box, image);
  std::unordered_set<uint32_t> seen;
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) {
      const unsigned char* p = image.px(x, y);
      // Packs the channels into one key, so that (255, 0, 255) becomes 0xFF00FF and different
      // colours never share a key.
      seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    }
  return static_cast<int>(seen.size());
}

double ACC_top_colour_share(const acc_image_struct& image, const acc_box_struct& box) {
  const acc_box_struct b = ACC_clip(box, image);
  const long total = static_cast<long>(b.dx()) * b.dy();
  if (total <= 0) return 0.0;
  std::unordered_map<uint32_t, long> count;
  long top = 0;
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) {
      const unsigned char* p = image.px(x, y);
      const uint32_t rgb =
          static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
      // A colour's count starts at zero when first met, and keeping the maximum here saves a
      // second pass over the map.
      top = std::max(top, ++count[rgb]);
    }
  return static_cast<double>(top) / static_cast<double>(total);
}

double ACC_surround_share(const acc_image_struct& image, const acc_box_struct& box, int ring,
                          int tolerance) {
  // At the edge of the screen the frame is cut, and the mean comes from the part of it that is
  // left.
  const acc_box_struct outer =
      ACC_clip({box.x1 - ring, box.y1 - ring, box.x2 + ring, box.y2 + ring}, image);
  const acc_box_struct b = ACC_clip(box, image);
  long sum[3] = {0, 0, 0}, n = 0;
  for (int y = outer.y1; y < outer.y2; ++y)
    for (int x = outer.x1; x < outer.x2; ++x) {
      // The box's own pixels stay out of the mean, or its contents would pull the surface colour
      // towards themselves.
      if (x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2) continue;
      const unsigned char* p = image.px(x, y);
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      ++n;
    }
  const long total = static_cast<long>(b.dx()) * b.dy();
  // With a ring of 0, or a box that fills the image, there is no frame pixel to divide by.
  if (n == 0 || total <= 0) return 0.0;
  unsigned char mean[3];
  // Adding n / 2 rounds to nearest: a sum of 305 over 10 pixels gives 31, not 30.
  for (int c = 0; c < 3; ++c) mean[c] = static_cast<unsigned char>((sum[c] + n / 2) / n);
  long like = 0;
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x) like += same_pixel(image.px(x, y), mean, tolerance);
  return static_cast<double>(like) / static_cast<double>(total);
}

double ACC_same_share(const acc_image_struct& a, const acc_image_struct& b, const acc_box_struct& box,
                      int tolerance) {
  // Cut to both images, so the same x and y can be read from either even when their sizes differ.
  const acc_box_struct c = ACC_clip(ACC_clip(box, a), b);
  const long total = static_cast<long>(c.dx()) * c.dy();
  // Nothing to compare counts as nothing the same, so ACC_same_in is false for an empty area.
  if (total == 0) return 0.0;
  long same = 0;
  for (int y = c.y1; y < c.y2; ++y)
    for (int x = c.x1; x < c.x2; ++x) same += same_pixel(a.px(x, y), b.px(x, y), tolerance);
  return static_cast<double>(same) / static_cast<double>(total);
}

bool ACC_same_in(const acc_image_struct& a, const acc_image_struct& b, const acc_box_struct& box,
                 int tolerance) {
  // The share reaches 1.0 only when the two counts are equal, so one differing pixel makes this
  // false.
  return ACC_same_share(a, b, box, tolerance) >= 1.0;
}

bool ACC_regenerating_goldens() {
  const char* v = std::getenv("CORVESSA_REGENERATE_GOLDEN");
  // Only the exact value "1" switches to writing; unset, "0" or "true" all leave the tests
  // comparing.
  return v && std::string(v) == "1";
}

std::string ACC_golden_difference(const acc_golden_struct& g, const acc_image_struct& image) {
  const fs::path path = golden_path(g.name);
  const acc_image_struct want = ACC_read_png(path.string());
  if (want.empty())
    return "no golden image " + path.string() +
           "; make it deliberately with CORVESSA_REGENERATE_GOLDEN=1 and review it";
  const acc_image_struct now = halved_region(g, image);
  // The sizes must agree before the loop below, which reads both images at the same x and y.
  if (want.width != now.width || want.height != now.height)
    return path.string() + " is " + std::to_string(want.width) + " x " +
           std::to_string(want.height) + ", the region halved " + std::to_string(now.width) +
           " x " + std::to_string(now.height);
  long changed = 0;
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x)
      changed += !same_pixel(now.px(x, y), want.px(x, y), kAccGoldenTolerance);
  const double share = static_cast<double>(changed) / (static_cast<double>(now.width) * now.height);
  // For a region of 400 x 400 the halved image has 40000 pixels, so 200 may change and 201 fail.
  if (share <= kAccGoldenShare) return "";
  return std::to_string(changed) + " of " + std::to_string(now.width * now.height) +
         " pixels differ from " + path.string() + " (at most " +
         std::to_string(kAccGoldenShare * 100.0) +
         "% may); if the change is meant, regenerate it with CORVESSA_REGENERATE_GOLDEN=1";
}

std::string ACC_write_golden(const acc_golden_struct& g, const acc_image_struct& image) {
  const fs::path path = golden_path(g.name);
  // With an error code the call does not throw; a folder that could not be made shows up when the
  // write below fails.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const std::string err = ACC_write_png(path.string(), halved_region(g, image));
  return err.empty() ? "" : "could not write " + path.string() + ": " + err;
}

acc_image_struct ACC_wait_still(acc_run_struct& run, const acc_box_struct& region,
                                const std::vector<acc_box_struct>& masks, const std::string& what) {
  // Only the region and masks matter to halved_region, so the name stays empty.
  const acc_golden_struct g{"", region, masks};
  acc_image_struct before, seen;
  double before_s = 0.0;
  // Counts matching looks in a row. The first look has nothing to match and leaves 0, the second
  // can make it 1 and the third 2, which ends the wait; a look that differs starts the count
  // again.
  int still = 0;
  const bool settled = run.wait_until(what + " holding still", [&](const acc_image_struct& now) {
    // Screens that come sooner than a second after the last look are passed over, so that two
    // quick grabs of a slowly changing screen do not count as still.
    if (ACC_seconds_now() - before_s < 1.0) return false;
    const acc_image_struct a = halved_region(g, now);
    // A clock's second hand may move on; nothing more.
    still = !before.empty() && ACC_same_share(a, before, {0, 0, a.width, a.height}, 4) >= 0.998
                ? still + 1
                : 0;
    // Each look is compared with the one just before it, not with the first.
    before = a;
    before_s = ACC_seconds_now();
    // The full-size screen is kept, since the callers need it unmasked and unhalved.
    seen = now;
    return still >= 2;
  });
  return settled ? seen : acc_image_struct();
}

acc_image_struct ACC_expect_golden(acc_run_struct& run, const acc_golden_struct& g) {
  acc_image_struct seen;
  if (ACC_regenerating_goldens()) {
    seen = ACC_wait_still(run, g.region, g.masks, "the screen of " + g.name);
    // An empty screen means the wait has already failed the test, and nothing is written over the
    // old image.
    if (seen.empty()) return seen;
    const std::string err = ACC_write_golden(g, seen);
    EXPECT_EQ(err, "");
    if (err.empty())
      std::printf("wrote the golden image %s; review it before committing it\n",
                  golden_path(g.name).c_str());
    return seen;
  }
  // Holds the reason for the latest mismatch, which becomes the failure message if the wait runs
  // out; this text remains when no screen was ever judged.
  std::string last = "no screen";
  const bool matched = run.wait_until("the golden image " + g.name, [&](const acc_image_struct& now) {
    seen = now;
    last = ACC_golden_difference(g, now);
    return last.empty();
  });
  EXPECT_TRUE(matched) << last;
  return seen;
}

// Three side-by-side parts of the panel are judged separately, so a dark area on the right cannot
// make up for a light one on the left.
bool ACC_progress_screen_shown(const acc_image_struct& s) {
  // The notes' panel, inside its border and text margins: the generated interface's dark slate
  // (27, 31, 41, shaded a level or two) across the whole panel, its left end included, where the
  // editors' dark map and view backgrounds start further right, past their fields.
  for (const acc_box_struct& part :
       {acc_box_struct{16, 40, 110, 226}, acc_box_struct{110, 40, 210, 226},
        acc_box_struct{210, 40, 312, 226}}) {
    const acc_box_struct notes = ACC_clip(part, s);
    if (notes.dx() <= 0 || notes.dy() <= 0) return false;
    long slate = 0;
    for (int y = notes.y1; y < notes.y2; ++y)
      for (int x = notes.x1; x < notes.x2; ++x) {
        const unsigned char* p = s.px(x, y);
        slate += std::abs(p[0] - 27) <= 5 && std::abs(p[1] - 31) <= 5 && std::abs(p[2] - 41) <= 5;
      }
    // Each part must be at least 60% slate, in whole numbers to avoid rounding: the first is 94 x
    // 186 = 17484 pixels, so it needs 10491.
    if (slate * 10 < static_cast<long>(notes.dx()) * notes.dy() * 6) return false;
  }
  return true;
}

bool ACC_box_shown(const acc_image_struct& s) {
  // Rows count upwards, so y2 is the window's top edge and y1 its bottom. The points are read
  // without clipping, so the image must cover the whole window.
  const acc_box_struct& w = kAccBoxWindow;
  // The title bar's ends, away from its text: a dark blue no sky of the day shows.
  for (int x : {w.x1 + 10, w.x1 + 50, w.x1 + 90, w.x2 - 90, w.x2 - 50, w.x2 - 10}) {
    const unsigned char* title = s.px(x, w.y2 - 12);
    if (!(title[2] > title[0] + 40 && title[0] < 90 && title[1] < 110)) return false;
  }
  // A pale grey, neither the sky's blue nor the ground's colours.
  const unsigned char* body = s.px(w.x1 + 6, w.y1 + 6);
  return body[0] > 140 && body[1] > 140 && body[2] > 140 && std::abs(body[2] - body[0]) < 20;
}

bool ACC_chooser_shown(const acc_image_struct& s) {
  const acc_box_struct& w = kAccBoxWindow;
  // The same point as in ACC_box_shown with a stricter limit: a grey of 170 is a box but no
  // chooser, one of 220 is both.
  const unsigned char* body = s.px(w.x1 + 6, w.y1 + 6);
  return ACC_box_shown(s) && body[0] > 200 && body[1] > 200 && body[2] > 200;
}

bool ACC_accept_language_chooser(acc_run_struct& run) {
  // The radio buttons stand 25 left of the box's middle, English at the top; Accept under them.
  const acc_box_struct& w = kAccBoxWindow;
  if (!run.wait_until("the language chooser", ACC_chooser_shown)) return false;
  // English is at x 312 + 175 = 487, which is 25 left of the middle at 512, and y 274 + 184 = 458.
  // The choice has to be clicked before Accept, which closes the box.
  run.screen.click(w.x1 + 175, w.y1 + 184);
  run.screen.click(w.x1 + 200, w.y1 + 18);
  return run.wait_until("the language chooser closing",
                        [](const acc_image_struct& s) { return !ACC_chooser_shown(s); });
}

bool ACC_answer_notice(acc_run_struct& run, const std::string& what) {
  // The notice is the box expected now, so it is known by its frame alone: a start's notice that
  // comes up over a dark screen (the start's load) is drawn darker than its usual pale, and the
  // run's general answerer would take it for any other box and answer it unseen. That answerer
  // stands aside until the notice has gone.
  acc_interrupt_fn general = std::move(run.interrupt);
  // A moved-from handler is not guaranteed to be empty, so it is cleared explicitly.
  run.interrupt = nullptr;
  // There is no early return when the notice never shows, because the general answerer must be put
  // back below in either case.
  const bool shown = run.wait_until(what, ACC_box_shown);
  if (shown) run.screen.click(kAccBoxWindow.x1 + 200, kAccBoxWindow.y1 + 18);
  const bool answered =
      shown && run.wait_until(what + " answered",
                              [](const acc_image_struct& s) { return !ACC_box_shown(s); });
  run.interrupt = std::move(general);
  return answered;
}

acc_interrupt_fn ACC_answer_boxes(acc_program_class& program, const std::string& what) {
  // Shared by every copy of the returned handler, so the picture numbers go on rising however
  // often it is copied.
  auto count = std::make_shared<int>(0);
  // `program` is held by reference and must outlive the handler. The wait inside is given no
  // interruption, unlike a run's own waits, so the handler is not entered again while its box
  // closes.
  return [&program, what, count](x_screen_class& screen, const acc_image_struct& s) {
    if (!ACC_box_shown(s) || ACC_chooser_shown(s)) return false;
    const std::string shot = ACC_keep_shot(what + "_box" + std::to_string(++*count), s);
    std::printf("answered a message box with OK; its picture: %s\n", shot.c_str());
    const acc_box_struct& w = kAccBoxWindow;
    screen.click(w.x1 + 200, w.y1 + 18);
    // Until it has gone, nothing else on the screen is judged or clicked.
    ACC_wait_until(screen, program, "the message box closing", kAccWaitLimitS,
                   [](const acc_image_struct& now) { return !ACC_box_shown(now); });
    return true;
  };
}

bool ACC_browse(acc_run_struct& run, const acc_image_struct& before_browser,
                const std::vector<int>& rows_from_chosen) {
  // Rows count upwards on the screen, so an entry below the chosen one has a smaller y: 2 rows
  // below is 322 - 20 = 302, and -1 means the row above, at 332.
  constexpr int kListX = 420, kChosenY = 322, kRowDy = 10;
  constexpr acc_box_struct kList = {363, 214, 640, 430};
  // A change alone could be an empty frame being drawn; more than four colours shows that the list
  // has contents.
  if (!run.wait_until("the file browser", [&](const acc_image_struct& s) {
        return ACC_distinct_colours(s, kList) > 4 && !ACC_same_in(s, before_browser, kList, 10);
      }))
    return false;
  // Clicking waits for a settled list, which also serves as the picture that the opened entry must
  // differ from.
  acc_image_struct before = ACC_wait_still(run, kList, {}, "the file browser's list");
  for (int r : rows_from_chosen) {
    if (before.empty()) return false;
    run.screen.click(kListX, kChosenY - r * kRowDy);
    if (!run.wait_until("the browser opening the entry", [&](const acc_image_struct& s) {
          return !ACC_same_in(s, before, kList, 10);
        }))
      return false;
    // The new list becomes the reference for the next click. After the last entry it must settle
    // too, or the result is false.
    before = ACC_wait_still(run, kList, {}, "the file browser's list");
  }
  return !before.empty();
}

// Members are built in the order they are declared: the server first, as the screen needs its
// display name. They are destroyed in reverse, so the program goes before the server it draws on.
// `ok` stays false unless every stage succeeds.
acc_run_struct::acc_run_struct(const std::string& program_name,
                               const std::vector<std::string>& leave_out)
    : server(kAccScreenDx, kAccScreenDy),
      screen(server.ok() ? server.display() : std::string("(no server)")),
      program(program_name, leave_out) {
  if (!server.ok()) {
    ADD_FAILURE() << server.error();
    return;
  }
  if (!screen.ok()) {
    ADD_FAILURE() << screen.error();
    return;
  }
  if (!program.copied()) return;
  ok = program.start(server.display());
}
