#include "PeakMemory.h"

#include <fstream>
#include <string>

namespace {

// A "Name:  1234 kB" line of /proc/self/status, in bytes; -1 when missing.
int64_t StatusBytes(const std::string& name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1)) * 1024;
    return -1;
}

} // namespace

int64_t PeakMemoryGrowth(const std::function<void()>& Work) {
    {
        // "5" resets the high-water mark to what is resident now.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.flush();
        if (!reset) return -1;
    }
    const int64_t before = StatusBytes("VmRSS");
    Work();
    const int64_t peak = StatusBytes("VmHWM");
    if (before < 0 || peak < 0) return -1;
    return peak - before;
}
