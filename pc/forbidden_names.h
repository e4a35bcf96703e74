// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The names of the standard library that would reach the host behind the PC's back: its files,
// console, process end, environment, clocks, threads and signals, and the POSIX calls that the
// C library's headers declare beside them (fdopen, popen, setenv, clock_gettime, nanosleep,
// kill and the like). The build puts this header before anything else into every source of the
// program libraries (zv_program_library in pc/CMakeLists.txt), so that a program that names one
// of them does not build; the compiler's message names the PC's call that does the job
// instead, for example
//
//   error: std::fopen: not in a program; open, read and close files through DOS
//          (pc::Dos::Open, Read and Close)
//
// Each name is a macro whose expansion is a `#pragma GCC error` (g++, clang and Emscripten all
// print its text as an error) followed by the name itself, which a macro does not expand again:
// a source that builds has the very tokens it would have without this header, and one that
// does not gets the message at the line of the name, whether it is written std::fopen, ::fopen
// or fopen. A function's macro takes arguments and so leaves alone a variable or a parameter
// of that name (`DosTime time`); a class's, an object's or a namespace's takes none, so that
// std::cout and std::this_thread are refused wherever they are named.
//
// A macro is also met inside a standard header read after it. The C library's headers, which
// declare the functions, are read here first; so is every header that meets a banned name in
// passing, on each of the libraries the programs are built with (below: found by reading each
// standard header after this one with g++, clang, Emscripten and both thread models of
// mingw-w64). A header whose purpose is banned (<fstream>, <iostream>, <chrono>, <thread>,
// <filesystem>, <mutex>, <future> and the like) is not: a program that includes one gets the
// message of the first banned name it declares.
//
// The texts are stringised tokens, since one string is all that `#pragma GCC error` takes:
// they hold no apostrophe, and no banned class or object name.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <exception>
#include <forward_list>  // the lists' remove(value)
#include <iosfwd>        // the file streams' declarations
#include <list>
// libstdc++'s threads layer, which <memory> reads: mingw-w64's POSIX threads name parameters
// thread.
#include <memory>
#if defined(_LIBCPP_VERSION)
// libc++ without exceptions (the browser's build) calls abort() where it would throw, its trees
// have a remove(node), and its locales reach its mutexes and clocks.
#include <any>
#include <bitset>
#include <complex>
#include <iomanip>
#include <locale>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#endif

// clang-format off
#define ZV_FORBIDDEN_STR_(...) #__VA_ARGS__
#define ZV_FORBIDDEN_PRAGMA_(x) _Pragma(#x)
#define ZV_FORBIDDEN_PRAGMA_EXPANDED_(x) ZV_FORBIDDEN_PRAGMA_(x)
// The error for name, with what a program does instead.
#define ZV_FORBIDDEN_(name, ...)                                                                   \
  ZV_FORBIDDEN_PRAGMA_EXPANDED_(GCC error ZV_FORBIDDEN_STR_(name: not in a program; __VA_ARGS__))

// What a program does instead, by what the banned name does. (Formatted by hand: a formatter
// would space the tokens of the texts as code.)
#define ZV_FILES_(name)                                                                            \
  ZV_FORBIDDEN_(name, open, read and close files through DOS (pc::Dos::Open, Read and Close))
#define ZV_FILE_CHANGES_(name)                                                                     \
  ZV_FORBIDDEN_(name, a program changes no file on the host: it reads files through DOS            \
      (pc::Dos::Open, Read and Close))
#define ZV_OUTPUT_(name)                                                                           \
  ZV_FORBIDDEN_(name, write to the screen through the text console (pc::TextConsole) or to         \
      standard output through DOS (pc::Dos::ConsoleOut))
#define ZV_INPUT_(name)                                                                            \
  ZV_FORBIDDEN_(name, read keys through the keyboard BIOS (pc::Pc::WaitKey, PeekWhileWaiting)      \
      or DOS (pc::Dos::ReadKeyNoEcho; pc::Dos::Read of handle 0 for                                \
      standard input))
#define ZV_END_(name)                                                                              \
  ZV_FORBIDDEN_(name, end the program through DOS (pc::Dos::Exit) or pc::EndRunningProgram,        \
      which ends the run with pc::ProgramEnd)
#define ZV_OTHER_PROGRAM_(name)                                                                    \
  ZV_FORBIDDEN_(name, a program starts no other: end this one through DOS (pc::Dos::Exit) or       \
      pc::EndRunningProgram)
#define ZV_ENVIRONMENT_(name)                                                                      \
  ZV_FORBIDDEN_(name, a program takes its words from its command tail, the words that its          \
      pc::ProgramSpec::body is handed)
#define ZV_TIME_(name)                                                                             \
  ZV_FORBIDDEN_(name, read the time of day through DOS (pc::Dos::GetTime) and let time pass        \
      at the idle points of the PC (pc::Pc::PeekWhileWaiting, WaitKey))
#define ZV_THREADS_(name)                                                                          \
  ZV_FORBIDDEN_(name, a program runs alone: let time pass at the idle points of the PC             \
      (pc::Pc::PeekWhileWaiting, WaitKey))
#define ZV_SIGNALS_(name)                                                                          \
  ZV_FORBIDDEN_(name, see Ctrl-Break through the PC (pc::Dos::BreakChecking,                       \
      pc::Keyboard::BreakFlag; pc::TextConsole ends the program at one))
// clang-format on

// A banned function: its name followed by its arguments. The standard library's names are
// shown as std::name; POSIX's, and this_thread's calls (whose std::this_thread:: would itself
// be expanded), as they are.
#define ZV_FORBIDDEN_CALL_(name, family, ...) family(std::name) name(__VA_ARGS__)
#define ZV_FORBIDDEN_BARE_CALL_(name, family, ...) family(name) name(__VA_ARGS__)

// <cstdio> and <cwchar>: files and the console through the C library's streams.
#define fopen(...) ZV_FORBIDDEN_CALL_(fopen, ZV_FILES_, __VA_ARGS__)
#define freopen(...) ZV_FORBIDDEN_CALL_(freopen, ZV_FILES_, __VA_ARGS__)
#define fclose(...) ZV_FORBIDDEN_CALL_(fclose, ZV_FILES_, __VA_ARGS__)
#define fread(...) ZV_FORBIDDEN_CALL_(fread, ZV_FILES_, __VA_ARGS__)
#define fgetc(...) ZV_FORBIDDEN_CALL_(fgetc, ZV_FILES_, __VA_ARGS__)
#define getc(...) ZV_FORBIDDEN_CALL_(getc, ZV_FILES_, __VA_ARGS__)
#define fgets(...) ZV_FORBIDDEN_CALL_(fgets, ZV_FILES_, __VA_ARGS__)
#define ungetc(...) ZV_FORBIDDEN_CALL_(ungetc, ZV_FILES_, __VA_ARGS__)
#define fscanf(...) ZV_FORBIDDEN_CALL_(fscanf, ZV_FILES_, __VA_ARGS__)
#define vfscanf(...) ZV_FORBIDDEN_CALL_(vfscanf, ZV_FILES_, __VA_ARGS__)
#define fseek(...) ZV_FORBIDDEN_CALL_(fseek, ZV_FILES_, __VA_ARGS__)
#define ftell(...) ZV_FORBIDDEN_CALL_(ftell, ZV_FILES_, __VA_ARGS__)
#define fgetpos(...) ZV_FORBIDDEN_CALL_(fgetpos, ZV_FILES_, __VA_ARGS__)
#define fsetpos(...) ZV_FORBIDDEN_CALL_(fsetpos, ZV_FILES_, __VA_ARGS__)
#define rewind(...) ZV_FORBIDDEN_CALL_(rewind, ZV_FILES_, __VA_ARGS__)
#define clearerr(...) ZV_FORBIDDEN_CALL_(clearerr, ZV_FILES_, __VA_ARGS__)
#define feof(...) ZV_FORBIDDEN_CALL_(feof, ZV_FILES_, __VA_ARGS__)
#define ferror(...) ZV_FORBIDDEN_CALL_(ferror, ZV_FILES_, __VA_ARGS__)
#define setvbuf(...) ZV_FORBIDDEN_CALL_(setvbuf, ZV_FILES_, __VA_ARGS__)
#define fgetwc(...) ZV_FORBIDDEN_CALL_(fgetwc, ZV_FILES_, __VA_ARGS__)
#define getwc(...) ZV_FORBIDDEN_CALL_(getwc, ZV_FILES_, __VA_ARGS__)
#define fgetws(...) ZV_FORBIDDEN_CALL_(fgetws, ZV_FILES_, __VA_ARGS__)
#define ungetwc(...) ZV_FORBIDDEN_CALL_(ungetwc, ZV_FILES_, __VA_ARGS__)
#define fwscanf(...) ZV_FORBIDDEN_CALL_(fwscanf, ZV_FILES_, __VA_ARGS__)
#define vfwscanf(...) ZV_FORBIDDEN_CALL_(vfwscanf, ZV_FILES_, __VA_ARGS__)
#define fwide(...) ZV_FORBIDDEN_CALL_(fwide, ZV_FILES_, __VA_ARGS__)
#define fdopen(...) ZV_FORBIDDEN_BARE_CALL_(fdopen, ZV_FILES_, __VA_ARGS__)
#define fileno(...) ZV_FORBIDDEN_BARE_CALL_(fileno, ZV_FILES_, __VA_ARGS__)
#define rename(...) ZV_FORBIDDEN_CALL_(rename, ZV_FILE_CHANGES_, __VA_ARGS__)
#define tmpfile(...) ZV_FORBIDDEN_CALL_(tmpfile, ZV_FILE_CHANGES_, __VA_ARGS__)
#define tmpnam(...) ZV_FORBIDDEN_CALL_(tmpnam, ZV_FILE_CHANGES_, __VA_ARGS__)
// remove(name) deletes a file; the algorithm remove(first, last, value) and its form with an
// execution policy are left alone. (A list's remove(value) is refused with the file's: erase
// and remove_if do its work.)
#define ZV_FORBIDDEN_FIFTH_(a, b, c, d, e, ...) e
#define ZV_FORBIDDEN_KEPT_(name, ...) name(__VA_ARGS__)
#define ZV_FORBIDDEN_REMOVE_(name, ...) ZV_FORBIDDEN_CALL_(name, ZV_FILE_CHANGES_, __VA_ARGS__)
#define remove(...)                                                                            \
  ZV_FORBIDDEN_FIFTH_(__VA_ARGS__, ZV_FORBIDDEN_KEPT_, ZV_FORBIDDEN_KEPT_, ZV_FORBIDDEN_KEPT_, \
                      ZV_FORBIDDEN_REMOVE_, )                                                  \
  (remove, __VA_ARGS__)
#define printf(...) ZV_FORBIDDEN_CALL_(printf, ZV_OUTPUT_, __VA_ARGS__)
#define vprintf(...) ZV_FORBIDDEN_CALL_(vprintf, ZV_OUTPUT_, __VA_ARGS__)
#define fprintf(...) ZV_FORBIDDEN_CALL_(fprintf, ZV_OUTPUT_, __VA_ARGS__)
#define vfprintf(...) ZV_FORBIDDEN_CALL_(vfprintf, ZV_OUTPUT_, __VA_ARGS__)
#define puts(...) ZV_FORBIDDEN_CALL_(puts, ZV_OUTPUT_, __VA_ARGS__)
#define fputs(...) ZV_FORBIDDEN_CALL_(fputs, ZV_OUTPUT_, __VA_ARGS__)
#define putchar(...) ZV_FORBIDDEN_CALL_(putchar, ZV_OUTPUT_, __VA_ARGS__)
#define fputc(...) ZV_FORBIDDEN_CALL_(fputc, ZV_OUTPUT_, __VA_ARGS__)
#define putc(...) ZV_FORBIDDEN_CALL_(putc, ZV_OUTPUT_, __VA_ARGS__)
#define fwrite(...) ZV_FORBIDDEN_CALL_(fwrite, ZV_OUTPUT_, __VA_ARGS__)
#define fflush(...) ZV_FORBIDDEN_CALL_(fflush, ZV_OUTPUT_, __VA_ARGS__)
#define perror(...) ZV_FORBIDDEN_CALL_(perror, ZV_OUTPUT_, __VA_ARGS__)
#define wprintf(...) ZV_FORBIDDEN_CALL_(wprintf, ZV_OUTPUT_, __VA_ARGS__)
#define vwprintf(...) ZV_FORBIDDEN_CALL_(vwprintf, ZV_OUTPUT_, __VA_ARGS__)
#define fwprintf(...) ZV_FORBIDDEN_CALL_(fwprintf, ZV_OUTPUT_, __VA_ARGS__)
#define vfwprintf(...) ZV_FORBIDDEN_CALL_(vfwprintf, ZV_OUTPUT_, __VA_ARGS__)
#define fputws(...) ZV_FORBIDDEN_CALL_(fputws, ZV_OUTPUT_, __VA_ARGS__)
#define fputwc(...) ZV_FORBIDDEN_CALL_(fputwc, ZV_OUTPUT_, __VA_ARGS__)
#define putwc(...) ZV_FORBIDDEN_CALL_(putwc, ZV_OUTPUT_, __VA_ARGS__)
#define putwchar(...) ZV_FORBIDDEN_CALL_(putwchar, ZV_OUTPUT_, __VA_ARGS__)
#define scanf(...) ZV_FORBIDDEN_CALL_(scanf, ZV_INPUT_, __VA_ARGS__)
#define vscanf(...) ZV_FORBIDDEN_CALL_(vscanf, ZV_INPUT_, __VA_ARGS__)
#define getchar(...) ZV_FORBIDDEN_CALL_(getchar, ZV_INPUT_, __VA_ARGS__)
#define wscanf(...) ZV_FORBIDDEN_CALL_(wscanf, ZV_INPUT_, __VA_ARGS__)
#define vwscanf(...) ZV_FORBIDDEN_CALL_(vwscanf, ZV_INPUT_, __VA_ARGS__)
#define getwchar(...) ZV_FORBIDDEN_CALL_(getwchar, ZV_INPUT_, __VA_ARGS__)

// <iostream> and <fstream>: the standard streams and the file streams.
#define cout ZV_OUTPUT_(std::cout) cout
#define cerr ZV_OUTPUT_(std::cerr) cerr
#define clog ZV_OUTPUT_(std::clog) clog
#define wcout ZV_OUTPUT_(std::wcout) wcout
#define wcerr ZV_OUTPUT_(std::wcerr) wcerr
#define wclog ZV_OUTPUT_(std::wclog) wclog
#define cin ZV_INPUT_(std::cin) cin
#define wcin ZV_INPUT_(std::wcin) wcin
#define ifstream ZV_FILES_(std::ifstream) ifstream
#define ofstream ZV_FILES_(std::ofstream) ofstream
#define fstream ZV_FILES_(std::fstream) fstream
#define filebuf ZV_FILES_(std::filebuf) filebuf
#define wifstream ZV_FILES_(std::wifstream) wifstream
#define wofstream ZV_FILES_(std::wofstream) wofstream
#define wfstream ZV_FILES_(std::wfstream) wfstream
#define wfilebuf ZV_FILES_(std::wfilebuf) wfilebuf
#define basic_ifstream ZV_FILES_(std::basic_ifstream) basic_ifstream
#define basic_ofstream ZV_FILES_(std::basic_ofstream) basic_ofstream
#define basic_fstream ZV_FILES_(std::basic_fstream) basic_fstream
#define basic_filebuf ZV_FILES_(std::basic_filebuf) basic_filebuf
// <filesystem>: every call of it.
#define filesystem ZV_FILES_(std::filesystem) filesystem

// <cstdlib> and <exception>: the process's end, other programs, the environment.
#define exit(...) ZV_FORBIDDEN_CALL_(exit, ZV_END_, __VA_ARGS__)
// NOLINTNEXTLINE(bugprone-reserved-identifier): the C library's own name, refused here
#define _Exit(...) ZV_FORBIDDEN_CALL_(_Exit, ZV_END_, __VA_ARGS__)
#define quick_exit(...) ZV_FORBIDDEN_CALL_(quick_exit, ZV_END_, __VA_ARGS__)
#define abort(...) ZV_FORBIDDEN_CALL_(abort, ZV_END_, __VA_ARGS__)
#define atexit(...) ZV_FORBIDDEN_CALL_(atexit, ZV_END_, __VA_ARGS__)
#define at_quick_exit(...) ZV_FORBIDDEN_CALL_(at_quick_exit, ZV_END_, __VA_ARGS__)
#define terminate(...) ZV_FORBIDDEN_CALL_(terminate, ZV_END_, __VA_ARGS__)
#define system(...) ZV_FORBIDDEN_CALL_(system, ZV_OTHER_PROGRAM_, __VA_ARGS__)
// mingw-w64 spells these two as macros for its own _popen and _pclose.
#undef popen
#undef pclose
#define popen(...) ZV_FORBIDDEN_BARE_CALL_(popen, ZV_OTHER_PROGRAM_, __VA_ARGS__)
#define pclose(...) ZV_FORBIDDEN_BARE_CALL_(pclose, ZV_OTHER_PROGRAM_, __VA_ARGS__)
#define getenv(...) ZV_FORBIDDEN_CALL_(getenv, ZV_ENVIRONMENT_, __VA_ARGS__)
#define setenv(...) ZV_FORBIDDEN_BARE_CALL_(setenv, ZV_ENVIRONMENT_, __VA_ARGS__)
#define unsetenv(...) ZV_FORBIDDEN_BARE_CALL_(unsetenv, ZV_ENVIRONMENT_, __VA_ARGS__)
#define putenv(...) ZV_FORBIDDEN_BARE_CALL_(putenv, ZV_ENVIRONMENT_, __VA_ARGS__)

// <ctime> and <chrono>: the host's clocks.
#define time(...) ZV_FORBIDDEN_CALL_(time, ZV_TIME_, __VA_ARGS__)
#define clock(...) ZV_FORBIDDEN_CALL_(clock, ZV_TIME_, __VA_ARGS__)
#define mktime(...) ZV_FORBIDDEN_CALL_(mktime, ZV_TIME_, __VA_ARGS__)
#define localtime(...) ZV_FORBIDDEN_CALL_(localtime, ZV_TIME_, __VA_ARGS__)
#define gmtime(...) ZV_FORBIDDEN_CALL_(gmtime, ZV_TIME_, __VA_ARGS__)
#define ctime(...) ZV_FORBIDDEN_CALL_(ctime, ZV_TIME_, __VA_ARGS__)
#define timespec_get(...) ZV_FORBIDDEN_CALL_(timespec_get, ZV_TIME_, __VA_ARGS__)
#define clock_gettime(...) ZV_FORBIDDEN_BARE_CALL_(clock_gettime, ZV_TIME_, __VA_ARGS__)
#define system_clock ZV_TIME_(std::chrono::system_clock) system_clock
#define steady_clock ZV_TIME_(std::chrono::steady_clock) steady_clock
#define high_resolution_clock ZV_TIME_(std::chrono::high_resolution_clock) high_resolution_clock
#define file_clock ZV_TIME_(std::chrono::file_clock) file_clock
#define utc_clock ZV_TIME_(std::chrono::utc_clock) utc_clock
#define tai_clock ZV_TIME_(std::chrono::tai_clock) tai_clock
#define gps_clock ZV_TIME_(std::chrono::gps_clock) gps_clock

// <thread> and <future>: other threads, and sleeping.
#define thread ZV_THREADS_(std::thread) thread
#define jthread ZV_THREADS_(std::jthread) jthread
#define this_thread ZV_THREADS_(std::this_thread) this_thread
#define sleep_for(...) ZV_FORBIDDEN_BARE_CALL_(sleep_for, ZV_THREADS_, __VA_ARGS__)
#define sleep_until(...) ZV_FORBIDDEN_BARE_CALL_(sleep_until, ZV_THREADS_, __VA_ARGS__)
#define async(...) ZV_FORBIDDEN_CALL_(async, ZV_THREADS_, __VA_ARGS__)
#define nanosleep(...) ZV_FORBIDDEN_BARE_CALL_(nanosleep, ZV_THREADS_, __VA_ARGS__)

// <csignal>: the host's signals.
#define signal(...) ZV_FORBIDDEN_CALL_(signal, ZV_SIGNALS_, __VA_ARGS__)
#define raise(...) ZV_FORBIDDEN_CALL_(raise, ZV_SIGNALS_, __VA_ARGS__)
#define kill(...) ZV_FORBIDDEN_BARE_CALL_(kill, ZV_SIGNALS_, __VA_ARGS__)
