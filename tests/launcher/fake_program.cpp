// Stands in for zvkcover and roamer beside a copy of the launcher. It appends its name and
// arguments to the file named by ZV_FAKE_LOG, one tab-separated line, and then does what
// ZV_FAKE_<NAME>_... asks (NAME being its own name in capitals):
//   _EXIT=N         ends with exit code N (default 0)
//   _SIGNAL=N       stops itself with signal N
//   _WAIT=1         logs "ready", waits for SIGINT or SIGTERM, logs "signal N", ends with 255
//   _STOP_PARENT=N  sends signal N to the launcher, ignoring it itself, then ends normally

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Setting(const std::string& program, const char* what) {
  const std::string name = "ZV_FAKE_" + program + "_" + what;
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

void Log(const std::string& line) {
  const char* path = std::getenv("ZV_FAKE_LOG");
  if (path == nullptr) return;
  std::ofstream log(path, std::ios::app);
  log << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  std::string line = name;
  for (int i = 1; i < argc; ++i) line += std::string("\t") + argv[i];
  Log(line);

  std::string program;
  for (char c : name) program += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);

  if (const std::string stop = Setting(program, "STOP_PARENT"); !stop.empty()) {
    const int signal = std::stoi(stop);
    std::signal(signal, SIG_IGN);
    kill(getppid(), signal);
  }
  if (!Setting(program, "WAIT").empty()) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    Log(name + "\tready");
    int signal = 0;
    sigwait(&set, &signal);
    Log(name + "\tsignal " + std::to_string(signal));
    return 255;
  }
  if (const std::string signal = Setting(program, "SIGNAL"); !signal.empty()) {
    std::signal(std::stoi(signal), SIG_DFL);
    raise(std::stoi(signal));
  }
  const std::string code = Setting(program, "EXIT");
  return code.empty() ? 0 : std::stoi(code);
}
