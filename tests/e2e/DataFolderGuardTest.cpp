// Two games on one data folder, and stop signals to a game waiting on its script: the
// second game is refused with the holder's process id, and a signal quits through the
// save path at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

namespace {

// The game binary with its stdin on a pipe that stays open (a script still to come).
class WaitingGame {
 public:
  explicit WaitingGame(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::dup2(err[1], 2);
      ::close(in[1]);
      ::close(err[0]);
      std::vector<char*> argv{const_cast<char*>(TI_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(TI_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    _stdin = in[1];
    _stdout = out[0];
    _stderr = err[0];
  }
  ~WaitingGame() {
    if (_pid > 0 && !_exited) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    if (_stdin >= 0) ::close(_stdin);
    if (_stdout >= 0) ::close(_stdout);
    if (_stderr >= 0) ::close(_stderr);
  }
  void Send(const std::string& text) { (void)!::write(_stdin, text.data(), text.size()); }
  // The exit code once the process ends within the time, else -1.
  int WaitExit(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  // True once the game has answered this many commands in all, within the time.
  bool AwaitAnswers(int count, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (std::count(_answers.begin(), _answers.end(), '\n') < count) {
      pollfd p{_stdout, POLLIN, 0};
      if (std::chrono::steady_clock::now() > end) return false;
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::read(_stdout, buffer, sizeof buffer);
      if (n <= 0) return false;
      _answers.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  std::string Stderr() {
    std::string text;
    char buffer[4096];
    pollfd p{_stderr, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(_stderr, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }
  pid_t pid() const { return _pid; }

 private:
  pid_t _pid = -1;
  int _stdin = -1, _stdout = -1, _stderr = -1;
  std::string _answers;
  bool _exited = false;
};

TEST(DataFolderGuardTest, SecondGameOnAFolderIsRefusedNamingTheFirst) {
  test::TempFolder folder;
  const std::vector<std::string> args{"--headless", "--data-dir", folder.Path().string(), "--script", "-"};
  WaitingGame first(args);
  first.Send("frames 3\n");
  ASSERT_TRUE(first.AwaitAnswers(1, std::chrono::seconds(60)));  // it holds the folder

  WaitingGame second(args);
  EXPECT_EQ(second.WaitExit(std::chrono::seconds(30)), 4);
  const std::string why = second.Stderr();
  EXPECT_NE(why.find("in use by another game (process " + std::to_string(first.pid()) + ")"), std::string::npos)
      << why;
  first.Send("quit\n");
  EXPECT_EQ(first.WaitExit(std::chrono::seconds(30)), 0);
}

TEST(DataFolderGuardTest, StopSignalQuitsAScriptedGameThroughTheSavePath) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    test::TempFolder folder;
    WaitingGame game({"--headless", "--data-dir", folder.Path().string(), "--script", "-"});
    game.Send("frames 3\ndebug money 1234\n");
    ASSERT_TRUE(game.AwaitAnswers(2, std::chrono::seconds(60)));  // now waiting for the next line
    ::kill(game.pid(), signal);
    EXPECT_EQ(game.WaitExit(std::chrono::seconds(20)), 0);  // long before stdin closes
    EXPECT_NE(folder.Read("Global Persist Data").find("\"CurrentMoney\":1234"), std::string::npos);
  }
}

}  // namespace
