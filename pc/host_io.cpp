#include "pc/host_io.h"

#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

size_t WriteBytes(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    if (n == 0) {
      errno = EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

size_t WriteAll(int fd, std::span<const uint8_t> bytes) {
  return WriteBytes(fd, bytes.data(), bytes.size());
}

size_t WriteAll(int fd, std::string_view text) {
  return WriteBytes(fd, text.data(), text.size());
}

}  // namespace pc
