// JPEG pictures, decoded with libjpeg into a 24-bit bitmap (no EXIF rotation); a picture beyond
// the load limit is decoded at the largest of libjpeg's scales m/8 that fits, and reduced further
// only when even 1/8 is too large. A file that lacks only its end marker loses nothing and loads;
// one whose data libjpeg finds corrupt, or whose scans leave part of the picture unsent, is
// refused as damaged, however it ends. A picture sent in several scans needs its coefficients
// held at full size whatever the scale, so beyond kMaxCoefficientBytes it is refused before any
// of that memory is taken, as is one of more than kMaxScans scans.
// libjpeg reports fatal errors through error_exit; we leave its C frames with longjmp and
// throw only afterwards, in plain C++ code, so no exception ever unwinds through libjpeg. Every
// libjpeg call is made inside one of the functions below that hold the jump's setjmp, so a jump
// always lands in a frame that is still running.
#include "Graphics.h"
#include "PictureReducer.h"
#include "SysUtils.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Decoded pixels, for a load without a limit.
constexpr int64_t kMaxJpegBytes = int64_t(1) << 30;
// A picture sent in several scans keeps every DCT coefficient of every component until its last
// scan (128 bytes a block, at full size whatever the output scale). A 69.6-million-pixel picture
// with the usual halved colour needs 209 MB.
constexpr int64_t kMaxCoefficientBytes = int64_t(256) << 20;
// Each scan passes over every block it holds; encoders send about ten.
constexpr int kMaxScans = 100;

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
    int code;     // libjpeg's message code of the error that stopped the decoder
    bool corrupt; // the stop was a warning of corrupt data
};

extern "C" void OnJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->code = err->pub.msg_code;
    err->pub.format_message(cinfo, err->text);
    longjmp(err->jump, 1);
}

// libjpeg goes on after these, making up what the data lacks; the picture would show made-up or
// blurred parts, so decoding stops at the first. A missing end marker alone is no such warning.
bool TellsOfCorruptData(int code) {
    switch (code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

extern "C" void OnJpegMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level >= 0 || !TellsOfCorruptData(err->pub.msg_code)) return;
    err->corrupt = true;
    OnJpegError(cinfo);
}

// A coefficient not sent by any scan yet.
constexpr signed char kNotSent = 127;

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool created = false;
    bool multiScan = false; // sent in several scans (progressive, or one component at a time)
    bool allSent = true;    // every scan that such a picture needs has come
    bool tooManyScans = false;
    // Per component and coefficient: the finest precision a scan has brought it at, as the
    // successive-approximation bit (0 is full precision; a sequential scan brings 0).
    signed char precision[MAX_COMPONENTS][DCTSIZE2];
};

// Notes what the scan whose header libjpeg has just read brings. Plain C++, no libjpeg call.
void NoteScan(Decoder& d) {
    const jpeg_decompress_struct& c = d.cinfo;
    const bool progressive = c.progressive_mode;
    const int first = progressive ? (c.Ss < 0 ? 0 : c.Ss) : 0;
    const int last = progressive ? (c.Se >= DCTSIZE2 ? DCTSIZE2 - 1 : c.Se) : DCTSIZE2 - 1;
    const signed char bit = static_cast<signed char>(progressive ? (c.Al < 0 || c.Al > 13 ? 13 : c.Al) : 0);
    for (int i = 0; i < c.comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i) {
        const int ci = c.cur_comp_info[i]->component_index;
        if (ci < 0 || ci >= MAX_COMPONENTS) continue;
        for (int k = first; k <= last; ++k)
            if (bit < d.precision[ci][k]) d.precision[ci][k] = bit;
    }
}

bool EverythingSent(const Decoder& d) {
    for (int ci = 0; ci < d.cinfo.num_components && ci < MAX_COMPONENTS; ++ci)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (d.precision[ci][k] != 0) return false;
    return true;
}

// The file is read through a buffer as libjpeg asks for it, never held whole. Like libjpeg's own
// sources, an end of the data is met with an end marker (and a warning), so that a file lacking
// only its end marker loses nothing.
struct StreamSource {
    jpeg_source_mgr pub;
    TStream* stream;
    JOCTET buffer[65536];
};

extern "C" void OnInitSource(j_decompress_ptr) {}
extern "C" void OnTermSource(j_decompress_ptr) {}

extern "C" boolean OnFillInput(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
    int64_t got = 0;
    try {
        got = src->stream->Read(src->buffer, sizeof src->buffer);
    } catch (...) {
        got = 0; // a stream that fails ends the data here
    }
    if (got <= 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = static_cast<size_t>(got);
    return TRUE;
}

extern "C" void OnSkipInput(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        OnFillInput(cinfo);
    }
    if (count > 0) {
        src->next_input_byte += count;
        src->bytes_in_buffer -= static_cast<size_t>(count);
    }
}

// Only plain C data lives in these functions, so jumping out of libjpeg skips no destructor.
bool ReadHeader(Decoder& d, StreamSource& source, TPictureLimit limit) {
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = OnJpegError;
    d.err.pub.emit_message = OnJpegMessage;
    d.err.text[0] = 0;
    d.err.code = 0;
    d.err.corrupt = false;
    std::memset(d.precision, kNotSent, sizeof d.precision);
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    // A backstop to the coefficient check below: libjpeg refuses to take more for its arrays.
    d.cinfo.mem->max_memory_to_use = static_cast<long>(kMaxCoefficientBytes + (int64_t(64) << 20));
    source.pub.init_source = OnInitSource;
    source.pub.fill_input_buffer = OnFillInput;
    source.pub.skip_input_data = OnSkipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = OnTermSource;
    source.pub.bytes_in_buffer = 0;
    source.pub.next_input_byte = nullptr;
    d.cinfo.src = &source.pub;
    jpeg_read_header(&d.cinfo, TRUE);
    if (d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK)
        d.cinfo.out_color_space = JCS_CMYK;
    else
        d.cinfo.out_color_space = JCS_EXT_BGR;
    // The largest scale m/8 whose output fits the limit, else the smallest, 1/8.
    d.cinfo.scale_denom = 8;
    for (unsigned m = 8; m >= 1; --m) {
        d.cinfo.scale_num = m;
        jpeg_calc_output_dimensions(&d.cinfo);
        if (limit.Fits(d.cinfo.output_width, d.cinfo.output_height)) break;
    }
    // Asked here, while the decoder can answer (from the header until it finishes).
    d.multiScan = jpeg_has_multiple_scans(&d.cinfo);
    return true;
}

// A picture sent in several scans is read whole first (libjpeg's buffered-image mode), noting
// what each scan brings, and then drawn from everything that came.
bool ReadPixels(Decoder& d, uint8_t* const* rows, JDIMENSION count) {
    if (setjmp(d.err.jump)) return false;
    d.cinfo.buffered_image = d.multiScan ? TRUE : FALSE;
    jpeg_start_decompress(&d.cinfo);
    if (d.multiScan) {
        NoteScan(d); // the first scan, whose header jpeg_read_header has read
        for (;;) {
            const int got = jpeg_consume_input(&d.cinfo);
            if (got == JPEG_REACHED_EOI || got == JPEG_SUSPENDED) break;
            if (got != JPEG_REACHED_SOS) continue;
            if (d.cinfo.input_scan_number > kMaxScans) {
                d.tooManyScans = true;
                return false;
            }
            NoteScan(d);
        }
        d.allSent = EverythingSent(d);
        jpeg_start_output(&d.cinfo, d.cinfo.input_scan_number);
    }
    while (d.cinfo.output_scanline < count) {
        JSAMPROW row = rows[d.cinfo.output_scanline];
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    if (d.multiScan) jpeg_finish_output(&d.cinfo);
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

// jpeg_destroy raises no error; it gets a live scope all the same, like every libjpeg call.
void Destroy(Decoder& d) {
    if (setjmp(d.err.jump)) return;
    jpeg_destroy_decompress(&d.cinfo);
}

// The coefficient memory libjpeg would take for a picture read in several scans, as it sizes
// its arrays: every component's blocks rounded up to whole sampling units.
int64_t CoefficientBytes(const jpeg_decompress_struct& c) {
    int64_t bytes = 0;
    for (int ci = 0; ci < c.num_components; ++ci) {
        const jpeg_component_info& comp = c.comp_info[ci];
        const auto roundUp = [](int64_t n, int64_t unit) {
            return unit > 0 ? (n + unit - 1) / unit * unit : n;
        };
        bytes += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                 roundUp(comp.height_in_blocks, comp.v_samp_factor) * int64_t(sizeof(JBLOCK));
    }
    return bytes;
}

AnsiString Megabytes(int64_t bytes) {
    return IntToStr((bytes + (int64_t(1) << 20) - 1) >> 20) + " MB";
}

class DecoderGuard {
  public:
    explicit DecoderGuard(Decoder& d) : d_(d) {}
    ~DecoderGuard() {
        if (d_.created) Destroy(d_);
    }

  private:
    Decoder& d_;
};

[[noreturn]] void Fail(const AnsiString& why) {
    throw EJPEG("JPEG error: " + why);
}

// The decoder stopped: a kind of JPEG libjpeg does not read, a picture beyond its sizes or its
// memory, or else a damaged file.
[[noreturn]] void FailWith(const ErrorManager& err) {
    switch (err.corrupt ? 0 : err.code) {
    case JERR_BAD_PRECISION:
        throw EPictureRefused("8ビットより細かい階調（12ビットなど）のJPEG画像には対応していません。");
    case JERR_SOF_UNSUPPORTED: {
        // SOF3, 7, 11 and 15 are the lossless processes; the others left are hierarchical.
        const int sof = err.pub.msg_parm.i[0];
        if ((sof & 3) == 3) throw EPictureRefused("ロスレス（可逆圧縮）のJPEG画像には対応していません。");
        throw EPictureRefused("階層型（ハイアラーキカル）のJPEG画像には対応していません。");
    }
    case JERR_ARITH_NOTIMPL:
        throw EPictureRefused("算術符号化のJPEG画像には対応していません。");
    case JERR_BAD_J_COLORSPACE:
    case JERR_CONVERSION_NOTIMPL:
        throw EPictureRefused("この色の形式のJPEG画像には対応していません。");
    case JERR_EMPTY_IMAGE:
        throw EPictureRefused("画像の幅か高さが 0 です。");
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        throw EPictureTooLarge("画像が大きすぎます（JPEG画像は一辺 " + IntToStr(JPEG_MAX_DIMENSION) +
                               " 画素まで）。");
    case JERR_NO_BACKING_STORE:
    case JERR_OUT_OF_MEMORY:
        throw EPictureTooLarge("画像が大きすぎて、読み込むためのメモリが足りません（上限 " +
                               Megabytes(kMaxCoefficientBytes) + "）。");
    default:
        Fail(err.text);
    }
}

} // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromStream(TStream* Stream) {
    const int64_t left = Stream->Size() - Stream->Position();
    if (left <= 0) Fail("Empty input file");

    // Outlives the decoder, which reads through it until it is destroyed.
    auto source = std::make_unique<StreamSource>();
    source->stream = Stream;
    Decoder d;
    std::memset(&d.cinfo, 0, sizeof d.cinfo);
    DecoderGuard guard(d);
    if (!ReadHeader(d, *source, LoadLimit)) FailWith(d.err);
    const int w = static_cast<int>(d.cinfo.output_width), h = static_cast<int>(d.cinfo.output_height);
    const int channels = d.cinfo.out_color_space == JCS_CMYK ? 4 : 3;
    if (int64_t(w) * h * 4 > kMaxJpegBytes)
        throw EPictureTooLarge("画像が大きすぎます（" + Megabytes(kMaxJpegBytes) + " まで）。");
    if (d.multiScan && CoefficientBytes(d.cinfo) > kMaxCoefficientBytes)
        throw EPictureTooLarge(
            "画像が大きすぎます。何回かに分けて送られるJPEG画像（プログレッシブなど）は読み込みに " +
            Megabytes(CoefficientBytes(d.cinfo)) + " のメモリが要り、上限の " +
            Megabytes(kMaxCoefficientBytes) + " を超えます。");

    TBitmap decoded;
    decoded.SetPixelFormat(pf24bit);
    decoded.SetSize(w, h);
    std::vector<uint8_t> cmyk;
    std::vector<uint8_t*> rows(static_cast<size_t>(h));
    if (channels == 4) {
        cmyk.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            rows[size_t(y)] = cmyk.data() + size_t(y) * w * 4;
    } else {
        for (int y = 0; y < h; ++y)
            rows[size_t(y)] = decoded.ScanLine(y);
    }
    if (!ReadPixels(d, rows.data(), static_cast<JDIMENSION>(h))) {
        if (d.tooManyScans)
            throw EPictureRefused("JPEG画像のスキャンが多すぎます（" + IntToStr(kMaxScans) + " 回まで）。");
        FailWith(d.err);
    }
    // Scans of a picture built up scan by scan are missing, whether the file was cut or its end
    // marker put after the scans that came.
    if (!d.allSent) Fail("Picture incomplete: scans are missing");
    if (channels == 4) {
        // Adobe writes CMYK inverted: the stored values are 255 - ink.
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = rows[size_t(y)];
            uint8_t* p = decoded.ScanLine(y);
            for (int x = 0; x < w; ++x, s += 4, p += 3) {
                p[0] = static_cast<uint8_t>(s[2] * s[3] / 255);
                p[1] = static_cast<uint8_t>(s[1] * s[3] / 255);
                p[2] = static_cast<uint8_t>(s[0] * s[3] / 255);
            }
        }
    }
    if (!LoadLimit.Fits(w, h)) {
        // Even at 1/8 the picture is beyond the limit.
        TBitmap reduced;
        TPictureReducer reducer(w, h, LoadLimit.Fit(w, h), &reduced);
        for (int y = 0; y < h; ++y)
            reducer.AddRow(y, decoded.ScanLine(y), 24, {});
        bitmap_.MoveFrom(reduced);
    } else {
        bitmap_.MoveFrom(decoded);
    }
    Changed(this);
}

void TJPEGImage::SaveToStream(TStream*) {
    throw EInvalidGraphicOperation("Saving JPEG images is not supported");
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& R) {
    bitmap_.Draw(ACanvas, R);
}

void TJPEGImage::Assign(TPersistent* Source) {
    if (auto* j = dynamic_cast<TJPEGImage*>(Source)) {
        bitmap_.Assign(&j->bitmap_);
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent* Dest) {
    if (auto* b = dynamic_cast<TBitmap*>(Dest)) {
        b->Assign(&bitmap_);
        return;
    }
    TGraphic::AssignTo(Dest);
}
