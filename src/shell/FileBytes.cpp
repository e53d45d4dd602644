/*
 * Copies through a 64 KiB buffer, retrying reads and writes interrupted by a signal and looping on
 * partial writes.
 */
#include "FileBytes.h"

#include <cerrno>
#include <unistd.h>

bool CopyAllBytes(int In, int Out) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(In, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // A read of zero bytes is the end, which is success; a negative read is failure.
        if (n <= 0) return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(Out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}
