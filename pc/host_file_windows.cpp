// The host's files for DOS on Windows. Windows finds a name whatever its case itself, so a bare
// name is opened as it is; the name's bytes are taken as UTF-8 and handed to Windows as UTF-16,
// as every name is at the edge of this host. A handle that Windows gives is turned into a
// descriptor of the C library, which is what the rest of DOS holds.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "pc/dos.h"
#include "pc/host_file.h"

namespace pc {

namespace {

// name as UTF-16; empty when its bytes are not UTF-8, which no file can then be called.
std::wstring Utf16(std::string_view name) {
  if (name.empty() || name.size() > INT_MAX) return {};
  const int size = static_cast<int>(name.size());
  const int wide =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring out(static_cast<size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, out.data(), wide);
  return out;
}

DWORD DesiredAccess(uint8_t mode) {
  switch (mode) {
    case access::kWrite:
      return GENERIC_WRITE;
    case access::kReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
    default:
      return GENERIC_READ;
  }
}

int CrtFlags(uint8_t mode) {
  switch (mode) {
    case access::kWrite:
      return _O_WRONLY | _O_BINARY;
    case access::kReadWrite:
      return _O_RDWR | _O_BINARY;
    default:
      return _O_RDONLY | _O_BINARY;
  }
}

HANDLE OsHandle(int fd) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C library hands the handle back as a number
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

}  // namespace

HostFileOpen OpenHostFile(const std::filesystem::path& dir, std::string_view name, uint8_t mode) {
  const std::wstring wide = Utf16(name);
  if (wide.empty()) return {-1, doserr::kFileNotFound, true};
  const std::filesystem::path path = dir.empty() ? std::filesystem::path(wide) : dir / wide;
  // A directory is refused by Windows itself (it opens one only when asked to), with access
  // denied, as DOS refuses it.
  const HANDLE handle = ::CreateFileW(path.c_str(), DesiredAccess(mode),
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    switch (::GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
        return {-1, doserr::kFileNotFound, true};
      case ERROR_TOO_MANY_OPEN_FILES:
        return {-1, doserr::kTooManyOpenFiles, false};
      default:
        return {-1, doserr::kAccessDenied, false};  // there, but not to be opened so
    }
  }
  // A device name (CON, NUL, COM1) opens a device wherever it is asked for: not a DOS file here.
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    return {-1, doserr::kAccessDenied, false};
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C library takes the handle as a number
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), CrtFlags(mode));
  if (fd < 0) {
    ::CloseHandle(handle);
    return {-1, doserr::kTooManyOpenFiles, false};
  }
  return {fd, doserr::kNone, false};
}

bool ReadHostFile(int fd, std::span<uint8_t> buffer, size_t& got) {
  got = 0;
  while (got < buffer.size()) {
    const size_t want = std::min<size_t>(buffer.size() - got, INT_MAX);
    const int n = ::_read(fd, buffer.data() + got, static_cast<unsigned>(want));
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

void CloseHostFile(int fd) {
  ::_close(fd);
}

bool HostHandleIsConsole(int fd) {
  if (fd < 0) return true;
  const HANDLE handle = OsHandle(fd);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return true;  // no handle at all
  // A console and the null device are character devices; a disk file, a pipe and a socket are
  // redirected. A handle whose type Windows cannot tell is taken as closed: the console.
  const DWORD type = ::GetFileType(handle);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_UNKNOWN;
}

}  // namespace pc
