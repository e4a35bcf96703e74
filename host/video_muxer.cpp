// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/video_muxer.h"

extern "C" {
#include <libavutil/error.h>
}

namespace host {

namespace {

// Turns drawn pictures into one encoded video file through libavcodec and libavformat. Open has to
// succeed before a picture is drawn or written. WritePicture then stamps the shared picture and
// sends it to the encoder, and Drain moves the finished packets into the container. Close ends the
// stream through the same Drain before it writes the trailer. Durations wait in a map, since a
// packet may come out well after its frame went in.
constexpr AVRational kMilliseconds{1, 1000};

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
  return text;
}

}  // namespace

// Also cleans up after an Open that stopped halfway: FFmpeg's free functions accept pointers that
// are still null. The stream belongs to the container and goes with it, but the output file does
// not, so it is closed first.
VideoMuxer::~VideoMuxer() {
  av_packet_free(&packet_);
  av_frame_free(&picture_);
  avcodec_free_context(&encoder_);
  if (container_ != nullptr) {
    avio_closep(&container_->pb);
    avformat_free_context(container_);
  }
}

// Returns false in every case, so that callers can report and leave in one statement.
bool VideoMuxer::Fail(int code, std::string& error) {
  error = "cannot write '" + path_ + "': " + ErrorText(code);
  return false;
}

bool VideoMuxer::Open(const std::string& path, const VideoMuxerSetup& setup, std::string& error) {
  path_ = path;
  int result = avformat_alloc_output_context2(&container_, nullptr, setup.container, nullptr);
  if (result < 0) return Fail(result, error);
  const AVCodec* codec = avcodec_find_encoder_by_name(setup.codec);
  if (codec == nullptr) {
    error =
        "cannot write '" + path_ + "': this system's libavcodec has no " + setup.codec + " encoder";
    return false;
  }
  encoder_ = avcodec_alloc_context3(codec);
  stream_ = avformat_new_stream(container_, nullptr);
  picture_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (encoder_ == nullptr || stream_ == nullptr || picture_ == nullptr || packet_ == nullptr) {
    return Fail(AVERROR(ENOMEM), error);
  }
  encoder_->width = setup.width;
  encoder_->height = setup.height;
  encoder_->pix_fmt = setup.pixelFormat;
  encoder_->time_base = kMilliseconds;
  encoder_->framerate = AVRational{setup.fps, 1};
  encoder_->sample_aspect_ratio = setup.pixelAspect;
  encoder_->gop_size = setup.gopSize;
  encoder_->level = setup.level;
  encoder_->thread_count = setup.threads;
  encoder_->colorspace = setup.colourSpace;
  encoder_->color_range = setup.colourRange;
  encoder_->flags |= AV_CODEC_FLAG_BITEXACT;
  // Containers with this flag want the codec's setup data in their head, not in the packets; the
  // encoder must know before it is opened.
  if ((container_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
    encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  AVDictionary* options = nullptr;
  for (const auto& [name, value] : setup.codecOptions) {
    av_dict_set(&options, name.c_str(), value.c_str(), 0);
  }
  result = avcodec_open2(encoder_, codec, &options);
  // avcodec_open2 leaves the entries it did not use in the dictionary, so it is freed before the
  // result is looked at, on success and failure alike.
  av_dict_free(&options);
  if (result < 0) return Fail(result, error);

  // Copied only after the encoder is open, because opening fills in values that the container's
  // head needs.
  result = avcodec_parameters_from_context(stream_->codecpar, encoder_);
  if (result < 0) return Fail(result, error);
  // Only a request: avformat_write_header may choose another time base, which is why Drain
  // rescales.
  stream_->time_base = kMilliseconds;
  stream_->sample_aspect_ratio = setup.pixelAspect;

  picture_->format = setup.pixelFormat;
  picture_->width = setup.width;
  picture_->height = setup.height;
  picture_->sample_aspect_ratio = setup.pixelAspect;
  result = av_frame_get_buffer(picture_, 0);
  if (result < 0) return Fail(result, error);

  container_->flags |= AVFMT_FLAG_BITEXACT;
  // The file protocol whatever the name looks like ("a:b.mkv" is no protocol of FFmpeg's).
  result = avio_open(&container_->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE);
  if (result < 0) return Fail(result, error);
  result = avformat_write_header(container_, nullptr);
  if (result < 0) return Fail(result, error);
  // From here on Close has a trailer to write; after an earlier failure it does nothing.
  headWritten_ = true;
  return true;
}

bool VideoMuxer::WritePicture(int64_t timeMs, int64_t durationMs, std::string& error) {
  picture_->pts = timeMs;
  // Keyed by time, so each frame needs a time of its own: a second one at 100 ms would overwrite
  // the first one's duration.
  durations_[timeMs] = durationMs;
  const int result = avcodec_send_frame(encoder_, picture_);
  if (result < 0) return Fail(result, error);
  return Drain(error);
}

bool VideoMuxer::Drain(std::string& error) {
  for (;;) {
    int result = avcodec_receive_packet(encoder_, packet_);
    // EAGAIN means that the encoder wants another frame first, EOF that it has been emptied after
    // Close.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
    if (result < 0) return Fail(result, error);
    if (const auto known = durations_.find(packet_->pts); known != durations_.end()) {
      packet_->duration = known->second;
      durations_.erase(known);
    }
    av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    result = av_write_frame(container_, packet_);
    // av_write_frame leaves the packet with its caller, so it is released before the result is
    // checked.
    av_packet_unref(packet_);
    if (result < 0) return Fail(result, error);
    // Output is buffered, so a failed disk write may show up only here, although the call itself
    // succeeded.
    if (container_->pb->error < 0) return Fail(container_->pb->error, error);
  }
  // The picture's buffer may still be the encoder's (a frame held for later): the next frame is
  // drawn into a buffer of its own.
  const int result = av_frame_make_writable(picture_);
  if (result < 0) return Fail(result, error);
  return true;
}

bool VideoMuxer::Close(std::string& error) {
  if (!headWritten_) return true;
  // Cleared first, so a second Close returns true without touching the encoder again, even after a
  // failed one.
  headWritten_ = false;
  // A null frame tells the encoder that no more will come, and makes it give up what it holds.
  int result = avcodec_send_frame(encoder_, nullptr);
  if (result < 0) return Fail(result, error);
  if (!Drain(error)) return false;
  result = av_write_trailer(container_);
  if (result < 0) return Fail(result, error);
  if (container_->pb->error < 0) return Fail(container_->pb->error, error);
  // Pushes the last buffered bytes out, so that their error is seen before the file is closed.
  avio_flush(container_->pb);
  if (container_->pb->error < 0) return Fail(container_->pb->error, error);
  result = avio_closep(&container_->pb);
  if (result < 0) return Fail(result, error);
  return true;
}

}  // namespace host
