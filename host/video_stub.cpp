// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// OpenVideo in a build without the video encoders (the page's module, a Windows build made
// without FFmpeg): --video is refused before the run starts.
#include "host/video_recorder.h"

namespace host {

std::unique_ptr<VideoRecorder> OpenVideo(const VideoSettings& settings, std::string& error) {
  error = "cannot write '" + settings.path + "': this build writes no videos";
  return nullptr;
}

}  // namespace host
