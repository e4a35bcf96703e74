#include "launcher/child_process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

extern char** environ;

namespace zorbvelk {
namespace {

// A signal handler can reach nothing but objects of static storage: the running child and the
// signal that asked us to stop live here, and only ChildRunner touches them.
std::atomic<pid_t> runningChild{0};
volatile std::sig_atomic_t stopSignal = 0;
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr int kForwarded[] = {SIGINT, SIGTERM};

void ForwardSignal(int signal, siginfo_t* info, void* /*context*/) {
  const int savedErrno = errno;
  stopSignal = signal;
  const pid_t child = runningChild.load();
  bool fromTerminal = false;
#ifdef SI_KERNEL
  // Ctrl+C at the terminal reaches the whole foreground process group, the child included;
  // passing it on as well would stop the child twice.
  fromTerminal = info != nullptr && info->si_code == SI_KERNEL;
#else
  (void)info;
#endif
  if (child > 0 && !fromTerminal) kill(child, signal);
  errno = savedErrno;
}

bool IsExecutableFile(const std::filesystem::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

sigset_t ForwardedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kForwarded) sigaddset(&set, signal);
  return set;
}

// Waits for the child to end and collects it. The child stays known to the signal handler
// until it has ended, and is forgotten before it is reaped, so that a signal can never reach a
// process that took over its number.
ChildEnd WaitForChild(pid_t pid) {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  runningChild.store(0);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildEnd end;
  if (WIFSIGNALED(status)) {
    end.signalled = true;
    end.code = WTERMSIG(status);
  } else {
    end.code = WEXITSTATUS(status);
  }
  return end;
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = self.parent_path() / name;
    if (IsExecutableFile(beside)) return beside;
  }
  const char* pathVariable = std::getenv("PATH");
  const std::string_view path =
      pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view dir = path.substr(start, end - start);
    const std::filesystem::path candidate =
        (dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir)) / name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

ChildRunner::ChildRunner() {
  stopSignal = 0;
  struct sigaction action {};
  action.sa_sigaction = ForwardSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : kForwarded) sigaction(signal, &action, nullptr);
}

ChildRunner::~ChildRunner() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kForwarded) sigaction(signal, &action, nullptr);
}

int ChildRunner::StopSignal() const {
  return stopSignal;
}

std::optional<ChildEnd> ChildRunner::Run(const std::filesystem::path& program,
                                         const std::vector<std::string>& args, std::string& error) {
  std::vector<std::string> words;
  words.push_back(program.string());
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The forwarded signals are held back from the moment of the start until the child's number
  // is known to the handler; the child starts with the mask and the handlers of a fresh
  // process.
  const sigset_t forwarded = ForwardedSet();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &forwarded, &previous);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &previous);
  posix_spawnattr_setsigdefault(&attributes, &forwarded);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int result = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (result == 0) runningChild.store(pid);
  sigprocmask(SIG_SETMASK, &previous, nullptr);

  if (result != 0) {
    error = "cannot start " + program.string() + ": " + std::strerror(result);
    return std::nullopt;
  }
  return WaitForChild(pid);
}

}  // namespace zorbvelk
