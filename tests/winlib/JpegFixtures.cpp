/*
 * Makes JPEG files in memory with libjpeg for the decoder tests, and finds places inside such
 * files. Encode turns a Spec into compressor settings, optionally installs a scan script from
 * GreyScript, and fills each row from spec.pixel. Halves and Detailed are fixed Specs passed to
 * Encode. Scans and FrameMarker walk the marker segments that follow SOI at offset 2. Cut,
 * WithEndMarker and Claiming build truncated or relabelled copies from those offsets.
 */
#include "JpegFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace jpegfixture {

namespace {

// libjpeg takes successive approximation down from at most this bit.
constexpr int kMaxBit = 10;

// A DC scan, then the 63 AC coefficients in bands, each band sent first at a coarse bit and then
// refined bit by bit down to full precision, as many refinements as make up the count.
std::vector<jpeg_scan_info> GreyScript(int scans) {
    // The most is one DC scan plus each of 63 one-coefficient bands sent once and refined kMaxBit
    // times: 1 + 63 * 11 = 694. The least is the DC scan and one AC band.
    if (scans < 2 || scans > 1 + 63 * (kMaxBit + 1)) throw std::invalid_argument("scan count");
    const int ac = scans - 1;
    // Each AC scan first gets a band of its own, up to 63 bands. Scans beyond that become
    // refinements, handed to the earliest bands first.
    const int bands = ac < 63 ? ac : 63;
    std::vector<jpeg_scan_info> script;
    // Fields are components, indexes, Ss, Se, Ah, Al. The DC scan has Al 0, so it is sent whole
    // and never refined.
    script.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, 0, 0, 0, 0});
    // For 70 scans: ac 69, bands 63, refinements 6. Band 0 is sent at Al 6 and refined from 6 down
    // to 0, which takes 7 scans. The other 62 bands take one full scan each, for 1 + 7 + 62 = 70.
    int refinements = ac - bands;
    for (int b = 0; b < bands; ++b) {
        // With 2 bands the ranges are 1..31 and 32..63, so integer division covers 1 to 63 with no
        // gap or overlap.
        const int first = 1 + b * 63 / bands, last = (b + 1) * 63 / bands;
        const int bits = refinements < kMaxBit ? refinements : kMaxBit;
        refinements -= bits;
        // The first scan sends the band shifted down by bits. Each refinement (Ah bit, Al bit-1)
        // then adds one lower bit.
        script.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, first, last, 0, bits});
        for (int bit = bits; bit > 0; --bit)
            script.push_back(jpeg_scan_info{1, {0, 0, 0, 0}, first, last, bit, bit - 1});
    }
    return script;
}

} // namespace

std::vector<uint8_t> Encode(const Spec& spec) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // libjpeg's standard error handler exits the process on an error, so bad settings end the test
    // run rather than throwing.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer with malloc, which is why it is copied and freed
    // with free below.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(spec.width);
    c.image_height = static_cast<JDIMENSION>(spec.height);
    switch (spec.colour) {
    case Colour::Rgb:
        c.input_components = 3, c.in_color_space = JCS_RGB;
        break;
    case Colour::Grey:
        c.input_components = 1, c.in_color_space = JCS_GRAYSCALE;
        break;
    case Colour::Cmyk:
    case Colour::Ycck:
        c.input_components = 4, c.in_color_space = JCS_CMYK;
        break;
    }
    // jpeg_set_defaults resets every setting from in_color_space, so the colour space must be set
    // before it, and everything else after it.
    jpeg_set_defaults(&c);
    // CMYK is stored as it comes; YCCK has libjpeg turn C, M, Y into luminance and colour. Both
    // carry the Adobe marker that tells a reader so.
    if (spec.colour == Colour::Ycck) jpeg_set_colorspace(&c, JCS_YCCK);
    jpeg_set_quality(&c, spec.quality, TRUE);
    if (spec.progressive) jpeg_simple_progression(&c);
    std::vector<jpeg_scan_info> script;
    // A scan count replaces the progression set above. script must stay alive until compression
    // finishes, since libjpeg keeps only the pointer.
    if (spec.scans > 0) {
        script = GreyScript(spec.scans);
        c.scan_info = script.data();
        c.num_scans = static_cast<int>(script.size());
    }
    c.arith_code = spec.arithmetic ? TRUE : FALSE;
    c.restart_in_rows = spec.restartRows;
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(spec.width) * static_cast<size_t>(c.input_components));
    while (c.next_scanline < c.image_height) {
        const int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < spec.width; ++x)
            spec.pixel(x, y, &row[static_cast<size_t>(x) * static_cast<size_t>(c.input_components)]);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // The file is copied out of libjpeg's buffer and that buffer is freed.
    std::vector<uint8_t> v(out, out + size);
    free(out);
    return v;
}

std::vector<uint8_t> Halves(int w, int h, bool grey, bool progressive) {
    Spec s;
    s.width = w, s.height = h, s.progressive = progressive;
    s.colour = grey ? Colour::Grey : Colour::Rgb;
    s.pixel = [w, grey](int x, int, uint8_t* p) {
        if (grey) {
            // Integer halving puts the extra column on the right: for w 5, columns 0 and 1 are
            // left and 2 to 4 are right.
            p[0] = x < w / 2 ? 40 : 220;
            return;
        }
        p[0] = x < w / 2 ? 255 : 0;
        p[1] = 0;
        p[2] = x < w / 2 ? 0 : 255;
    };
    return Encode(s);
}

std::vector<uint8_t> Detailed(int w, int h, bool progressive, int restartRows) {
    Spec s;
    s.width = w, s.height = h, s.progressive = progressive, s.restartRows = restartRows;
    s.pixel = [](int x, int y, uint8_t* p) {
        // Values past 255 wrap in uint8_t, which keeps adding detail across wide pictures.
        p[0] = static_cast<uint8_t>(x * 4 + ((x / 3 + y / 5) % 2) * 60);
        p[1] = static_cast<uint8_t>(y * 5 + ((x * y) % 7) * 20);
        p[2] = static_cast<uint8_t>(((x ^ y) & 8) ? 230 : 30);
    };
    return Encode(s);
}

std::vector<Scan> Scans(const std::vector<uint8_t>& f) {
    // A marker inside compressed data: 0xFF followed by neither a stuffed 0 nor a restart marker.
    auto markerAt = [&](size_t i) {
        // The caller keeps i + 1 inside the file, so f[i + 1] is always readable here.
        return f[i] == 0xFF && f[i + 1] != 0x00 && f[i + 1] != 0xFF &&
               !(f[i + 1] >= 0xD0 && f[i + 1] <= 0xD7);
    };
    std::vector<Scan> scans;
    size_t i = 2; // after SOI
    // Four bytes are needed to read a marker and its length. A file cut before EOI simply ends the
    // walk.
    while (i + 4 <= f.size()) {
        if (f[i] != 0xFF) throw std::runtime_error("not at a marker");
        const uint8_t code = f[i + 1];
        if (code == 0xD9) break; // EOI
        const size_t length = size_t(f[i + 2]) << 8 | f[i + 3];
        if (code != 0xDA) {
            i += 2 + length;
            continue;
        }
        // Compressed data starts right after the SOS header, and end starts there too.
        Scan s{i, i + 2 + length, i + 2 + length};
        // Stops at the next marker or at the file's last byte. A truncated scan therefore ends at
        // the file's end.
        while (s.end + 1 < f.size() && !markerAt(s.end))
            ++s.end;
        scans.push_back(s);
        // The walk resumes at the marker that ended the scan.
        i = s.end;
    }
    return scans;
}

std::vector<uint8_t> Cut(const std::vector<uint8_t>& file, size_t keep) {
    // keep must not exceed the file's size.
    return std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(keep));
}

std::vector<uint8_t> WithEndMarker(std::vector<uint8_t> file) {
    file.push_back(0xFF);
    file.push_back(0xD9);
    return file;
}

size_t FrameMarker(const std::vector<uint8_t>& f) {
    size_t i = 2;
    while (i + 4 <= f.size() && f[i] == 0xFF) {
        const uint8_t code = f[i + 1];
        // C4 is DHT, C8 is reserved and CC is DAC. Every other code from C0 to CF is a frame
        // header.
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) return i;
        i += 2 + (size_t(f[i + 2]) << 8 | f[i + 3]);
    }
    throw std::runtime_error("no frame header");
}

std::vector<uint8_t> Claiming(std::vector<uint8_t> file, int width, int height) {
    const size_t sof = FrameMarker(file);
    // FF Cn, length (2), precision (1), height (2), width (2).
    file[sof + 5] = uint8_t(height >> 8), file[sof + 6] = uint8_t(height);
    file[sof + 7] = uint8_t(width >> 8), file[sof + 8] = uint8_t(width);
    return file;
}

} // namespace jpegfixture
