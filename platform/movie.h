// Movie files: one video track of JPEG frames in a .mov file, written through the system's media
// libraries, and a read-back probe of such a file.
//
// The track's time scale is PLAT_MOVIE_TIMESCALE units per second; every frame is one sample
// whose duration the caller gives in those units, and a frame's presentation time is the sum of
// the durations before it. Frames arrive as RGBA bytes, rows from the top of the picture down,
// and are stored as full-range 4:2:0 JPEG at one fixed medium quality.
//
// A movie is written under a hidden temporary name ('.' first) in its target's folder and only
// takes the target's name when PLAT_movie_finish succeeds; a failed or abandoned movie leaves no
// file behind. Each call answers with a status: error number 0 for success, else the library's
// error number (negative) and its message.
//
// Main thread only, or one movie per thread; no call blocks longer than its own file writes, but
// for the wait on a preload that is still loading the libraries.
#pragma once
#include <string>
#include <vector>

inline constexpr int PLAT_MOVIE_TIMESCALE = 600;

struct plat_movie_status_struct {
  int err = 0;          // 0 success, else the library's error number
  std::string message;  // the library's text for err; empty on success
  bool ok() const { return err == 0; }
};

// Whether the JPEG encoder and the .mov writer are both present (and the test switch below is
// off). The first call loads the media libraries, which takes a good part of a second on a busy
// machine, unless a preload has done it already; it then waits for that load.
bool PLAT_movie_available();

// Starts loading the media libraries on a worker of their own, so that work the caller does
// meanwhile hides the load; the first call only, later ones do nothing. Whatever asks the
// layer anything afterwards waits for the load to end.
void PLAT_movie_preload();

// Test switch: with `absent` set the layer reports the encoder missing, and PLAT_movie_open
// fails as it would without one.
void PLAT_movie_set_encoder_absent(bool absent);

// Test switch: with `full` set every write of an open movie (adding a frame, finishing) fails as
// on a full disk.
void PLAT_movie_set_disk_full(bool full);

// One open movie; opaque outside the layer.
struct plat_movie_struct;

// Starts a movie of width x height pixels (1 to 4096 each; odd sizes are fine) to be saved at
// `path`. On success *movie is the open movie; on failure it is null and nothing is left on disk.
plat_movie_status_struct PLAT_movie_open(const std::string& path, int width, int height,
                                         plat_movie_struct** movie);

// Adds one frame of width x height RGBA pixels, rows top first, lasting `duration` time-scale
// units (at least 1). A failure leaves the movie open: the caller abandons it.
plat_movie_status_struct PLAT_movie_add_frame(plat_movie_struct* movie, const unsigned char* rgba,
                                              int duration);

// Writes the index, closes the file and gives it its target name. The movie is freed whatever
// the result (*movie becomes null); on failure the temporary file is removed.
plat_movie_status_struct PLAT_movie_finish(plat_movie_struct** movie);

// Frees an open movie without finishing it and removes its temporary file; null is fine.
void PLAT_movie_abandon(plat_movie_struct** movie);

// ---- read-back probe ---------------------------------------------------------------------------

struct plat_movie_probe_struct {
  int tracks = 0;              // streams of every kind in the file
  int video_tracks = 0;
  std::string codec;           // the first video track's codec name ("mjpeg")
  std::string sample_desc;     // its sample description as four characters ("jpeg")
  int width = 0, height = 0;
  int time_scale = 0;          // units per second of the track
  std::vector<int> durations;  // every sample's duration in those units, in order
  // Sample `frame_index` decoded: width x height RGB bytes, rows top first; empty when the file
  // has no such sample.
  std::vector<unsigned char> rgb;
};

// Reads what the file holds; frame_index < 0 decodes nothing.
plat_movie_status_struct PLAT_movie_probe(const std::string& path, int frame_index,
                                          plat_movie_probe_struct* probe);
