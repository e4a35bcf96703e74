// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One video file through FFmpeg's libraries: a container of one video stream, its encoder, and
// the picture that each frame is drawn into before it is encoded. The times are milliseconds,
// in the container and in the encoder. Everything that FFmpeg writes into a file by itself
// about where and when it was made (the library's version, a random identifier, the date) is
// left out, so that the same frames make the same bytes.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct VideoMuxerSetup {
  const char* container = "matroska";  // libavformat's name of it
  const char* codec = "ffv1";          // libavcodec's name of the encoder
  AVPixelFormat pixelFormat = AV_PIX_FMT_0RGB32;
  int width = 0, height = 0;
  AVRational pixelAspect{1, 1};  // of one pixel, width:height
  int fps = 70;  // the frame rate the frames come at, for the encoder's rate control
  int gopSize = 1;
  int level = -99;  // FF_LEVEL_UNKNOWN: the encoder's own
  int threads = 1;
  std::vector<std::pair<std::string, std::string>> codecOptions;  // the encoder's private ones
  // Colour description of a YUV picture (.webm); unspecified for RGB.
  AVColorSpace colourSpace = AVCOL_SPC_UNSPECIFIED;
  AVColorRange colourRange = AVCOL_RANGE_UNSPECIFIED;
};

class VideoMuxer {
 public:
  VideoMuxer() = default;
  ~VideoMuxer();
  VideoMuxer(const VideoMuxer&) = delete;
  VideoMuxer& operator=(const VideoMuxer&) = delete;

  // Creates path (replacing a file there) and writes the container's head; false with error set
  // ("cannot write 'PATH': why").
  bool Open(const std::string& path, const VideoMuxerSetup& setup, std::string& error);
  // The picture to draw the next frame into, in the setup's format and size.
  AVFrame* Picture() { return picture_; }
  // Encodes the picture as the frame from timeMs, shown for durationMs, and writes what the
  // encoder gives back.
  bool WritePicture(int64_t timeMs, int64_t durationMs, std::string& error);
  // Writes the frames that the encoder still holds and the container's end, and closes the file.
  bool Close(std::string& error);

 private:
  bool Fail(int code, std::string& error);
  bool Drain(std::string& error);

  std::string path_;
  AVFormatContext* container_ = nullptr;
  AVCodecContext* encoder_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVPacket* packet_ = nullptr;
  std::map<int64_t, int64_t> durations_;  // of the frames in the encoder, by their time
  bool headWritten_ = false;
};

}  // namespace host
