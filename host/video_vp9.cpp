// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The .webm kind: VP9 in WebM, for sharing. Each frame is the picture as the window draws it
// at its size for --scale (picture_scaler.h, over letterbox.h's rectangle: the whole 4:3 area),
// then converted to the 4:2:0 YUV that every player takes (libswscale, BT.601, limited range).
// One file for the whole session, whatever the picture's size.
#include <algorithm>
#include <thread>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "host/letterbox.h"
#include "host/picture_scaler.h"
#include "host/video_encoder.h"
#include "host/video_muxer.h"

namespace host {

namespace {

class Vp9Video final : public VideoEncoder {
 public:
  ~Vp9Video() override { sws_freeContext(converter_); }

  bool Open(const std::string& path, int scale, int fps, bool live, std::string& error) {
    width_ = 320 * scale;
    height_ = 240 * scale;
    VideoMuxerSetup setup;
    setup.container = "webm";
    setup.codec = "libvpx-vp9";
    setup.pixelFormat = AV_PIX_FMT_YUV420P;
    setup.width = width_;
    setup.height = height_;
    setup.fps = fps;
    setup.gopSize = 5 * fps;  // a key frame every five seconds, for seeking
    setup.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    setup.colourSpace = AVCOL_SPC_SMPTE170M;
    setup.colourRange = AVCOL_RANGE_MPEG;
    // Constant quality at the encoder's real-time settings: in a window its fastest, which keeps
    // up with 70 frames a second with room to spare; headless a little better for a little
    // longer.
    setup.codecOptions = {{"crf", "32"},
                          {"b", "0"},
                          {"row-mt", "1"},
                          {"tile-columns", "2"},
                          {"deadline", "realtime"},
                          {"cpu-used", live ? "8" : "6"}};
    if (live) setup.codecOptions.emplace_back("lag-in-frames", "0");
    argb_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    converter_ =
        sws_getContext(width_, height_, AV_PIX_FMT_BGR0, width_, height_, AV_PIX_FMT_YUV420P,
                       SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (converter_ == nullptr) {
      error = "cannot write '" + path + "': no conversion to YUV";
      return false;
    }
    return muxer_.Open(path, setup, error);
  }

  bool Write(const pc::Frame& frame, int64_t timeMs, int64_t durationMs,
             std::string& error) override {
    const Letterbox box =
        ComputeLetterbox(frame.width, frame.height, frame.aspect, width_, height_);
    if (!scaler_.PreparedFor(frame.width, frame.height, box)) {
      scaler_.Prepare(frame.width, frame.height, box);
      // What the picture does not cover stays black, as the window's bars.
      std::fill(argb_.begin(), argb_.end(), uint8_t{0});
    }
    const ptrdiff_t pitch = static_cast<ptrdiff_t>(width_) * 4;
    uint8_t* out = argb_.data() + box.y_px * pitch + box.x_px * 4;
    scaler_.Draw(frame, pc::ArgbColours(frame), scaler_.AllRows(), out, pitch);

    AVFrame* picture = muxer_.Picture();
    const uint8_t* source[1] = {argb_.data()};
    const int sourcePitch[1] = {width_ * 4};
    sws_scale(converter_, source, sourcePitch, 0, height_, picture->data, picture->linesize);
    return muxer_.WritePicture(timeMs, durationMs, error);
  }

  bool Close(std::string& error) override { return muxer_.Close(error); }

 private:
  VideoMuxer muxer_;
  PictureScaler scaler_;
  SwsContext* converter_ = nullptr;
  std::vector<uint8_t> argb_;  // the window's picture: 0xAARRGGBB words, as bytes
  int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<VideoEncoder> OpenVp9Video(const std::string& path, int scale, int fps, bool live,
                                           std::string& error) {
  auto video = std::make_unique<Vp9Video>();
  if (!video->Open(path, scale, fps, live, error)) return nullptr;
  return video;
}

}  // namespace host
