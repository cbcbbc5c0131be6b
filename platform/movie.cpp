// Movie files through the system's media libraries: the .mov writer with the JPEG encoder, the
// RGBA to full-range 4:2:0 conversion, and the read-back probe.
#include "platform/movie.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

#include <unistd.h>

#include "platform/files.h"
#include "platform/movie_internal.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <mutex>
#include <thread>

namespace {

// The media libraries and their long chain of dependencies (well over a hundred shared
// libraries) are loaded the first time a movie is written or read, not at every program start:
// linked directly they made each start of any program of the suite spend about a tenth of a
// second in the dynamic loader. Each function the movie code calls is looked up once; under its
// own name below, a call goes through this table.
#define MOV_LIB_FUNCTIONS(X) \
  X(av_dict_free) \
  X(av_dict_set) \
  X(av_frame_alloc) \
  X(av_frame_free) \
  X(av_frame_get_buffer) \
  X(av_frame_make_writable) \
  X(av_guess_format) \
  X(av_log_set_level) \
  X(av_packet_alloc) \
  X(av_packet_free) \
  X(av_packet_rescale_ts) \
  X(av_packet_unref) \
  X(av_read_frame) \
  X(av_strerror) \
  X(av_write_frame) \
  X(av_write_trailer) \
  X(avcodec_alloc_context3) \
  X(avcodec_find_decoder) \
  X(avcodec_find_encoder) \
  X(avcodec_free_context) \
  X(avcodec_get_name) \
  X(avcodec_open2) \
  X(avcodec_parameters_from_context) \
  X(avcodec_parameters_to_context) \
  X(avcodec_receive_frame) \
  X(avcodec_receive_packet) \
  X(avcodec_send_frame) \
  X(avcodec_send_packet) \
  X(avformat_alloc_output_context2) \
  X(avformat_close_input) \
  X(avformat_find_stream_info) \
  X(avformat_free_context) \
  X(avformat_new_stream) \
  X(avformat_open_input) \
  X(avformat_write_header) \
  X(avio_closep) \
  X(avio_open) \
  X(sws_scale) \
  X(sws_getContext) \
  X(sws_freeContext)

struct mov_lib_struct {
// decltype only names the function's type and never uses the function, so the table keeps the
// header's exact signatures without a link-time need for the libraries. The leading :: picks the
// global function over the member of the same name.
#define MOV_LIB_POINTER(name) decltype(&::name) name = nullptr;
  MOV_LIB_FUNCTIONS(MOV_LIB_POINTER)
#undef MOV_LIB_POINTER
};

// The pointers are null until mov_lib_load fills them, so code that calls a library function must
// first have seen mov_lib_load return true.
mov_lib_struct mov_lib;
bool mov_lib_ok = false;

// Loads on the first call and returns the remembered answer afterwards. A failed load is not
// retried: the early return still completes the call_once, and mov_lib_ok stays false.
bool mov_lib_load() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The major versions come from the headers compiled against, so the structures the movie code
    // reads directly have the layout the loaded libraries use.
    const char* const names[] = {
        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
        "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
        "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR)};
    void* handles[4] = {};
    for (int i = 0; i < 4; ++i) {
      // Kept loaded for the program's life, like a linked library.
      handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
      if (!handles[i]) return;
    }
    bool all = true;
    // Tries the libraries in turn, so the function list need not say which one holds a name. A
    // single missing name clears `all` and the whole table counts as unusable.
    auto find = [&](const char* name) -> void* {
      for (void* h : handles)
        if (void* f = dlsym(h, name)) return f;
      all = false;
      return nullptr;
    };
#define MOV_LIB_FIND(name) mov_lib.name = reinterpret_cast<decltype(mov_lib.name)>(find(#name));
    MOV_LIB_FUNCTIONS(MOV_LIB_FIND)
#undef MOV_LIB_FIND
    mov_lib_ok = all;
  });
  return mov_lib_ok;
}

}  // namespace

// From here on a plain call goes through the table. These lines must stay below the struct and the
// lookup, which need the bare names. A macro is not expanded again inside its own expansion, so
// the member name survives. A newly used function needs an entry in MOV_LIB_FUNCTIONS as well as a
// line here.
#define av_dict_free mov_lib.av_dict_free
#define av_dict_set mov_lib.av_dict_set
#define av_frame_alloc mov_lib.av_frame_alloc
#define av_frame_free mov_lib.av_frame_free
#define av_frame_get_buffer mov_lib.av_frame_get_buffer
#define av_frame_make_writable mov_lib.av_frame_make_writable
#define av_guess_format mov_lib.av_guess_format
#define av_log_set_level mov_lib.av_log_set_level
#define av_packet_alloc mov_lib.av_packet_alloc
#define av_packet_free mov_lib.av_packet_free
#define av_packet_rescale_ts mov_lib.av_packet_rescale_ts
#define av_packet_unref mov_lib.av_packet_unref
#define av_read_frame mov_lib.av_read_frame
#define av_strerror mov_lib.av_strerror
#define av_write_frame mov_lib.av_write_frame
#define av_write_trailer mov_lib.av_write_trailer
#define avcodec_alloc_context3 mov_lib.avcodec_alloc_context3
#define avcodec_find_decoder mov_lib.avcodec_find_decoder
#define avcodec_find_encoder mov_lib.avcodec_find_encoder
#define avcodec_free_context mov_lib.avcodec_free_context
#define avcodec_get_name mov_lib.avcodec_get_name
#define avcodec_open2 mov_lib.avcodec_open2
#define avcodec_parameters_from_context mov_lib.avcodec_parameters_from_context
#define avcodec_parameters_to_context mov_lib.avcodec_parameters_to_context
#define avcodec_receive_frame mov_lib.avcodec_receive_frame
#define avcodec_receive_packet mov_lib.avcodec_receive_packet
#define avcodec_send_frame mov_lib.avcodec_send_frame
#define avcodec_send_packet mov_lib.avcodec_send_packet
#define avformat_alloc_output_context2 mov_lib.avformat_alloc_output_context2
#define avformat_close_input mov_lib.avformat_close_input
#define avformat_find_stream_info mov_lib.avformat_find_stream_info
#define avformat_free_context mov_lib.avformat_free_context
#define avformat_new_stream mov_lib.avformat_new_stream
#define avformat_open_input mov_lib.avformat_open_input
#define avformat_write_header mov_lib.avformat_write_header
#define avio_closep mov_lib.avio_closep
#define avio_open mov_lib.avio_open
#define sws_scale mov_lib.sws_scale
#define sws_getContext mov_lib.sws_getContext
#define sws_freeContext mov_lib.sws_freeContext

namespace {

bool g_encoder_absent = false;
bool g_disk_full = false;

// The JPEG quantiser scale: 2 is nearly lossless, 31 the coarsest. 5 keeps text readable at a
// fraction of the size.
constexpr int JPEG_QSCALE = 5;
constexpr int SIDE_MAX = 4096;

// Turns a library error code, negative, into a status; 0 leaves the message as it is by default.
// The load check comes first because av_strerror itself lives in the libraries and would be a null
// pointer without them.
plat_movie_status_struct status_of(int err) {
  plat_movie_status_struct s;
  s.err = err;
  if (err != 0 && !mov_lib_load()) {
    s.message = "the media libraries could not be loaded";
  } else if (err != 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, text, sizeof text);
    s.message = text;
  }
  return s;
}

// The libraries talk on stderr about every deprecated format; only real errors are worth it.
void quiet_libraries() {
  static bool done = false;
  if (!done && mov_lib_load()) {
    av_log_set_level(AV_LOG_ERROR);
    done = true;
  }
}

// Keeps the trailing slash, so folder plus name gives the path again: "/a/b.mov" gives "/a/", and
// "b.mov" gives an empty string.
std::string movie_folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Owns everything it points to except `stream`, which belongs to `fmt` and goes with it. The
// members start null so that free_movie can take a movie built only part of the way.
struct plat_movie_struct {
  AVFormatContext* fmt = nullptr;
  AVCodecContext* enc = nullptr;
  AVStream* stream = nullptr;
  SwsContext* sws = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  int width = 0, height = 0;
  // The start time of the next frame, which is the sum of the durations so far: after frames of
  // 20, 20 and 40 it is 80.
  int64_t next_pts = 0;
  std::deque<int> pending;  // durations of frames sent whose packets are not written yet
  std::string target, temp;
  bool header_written = false;
};

namespace {

void free_movie(plat_movie_struct* m) {
  if (!m) return;
  // The output file is closed separately, because freeing the format context does not close it.
  // avio_closep also nulls the pointer, so a movie whose file is already closed passes through
  // here without a second close.
  if (m->fmt && m->fmt->pb) avio_closep(&m->fmt->pb);
  if (m->fmt) avformat_free_context(m->fmt);
  avcodec_free_context(&m->enc);
  sws_freeContext(m->sws);
  av_frame_free(&m->frame);
  av_packet_free(&m->pkt);
  delete m;
}

// Writes every packet the encoder has ready.
int drain(plat_movie_struct* m) {
  for (;;) {
    int r = avcodec_receive_packet(m->enc, m->pkt);
    // EAGAIN means the encoder wants another frame, and EOF that it has been flushed. Both are the
    // normal end of the loop, not errors.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
    if (r < 0) return r;
    // The encoder keeps no frames back, so packets leave in the order the frames came.
    const int duration = m->pending.empty() ? 1 : m->pending.front();
    if (!m->pending.empty()) m->pending.pop_front();
    m->pkt->duration = duration;
    m->pkt->stream_index = m->stream->index;
    // Takes the stream's time base at the moment of writing, since avformat_write_header may have
    // replaced the one that was asked for.
    av_packet_rescale_ts(m->pkt, m->enc->time_base, m->stream->time_base);
    r = av_write_frame(m->fmt, m->pkt);
    av_packet_unref(m->pkt);
    if (r < 0) return r;
  }
}

}  // namespace

void PLAT_movie_preload() {
  // Joined by its destructor at exit, so a program that ends before asking still waits for the
  // loader rather than unloading under it.
  static std::jthread loader([] { mov_lib_load(); });
}

bool PLAT_movie_available() {
  // A load the preload began is waited for here: call_once lets no caller past a running call.
  if (g_encoder_absent || !mov_lib_load()) return false;
  // Both halves are needed, the JPEG encoder and the mov writer; a system library may be built
  // without either.
  return avcodec_find_encoder(AV_CODEC_ID_MJPEG) != nullptr &&
         av_guess_format("mov", nullptr, nullptr) != nullptr;
}

// Makes PLAT_movie_available, and with it PLAT_movie_open, answer as if there were no encoder.
// Probing a file does not look at this switch.
void PLAT_movie_set_encoder_absent(bool absent) { g_encoder_absent = absent; }

void PLAT_movie_set_disk_full(bool full) { g_disk_full = full; }

plat_movie_status_struct PLAT_movie_open(const std::string& path, int width, int height,
                                         plat_movie_struct** movie) {
  quiet_libraries();
  *movie = nullptr;
  // The same code covers missing libraries and a missing encoder; status_of tells them apart and
  // words the message for the first case itself.
  if (!PLAT_movie_available()) return status_of(AVERROR_ENCODER_NOT_FOUND);
  // A path that ends in a slash names a folder and leaves no file name to build the temporary name
  // from.
  if (width < 1 || height < 1 || width > SIDE_MAX || height > SIDE_MAX || path.empty() ||
      path.back() == '/')
    return status_of(AVERROR(EINVAL));

  plat_movie_struct* m = new plat_movie_struct;
  m->width = width;
  m->height = height;
  m->target = PLAT_save_target(path);
  const std::string folder = movie_folder_of(m->target);
  const std::string name = m->target.substr(folder.size());
  // Unique among the movies of running processes; a stale one of an earlier run is replaced.
  static unsigned counter = 0;
  // The temporary file lies in the target's own folder so that the final rename stays within one
  // file system. For "/a/b.mov" it is "/a/.b.mov.tmp", then the process id, an underscore and the
  // counter. Cutting the name to 180 bytes leaves room for these additions within the usual limit
  // of 255.
  m->temp = folder + "." + name.substr(0, 180) + ".tmp" + std::to_string(getpid()) + "_" +
            std::to_string(counter++);

  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  int r = avformat_alloc_output_context2(&m->fmt, nullptr, "mov", m->temp.c_str());
  if (r < 0 || !m->fmt) {
    free_movie(m);
    return status_of(r < 0 ? r : AVERROR(ENOMEM));
  }
  m->stream = avformat_new_stream(m->fmt, nullptr);
  m->enc = avcodec_alloc_context3(codec);
  m->frame = av_frame_alloc();
  m->pkt = av_packet_alloc();
  if (!m->stream || !m->enc || !m->frame || !m->pkt) {
    free_movie(m);
    return status_of(AVERROR(ENOMEM));
  }

  // The encoder's settings must be complete before avcodec_open2, and the stream's parameters are
  // copied after it, when the encoder has filled in its own. Size and pixel format must agree with
  // the frame and the converter set up below.
  m->enc->width = width;
  m->enc->height = height;
  m->enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
  m->enc->color_range = AVCOL_RANGE_JPEG;
  m->enc->time_base = AVRational{1, PLAT_MOVIE_TIMESCALE};
  m->enc->flags |= AV_CODEC_FLAG_QSCALE;
  // The quality is given in lambda units: FF_QP2LAMBDA is 118, so scale 5 becomes 590. It takes
  // effect through the QSCALE flag set above.
  m->enc->global_quality = FF_QP2LAMBDA * JPEG_QSCALE;
  if (m->fmt->oformat->flags & AVFMT_GLOBALHEADER) m->enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  r = avcodec_open2(m->enc, codec, nullptr);
  if (r >= 0) r = avcodec_parameters_from_context(m->stream->codecpar, m->enc);
  if (r < 0) {
    free_movie(m);
    return status_of(r);
  }
  m->stream->time_base = AVRational{1, PLAT_MOVIE_TIMESCALE};

  m->frame->format = AV_PIX_FMT_YUVJ420P;
  m->frame->width = width;
  m->frame->height = height;
  m->frame->color_range = AVCOL_RANGE_JPEG;
  // Allocates from the format, width and height just set, so these have to come first.
  r = av_frame_get_buffer(m->frame, 0);
  if (r < 0) {
    free_movie(m);
    return status_of(r);
  }
  // Source and destination have the same size, so this converts only the colour format and the
  // chroma resolution.
  m->sws = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUVJ420P,
                          SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!m->sws) {
    free_movie(m);
    return status_of(AVERROR(ENOMEM));
  }

  // From here a temporary file exists on disk. Failures before this point need only free_movie;
  // later ones go through PLAT_movie_abandon, which also removes the file.
  r = avio_open(&m->fmt->pb, m->temp.c_str(), AVIO_FLAG_WRITE);
  if (r < 0) {
    free_movie(m);
    return status_of(r);
  }
  // Without the option the writer picks a scale of its own from the stream.
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "video_track_timescale", "600", 0);
  r = avformat_write_header(m->fmt, &opts);
  // The header call leaves the options it did not use in the dictionary, so it is freed whether or
  // not the call succeeded.
  av_dict_free(&opts);
  if (r < 0) {
    PLAT_movie_abandon(&m);
    return status_of(r);
  }
  m->header_written = true;
  *movie = m;
  return status_of(0);
}

// Expects tightly packed rows, top row first, for the size given at open: at 640 wide a row is
// 2560 bytes. A duration below 1 counts as 1, so the time stamps keep rising.
plat_movie_status_struct PLAT_movie_add_frame(plat_movie_struct* m, const unsigned char* rgba,
                                              int duration) {
  if (!m || !rgba) return status_of(AVERROR(EINVAL));
  if (duration < 1) duration = 1;
  // The encoder may still hold a reference to the picture sent last. This gives the frame a buffer
  // of its own in that case, so the conversion does not overwrite it.
  int r = av_frame_make_writable(m->frame);
  if (r < 0) return status_of(r);
  const uint8_t* src[1] = {rgba};
  const int src_stride[1] = {m->width * 4};
  sws_scale(m->sws, src, src_stride, 0, m->height, m->frame->data, m->frame->linesize);
  m->frame->pts = m->next_pts;
  m->next_pts += duration;
  m->pending.push_back(duration);
  r = avcodec_send_frame(m->enc, m->frame);
  if (r < 0) {
    // A refused frame yields no packet, so its duration is taken back; otherwise later packets
    // would get the wrong ones.
    m->pending.pop_back();
    return status_of(r);
  }
  r = drain(m);
  // Writes are buffered, and a failed one may show up only in the output's own error field, so
  // that is looked at even after a successful drain.
  if (r >= 0 && m->fmt->pb->error < 0) r = m->fmt->pb->error;
  if (r >= 0 && g_disk_full) r = AVERROR(ENOSPC);
  return status_of(r < 0 ? r : 0);
}

// Consumes the movie whatever the outcome: the caller's pointer is nulled and everything is freed.
// The target appears only when each step succeeded.
plat_movie_status_struct PLAT_movie_finish(plat_movie_struct** movie) {
  plat_movie_struct* m = movie ? *movie : nullptr;
  if (!m) return status_of(AVERROR(EINVAL));
  *movie = nullptr;
  // A null frame tells the encoder that no more will come, and the drain after it fetches what is
  // left. EOF here means it was flushed before.
  int r = avcodec_send_frame(m->enc, nullptr);
  if (r >= 0 || r == AVERROR_EOF) r = drain(m);
  if (r >= 0 && g_disk_full) r = AVERROR(ENOSPC);
  // The trailer holds the index a player needs to find the frames, so it is written only after the
  // last packet and only when nothing failed before.
  if (r >= 0) r = av_write_trailer(m->fmt);
  if (r >= 0 && m->fmt->pb->error < 0) r = m->fmt->pb->error;
  // Closed even after an error, and before the rename, because the close flushes the last buffered
  // bytes and can itself fail.
  const int closed = avio_closep(&m->fmt->pb);
  if (r >= 0 && closed < 0) r = closed;
  // The rename replaces an existing target in one step, so a reader sees the old movie or the
  // complete new one. After any failure the temporary file is removed and the old target stays.
  if (r >= 0 && std::rename(m->temp.c_str(), m->target.c_str()) != 0) r = AVERROR(errno);
  if (r < 0) std::remove(m->temp.c_str());
  free_movie(m);
  return status_of(r < 0 ? r : 0);
}

void PLAT_movie_abandon(plat_movie_struct** movie) {
  plat_movie_struct* m = movie ? *movie : nullptr;
  if (!m) return;
  *movie = nullptr;
  if (m->fmt && m->fmt->pb) avio_closep(&m->fmt->pb);
  std::remove(m->temp.c_str());
  free_movie(m);
}

std::string PLAT_movie_temp_path(const plat_movie_struct* movie) {
  return movie ? movie->temp : std::string();
}

// ---- read-back probe ---------------------------------------------------------------------------

namespace {

// Decodes one packet's picture into top-down RGB rows.
int decode_rgb(const AVCodecParameters* par, AVPacket* pkt, std::vector<unsigned char>* rgb) {
  const AVCodec* dec = avcodec_find_decoder(par->codec_id);
  if (!dec) return AVERROR_DECODER_NOT_FOUND;
  AVCodecContext* ctx = avcodec_alloc_context3(dec);
  AVFrame* frame = av_frame_alloc();
  int r = (ctx && frame) ? avcodec_parameters_to_context(ctx, par) : AVERROR(ENOMEM);
  if (r >= 0) r = avcodec_open2(ctx, dec, nullptr);
  if (r >= 0) r = avcodec_send_packet(ctx, pkt);
  // The empty packet flushes the decoder, so one that holds pictures back still gives up this one.
  if (r >= 0) r = avcodec_send_packet(ctx, nullptr);
  if (r >= 0 || r == AVERROR_EOF) r = avcodec_receive_frame(ctx, frame);
  if (r >= 0) {
    const int w = frame->width, h = frame->height;
    SwsContext* sws =
        sws_getContext(w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGB24,
                       SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws) {
      r = AVERROR(ENOMEM);
    } else {
      // Three bytes a pixel with no padding between rows, so pixel x, y starts at (y * w + x) * 3.
      rgb->assign(static_cast<size_t>(w) * h * 3, 0);
      uint8_t* dst[1] = {rgb->data()};
      const int dst_stride[1] = {w * 3};
      sws_scale(sws, frame->data, frame->linesize, 0, h, dst, dst_stride);
      sws_freeContext(sws);
    }
  }
  // Reached on success and failure alike; both calls accept a null pointer, which covers a failed
  // allocation above.
  av_frame_free(&frame);
  avcodec_free_context(&ctx);
  return r < 0 ? r : 0;
}

}  // namespace

plat_movie_status_struct PLAT_movie_probe(const std::string& path, int frame_index,
                                          plat_movie_probe_struct* probe) {
  if (!mov_lib_load()) return status_of(AVERROR_DECODER_NOT_FOUND);
  quiet_libraries();
  *probe = plat_movie_probe_struct();
  AVFormatContext* fmt = nullptr;
  int r = avformat_open_input(&fmt, path.c_str(), nullptr, nullptr);
  // A failed open has already freed the context, so there is nothing to close here.
  if (r < 0) return status_of(r);
  r = avformat_find_stream_info(fmt, nullptr);
  int video = -1;
  if (r >= 0) {
    probe->tracks = static_cast<int>(fmt->nb_streams);
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
      if (fmt->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
      ++probe->video_tracks;
      // Every video track is counted, but the first one is the one described and read.
      if (video < 0) video = static_cast<int>(i);
    }
  }
  if (r >= 0 && video >= 0) {
    const AVStream* st = fmt->streams[video];
    const AVCodecParameters* par = st->codecpar;
    probe->codec = avcodec_get_name(par->codec_id);
    const uint32_t tag = par->codec_tag;
    // The tag keeps its first character in the lowest byte: 0x6765706a comes out as "jpeg".
    for (int k = 0; k < 4; ++k) probe->sample_desc += static_cast<char>((tag >> (8 * k)) & 0xff);
    probe->width = par->width;
    probe->height = par->height;
    // A time base of 1/600 gives 600. One whose numerator is not 1 has no whole number of ticks a
    // second to report in this way and gives 0.
    probe->time_scale = st->time_base.num == 1 ? st->time_base.den : 0;

    AVPacket* pkt = av_packet_alloc();
    if (!pkt) r = AVERROR(ENOMEM);
    int index = 0;
    // The end of the file only ends the loop and is not kept in `r`, so it is no error. A failed
    // decode does set `r`, and its packet is still released before the loop stops.
    while (r >= 0 && av_read_frame(fmt, pkt) >= 0) {
      if (pkt->stream_index == video) {
        probe->durations.push_back(static_cast<int>(pkt->duration));
        // An index that is negative or past the last frame matches nothing: `rgb` stays as it was
        // reset, the durations are still complete, and the probe succeeds.
        if (index == frame_index) r = decode_rgb(par, pkt, &probe->rgb);
        ++index;
      }
      av_packet_unref(pkt);
    }
    av_packet_free(&pkt);
  }
  avformat_close_input(&fmt);
  return status_of(r < 0 ? r : 0);
}
