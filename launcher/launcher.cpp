#include "launcher/launcher.h"

namespace zorbvelk {
namespace {

// The exit codes of a shell for a command it cannot find or cannot start.
constexpr int kNotFound = 127;
constexpr int kNotStarted = 126;

}  // namespace

std::optional<ChildEnd> Launcher::RunProgram(Program program, const std::vector<std::string>& args,
                                             int& failureCode) {
  const std::string name = ExecutableName(program);
  const std::optional<std::filesystem::path> path = FindProgram(name);
  if (!path) {
    errors_ << "zorbvelk: cannot find " << name << " beside zorbvelk or on PATH\n";
    failureCode = kNotFound;
    return std::nullopt;
  }
  std::string error;
  std::optional<ChildEnd> end = runner_.Run(*path, args, error);
  if (!end) {
    errors_ << "zorbvelk: " << error << "\n";
    failureCode = kNotStarted;
  }
  return end;
}

int Launcher::Run() {
  int failureCode = 0;
  const std::optional<ChildEnd> cover =
      RunProgram(Program::kCover, CoverArguments(options_), failureCode);
  if (!cover) return failureCode;
  if (cover->signalled || cover->code != 0) {
    const bool byScript = options_.headless && runner_.StopSignal() == 0;
    errors_ << "zorbvelk: " << DescribeEnd(Program::kCover, *cover, byScript)
            << "; not going on to the issue\n";
    return cover->ExitCode();
  }
  if (const int signal = runner_.StopSignal(); signal != 0) {
    // The cover ended normally just as we were asked to stop.
    errors_ << "zorbvelk: " << DescribeStop(signal) << "; not going on to the issue\n";
    return 128 + signal;
  }

  const std::optional<ChildEnd> walker =
      RunProgram(Program::kWalker, WalkerArguments(options_), failureCode);
  if (!walker) return failureCode;
  if (walker->signalled || walker->code != 0) {
    errors_ << "zorbvelk: " << DescribeEnd(Program::kWalker, *walker) << "\n";
  }
  return walker->ExitCode();
}

}  // namespace zorbvelk
