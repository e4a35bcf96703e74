# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The libFuzzer harnesses, one per reader of outside bytes, each with its seeds in
# fuzz/corpus/NAME. zv_each_fuzz_harness(FUNCTION) calls FUNCTION(NAME SOURCE LIBRARIES...) for
# each: fuzz/CMakeLists.txt builds the fuzzers from them, tests/fuzz/CMakeLists.txt the replays
# of their seeds that every build runs as tests.
function(zv_each_fuzz_harness fn)
  set(here ${PROJECT_SOURCE_DIR}/fuzz)
  # The script harness lives beside the script's tests; it feeds the option parser one word too.
  cmake_language(CALL ${fn} script ${PROJECT_SOURCE_DIR}/tests/host/script_fuzz.cpp host)
  cmake_language(CALL ${fn} options ${here}/options_fuzz.cpp host)
  cmake_language(CALL ${fn} command_tail ${here}/command_tail_fuzz.cpp cover host)
  cmake_language(CALL ${fn} font ${here}/font_fuzz.cpp cover host)
  cmake_language(CALL ${fn} picture ${here}/picture_fuzz.cpp cover host)
  cmake_language(CALL ${fn} data_store ${here}/data_store_fuzz.cpp walker host)
  cmake_language(CALL ${fn} keys ${here}/keys_fuzz.cpp walker host)
  cmake_language(CALL ${fn} session ${here}/session_fuzz.cpp host)
  cmake_language(CALL ${fn} launcher_options ${here}/launcher_options_fuzz.cpp zorbvelk_launcher
                 host)
endfunction()
