// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/support/read_file.h"

namespace test {
namespace {

// This process's environment with the launch's changes.
std::vector<std::string> Environment(const ProcessLaunch& launch) {
  std::map<std::string, std::string> env;
  // The map keeps one value for each name, so a change replaces the inherited entry instead of
  // standing beside it.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    // Split at the first equals sign, so a value may hold more of them: "A=b=c" becomes name A
    // with value "b=c". An entry without one is dropped.
    if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : launch.env) {
    // A present but empty string sets the variable to nothing; only an absent optional removes it.
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  std::vector<std::string> words;
  words.reserve(env.size());
  for (const auto& [name, value] : env) words.push_back(name + "=" + value);
  return words;
}

// The pointers lead into the words' own storage, so the words must outlive them and stay unchanged
// while they are in use. The null at the end is how posix_spawn finds the end of each list.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  pointers.reserve(words.size() + 1);
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The read end of a pipe that holds the bytes and then ends; it closes on exec.
int InputPipe(const std::string& bytes) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // The write end must not block: a pipe that cannot take the bytes at once is refused.
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  const ssize_t written = bytes.empty() ? 0 : ::write(fds[1], bytes.data(), bytes.size());
  ::close(fds[1]);
  // A failed write (-1) and a partial one both differ from the full size. The write end is already
  // closed here, so on success the reader meets the end of input right after the last byte.
  if (written != static_cast<ssize_t>(bytes.size())) {
    ::close(fds[0]);
    throw std::runtime_error("the input does not fit in a pipe");
  }
  return fds[0];
}

}  // namespace

Process::Process(const ProcessLaunch& launch) : discardOut_(launch.discardOut) {
  std::vector<std::string> envWords = Environment(launch);
  std::vector<char*> envp = Pointers(envWords);
  std::vector<std::string> argWords = launch.argv;
  std::vector<char*> argv = Pointers(argWords);
  // Given bytes win over stdinFd, even when they are empty: the child then reads an immediate end
  // of input.
  const int inputFd = launch.input ? InputPipe(*launch.input) : -1;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inputFd >= 0) {
    // The copy made at descriptor 0 stays open across the exec, while the original, being
    // close-on-exec, goes away in the child.
    posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
  } else if (launch.stdinFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, launch.stdinFd, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  if (discardOut_) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, (outputDir_ / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, (outputDir_ / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child carries out the actions in the order they were added, so the output files are opened
  // before the directory changes. A relative argv[0], however, is looked up from the new
  // directory.
  if (!launch.workingDir.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, launch.workingDir.c_str());
  }
  // The path is used as given, with no search through PATH. The error comes back as the return
  // value and not in errno, hence strerror(result) below.
  const int result =
      posix_spawn(&pid_, argWords.at(0).c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (inputFd >= 0) ::close(inputFd);
  if (result != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + argWords[0] + ": " + std::strerror(result));
  }
}

Process::~Process() {
  // A positive pid means that Wait has not yet collected the child; waiting after the kill leaves
  // no zombie behind.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
}

std::string Process::ErrSoFar() const {
  return ReadFile(outputDir_ / "err");
}

ProcessResult Process::Wait() {
  ProcessResult result;
  int status = 0;
  pid_t waited = -1;
  // A signal that arrives in this process can interrupt the wait, which is then simply started
  // again.
  do {
    waited = ::waitpid(pid_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // Once the child is collected its number may be given to another process, so it is forgotten
  // here and the destructor cannot kill a stranger.
  pid_ = -1;
  if (waited < 0) {
    result.code = -1;
  } else if (WIFSIGNALED(status)) {
    // A child ended by SIGKILL gives signalled and code 9, which Status() reports as 137.
    result.signalled = true;
    result.code = WTERMSIG(status);
  } else {
    result.code = WEXITSTATUS(status);
  }
  // Read only after the child has ended, so what it wrote itself is all there.
  if (!discardOut_) result.out = ReadFile(outputDir_ / "out");
  result.err = ReadFile(outputDir_ / "err");
  return result;
}

ProcessResult Run(const ProcessLaunch& launch) {
  Process process(launch);
  return process.Wait();
}

void CopyExecutable(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  // Adds the owner's read, write and execute bits to those the copy already has.
  std::filesystem::permissions(to, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

}  // namespace test
