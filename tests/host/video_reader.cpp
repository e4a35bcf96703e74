// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/host/video_reader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace test {

namespace {

// The FFV1 decoder says its stream's version in its picture-information log line
// ("global: ver:3.4, ..."): the one place that libavcodec tells it.
int gLoggedFfv1Version = 0;
// Held while ReadVideo swaps libav's log callback and level, which are shared by the whole
// process, so that two calls cannot mix up their versions.
std::mutex gLogMutex;

// Runs for each message libav logs while it is installed, and leaves the version alone unless the
// text matches. From "global: ver:3.4" the %d stops at the dot and stores 3.
void CatchVersion(void* /*context*/, int /*level*/, const char* format, va_list args) {
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  if (const char* at = std::strstr(line, "global: ver:")) {
    std::sscanf(at, "global: ver:%d", &gLoggedFfv1Version);
  }
}

// Owns all that libav allocates for one ReadVideo call. The free functions accept null, so a
// return at any stage releases just what exists by then. Pass it by reference: a copy would free
// everything twice.
struct Closer {
  AVFormatContext* input = nullptr;
  AVCodecContext* decoder = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* toRgb = nullptr;
  ~Closer() {
    sws_freeContext(toRgb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
  }
};

// Always returns false, so that a caller can set the error and leave in one statement.
bool Fail(const std::string& what, int code, std::string& error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  error = what + ": " + text;
  return false;
}

bool TakeFrame(Closer& c, bool withPixels, DecodedVideo& out, std::string& error) {
  // Stored unscaled, in the stream's time base: these are milliseconds only where that base is
  // 1/1000 s, as is usual in Matroska and WebM.
  out.timesMs.push_back(c.frame->best_effort_timestamp);
  if (!withPixels) return true;
  const int w = c.frame->width, h = c.frame->height;
  // The context is reused until the frame's size or format changes. Source and destination sizes
  // are equal, so only the pixel format is converted.
  c.toRgb = sws_getCachedContext(c.toRgb, w, h, static_cast<AVPixelFormat>(c.frame->format), w, h,
                                 AV_PIX_FMT_0RGB32, SWS_POINT, nullptr, nullptr, nullptr);
  if (c.toRgb == nullptr) {
    error = "no conversion to RGB";
    return false;
  }
  std::vector<uint32_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h));
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(rgb.data())};
  const int pitches[1] = {w * 4};
  sws_scale(c.toRgb, c.frame->data, c.frame->linesize, 0, h, planes, pitches);
  // The format leaves the top byte undefined; clearing it lets words be compared directly with
  // 0x00RRGGBB.
  for (uint32_t& word : rgb) word &= 0xFFFFFFu;
  out.pixels.push_back(std::move(rgb));
  return true;
}

// Every frame of the stream at index, to its end.
bool DecodeAll(Closer& c, int index, bool withPixels, const std::string& path, DecodedVideo& out,
               std::string& error) {
  for (;;) {
    int result = av_read_frame(c.input, c.packet);
    const bool end = result == AVERROR_EOF;
    if (result < 0 && !end) return Fail("cannot read " + path, result, error);
    if (!end && c.packet->stream_index != index) {
      av_packet_unref(c.packet);
      continue;
    }
    // At the end of the file a null packet starts draining, which brings out the frames the
    // decoder still holds.
    result = avcodec_send_packet(c.decoder, end ? nullptr : c.packet);
    // Comes before the check of result, so the packet is released on failure too.
    av_packet_unref(c.packet);
    if (result < 0) return Fail("a frame of " + path + " does not decode", result, error);
    for (;;) {
      result = avcodec_receive_frame(c.decoder, c.frame);
      // EAGAIN means that the decoder wants another packet, EOF that it is drained; neither is an
      // error.
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
      if (result < 0) return Fail("a frame of " + path + " does not decode", result, error);
      if (!TakeFrame(c, withPixels, out, error)) return false;
      av_frame_unref(c.frame);
    }
    if (end) break;
  }
  return true;
}

}  // namespace

bool ReadVideo(const std::string& path, bool withPixels, DecodedVideo& out, std::string& error) {
  // Clears a reused struct, since frames are appended. After a failure it keeps what was read up
  // to then.
  out = DecodedVideo{};
  Closer c;
  int result = avformat_open_input(&c.input, path.c_str(), nullptr, nullptr);
  if (result < 0) return Fail("cannot open " + path, result, error);
  result = avformat_find_stream_info(c.input, nullptr);
  if (result < 0) return Fail("no stream information in " + path, result, error);
  const AVCodec* codec = nullptr;
  const int index = av_find_best_stream(c.input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  // Also taken when a video stream exists but has no decoder, so codec is set beyond this point.
  if (index < 0) return Fail("no video stream in " + path, index, error);
  const AVStream* stream = c.input->streams[index];
  out.codec = avcodec_get_name(stream->codecpar->codec_id);
  out.width = stream->codecpar->width;
  out.height = stream->codecpar->height;
  out.pixelAspectNum = stream->sample_aspect_ratio.num;
  out.pixelAspectDen = stream->sample_aspect_ratio.den;
  // The container's duration is in microseconds: 10000000 becomes 10000 ms. An unknown one becomes
  // -1.
  out.durationMs = c.input->duration == AV_NOPTS_VALUE ? -1 : c.input->duration / 1000;

  c.decoder = avcodec_alloc_context3(codec);
  c.frame = av_frame_alloc();
  c.packet = av_packet_alloc();
  avcodec_parameters_to_context(c.decoder, stream->codecpar);
  c.decoder->pkt_timebase = stream->time_base;
  // Makes the decoder log its picture information, which CatchVersion reads during avcodec_open2;
  // cleared afterwards, as the version is needed only once.
  c.decoder->debug = FF_DEBUG_PICT_INFO;
  {
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLoggedFfv1Version = 0;
    av_log_set_callback(CatchVersion);
    av_log_set_level(AV_LOG_DEBUG);
    result = avcodec_open2(c.decoder, codec, nullptr);
    // The level stays quiet after this, so the default callback prints nothing while frames are
    // decoded.
    av_log_set_level(AV_LOG_QUIET);
    av_log_set_callback(av_log_default_callback);
    out.ffv1Version = gLoggedFfv1Version;
  }
  c.decoder->debug = 0;
  // Checked only here, so that the log callback is restored even when opening fails.
  if (result < 0) return Fail("cannot decode " + path, result, error);

  return DecodeAll(c, index, withPixels, path, out, error);
}

}  // namespace test
