#include "CupsQueue.h"
#include "CupsConnection.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

namespace {
AnsiString LastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? AnsiString(text) : "error " + std::to_string(int(cupsLastError()));
}

// A queue named with an instance ("queue/instance") is printed to under its own name.
AnsiString QueueName(const AnsiString& queue) {
    return queue.substr(0, queue.find('/'));
}

// A server that answered the question about a queue with an error.
AnsiString RefusalCause(ipp_status_t status) {
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return "サーバーが受け付けていません";
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return "問い合わせる権限がありません";
    default:
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", unsigned(status));
        return AnsiString("サーバーのエラー ") + code;
    }
}

AnsiString PrinterUri(const AnsiString& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.c_str());
    return uri;
}

// The server did not answer a question or a job: its state for the user's message.
TQueueCheck Unreachable(const TCupsConnection& connection) {
    return {TQueueState::ServerUnreachable, CupsServerName(), connection.Cause()};
}

// The last time a question found the server silent, for the lists that would ask it again at once.
std::chrono::steady_clock::time_point lastSilence;
bool silenceSeen = false;
} // namespace

TQueueCheck CheckCupsQueue(const AnsiString& queue) {
    TCupsConnection connection(CupsQuestionSeconds, false);
    if (!connection.Open()) return Unreachable(connection);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(QueueName(queue)).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = connection.Exchange(request, "/");
    const ipp_status_t status = cupsLastError();
    if (response) ippDelete(response);
    TQueueCheck check{TQueueState::Ready, CupsServerName(), {}};
    if (!response) {
        // No answer at all: the server stopped answering, or went away meanwhile.
        check.Detail = connection.Cause();
        if (check.Detail.empty()) check.Detail = CupsReachCause(CupsQuestionSeconds);
        if (!check.Detail.empty()) {
            check.State = TQueueState::ServerUnreachable;
            return check;
        }
    }
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        check.State = TQueueState::Gone;
    else if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        check.State = TQueueState::ServerUnreachable;
        check.Detail = RefusalCause(status);
    }
    return check;
}

bool CupsServerAnswers() {
    // A list built right after a question that found the server silent is built without it:
    // one action (a dialog filling its lists) then waits once, not once per list.
    if (silenceSeen && std::chrono::steady_clock::now() - lastSilence < std::chrono::seconds(2)) return false;
    TCupsConnection connection(CupsQuestionSeconds, false);
    bool answered = false;
    if (connection.Open()) {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        // Any answer will do, also "no default printer".
        ipp_t* response = connection.Exchange(request, "/");
        answered = response != nullptr || connection.Cause().empty();
        if (response) ippDelete(response);
    }
    silenceSeen = connection.TimedOut();
    if (silenceSeen) lastSilence = std::chrono::steady_clock::now();
    return answered;
}

AnsiString QueueProblemText(const AnsiString& queue, const TQueueCheck& check) {
    switch (check.State) {
    case TQueueState::Ready:
        return {};
    case TQueueState::Gone:
        return "プリンター「" + queue +
               "」が見つかりません。\n削除されたか、名前が変わった可能性があります。";
    case TQueueState::ServerUnreachable:
        return "印刷サーバーに接続できません。\nプリンター「" + queue +
               "」は使えません。\nサーバー: " + check.Server +
               (check.Detail.empty() ? AnsiString() : "（" + check.Detail + "）");
    }
    return {};
}

TJobHandOver SubmitCupsJob(const AnsiString& queue, const AnsiString& file, const AnsiString& title,
                           const AnsiString& media, bool landscape) {
    TJobHandOver result;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        result.Reason = std::strerror(errno);
        if (fd >= 0) close(fd);
        return result;
    }
    TCupsConnection connection(CupsHandOverIdleSeconds, true);
    if (!connection.Open()) {
        close(fd);
        result.Server = Unreachable(connection);
        return result;
    }
    const AnsiString name = QueueName(queue);
    const AnsiString resource = "/printers/" + name;
    // One Print-Job request carrying the document: a hand-over cut off anywhere leaves no job.
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(name).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    cups_option_t* options = nullptr;
    int count = 0;
    if (!media.empty()) count = cupsAddOption("media", media.c_str(), count, &options);
    // The pages are already laid out across; the option tells the filters not to turn them.
    if (landscape) count = cupsAddOption("landscape", "", count, &options);
    cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cupsFreeOptions(count, options);

    ipp_t* response = connection.Exchange(request, resource.c_str(), fd);
    close(fd);
    const ipp_status_t status = cupsLastError();
    if (response && status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
            result.JobId = ippGetInteger(id, 0);
    if (response) ippDelete(response);
    if (result.JobId) return result;
    result.Ended = connection.Ended();
    if (connection.TimedOut())
        result.Server = Unreachable(connection);
    else
        result.Reason = LastCupsError();
    return result;
}

namespace {
// A border from an edge's coordinate, never negative (a PPD may declare an area past the sheet).
double Border(double pt) {
    return pt > 0 ? pt : 0;
}
} // namespace

bool CupsSheet(const AnsiString& queue, const AnsiString& key, TCupsSheet& sheet) {
    const AnsiString name = QueueName(queue);
    bool found = false;
    // A queue with a PPD (every local queue has one) declares its sheets there, to the point.
    // libcups marks its PPD functions as old; they are still the way to read a queue's PPD.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (const char* ppdFile = cupsGetPPD(name.c_str())) {
        if (ppd_file_t* ppd = ppdOpenFile(ppdFile)) {
            for (int i = 0; i < ppd->num_sizes && !found; ++i) {
                const ppd_size_t& size = ppd->sizes[i];
                if (key == size.name && size.width > 0 && size.length > 0) {
                    // The imageable area runs from (left, bottom) to (right, top), from the
                    // sheet's lower left corner.
                    sheet.WidthPt = size.width;
                    sheet.HeightPt = size.length;
                    sheet.LeftPt = Border(size.left);
                    sheet.BottomPt = Border(size.bottom);
                    sheet.RightPt = Border(size.width - size.right);
                    sheet.TopPt = Border(size.length - size.top);
                    // libcups reads an absent or "Any" orientation as -90, as its filters turn.
                    sheet.LandscapeTurn = ppd->landscape > 0 ? 90 : -90;
                    found = true;
                }
            }
            ppdClose(ppd);
        }
        std::remove(ppdFile);
    }
#pragma GCC diagnostic pop
    if (found) return true;
    // A driverless queue declares its media over IPP, in hundredths of a millimetre.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest) return false;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        cups_size_t size{};
        if (cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, key.c_str(), CUPS_MEDIA_FLAGS_DEFAULT,
                                   &size) &&
            size.width > 0 && size.length > 0) {
            constexpr double pt = 72.0 / 2540.0;
            sheet.WidthPt = size.width * pt;
            sheet.HeightPt = size.length * pt;
            sheet.LeftPt = Border(size.left * pt);
            sheet.TopPt = Border(size.top * pt);
            sheet.RightPt = Border(size.right * pt);
            sheet.BottomPt = Border(size.bottom * pt);
            sheet.LandscapeTurn = -90;
            found = true;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return found;
}
