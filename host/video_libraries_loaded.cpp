// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// FFmpeg's shared libraries loaded at the first video, by the names that the headers
// the build used give them, and each function that the video code calls defined here under
// its own name: it passes the call on to the library's, found once at its first call.
#include <array>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

#include "host/loaded_libraries.h"
#include "host/video_libraries.h"

namespace host {

namespace {

// Stands in for FFmpeg's shared libraries at link time: the video code calls the usual names, and
// the definitions here forward to the real functions. LoadVideoLibraries comes first and builds
// the one LoadedLibraries object from the names and the function table; its error text decides
// whether video is possible. After that, each forwarder asks Real for its pointer at its first
// call and keeps it in a static of its own. The enumerators double as indexes into kLibraryNames,
// so both must keep one order: kCodec is 2, the third name. A new forwarder needs a row in
// kFunctions as well.
enum Library { kUtil, kScale, kCodec, kFormat, kLibraryCount };

// In the order they load: each after the ones it uses.
constexpr std::array<const char*, kLibraryCount> kLibraryNames = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};

// Every function defined below.
constexpr LibraryFunction kFunctions[] = {
    {kUtil, "av_dict_free"},
    {kUtil, "av_dict_set"},
    {kUtil, "av_frame_alloc"},
    {kUtil, "av_frame_free"},
    {kUtil, "av_frame_get_buffer"},
    {kUtil, "av_frame_make_writable"},
    {kUtil, "av_log_set_level"},
    {kUtil, "av_strerror"},
    {kScale, "sws_freeContext"},
    {kScale, "sws_getContext"},
    {kScale, "sws_scale"},
    {kCodec, "av_packet_alloc"},
    {kCodec, "av_packet_free"},
    {kCodec, "av_packet_rescale_ts"},
    {kCodec, "av_packet_unref"},
    {kCodec, "avcodec_alloc_context3"},
    {kCodec, "avcodec_find_encoder_by_name"},
    {kCodec, "avcodec_free_context"},
    {kCodec, "avcodec_open2"},
    {kCodec, "avcodec_parameters_from_context"},
    {kCodec, "avcodec_receive_packet"},
    {kCodec, "avcodec_send_frame"},
    {kFormat, "av_write_frame"},
    {kFormat, "av_write_trailer"},
    {kFormat, "avformat_alloc_output_context2"},
    {kFormat, "avformat_free_context"},
    {kFormat, "avformat_new_stream"},
    {kFormat, "avformat_write_header"},
    {kFormat, "avio_closep"},
    {kFormat, "avio_flush"},
    {kFormat, "avio_open"},
};
// A static inside the function is built at the first call, not at program start, which keeps a run
// without video from paying for it. It is built once even if two threads arrive together, and a
// failed result stays: asking again returns the same object, not a new attempt.
const LoadedLibraries& Libraries() {
  static const LoadedLibraries loaded(kLibraryNames, kFunctions, "FFmpeg's ");
  return loaded;
}

// F is a function type, taken from the header's declaration by decltype, so F* is the matching
// pointer type. The compiler cannot check name against F: a row copied with the wrong string would
// compile and call another function through the wrong signature.
template <typename F>
F* Real(const char* name) {
  return Libraries().Function<F>(name);
}

}  // namespace

// error is overwritten on success too, with the empty text that means all is well, so a caller's
// earlier message does not survive the call.
bool LoadVideoLibraries(std::string& error) {
  error = Libraries().error();
  return error.empty();
}

}  // namespace host

// The functions, as the headers declare them.
extern "C" {

// C linkage gives this the plain symbol name that callers link against. It also makes a parameter
// list that differs from the header's a compile error. The decltype operand is not evaluated, so
// naming the function inside itself does not call it; the pointer has to come from the library by
// name, since the plain name here means this forwarder.
void av_dict_free(AVDictionary** m) {
  static auto* const real = host::Real<decltype(av_dict_free)>("av_dict_free");
  real(m);
}

int av_dict_set(AVDictionary** pm, const char* key, const char* value, int flags) {
  static auto* const real = host::Real<decltype(av_dict_set)>("av_dict_set");
  return real(pm, key, value, flags);
}

AVFrame* av_frame_alloc(void) {
  static auto* const real = host::Real<decltype(av_frame_alloc)>("av_frame_alloc");
  return real();
}

void av_frame_free(AVFrame** frame) {
  static auto* const real = host::Real<decltype(av_frame_free)>("av_frame_free");
  real(frame);
}

int av_frame_get_buffer(AVFrame* frame, int align) {
  static auto* const real = host::Real<decltype(av_frame_get_buffer)>("av_frame_get_buffer");
  return real(frame, align);
}

// The library may give the frame new buffers when the old ones are shared, so data pointers read
// before this call can be stale after it.
int av_frame_make_writable(AVFrame* frame) {
  static auto* const real = host::Real<decltype(av_frame_make_writable)>("av_frame_make_writable");
  return real(frame);
}

void av_log_set_level(int level) {
  static auto* const real = host::Real<decltype(av_log_set_level)>("av_log_set_level");
  real(level);
}

int av_strerror(int errnum, char* errbuf, size_t errbuf_size) {
  static auto* const real = host::Real<decltype(av_strerror)>("av_strerror");
  return real(errnum, errbuf, errbuf_size);
}

// Takes the pointer by value, so the caller's variable still holds the old address afterwards,
// unlike with av_frame_free.
void sws_freeContext(struct SwsContext* swsContext) {
  static auto* const real = host::Real<decltype(sws_freeContext)>("sws_freeContext");
  real(swsContext);
}

// Neighbouring parameters share types, so swapping two of them in the forwarded call, such as srcW
// and srcH, would still compile.
struct SwsContext* sws_getContext(int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW,
                                  int dstH, enum AVPixelFormat dstFormat, int flags,
                                  SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param) {
  static auto* const real = host::Real<decltype(sws_getContext)>("sws_getContext");
  return real(srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param);
}

int sws_scale(struct SwsContext* c, const uint8_t* const srcSlice[], const int srcStride[],
              int srcSliceY, int srcSliceH, uint8_t* const dst[], const int dstStride[]) {
  static auto* const real = host::Real<decltype(sws_scale)>("sws_scale");
  return real(c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride);
}

AVPacket* av_packet_alloc(void) {
  static auto* const real = host::Real<decltype(av_packet_alloc)>("av_packet_alloc");
  return real();
}

void av_packet_free(AVPacket** pkt) {
  static auto* const real = host::Real<decltype(av_packet_free)>("av_packet_free");
  real(pkt);
}

// The rationals travel by value, so the headers and the loaded library must agree on their layout;
// loading by the headers' major version keeps them matched.
void av_packet_rescale_ts(AVPacket* pkt, AVRational tb_src, AVRational tb_dst) {
  static auto* const real = host::Real<decltype(av_packet_rescale_ts)>("av_packet_rescale_ts");
  real(pkt, tb_src, tb_dst);
}

void av_packet_unref(AVPacket* pkt) {
  static auto* const real = host::Real<decltype(av_packet_unref)>("av_packet_unref");
  real(pkt);
}

AVCodecContext* avcodec_alloc_context3(const AVCodec* codec) {
  static auto* const real = host::Real<decltype(avcodec_alloc_context3)>("avcodec_alloc_context3");
  return real(codec);
}

// Null when the library was built without that encoder, which can happen even after
// LoadVideoLibraries has succeeded.
const AVCodec* avcodec_find_encoder_by_name(const char* name) {
  static auto* const real =
      host::Real<decltype(avcodec_find_encoder_by_name)>("avcodec_find_encoder_by_name");
  return real(name);
}

void avcodec_free_context(AVCodecContext** avctx) {
  static auto* const real = host::Real<decltype(avcodec_free_context)>("avcodec_free_context");
  real(avctx);
}

// The library takes the options it uses out of the dictionary and leaves the rest, hence the
// pointer to the caller's pointer.
int avcodec_open2(AVCodecContext* avctx, const AVCodec* codec, AVDictionary** options) {
  static auto* const real = host::Real<decltype(avcodec_open2)>("avcodec_open2");
  return real(avctx, codec, options);
}

int avcodec_parameters_from_context(AVCodecParameters* par, const AVCodecContext* codec) {
  static auto* const real =
      host::Real<decltype(avcodec_parameters_from_context)>("avcodec_parameters_from_context");
  return real(par, codec);
}

// Negative results pass through unchanged, including AVERROR(EAGAIN) and AVERROR_EOF, which steer
// the caller's loop and are not failures.
int avcodec_receive_packet(AVCodecContext* avctx, AVPacket* avpkt) {
  static auto* const real = host::Real<decltype(avcodec_receive_packet)>("avcodec_receive_packet");
  return real(avctx, avpkt);
}

// A null frame is meaningful: it tells the encoder to start draining.
int avcodec_send_frame(AVCodecContext* avctx, const AVFrame* frame) {
  static auto* const real = host::Real<decltype(avcodec_send_frame)>("avcodec_send_frame");
  return real(avctx, frame);
}

int av_write_frame(AVFormatContext* s, AVPacket* pkt) {
  static auto* const real = host::Real<decltype(av_write_frame)>("av_write_frame");
  return real(s, pkt);
}

int av_write_trailer(AVFormatContext* s) {
  static auto* const real = host::Real<decltype(av_write_trailer)>("av_write_trailer");
  return real(s);
}

int avformat_alloc_output_context2(AVFormatContext** ctx, const AVOutputFormat* oformat,
                                   const char* format_name, const char* filename) {
  static auto* const real =
      host::Real<decltype(avformat_alloc_output_context2)>("avformat_alloc_output_context2");
  return real(ctx, oformat, format_name, filename);
}

void avformat_free_context(AVFormatContext* s) {
  static auto* const real = host::Real<decltype(avformat_free_context)>("avformat_free_context");
  real(s);
}

AVStream* avformat_new_stream(AVFormatContext* s, const AVCodec* c) {
  static auto* const real = host::Real<decltype(avformat_new_stream)>("avformat_new_stream");
  return real(s, c);
}

int avformat_write_header(AVFormatContext* s, AVDictionary** options) {
  static auto* const real = host::Real<decltype(avformat_write_header)>("avformat_write_header");
  return real(s, options);
}

// Clears the caller's pointer, and its result can carry a write error that shows only at closing.
int avio_closep(AVIOContext** s) {
  static auto* const real = host::Real<decltype(avio_closep)>("avio_closep");
  return real(s);
}

void avio_flush(AVIOContext* s) {
  static auto* const real = host::Real<decltype(avio_flush)>("avio_flush");
  real(s);
}

int avio_open(AVIOContext** s, const char* url, int flags) {
  static auto* const real = host::Real<decltype(avio_open)>("avio_open");
  return real(s, url, flags);
}

}  // extern "C"
