// A private X server (Xvfb) for the length of one test, for the tests that open a real window.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace e2e {

inline const char* kXvfb = "/usr/bin/Xvfb";

// A private X server for the length of one test.
class PrivateDisplay {
  public:
    // Tries up to 50 display numbers and returns once a server's socket appears. Starting from the
    // process id spreads out tests that run at once: id 1234 starts at 90 + 34 = 124.
    bool Start(std::string& error) {
        for (int n = 90 + getpid() % 300, tries = 0; tries < 50; ++n, ++tries) {
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(sock) || std::filesystem::exists(lock)) continue;
            std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execl(kXvfb, kXvfb, name.c_str(), "-screen", "0", "1280x1600x24", "-nolisten",
                      "tcp", "-noreset", static_cast<char*>(nullptr));
                // Reached when execl fails; _exit ends the child without running the exit handlers
                // it inherited from the test.
                _exit(127);
            }
            if (pid_ < 0) break;
            // Waits about five seconds at most, 100 rounds of 50 ms.
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(sock)) {
                    display_ = name;
                    return true;
                }
                int status;
                // The server has already ended and is reaped here; clearing pid_ keeps Stop from
                // signalling a number that may by now belong to another process.
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
        error = "could not start Xvfb";
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            // Waiting after the signal reaps the child, so none is left as a zombie.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~PrivateDisplay() { Stop(); }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace e2e
