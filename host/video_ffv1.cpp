// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The .mkv kind: FFV1 version 3 in Matroska, the archives' lossless format. Each frame is the
// picture at its native size in 8-bit RGB, its colours the DAC's widened as a shot's are, so
// that the decoded frame is the shot's picture pixel for pixel; the pixel aspect of the mode
// makes the display aspect 4:3. Every frame is a key frame with checksummed slices, so each
// frame stands alone for a reader and a damaged slice is found.
#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include "host/video_encoder.h"
#include "host/video_muxer.h"

namespace host {

namespace {

class Ffv1Video final : public VideoEncoder {
 public:
  bool Open(const std::string& path, const pc::Frame& first, int fps, std::string& error) {
    VideoMuxerSetup setup;
    setup.container = "matroska";
    setup.codec = "ffv1";
    setup.pixelFormat = AV_PIX_FMT_0RGB32;
    setup.width = first.width;
    setup.height = first.height;
    setup.pixelAspect = AVRational{first.aspect.num, first.aspect.den};
    setup.fps = fps;
    setup.gopSize = 1;
    setup.level = 3;
    // Slices are coded apart, so that the encoder's threads share a frame; they give the same
    // bytes as one thread would. The cover's plasma, the costliest picture, is written at more
    // than ten times its speed with six of them (bench/video_speed.sh).
    setup.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    setup.codecOptions = {
        {"slices", "12"}, {"slicecrc", "1"}, {"coder", "range_def"}, {"context", "0"}};
    width_ = first.width;
    height_ = first.height;
    return muxer_.Open(path, setup, error);
  }

  bool Write(const pc::Frame& frame, int64_t timeMs, int64_t durationMs,
             std::string& error) override {
    if (frame.width != width_ || frame.height != height_ ||
        frame.pixels.size() < static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
      error = "a frame of another size than its file's";
      return false;
    }
    AVFrame* picture = muxer_.Picture();
    const std::array<uint32_t, 256> colours = pc::ArgbColours(frame);
    for (int y = 0; y < height_; ++y) {
      const uint8_t* in = frame.pixels.data() + static_cast<size_t>(y) * width_;
      uint8_t* row = picture->data[0] + static_cast<ptrdiff_t>(y) * picture->linesize[0];
      // 0RGB32 is the native 32-bit word 0x00RRGGBB, as ArgbColours gives it but for alpha.
      for (int x = 0; x < width_; ++x) {
        const uint32_t word = colours[in[x]] & 0xFFFFFFu;
        std::memcpy(row + static_cast<ptrdiff_t>(x) * 4, &word, 4);
      }
    }
    return muxer_.WritePicture(timeMs, durationMs, error);
  }

  bool Close(std::string& error) override { return muxer_.Close(error); }

 private:
  VideoMuxer muxer_;
  int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<VideoEncoder> OpenFfv1Video(const std::string& path, const pc::Frame& first,
                                            int fps, std::string& error) {
  auto video = std::make_unique<Ffv1Video>();
  if (!video->Open(path, first, fps, error)) return nullptr;
  return video;
}

}  // namespace host
