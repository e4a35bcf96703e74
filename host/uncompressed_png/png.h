// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The part of libpng's writing interface that the shots use, for builds that have no libpng
// (the browser's, whose compiler brings none and can fetch none). It writes the same PNG
// files, with the picture data in stored (uncompressed) deflate blocks: a few times larger,
// and read the same by every decoder.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>

#define PNG_LIBPNG_VER_STRING "1.6.39"
#define PNG_COLOR_TYPE_RGB 2
#define PNG_COLOR_TYPE_PALETTE 3
#define PNG_INTERLACE_NONE 0
#define PNG_COMPRESSION_TYPE_DEFAULT 0
#define PNG_FILTER_TYPE_DEFAULT 0
#define PNG_TRANSFORM_IDENTITY 0

using png_byte = unsigned char;
using png_bytep = png_byte*;
using png_bytepp = png_byte**;
using png_uint_32 = uint32_t;
using png_const_charp = const char*;
using png_voidp = void*;

struct png_color {
  png_byte red, green, blue;
};

struct png_struct_def;
struct png_info_def;
using png_structp = png_struct_def*;
using png_infop = png_info_def*;
using png_structpp = png_struct_def**;
using png_infopp = png_info_def**;

using png_error_ptr = void (*)(png_structp, png_const_charp);
using png_rw_ptr = void (*)(png_structp, png_bytep, size_t);
using png_flush_ptr = void (*)(png_structp);

png_structp png_create_write_struct(png_const_charp version, png_voidp errorPtr,
                                    png_error_ptr errorFn, png_error_ptr warningFn);
png_infop png_create_info_struct(png_structp png);
void png_destroy_write_struct(png_structpp png, png_infopp info);

jmp_buf& png_jmpbuf_ref(png_structp png);
#define png_jmpbuf(png) (png_jmpbuf_ref(png))
[[noreturn]] void png_longjmp(png_structp png, int value);
[[noreturn]] void png_error(png_structp png, png_const_charp message);

void png_set_write_fn(png_structp png, png_voidp ioPtr, png_rw_ptr writeFn, png_flush_ptr flushFn);
png_voidp png_get_io_ptr(png_structp png);
png_voidp png_get_error_ptr(png_structp png);

void png_set_IHDR(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                  int bitDepth, int colourType, int interlace, int compression, int filter);
void png_set_PLTE(png_structp png, png_infop info, const png_color* palette, int count);
void png_set_rows(png_structp png, png_infop info, png_bytepp rows);
// Writes the whole file through the write function; errors go to the error function.
void png_write_png(png_structp png, png_infop info, int transforms, png_voidp params);
