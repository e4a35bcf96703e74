// The install tests (tests/install) reach the shared test helpers through this header and its
// .cpp, under their old names; tests/launcher/CMakeLists.txt links them the support library.
#pragma once

#include "tests/support/child_process.h"
#include "tests/support/png_reader.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace zvtest {

using pc::test::CopyExecutable;
using pc::test::PngSize;
using pc::test::Process;
using pc::test::ProcessResult;
using pc::test::ProcessSpec;
using pc::test::ReadFile;
using pc::test::Run;
using pc::test::TempDir;

}  // namespace zvtest
