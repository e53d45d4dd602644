#include "CupsConnection.h"
#include "Forms.h"

#include <cups/cups.h>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// How often a wait wakes to look at its bound and the window.
constexpr double WakeSeconds = 0.1;

// What keeps a connection from being made, in the user's words.
AnsiString ConnectionCause(int error) {
    switch (error) {
    // Nothing listens where the server should be, or the server went away mid-exchange.
    case ENOENT:
    case ECONNREFUSED:
    case ECONNRESET:
    case EPIPE:
        return "サーバーが動いていません";
    case ETIMEDOUT:
        return "サーバーが応答しません";
    case EACCES:
    case EPERM:
        return "接続する権限がありません";
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
        return "サーバーに届きません";
    default:
        return "エラー番号 " + std::to_string(error);
    }
}

// libcups reports a failed connection without its cause (the errno it leaves is that of its
// clean-up), so the cause is learnt from a plain connection attempt of our own: at once for a
// local socket, within Msec for a host.
int ConnectError(int msec) {
    const std::string port = std::to_string(ippPort());
    http_addrlist_t* list = httpAddrGetList(cupsServer(), AF_UNSPEC, port.c_str());
    if (!list) return ENOENT;
    int error = 0;
    if (!list->next && list->addr.addr.sa_family == AF_LOCAL) {
        const int fd = socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || connect(fd, &list->addr.addr, static_cast<socklen_t>(httpAddrLength(&list->addr))) != 0)
            error = errno;
        if (fd >= 0) close(fd);
    } else {
        int fd = -1;
        errno = 0;
        if (httpAddrConnect2(list, &fd, msec, nullptr))
            close(fd);
        else
            error = errno ? errno : ECONNREFUSED;
    }
    httpAddrFreeList(list);
    return error;
}

} // namespace

AnsiString CupsReachCause(double seconds) {
    const int error = ConnectError(static_cast<int>(seconds * 1000));
    return error ? ConnectionCause(error) : AnsiString();
}

AnsiString CupsServerName() {
    const char* server = cupsServer();
    return server && *server ? AnsiString(server) : AnsiString("localhost");
}

TCupsConnection::TCupsConnection(double idleSeconds, bool keepWindowAlive)
    : idleSeconds_(idleSeconds), keepWindowAlive_(keepWindowAlive) {}

TCupsConnection::~TCupsConnection() {
    if (http_) httpClose(http_);
}

bool TCupsConnection::Open() {
    const int msec = static_cast<int>(idleSeconds_ * 1000);
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr);
    if (!http_) {
        connectError_ = ConnectError(msec);
        if (!connectError_) connectError_ = ECONNREFUSED;
        return false;
    }
    httpSetTimeout(http_, WakeSeconds, &TCupsConnection::OnWait, this);
    Progress();
    return true;
}

ipp_t* TCupsConnection::Exchange(ipp_t* request, const char* resource, int document) {
    // The length of the whole body: the request and the document after it.
    size_t length = ippLength(request);
    struct stat st {};
    if (document >= 0 && fstat(document, &st) == 0) length += static_cast<size_t>(st.st_size);
    http_status_t status = cupsSendRequest(http_, request, resource, length);
    ippDelete(request);
    if (status != HTTP_STATUS_CONTINUE) return nullptr;
    if (document >= 0 && !SendDocument(document)) return nullptr;
    // The answer is awaited here in short steps: libcups reads an answer that has begun with
    // waits of the connection's timeout and no word to us in between.
    Progress();
    while (!httpWait(http_, static_cast<int>(WakeSeconds * 1000)))
        if (!Continue()) return nullptr;
    // The whole answer follows at once from a server that answers; one that stops in the middle
    // of it is given up after the idle bound.
    httpSetTimeout(http_, idleSeconds_, &TCupsConnection::OnWait, this);
    Progress();
    return cupsGetResponse(http_, resource);
}

bool TCupsConnection::SendDocument(int fd) {
    std::vector<char> block(64 * 1024);
    for (;;) {
        const ssize_t n = read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (cupsWriteRequestData(http_, block.data(), static_cast<size_t>(n)) != HTTP_STATUS_CONTINUE)
            return false;
        // The window is painted between the blocks too, and an end signal heard.
        Progress();
        if (!Continue()) return false;
    }
}

void TCupsConnection::Progress() {
    deadline_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(idleSeconds_));
}

bool TCupsConnection::Continue() {
    if (keepWindowAlive_) {
        Application->ProcessNonInputMessages();
        if (Application->EndRequested()) ended_ = true;
    }
    if (!ended_ && std::chrono::steady_clock::now() >= deadline_) timedOut_ = true;
    return !ended_ && !timedOut_;
}

int TCupsConnection::OnWait(http_t*, void* self) {
    // libcups waits again when this says 1, and gives up with a timeout on 0.
    return static_cast<TCupsConnection*>(self)->Continue() ? 1 : 0;
}

AnsiString TCupsConnection::Cause() const {
    if (timedOut_) return ConnectionCause(ETIMEDOUT);
    if (connectError_) return ConnectionCause(connectError_);
    // The connection broke: the server went away meanwhile.
    if (http_ && httpError(http_)) return ConnectionCause(httpError(http_));
    return {};
}

TCupsCutOff::TCupsCutOff() : server_(CupsServerName()) {
    cupsSetServer("/nonexistent/ruliform-no-print-server");
}

TCupsCutOff::~TCupsCutOff() {
    cupsSetServer(server_.c_str());
}
