// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The video of a session where the build has FFmpeg: the frames that the timeline makes of what
// the display showed (video_timeline.h) go through a short queue to a thread of their own, which
// encodes and writes them (video_encoder.h), file after file. The machine's thread only copies
// each frame, so a window's display is never held back by the encoder: when the queue is full,
// a window's frame is left out (the end says how many were), while headless the run waits for
// room, so every frame is written and a replay makes the same files every time. The lines the
// video says (the next file, a fault) are said on the machine's thread, between its own.
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

extern "C" {
#include <libavutil/log.h>
}

#include "host/os/os.h"
#include "host/video_encoder.h"
#include "host/video_libraries.h"
#include "host/video_recorder.h"
#include "host/video_timeline.h"

namespace host {

namespace {

// Frames waiting for the encoder: a third of a second at 70 frames a second, at most a few MB.
constexpr size_t kQueuedFrames = 24;

bool IsWhole(const pc::Frame& frame) {
  return frame.width > 0 && frame.height > 0 &&
         frame.pixels.size() >=
             static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
}

class VideoOutput final : public VideoRecorder {
 public:
  explicit VideoOutput(VideoSettings settings)
      : settings_(std::move(settings)),
        kind_(VideoKindOf(settings_.path).value_or(VideoKind::kMatroska)),
        timeline_(kind_ == VideoKind::kMatroska),
        encoderThread_(StartHostThread([this] { Encode(); })) {}

  ~VideoOutput() override {
    if (!finished_) Stop();
  }

  void BeginRun(int fps) override { timeline_.BeginRun(fps); }

  bool Show(const pc::Frame& frame, pc::TimeNs sinceStartNs) override {
    if (!IsWhole(frame)) return Healthy();
    return Take(timeline_.Show(frame, sinceStartNs));
  }

  bool EndRun(const pc::Frame& frame, pc::TimeNs sinceStartNs) override {
    if (!IsWhole(frame)) return Healthy();
    return Take(timeline_.EndRun(frame, sinceStartNs));
  }

  bool Finish() override {
    if (finished_) return !faultSaid_;
    const bool taken = Take(timeline_.Flush());
    Stop();
    if (taken && !Healthy()) return false;
    if (dropped_ > 0) {
      settings_.say("the video '" + settings_.path + "' left out " + std::to_string(dropped_) +
                    " frames that came while its encoder was behind");
    }
    return taken && !faultSaid_;
  }

 private:
  // A frame that the timeline released goes to the encoder's queue.
  bool Take(std::optional<VideoFrame> frame) {
    if (!Healthy()) return false;
    if (!frame) return true;
    if (frame->file != file_) {
      file_ = frame->file;
      if (file_ > 1) {
        settings_.say("the picture is " + std::to_string(frame->frame.width) + "x" +
                      std::to_string(frame->frame.height) +
                      " from here on: the video goes on in '" +
                      VideoFileName(settings_.path, file_) + "'");
      }
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (queue_.size() >= kQueuedFrames) {
      if (settings_.live && file_ == lastQueuedFile_) {
        ++dropped_;
        return true;
      }
      roomFreed_.wait(lock, [this] { return queue_.size() < kQueuedFrames || !fault_.empty(); });
    }
    lastQueuedFile_ = frame->file;
    queue_.push_back(std::move(*frame));
    frameQueued_.notify_one();
    return true;
  }

  // Whether no fault has come from the encoder; the first is said once, here.
  bool Healthy() {
    if (faultSaid_) return false;
    std::string fault;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fault = fault_;
    }
    if (fault.empty()) return true;
    faultSaid_ = true;
    settings_.say(fault);
    return false;
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    frameQueued_.notify_one();
    encoderThread_.join();
    finished_ = true;
  }

  // The encoder's thread: the queued frames, file after file, until the end.
  void Encode() {
    std::unique_ptr<VideoEncoder> encoder;
    int file = 0;
    std::string error;
    for (;;) {
      VideoFrame frame;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        frameQueued_.wait(lock, [this] { return !queue_.empty() || ending_; });
        if (queue_.empty()) break;
        frame = std::move(queue_.front());
        queue_.pop_front();
      }
      roomFreed_.notify_one();
      if (!error.empty()) continue;  // after a fault the frames are dropped
      if (!EncodeFrame(frame, encoder, file, error)) SetFault(error);
    }
    if (error.empty() && encoder && !encoder->Close(error)) SetFault(error);
  }

  bool EncodeFrame(const VideoFrame& frame, std::unique_ptr<VideoEncoder>& encoder, int& file,
                   std::string& error) {
#if defined(__cpp_exceptions)
    try {
#endif
      if (frame.file != file) {
        // The file before ends whole before the next one starts.
        if (encoder && !encoder->Close(error)) return false;
        encoder.reset();
        file = frame.file;
        const std::string path = VideoFileName(settings_.path, file);
#ifdef ZV_VIDEO_WEBM
        encoder = kind_ == VideoKind::kMatroska
                      ? OpenFfv1Video(path, frame.frame, frame.fps, error)
                      : OpenVp9Video(path, settings_.scale, frame.fps, settings_.live, error);
#else
      encoder = OpenFfv1Video(path, frame.frame, frame.fps, error);
#endif
        if (!encoder) return false;
      }
      return encoder->Write(frame.frame, frame.timeMs, frame.durationMs, error);
#if defined(__cpp_exceptions)
    } catch (const std::exception& e) {
      error = "cannot write '" + VideoFileName(settings_.path, frame.file) + "': " + e.what();
      return false;
    }
#endif
  }

  void SetFault(const std::string& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fault_.empty()) fault_ = error;
    roomFreed_.notify_all();
  }

  VideoSettings settings_;
  VideoKind kind_;
  VideoTimeline timeline_;
  int file_ = 0;  // of the last frame taken
  int lastQueuedFile_ = 0;
  long dropped_ = 0;
  bool faultSaid_ = false;
  bool finished_ = false;

  std::mutex mutex_;
  std::condition_variable frameQueued_, roomFreed_;
  std::deque<VideoFrame> queue_;
  bool ending_ = false;
  std::string fault_;
  std::thread encoderThread_;  // last: it starts when everything above is made
};

}  // namespace

std::unique_ptr<VideoRecorder> OpenVideo(const VideoSettings& settings, std::string& error) {
  const std::optional<VideoKind> kind = VideoKindOf(settings.path);
  if (!kind) {
    error = "cannot write '" + settings.path + "': a video's file name must end in .mkv or .webm";
    return nullptr;
  }
#ifndef ZV_VIDEO_WEBM
  if (*kind == VideoKind::kWebm) {
    error = "cannot write '" + settings.path + "': this build writes .mkv videos only";
    return nullptr;
  }
#endif
  std::string why;
  if (!LoadVideoLibraries(why)) {
    error = "cannot write '" + settings.path + "': " + why;
    return nullptr;
  }
  // FFmpeg's libraries say nothing on standard error: a fault is the video's own line.
  av_log_set_level(AV_LOG_QUIET);
  return std::make_unique<VideoOutput>(settings);
}

}  // namespace host
