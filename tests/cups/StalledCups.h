// The private print server stalled for real: cupsd stopped with SIGSTOP. Its socket still takes
// connections, but nothing is answered, as with a server that hangs. A watchdog lets the server
// go on again should the program still wait on it long after any bound it keeps, so that a
// program without a bound fails the test instead of hanging it.
#pragma once

#include "private_cups.h"

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <thread>

class StalledCups {
  public:
    // Far beyond the few seconds the program waits on the server, even with every core busy;
    // without its bounds it waits for minutes.
    static constexpr int kHangSeconds = 45;

    StalledCups() : pid_(ServerPid()) {
        if (pid_ > 0) ::kill(pid_, SIGSTOP);
        watchdog_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!released_.wait_for(lock, std::chrono::seconds(kHangSeconds), [this] { return done_; })) {
                outlasted_ = true;
                ::kill(pid_, SIGCONT);
            }
        });
    }
    ~StalledCups() { Release(); }
    StalledCups(const StalledCups&) = delete;
    StalledCups& operator=(const StalledCups&) = delete;

    bool Stopped() const { return pid_ > 0; }
    // The server goes on again.
    void Release() {
        if (!watchdog_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        released_.notify_all();
        watchdog_.join();
        if (pid_ > 0) ::kill(pid_, SIGCONT);
    }
    // The server ends while stalled (SIGKILL), as a server that dies mid-job.
    void Kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }
    // The program still waited on the server when the watchdog let it go on.
    bool Outlasted() {
        std::lock_guard<std::mutex> lock(mutex_);
        return outlasted_;
    }

    static pid_t ServerPid() {
        pid_t pid = 0;
        std::ifstream(TheCups().dir + "/cupsd.pid") >> pid;
        return pid;
    }

  private:
    pid_t pid_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false, outlasted_ = false;
    std::thread watchdog_;
};
