// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libpng loaded at the first shot, by the name that the header the build used gives
// it, and each function that the shots call defined here under its own name: it passes the call
// on to the library's, found once at its first call.
#include <png.h>

#include <array>
#include <cstdlib>

#include "host/loaded_libraries.h"
#include "host/png_library.h"

namespace host {

namespace {

// Two macros are needed because # turns its argument into text unexpanded: ZV_PNG_NAME expands the
// version macros first and ZV_PNG_TEXT then quotes their values. With both at 16 the joined
// literals read "libpng16.so.16".
#define ZV_PNG_TEXT(x) #x
#define ZV_PNG_NAME(dll, so) "libpng" ZV_PNG_TEXT(dll) ".so." ZV_PNG_TEXT(so)
constexpr const char* kLibraryName = ZV_PNG_NAME(PNG_LIBPNG_VER_DLLNUM, PNG_LIBPNG_VER_SONUM);
#undef ZV_PNG_NAME
#undef ZV_PNG_TEXT

// Every function defined below.
constexpr LibraryFunction kFunctions[] = {
    {0, "png_create_info_struct"},
    {0, "png_create_write_struct"},
    {0, "png_destroy_write_struct"},
    {0, "png_error"},
    {0, "png_get_error_ptr"},
    {0, "png_get_io_ptr"},
    {0, "png_longjmp"},
    {0, "png_set_IHDR"},
    {0, "png_set_PLTE"},
    {0, "png_set_longjmp_fn"},
    {0, "png_set_rows"},
    {0, "png_set_write_fn"},
    {0, "png_write_png"},
};
constexpr std::array<const char*, 1> kLibraryNames = {kLibraryName};

// The static is built at the first call and kept until the process exits, so loading is tried
// once, and a failure is reported again by later calls instead of being retried.
const LoadedLibraries& Library() {
  static const LoadedLibraries loaded(kLibraryNames, kFunctions, "");
  return loaded;
}

// F comes from png.h through decltype, but the compiler cannot check it against the string: in
// each function below, the two must name the same function.
template <typename F>
F* Real(const char* name) {
  return Library().Function<F>(name);
}

}  // namespace

// An empty text stands for success, and whatever error held before is overwritten.
bool LoadPngLibrary(std::string& error) {
  error = Library().error();
  return error.empty();
}

}  // namespace host

// The functions, as png.h declares them.
extern "C" {

// As in the functions that follow, the static pointer is looked up at the first call and reused
// afterwards. LoadPngLibrary must have succeeded by then, since the pointer is called without a
// check.
png_infop png_create_info_struct(png_const_structrp png_ptr) {
  static auto* const real = host::Real<decltype(png_create_info_struct)>("png_create_info_struct");
  return real(png_ptr);
}

// user_png_ver is the version of the header that the caller was built with; libpng compares it
// with its own and returns null when the two do not fit.
png_structp png_create_write_struct(png_const_charp user_png_ver, png_voidp error_ptr,
                                    png_error_ptr error_fn, png_error_ptr warn_fn) {
  static auto* const real =
      host::Real<decltype(png_create_write_struct)>("png_create_write_struct");
  return real(user_png_ver, error_ptr, error_fn, warn_fn);
}

// The addresses of the caller's pointers are passed on as they are, because libpng sets the
// pointers themselves to null.
void png_destroy_write_struct(png_structpp png_ptr_ptr, png_infopp info_ptr_ptr) {
  static auto* const real =
      host::Real<decltype(png_destroy_write_struct)>("png_destroy_write_struct");
  real(png_ptr_ptr, info_ptr_ptr);
}

// png.h declares this as not returning, so callers have no code for coming back; control normally
// leaves through the caller's error function or a longjmp.
void png_error(png_const_structrp png_ptr, png_const_charp error_message) {
  static auto* const real = host::Real<decltype(png_error)>("png_error");
  real(png_ptr, error_message);
  std::abort();  // libpng's own never returns
}

png_voidp png_get_error_ptr(png_const_structrp png_ptr) {
  static auto* const real = host::Real<decltype(png_get_error_ptr)>("png_get_error_ptr");
  return real(png_ptr);
}

png_voidp png_get_io_ptr(png_const_structrp png_ptr) {
  static auto* const real = host::Real<decltype(png_get_io_ptr)>("png_get_io_ptr");
  return real(png_ptr);
}

void png_longjmp(png_const_structrp png_ptr, int val) {
  static auto* const real = host::Real<decltype(png_longjmp)>("png_longjmp");
  real(png_ptr, val);
  std::abort();  // libpng's own never returns
}

// Goes before png_set_PLTE, which takes the largest palette size allowed from the colour type and
// bit depth set here.
void png_set_IHDR(png_const_structrp png_ptr, png_inforp info_ptr, png_uint_32 width,
                  png_uint_32 height, int bit_depth, int color_type, int interlace_method,
                  int compression_method, int filter_method) {
  static auto* const real = host::Real<decltype(png_set_IHDR)>("png_set_IHDR");
  real(png_ptr, info_ptr, width, height, bit_depth, color_type, interlace_method,
       compression_method, filter_method);
}

void png_set_PLTE(png_structrp png_ptr, png_inforp info_ptr, png_const_colorp palette,
                  int num_palette) {
  static auto* const real = host::Real<decltype(png_set_PLTE)>("png_set_PLTE");
  real(png_ptr, info_ptr, palette, num_palette);
}

// Callers reach this through the png_jmpbuf macro, so its name need not appear in their source.
// The jmp_buf belongs to the png struct and ends with it.
jmp_buf* png_set_longjmp_fn(png_structrp png_ptr, png_longjmp_ptr longjmp_fn, size_t jmp_buf_size) {
  static auto* const real = host::Real<decltype(png_set_longjmp_fn)>("png_set_longjmp_fn");
  return real(png_ptr, longjmp_fn, jmp_buf_size);
}

// libpng keeps the row pointers without copying the rows, so both must stay alive until
// png_write_png has returned.
void png_set_rows(png_const_structrp png_ptr, png_inforp info_ptr, png_bytepp row_pointers) {
  static auto* const real = host::Real<decltype(png_set_rows)>("png_set_rows");
  real(png_ptr, info_ptr, row_pointers);
}

void png_set_write_fn(png_structrp png_ptr, png_voidp io_ptr, png_rw_ptr write_data_fn,
                      png_flush_ptr output_flush_fn) {
  static auto* const real = host::Real<decltype(png_set_write_fn)>("png_set_write_fn");
  real(png_ptr, io_ptr, write_data_fn, output_flush_fn);
}

void png_write_png(png_structrp png_ptr, png_inforp info_ptr, int transforms, png_voidp params) {
  static auto* const real = host::Real<decltype(png_write_png)>("png_write_png");
  real(png_ptr, info_ptr, transforms, params);
}

}  // extern "C"
