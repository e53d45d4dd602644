// Another program that holds the database file locked, and a watch on the waits this process's
// connections make for such a lock.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

namespace otherprogram {
// SQLite's busy wait sleeps through the file system layer between its tries for another
// connection's lock. Connections opened while a BusyWaitWatch lives go through a layer that
// passes everything on and tells each such sleep and its length, so a test sees the program
// waiting, and for how long it asked to wait, without looking at a clock.
inline std::mutex busyMutex;
inline std::condition_variable busyWaited;
inline int busySleeps = 0;
inline long long busySleptUs = 0;
inline sqlite3_vfs* plainVfs = nullptr;

inline int TellingSleep(sqlite3_vfs*, int us) {
    {
        std::lock_guard<std::mutex> g(busyMutex);
        ++busySleeps;
        busySleptUs += us;
    }
    busyWaited.notify_all();
    return plainVfs->xSleep(plainVfs, us);
}
} // namespace otherprogram

class BusyWaitWatch {
  public:
    BusyWaitWatch() {
        using namespace otherprogram;
        // Kept for the whole run: a connection opened through it may outlive the watch.
        static sqlite3_vfs telling = [] {
            plainVfs = sqlite3_vfs_find(nullptr);
            sqlite3_vfs v = *plainVfs;
            v.zName = "ruliform-test-telling-sleep";
            v.xSleep = TellingSleep;
            return v;
        }();
        sqlite3_vfs_register(&telling, 1);
        std::lock_guard<std::mutex> g(busyMutex);
        busySleeps = 0;
        busySleptUs = 0;
    }
    ~BusyWaitWatch() { sqlite3_vfs_register(otherprogram::plainVfs, 1); }
    BusyWaitWatch(const BusyWaitWatch&) = delete;
    BusyWaitWatch& operator=(const BusyWaitWatch&) = delete;
    // The sleeps SQLite asked for so far, in milliseconds: how long the program waited for locks.
    long long WaitedMs() const {
        std::lock_guard<std::mutex> g(otherprogram::busyMutex);
        return otherprogram::busySleptUs / 1000;
    }
};

// Another program's connection to the file that takes a lock of the kind Begin says ("begin
// immediate" for a writer, "begin exclusive" to keep out readers too, "begin" and a read for a
// reader), keeps it until released, then commits. Runs on a thread of its own, as another
// process would.
class OtherProgram {
  public:
    OtherProgram(const std::filesystem::path& db, const char* begin, const char* statement) {
        std::promise<bool> locked;
        std::future<bool> isLocked = locked.get_future();
        thread_ = std::thread([this, db, begin, statement, p = std::move(locked)]() mutable {
            sqlite3* c = nullptr;
            bool ok = sqlite3_open(db.c_str(), &c) == SQLITE_OK &&
                      sqlite3_exec(c, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_exec(c, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
            p.set_value(ok);
            release_.get_future().wait();
            sqlite3_exec(c, "commit", nullptr, nullptr, nullptr);
            sqlite3_close(c);
        });
        locked_ = isLocked.get();
    }
    ~OtherProgram() {
        {
            std::lock_guard<std::mutex> g(otherprogram::busyMutex);
            ending_ = true;
        }
        otherprogram::busyWaited.notify_all();
        if (releaser_.joinable()) releaser_.join();
        Release();
        if (thread_.joinable()) thread_.join();
    }
    bool Locked() const { return locked_; }
    // Ends the other program's transaction once a connection of this process, opened under a
    // BusyWaitWatch, has waited for its lock: the program's job got as far as its counting and
    // found the file busy. A program that does not wait keeps it locked to the end of the test.
    void ReleaseOnceWaitedFor() {
        releaser_ = std::thread([this] {
            std::unique_lock<std::mutex> g(otherprogram::busyMutex);
            otherprogram::busyWaited.wait(g, [this] { return otherprogram::busySleeps > 0 || ending_; });
            g.unlock();
            Release();
        });
    }
    void Release() {
        std::lock_guard<std::mutex> g(m_);
        if (!released_) release_.set_value();
        released_ = true;
    }
    // Releases the lock and returns once the other program has let go of the file.
    void ReleaseAndWait() {
        Release();
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_, releaser_;
    std::promise<void> release_;
    std::mutex m_;
    bool released_ = false, locked_ = false, ending_ = false;
};
