#include "PdfSharedContent.h"

// qpdf's headers ask which pointer its older interfaces hand out; only the current ones are used.
#define POINTERHOLDER_TRANSITION 4

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool sharing = true;

// A content stream that cannot be cut safely (inline image data, a token qpdf cannot read).
struct Uncuttable {};

struct Page {
    QPDFObjectHandle dict;
    std::string content;      // decoded
    std::vector<size_t> ends; // operator ends from where it was read on, ascending
};

// The offsets in Content at or after From where an operator ends; From must lie between
// operators.
std::vector<size_t> OperatorEnds(const std::string& content, size_t from) {
    std::vector<size_t> ends;
    auto input = std::make_shared<BufferInputSource>("page", content.substr(from));
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    for (;;) {
        const QPDFTokenizer::Token t = tokenizer.readToken(input, "page", true);
        switch (t.getType()) {
        case QPDFTokenizer::tt_eof:
            return ends;
        case QPDFTokenizer::tt_bad:
            throw Uncuttable();
        case QPDFTokenizer::tt_word: {
            const std::string& word = t.getValue();
            // Inline image data is no token stream: such a page is left whole.
            if (word == "ID" || word == "BI") throw Uncuttable();
            if (word != "true" && word != "false" && word != "null")
                ends.push_back(from + static_cast<size_t>(input->tell()));
            break;
        }
        default:
            break;
        }
    }
}

// A run of pages, as the shared parts are looked for on some of them. (Kept to C++17: qpdf's
// headers do not build as C++20 with clang.)
struct PageRange {
    Page* first;
    Page* last;
    Page* begin() const { return first; }
    Page* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    Page& operator[](size_t i) const { return first[i]; }
};

bool IsEnd(const Page& p, size_t at) {
    return at == p.content.size() || std::binary_search(p.ends.begin(), p.ends.end(), at);
}

// The longest run that every page begins with, ending where an operator ends. An operator that
// ends before the pages part ends the same way on every page, since they read alike up to and
// including the character that ends it.
size_t SharedStart(const PageRange& pages) {
    const std::string& first = pages[0].content;
    size_t same = first.size();
    for (const Page& p : pages) {
        const size_t most = std::min(same, p.content.size());
        same = static_cast<size_t>(
            std::mismatch(p.content.begin(), p.content.begin() + most, first.begin()).first -
            p.content.begin());
    }
    const bool allWhole =
        std::all_of(pages.begin(), pages.end(), [&](const Page& p) { return p.content.size() == same; });
    if (allWhole) return same;
    const std::vector<size_t> ends = OperatorEnds(first, 0);
    const auto before = std::lower_bound(ends.begin(), ends.end(), same);
    return before == ends.begin() ? 0 : *(before - 1);
}

// The longest run that every page ends with after its first Start bytes, beginning where an
// operator of every page ends.
size_t SharedEnd(const PageRange& pages, size_t start) {
    const std::string& first = pages[0].content;
    size_t same = first.size() - start;
    for (const Page& p : pages) {
        const size_t most = std::min(same, p.content.size() - start);
        same = static_cast<size_t>(
            std::mismatch(p.content.rbegin(), p.content.rbegin() + most, first.rbegin()).first -
            p.content.rbegin());
    }
    if (same == 0) return 0;
    for (Page& p : pages)
        p.ends = OperatorEnds(p.content, start);
    for (size_t length = same; length > 0; --length)
        if (std::all_of(pages.begin(), pages.end(),
                        [&](const Page& p) { return IsEnd(p, p.content.size() - length); }))
            return length;
    return 0;
}

std::string Text(const std::shared_ptr<Buffer>& data) {
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// Reads the whole file; false when it cannot be read.
bool ReadAll(int fd, std::string& data) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    data.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Puts Data at the start of the file and cuts it there: 0 or the errno.
int Replace(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

// The document with its repeated drawing shared; empty when there is nothing to share.
std::shared_ptr<Buffer> Shared(const std::string& document) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("job", document.data(), document.size());
    std::vector<Page> pages;
    std::string previousRaw;
    for (QPDFPageObjectHelper& helper : QPDFPageDocumentHelper(pdf).getAllPages()) {
        Page p;
        p.dict = helper.getObjectHandle();
        QPDFObjectHandle contents = p.dict.getKey("/Contents");
        // One stream a page is how the documents here are drawn; anything else is left alone.
        if (!contents.isStream()) return {};
        // Most sheets are written to the same bytes as the one before: those need no decoding.
        std::string raw = Text(contents.getRawStreamData());
        if (!pages.empty() && raw == previousRaw)
            p.content = pages.back().content;
        else
            p.content = Text(contents.getStreamData(qpdf_dl_generalized));
        previousRaw = std::move(raw);
        pages.push_back(std::move(p));
    }
    if (pages.size() < 2) return {};
    // The first sheet of a job starts from a fresh page state and so is drawn a little apart;
    // the shared parts are those of the sheets after it, which it uses too where it has them.
    Page* const all = pages.data();
    const PageRange rest =
        pages.size() > 2 ? PageRange{all + 1, all + pages.size()} : PageRange{all, all + pages.size()};
    const size_t start = SharedStart(rest);
    const size_t end = SharedEnd(rest, start);
    if (start + end == 0) return {};

    auto stream = [&](const std::string& data) {
        // A line break after each piece keeps its last token apart from the next piece's first.
        return pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, data + "\n"));
    };
    const std::string& model = rest[0].content;
    const std::string headText = model.substr(0, start), tailText = model.substr(model.size() - end);
    const QPDFObjectHandle head = start > 0 ? stream(headText) : QPDFObjectHandle();
    const QPDFObjectHandle tail = end > 0 ? stream(tailText) : QPDFObjectHandle();
    // Pages whose own part is the same share that too.
    std::map<std::string, QPDFObjectHandle> middles;
    for (Page& p : pages) {
        const std::string& c = p.content;
        // The pages the parts were found on have them; the first sheet is read whole to see.
        const bool outside = &p == &pages[0] && rest.size() < pages.size();
        if (outside) p.ends = OperatorEnds(c, 0);
        const bool withHead =
            start > 0 && (!outside || (c.compare(0, start, headText) == 0 && IsEnd(p, start)));
        const size_t from = withHead ? start : 0;
        const bool withTail = end > 0 && c.size() >= from + end &&
                              c.compare(c.size() - end, end, tailText) == 0 && IsEnd(p, c.size() - end);
        const size_t to = withTail ? c.size() - end : c.size();
        QPDFObjectHandle list = QPDFObjectHandle::newArray();
        if (withHead) list.appendItem(head);
        const std::string own = c.substr(from, to - from);
        if (own.find_first_not_of(" \t\r\n\f") != std::string::npos) {
            auto found = middles.find(own);
            if (found == middles.end()) found = middles.emplace(own, stream(own)).first;
            list.appendItem(found->second);
        }
        if (withTail) list.appendItem(tail);
        p.dict.replaceKey("/Contents", list);
    }

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    // Page objects and the like packed into compressed object streams.
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();
    return writer.getBufferSharedPointer();
}

} // namespace

void SetPageContentSharing(bool On) {
    sharing = On;
}

int ShareRepeatedPageContent(int Fd) {
    if (!sharing) return 0;
    std::string document;
    if (!ReadAll(Fd, document)) return 0;
    std::shared_ptr<Buffer> shared;
    try {
        shared = Shared(document);
    } catch (const std::exception&) {
        // Not a document qpdf can take apart: it stays as it was drawn.
        return 0;
    } catch (const Uncuttable&) {
        return 0;
    }
    if (!shared || shared->getSize() >= document.size()) return 0;
    return Replace(Fd, shared->getBuffer(), shared->getSize());
}
