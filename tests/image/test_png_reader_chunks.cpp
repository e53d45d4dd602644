// The reader's checks, messages and chunk handling on small hand-made files.
#include "image/Pixpng.h"
#include "image/Pixpngstream.h"
#include "image/png_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
// Rows of a 2 x 2 grey image, filter byte first.
const Bytes GreyRows = {0, 10, 20, 0, 30, 40};

// Builds a complete, valid 2 x 2, 8-bit file around GreyRows. Only the colour type varies, so a
// caller can pass a value with high bits set: TinyGrey(8) is expected to read exactly like
// TinyGrey(0).
Bytes TinyGrey(int colorType = 0) {
    return PngBuilder().Signature().IHDR(2, 2, 8, colorType).IDAT(Deflate(GreyRows)).IEND().Data();
}

// An empty file skips the Write, so the reader gets a zero-length stream. The rewind is needed
// because writing leaves the position at the end, where the reader would find no signature at all.
void LoadBytes(TPixPNG& png, const Bytes& file) {
    TMemoryStream s;
    if (!file.empty()) s.Write(file.data(), static_cast<int64_t>(file.size()));
    s.SetPosition(0);
    png.LoadFromStream(&s);
}

// Gives the EPixPNG message, or "" when the file loads. Any other exception type propagates and
// fails the calling test, so a table can compare exact messages and treat "" as loaded.
std::string LoadError(const Bytes& file) {
    TPixPNG png;
    try {
        LoadBytes(png, file);
    } catch (const EPixPNG& e) {
        return e.Message;
    }
    return "";
}

// Builds IHDR data by hand so that fields PngBuilder's IHDR would not take can be set, such as
// colour type 15 or compression 2. The result is 13 bytes: four from BE32(w), four from BE32(h),
// then depth, type, compression, filter and interlace at one byte each.
Bytes Header(uint32_t w, uint32_t h, int depth, int type, int compression = 0, int filter = 0,
             int interlace = 0) {
    Bytes d = BE32(w), hh = BE32(h);
    d.insert(d.end(), hh.begin(), hh.end());
    d.insert(d.end(),
             {uint8_t(depth), uint8_t(type), uint8_t(compression), uint8_t(filter), uint8_t(interlace)});
    return d;
}
} // namespace

// Header-only cases stop before any IDAT and still expect the header message, because the header
// is checked when IHDR is read. Some worked bounds: "too many pixels" is 32768 x 16384 = 2^29,
// past the 2^28 area limit while under the 2^22 width. "257 entries" is 771 = 257 x 3 bytes. A
// 4-byte PLTE is no whole entry. A 2 x 3 header needs three 3-byte rows, but GreyRows deflates
// only two. "Chunk between IDATs" splits the compressed data, so the first run ends the data
// early.
TEST(PngReaderErrors, EachBrokenFileRaisesItsMessage) {
    const Bytes rows = Deflate(GreyRows);
    // Each case holds a label printed on failure, the whole file, and the exact message expected.
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    } cases[] = {
        {"no signature", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 1, 2, 3},
         "PNG LoadStream: Not PNG Format"},
        {"empty stream", Bytes{}, "PNG LoadStream: Not PNG Format"},
        {"two headers", PngBuilder().Signature().IHDR(2, 2, 8, 0).IHDR(2, 2, 8, 0).IEND().Data(),
         "Read Header(PNG): appear two IHDR"},
        {"colour type 1", PngBuilder().Signature().Chunk("IHDR", Header(2, 2, 8, 1)).Data(),
         "Read Header(PNG): Error ColorType"},
        {"colour type 5", PngBuilder().Signature().Chunk("IHDR", Header(2, 2, 8, 5)).Data(),
         "Read Header(PNG): Error ColorType"},
        {"colour type 15", PngBuilder().Signature().Chunk("IHDR", Header(2, 2, 8, 15)).Data(),
         "Read Header(PNG): Error ColorType"},
        {"compression 2", PngBuilder().Signature().Chunk("IHDR", Header(2, 2, 8, 0, 2)).Data(),
         "Read Header(PNG): not support Compression"},
        {"filter method 2", PngBuilder().Signature().Chunk("IHDR", Header(2, 2, 8, 0, 0, 2)).Data(),
         "Read Header(PNG): not supprt Filter"},
        {"interlace 2", PngBuilder().Signature().Chunk("IHDR", Header(2, 2, 8, 0, 0, 0, 2)).Data(),
         "Read Header(PNG): not interlace type"},
        {"grey depth 3", PngBuilder().Signature().IHDR(2, 2, 3, 0).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error Bitdepth"},
        {"grey alpha depth 4", PngBuilder().Signature().IHDR(2, 2, 4, 4).IDAT(rows).IEND().Data(),
         "Read Header(PNG): not Use AlphaChannel"},
        {"RGB depth 4", PngBuilder().Signature().IHDR(2, 2, 4, 2).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error BitDepth"},
        {"palette depth 16", PngBuilder().Signature().IHDR(2, 2, 16, 3).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error BitDepth"},
        {"filter type 5",
         PngBuilder().Signature().IHDR(2, 2, 8, 0).IDAT(Deflate({0, 1, 2, 5, 3, 4})).IEND().Data(),
         "Read Image (PNG): Read Error"},
        {"not zlib data",
         PngBuilder().Signature().IHDR(2, 2, 8, 0).IDAT({1, 2, 3, 4, 5, 6, 7, 8}).IEND().Data(),
         "Read Image (PNG): Read Error"},
        {"zlib data ends before the image",
         PngBuilder().Signature().IHDR(2, 3, 8, 0).IDAT(Deflate(GreyRows)).IEND().Data(),
         "Read Image (PNG): Read Error"},
        {"zlib asks for a dictionary",
         PngBuilder().Signature().IHDR(2, 2, 8, 0).IDAT({0x78, 0xBB, 0, 0, 0, 1, 0x63, 0, 0}).IEND().Data(),
         "Read Image (PNG): Read Error"},
        {"chunk between IDATs",
         PngBuilder()
             .Signature()
             .IHDR(2, 2, 8, 0)
             .IDAT(Bytes(rows.begin(), rows.begin() + 4))
             .Chunk("tEXt", {'a', 0, 'b'})
             .IDAT(Bytes(rows.begin() + 4, rows.end()))
             .IEND()
             .Data(),
         "Read Image (PNG): Read Error"},
        {"zero width", PngBuilder().Signature().IHDR(0, 2, 8, 0).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error ImageSize"},
        {"zero height", PngBuilder().Signature().IHDR(2, 0, 8, 0).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error ImageSize"},
        {"enormous", PngBuilder().Signature().IHDR(0x7FFFFFFF, 0x7FFFFFFF, 8, 0).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error ImageSize"},
        {"too many pixels", PngBuilder().Signature().IHDR(1 << 15, 1 << 14, 8, 0).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error ImageSize"},
        {"too wide", PngBuilder().Signature().IHDR((1 << 22) + 1, 1, 8, 0).IDAT(rows).IEND().Data(),
         "Read Header(PNG): Error ImageSize"},
        {"an empty palette",
         PngBuilder().Signature().IHDR(2, 2, 8, 3).Chunk("PLTE", {}).IDAT(rows).IEND().Data(),
         "Read Palette(PNG): Error Palette Size"},
        {"a palette of a part entry",
         PngBuilder().Signature().IHDR(2, 2, 8, 3).Chunk("PLTE", {1, 2, 3, 4}).IDAT(rows).IEND().Data(),
         "Read Palette(PNG): Error Palette Size"},
        {"a palette of 257 entries",
         PngBuilder().Signature().IHDR(2, 2, 8, 3).Chunk("PLTE", Bytes(771, 9)).IDAT(rows).IEND().Data(),
         "Read Palette(PNG): Error Palette Size"},
        {"a second palette after the image",
         PngBuilder()
             .Signature()
             .IHDR(2, 2, 8, 3)
             .Chunk("PLTE", {0, 0, 0, 255, 0, 0})
             .IDAT(Deflate({0, 0, 1, 0, 1, 0}))
             .Chunk("PLTE", {0, 0, 255, 0, 255, 0})
             .IEND()
             .Data(),
         "Read Palette(PNG): PLTE after IDAT"},
        {"no image data", PngBuilder().Signature().IHDR(2, 2, 8, 0).IEND().Data(),
         "PNG LoadStream: No Image Data"},
        {"only the signature", PngBuilder().Signature().Data(), "PNG LoadStream: No Image Data"},
        {"indexes without a palette", PngBuilder().Signature().IHDR(2, 2, 8, 3).IDAT(rows).IEND().Data(),
         "Read Header(PNG): No Palette"},
        {"interlaced indexes without a palette",
         PngBuilder().Signature().IHDR(2, 2, 1, 3, 1).IDAT(rows).IEND().Data(),
         "Read Header(PNG): No Palette"},
        {"image chunk longer than the file",
         PngBuilder().Signature().IHDR(2, 2, 8, 0).RawChunk("IDAT", uint32_t(rows.size()) + 1, rows).Data(),
         "Read Image (PNG): Unexpected End of Data"},
    };
    // LoadError makes a fresh TPixPNG for every case, so no reader state carries from one file to
    // the next.
    for (const auto& c : cases)
        EXPECT_EQ(LoadError(c.file), c.message) << c.what;
}

TEST(PngReaderErrors, ImageWithinTheLimitIsAccepted) {
    // 2^28 pixels is the limit; the header alone must not be refused at it (what is missing
    // then is the image).
    TPixPNGReadStream reader;
    // 16384 x 16384 at depth 1 is exactly 2^28 pixels. There is no IDAT, so the only acceptable
    // outcome is the no-image message, which shows the size check let the header through.
    Bytes file = PngBuilder().Signature().IHDR(1 << 14, 1 << 14, 1, 0).IEND().Data();
    TMemoryStream s;
    s.Write(file.data(), static_cast<int64_t>(file.size()));
    s.SetPosition(0);
    TBitmap bmp;
    try {
        // Calls the stream reader directly with a bitmap target rather than going through TPixPNG.
        reader.LoadFromStream(&bmp, &s, 0);
        // Reached only if the load returned without throwing.
        ADD_FAILURE() << "a file without image data loaded";
    } catch (const EPixPNG& e) {
        EXPECT_EQ(e.Message, "PNG LoadStream: No Image Data");
    }
}

TEST(PngReaderErrors, AFileCutBeforeItsImageDataEndsIsRefusedAndOneCutAfterLoads) {
    const Bytes idat = Deflate(GreyRows);
    const Bytes full = PngBuilder().Signature().IHDR(2, 2, 8, 0).IDAT(idat).IEND().Data();
    // Signature, IHDR chunk, then the IDAT chunk's length and type before its data.
    const size_t imageEnd = 8 + 25 + 8 + idat.size();
    // Tries every cut length from the bare 8-byte signature up to one byte short of the whole
    // file.
    for (size_t n = 8; n < full.size(); ++n) {
        // A fresh reader for each cut; LoadError builds its own, so this one is used only when the
        // cut is expected to load.
        TPixPNG png;
        const Bytes cut(full.begin(), full.begin() + n);
        // imageEnd is 8 (signature) + 25 (IHDR: 4 length, 4 type, 13 data, 4 CRC) + 8 (IDAT length
        // and type) + the compressed size. A cut before it either drops the IDAT, giving no image,
        // or ends inside its data, giving unexpected end. A cut at or after it loses only the IDAT
        // CRC or IEND, and the image must still read, with pixel (1,1) = 40.
        if (n < imageEnd) {
            const std::string message = LoadError(cut);
            EXPECT_TRUE(message == "PNG LoadStream: No Image Data" ||
                        message == "Read Image (PNG): Unexpected End of Data")
                << "cut at " << n << ": " << message;
        } else {
            LoadBytes(png, cut);
            EXPECT_EQ(PixelColor(*png.GetImage(), 1, 1), RGB(40, 40, 40)) << "cut at " << n;
        }
    }
}

TEST(PngReaderErrors, AFileCutInsideItsImageRefusesThroughAPlainStreamToo) {
    // A stream that is not in memory: the reader fetches through its own buffer.
    Bytes file = PngBuilder().Signature().IHDR(2, 2, 8, 0).IDAT(Deflate(GreyRows)).IEND().Data();
    // Removes 12 bytes (the IEND chunk: length, type and CRC, with no data), then 4 (the IDAT
    // CRC), then 3 more, so the file now ends three bytes short of the IDAT data's end.
    file.resize(file.size() - 12 - 4 - 3); // into the image data
    const auto path = testing::TempDir() + "ruliform_cut.png";
    {
        // The enclosing braces end out's lifetime before the file is read back.
        TFileStream out(path, fmCreate);
        out.Write(file.data(), static_cast<int64_t>(file.size()));
    }
    TPixPNG png;
    // Loading by path goes through a file stream rather than memory, so the cut is met through the
    // reader's own buffering.
    EXPECT_THROW(png.LoadFromFile(path), EPixPNG);
    // EXPECT_THROW does not abort the test, so the temporary file is removed whether or not the
    // expectation held.
    std::remove(path.c_str());
}

TEST(PngReaderErrors, HugeChunkLengthsEndTheReadCleanly) {
    // Each file is cut short by its chunk's claim: a clean refusal, no crash and no hang.
    for (uint32_t length : {0xFFFFFFF0u, 0x7FFFFFF0u})
        for (const char* type : {"tEXt", "IDAT", "PLTE", "zzzz", "tpNg", "tRNS"}) {
            // Colour type 3 puts palette handling in play. Only 10 data bytes follow a length near
            // 4 GiB or near 2 GiB, and there is no IEND.
            Bytes file = PngBuilder()
                             .Signature()
                             .IHDR(2, 2, 8, 3)
                             .RawChunk(type, length, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                             .Data();
            TPixPNG png;
            // Any EPixPNG counts here; the message is not checked, only that the read ends with
            // the reader's own exception.
            EXPECT_THROW(LoadBytes(png, file), EPixPNG) << type << " " << length;
        }
}

TEST(PngReaderErrors, ShortChunksDoNotPullTheFileOutOfStep) {
    // A one-byte tRNS and gAMA and a 1-byte sBIT: the handlers must not read into the next chunk.
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(2, 2, 8, 0)
                     .Chunk("tRNS", {7})
                     .Chunk("gAMA", {1})
                     .Chunk("bKGD", {})
                     .IDAT(Deflate(GreyRows))
                     .IEND()
                     .Data();
    // The chunks before IDAT carry less data than their types normally hold.
    TPixPNG png;
    LoadBytes(png, file);
    // A correct pixel (1,1) shows that the reader stayed on the chunk boundaries and found the
    // IDAT.
    EXPECT_EQ(PixelColor(*png.GetImage(), 1, 1), RGB(40, 40, 40));
}

TEST(PngReaderErrors, PaletteIndexesBeyondThePaletteDoNotCrash) {
    // Two palette entries, pixels 0..255, and a partial tRNS so the alpha is built from the indexes.
    Bytes rows;
    // Sixteen rows of sixteen indexes give every value 0..255 once, each row led by filter byte 0.
    for (int y = 0; y < 16; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 16; ++x)
            rows.push_back(static_cast<uint8_t>(y * 16 + x));
    }
    // The PLTE holds two entries (6 bytes) and the tRNS two alphas. The bKGD index 250 lies past
    // the palette.
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(16, 16, 8, 3)
                     .Chunk("PLTE", {1, 2, 3, 4, 5, 6})
                     .Chunk("tRNS", {100, 200})
                     .Chunk("bKGD", {250})
                     .IDAT(Deflate(rows))
                     .IEND()
                     .Data();
    TPixPNG png;
    LoadBytes(png, file);
    // A background index beyond the palette leaves BGColor at -1 instead of reading a missing
    // entry.
    EXPECT_EQ(png.BGColor, -1);
    // The alpha bitmap holds 255 minus the alpha, as the RGBA test below also shows. Index 1 has
    // tRNS 200; index 255, beyond both palette and tRNS, counts as fully opaque.
    EXPECT_EQ(255 - png.GetAlphaBitmap()->ScanLine(0)[1], 200);
    EXPECT_EQ(255 - png.GetAlphaBitmap()->ScanLine(15)[15], 255);
}

TEST(PngReaderChunks, WrongCrcStillLoads) {
    // IDAT and IEND are built with Chunk's third argument false, unlike every other chunk in these
    // files.
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(2, 2, 8, 0)
                     .Chunk("IDAT", Deflate(GreyRows), false)
                     .Chunk("IEND", {}, false)
                     .Data();
    TPixPNG png;
    LoadBytes(png, file);
    // (0,1) is the first sample of the second row, 30.
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 1), RGB(30, 30, 30));
}

TEST(PngReaderChunks, OnlyTheLowThreeBitsOfTheColourTypeCount) {
    TPixPNG png;
    // Colour type 8 has only bit 3 set; its low three bits are 0, so it must read as grey.
    LoadBytes(png, TinyGrey(8));
    EXPECT_TRUE(png.GrayScale);
    EXPECT_EQ(PixelColor(*png.GetImage(), 1, 0), RGB(20, 20, 20));
}

TEST(PngReaderChunks, A128ByteHeaderInFrontIsSkipped) {
    // A 128-byte prefix of 0x41 bytes, with zeros at offsets 0 and 74, is placed in front of a
    // valid file.
    Bytes file(128, 0x41);
    file[0] = 0, file[74] = 0;
    Bytes png = TinyGrey();
    file.insert(file.end(), png.begin(), png.end());
    TPixPNG p;
    // With SkipHeader128 left as constructed, the reader finds the file after the prefix.
    LoadBytes(p, file);
    EXPECT_EQ(p.GetImage()->Width(), 2);
    // With the skip turned off, the same bytes must be refused; the stream is rebuilt because
    // LoadBytes's stream no longer exists.
    p.SkipHeader128 = false;
    TMemoryStream s;
    s.Write(file.data(), static_cast<int64_t>(file.size()));
    s.SetPosition(0);
    EXPECT_THROW(p.LoadFromStream(&s), EPixPNG);
}

TEST(PngReaderChunks, AncillaryChunksAreReported) {
    Bytes text1 = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'o', 'n', 'e'};
    Bytes text2 = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 't', 'w', 'o'};
    Bytes other = {'A', 'u', 't', 'h', 'o', 'r', 0, 'x'};
    Bytes chrm;
    // Eight cHRM values from BE32, 32 bytes in all; the first and last are checked after the load.
    for (uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u}) {
        Bytes b = BE32(v);
        chrm.insert(chrm.end(), b.begin(), b.end());
    }
    // pHYs data is the x count, the y count, and then unit byte 1, 9 bytes in all.
    Bytes phys = BE32(3780);
    Bytes y = BE32(2835);
    phys.insert(phys.end(), y.begin(), y.end());
    phys.push_back(1);
    // Colour type 2 makes bKGD and tRNS three 16-bit samples, read back as RGB(1, 2, 3) and RGB(9,
    // 8, 7). gAMA 45455 is read as 0.45455. The gIFg bytes 0x01, 0x2C become the 300 in the last
    // field. sBIT 5, 6, 5 packs into 0x050605.
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(2, 2, 8, 2)
                     .Chunk("tIME", {0x07, 0xE8, 2, 29, 23, 59, 60})
                     .Chunk("gAMA", BE32(45455))
                     .Chunk("cHRM", chrm)
                     .Chunk("sBIT", {5, 6, 5})
                     .Chunk("gIFg", {2, 1, 0x01, 0x2C})
                     .Chunk("bKGD", {0, 1, 0, 2, 0, 3})
                     .Chunk("tRNS", {0, 9, 0, 8, 0, 7})
                     .Chunk("pHYs", phys)
                     .Chunk("tEXt", text1)
                     .Chunk("tEXt", other)
                     .Chunk("tEXt", text2)
                     .IDAT(Deflate({0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}))
                     .IEND()
                     .Data();
    TPixPNG png;
    LoadBytes(png, file);
    // The tIME year is the two bytes 0x07E8 = 2024; the second field 60 is kept as given.
    EXPECT_EQ(png.GetTime(), (TPNGTime{2024, 2, 29, 23, 59, 60}));
    EXPECT_DOUBLE_EQ(png.Gamma, 0.45455);
    EXPECT_EQ(png.GetChrm().Value[0], 31270u);
    EXPECT_EQ(png.GetChrm().Value[7], 6000u);
    EXPECT_EQ(png.SignificantBits, 0x050605u);
    EXPECT_EQ(png.GetGIFEXt(), (TPNGGIFExtension{2, 1, 300}));
    EXPECT_EQ(png.BGColor, RGB(1, 2, 3));
    EXPECT_EQ(png.TransColor(), RGB(9, 8, 7));
    EXPECT_TRUE(png.GetImage()->Transparent());
    EXPECT_EQ(png.UnitSpecifier, 1);
    EXPECT_EQ(png.PixelsPerUnitX, 3780);
    EXPECT_EQ(png.PixelsPerUnitY, 2835);
    // Both "Comment" texts reach Comment, each followed by CRLF and separated by a blank line. The
    // "Author" text between them does not.
    EXPECT_EQ(png.Comment, "one\r\n\r\ntwo\r\n");
}

TEST(PngReaderChunks, GreyTransparencyAndBackgroundAreScaledToTheGreyLevels) {
    // Depth 1: sample 1 is white.
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(8, 1, 1, 0)
                     .Chunk("tRNS", {0, 1})
                     .Chunk("bKGD", {0, 0})
                     .IDAT(Deflate({0, 0xF0}))
                     .IEND()
                     .Data();
    TPixPNG png;
    // At depth 1 the sample range 0..1 scales to 0..255, so tRNS sample 1 becomes white and bKGD
    // sample 0 becomes black. Row byte 0xF0 makes pixel 0 a 1, which still shows as white.
    LoadBytes(png, file);
    EXPECT_EQ(png.TransColor(), RGB(255, 255, 255));
    EXPECT_EQ(png.BGColor, RGB(0, 0, 0));
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 0), RGB(255, 255, 255));
}

TEST(PngReaderChunks, Use16BitFor555PacksFiveSixFive) {
    // A filter byte, then two RGB pixels: (0xFF, 0x80, 0x08) and (0x10, 0x20, 0xF8).
    Bytes rows = {0, 0xFF, 0x80, 0x08, 0x10, 0x20, 0xF8};
    // sBIT 5,5,5 reports BitDepth 15 and 5,6,5 reports 16. In both cases the stored pixels are 16
    // bits packed as 5-6-5.
    for (auto [sbit, depth] : {std::pair{Bytes{5, 5, 5}, 15}, std::pair{Bytes{5, 6, 5}, 16}}) {
        Bytes file =
            PngBuilder().Signature().IHDR(2, 1, 8, 2).Chunk("sBIT", sbit).IDAT(Deflate(rows)).IEND().Data();
        TPixPNG png;
        png.Use16BitFor555 = true;
        LoadBytes(png, file);
        EXPECT_EQ(png.GetImage()->BitsPerPixel(), 16);
        EXPECT_EQ(png.BitDepth, depth);
        const uint8_t* line = png.GetImage()->ScanLine(0);
        // Each pixel is read low byte first. For the first pixel: (0xFF>>3)<<11 = 63488,
        // (0x80>>2)<<5 = 1024 and 0x08>>3 = 1, so the value is 64513 = 0xFC01.
        EXPECT_EQ(line[0] | line[1] << 8, (0xFF >> 3) << 11 | (0x80 >> 2) << 5 | (0x08 >> 3));
        EXPECT_EQ(line[2] | line[3] << 8, (0x10 >> 3) << 11 | (0x20 >> 2) << 5 | (0xF8 >> 3));
        // Without Use16BitFor555, the same file loads as 24 bits per pixel with BitDepth 8.
        TPixPNG plain;
        LoadBytes(plain, file);
        EXPECT_EQ(plain.GetImage()->BitsPerPixel(), 24);
        EXPECT_EQ(plain.BitDepth, 8);
    }
}

TEST(PngReaderChunks, LaterIdatChunksAndChunksAfterIendAreIgnored) {
    // The first IDAT already holds the whole image, so the second IDAT's bytes 9, 9, 9 and the
    // IHDR after IEND are not read. This differs from the split-data error case, where the first
    // IDAT was short.
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(2, 2, 8, 0)
                     .IDAT(Deflate(GreyRows))
                     .Chunk("tEXt", {'x', 0, 'y'})
                     .IDAT({9, 9, 9})
                     .IEND()
                     .Chunk("IHDR", Header(2, 2, 8, 0))
                     .Data();
    TPixPNG png;
    LoadBytes(png, file);
    EXPECT_EQ(PixelColor(*png.GetImage(), 1, 1), RGB(40, 40, 40));
}

TEST(PngReaderChunks, PixChunkRestoresEncodedRowsAndGreyPalettes) {
    // Rows encoded by adding 1 to every byte; the grey samples index the PLTE entries.
    Bytes pix = BE32(0x50495833);
    pix.insert(pix.end(), {1, 1, 0, 0});
    // The rows are 2 x 2 grey+alpha with filter bytes 0. The samples are stored plus 1, so after
    // decoding, row 0 is (0,100), (1,200) and row 1 is (2,50), (0,0). The greys index the red,
    // green and blue PLTE entries; bKGD grey 2 picks blue.
    Bytes rows = {0, 1, 101, 2, 201, 0, 3, 51, 1, 1};
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(2, 2, 8, 4)
                     .Chunk("tpNg", pix)
                     .Chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255})
                     .Chunk("bKGD", {0, 2})
                     .IDAT(Deflate(rows))
                     .IEND()
                     .Data();
    TPixPNG png;
    png.Password = "given";
    AnsiString asked, seen;
    // The handler receives Password ("given") and replaces it.
    png.OnPassword = [&](TObject*, AnsiString& p) {
        asked = p;
        p = "secret";
    };
    // Decoding sees the replaced password, so OnPassword runs before OnDecode. Subtracting 1 from
    // each byte undoes the encoding.
    png.OnDecode = [&](TObject*, uint8_t* buf, int len, int, const AnsiString& p) {
        seen = p;
        for (int i = 0; i < len; ++i)
            buf[i] = static_cast<uint8_t>(buf[i] - 1);
    };
    LoadBytes(png, file);
    EXPECT_EQ(asked, "given");
    EXPECT_EQ(seen, "secret");
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(PixelColor(*png.GetImage(), 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(png.BGColor, RGB(0, 0, 255));
    EXPECT_EQ(255 - png.GetAlphaBitmap()->ScanLine(0)[1], 200);
    // Alpha 0 at (1,1) reads back 0 after 255 minus the stored value, so the bitmap stores 255.
    EXPECT_EQ(255 - png.GetAlphaBitmap()->ScanLine(1)[1], 0);
}

TEST(PngReaderChunks, RgbaAssignedToABitmapGivesTheColoursOnly) {
    // A single RGBA pixel (10, 20, 30) with alpha 0.
    Bytes file = PngBuilder().Signature().IHDR(1, 1, 8, 6).IDAT(Deflate({0, 10, 20, 30, 0})).IEND().Data();
    TPixPNG png;
    LoadBytes(png, file);
    TBitmap target;
    // Assign copies only the colours; the alpha stays in the alpha bitmap, where alpha 0 is stored
    // as 255.
    target.Assign(&png);
    EXPECT_EQ(target.Width(), 1);
    EXPECT_EQ(PixelColor(target, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(png.GetAlphaBitmap()->ScanLine(0)[0], 255);
}

TEST(PngReaderChunks, AGreyPaletteFileWhosePaletteWasNotTakenShowsItsSamplesAsGrey) {
    // The grey-palette flag, but grey samples without alpha: the PLTE is not taken for them.
    Bytes pix = BE32(0x50495833);
    // Same tpNg layout as the test above, but here with colour type 0, so the grey samples have no
    // alpha.
    pix.insert(pix.end(), {0, 1, 0, 0});
    Bytes file = PngBuilder()
                     .Signature()
                     .IHDR(2, 2, 8, 0)
                     .Chunk("tpNg", pix)
                     .Chunk("PLTE", {255, 0, 0, 0, 255, 0})
                     .IDAT(Deflate(GreyRows))
                     .IEND()
                     .Data();
    TPixPNG png;
    LoadBytes(png, file);
    // The PLTE is not used for this file, so pixel values are the raw GreyRows samples 10 and 40,
    // not palette colours.
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 0), RGB(10, 10, 10));
    EXPECT_EQ(PixelColor(*png.GetImage(), 1, 1), RGB(40, 40, 40));
}

// A size past the reader's bounds is its own error, apart from damage; a long, thin picture
// within them is read (and reduced to the limit asked for).
TEST(PngReaderErrors, SizeBoundsHoldAtTheirValueAndRefuseOnePast) {
    // Tells the too-large error apart from any other EPixPNG. These files have no IDAT, so a size
    // within bounds ends in the no-image error and yields false; other exception types escape the
    // lambda.
    const auto refusedAsTooLarge = [](uint32_t w, uint32_t h) {
        TPixPNG png;
        try {
            LoadBytes(png, PngBuilder().Signature().IHDR(w, h, 1, 0).IEND().Data());
        } catch (const EPixPNGTooLarge&) {
            return true;
        } catch (const EPixPNG&) {
        }
        return false;
    };
    // Each bound is accepted at its value and refused one past it: width 2^22, height 2^28, and
    // area 2^28. For example, 16385 x 16384 = 268,451,840, which exceeds 2^28 = 268,435,456.
    EXPECT_FALSE(refusedAsTooLarge(1 << 22, 1));
    EXPECT_TRUE(refusedAsTooLarge((1 << 22) + 1, 1));
    EXPECT_FALSE(refusedAsTooLarge(1, 1 << 28));
    EXPECT_TRUE(refusedAsTooLarge(1, (1 << 28) + 1));
    EXPECT_FALSE(refusedAsTooLarge(1 << 14, 1 << 14));
    EXPECT_TRUE(refusedAsTooLarge((1 << 14) + 1, 1 << 14));

    // 1 x 17,000,000 grey pixels, the top half black and the bottom half white.
    constexpr uint32_t tall = 17000000;
    // Each one-pixel row takes two bytes, the filter byte and the sample, so 17,000,000 rows need
    // 34,000,000 bytes.
    Bytes raw(size_t(tall) * 2, 0);
    for (size_t y = tall / 2; y < tall; ++y)
        raw[2 * y + 1] = 255;
    TPixPNG png;
    // 9922 * 7016 = 69,612,752. The result below is 9922 rows tall, so the first field capped the
    // long side here.
    png.LoadLimit = TPictureLimit{9922, int64_t(9922) * 7016};
    LoadBytes(png, PngBuilder().Signature().IHDR(1, tall, 8, 0).IDAT(Deflate(raw)).IEND().Data());
    ASSERT_EQ(png.GetImage()->Width(), 1);
    ASSERT_EQ(png.GetImage()->Height(), 9922);
    // Row 100 of 9922 maps into the black top half and row 9900 into the white bottom half.
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 100), RGB(0, 0, 0));
    EXPECT_EQ(PixelColor(*png.GetImage(), 0, 9900), RGB(255, 255, 255));
}

namespace {
// c blended over white with opacity a, rounded.
int OverWhite(int c, int a) {
    // Adding 127 rounds to nearest before the integer division. For example, c = 10 and a = 128
    // gives (1280 + 32385 + 127) / 255 = 33792 / 255 = 132.
    return (c * a + 255 * (255 - a) + 127) / 255;
}
} // namespace

// Read for the paper, transparent pixels are blended over white: alpha channels in every sample
// depth, interlaced or not, read whole or reduced while read.
TEST(PngReaderChunks, AlphaIsBlendedOverWhiteWhenAskedFor) {
    // Four colours, each twice across a row: opaque, clear, half and a quarter covering.
    const int alphas[4] = {255, 0, 128, 64};
    // Colour 1 has alpha 0, so whatever its channels hold, it must come out white.
    const int red[4] = {200, 0, 10, 90}, green[4] = {30, 0, 250, 60}, blue[4] = {5, 0, 100, 180};
    const auto options = [](int colorType, int depth, int interlace = 0) {
        LibpngOptions o;
        o.ColorType = colorType, o.Depth = depth, o.Interlace = interlace;
        return o;
    };
    struct Case {
        const char* what;
        LibpngOptions options;
        bool grey;
    } cases[] = {
        {"RGBA 8", options(6, 8), false},
        {"RGBA 16", options(6, 16), false},
        {"grey alpha 8", options(4, 8), true},
        {"grey alpha 16", options(4, 16), true},
        {"RGBA 8 interlaced", options(6, 8, 1), false},
    };
    for (const Case& c : cases) {
        SampleImage image;
        // The image is 8 x 1, with two channels (grey, alpha) or four (red, green, blue, alpha).
        image.Width = 8, image.Height = 1, image.Channels = c.grey ? 2 : 4;
        image.Samples.assign(size_t(8 * image.Channels), 0);
        // 16-bit samples are the 8-bit ones times 257 (200 becomes 0xC8C8), so the expected 8-bit
        // results are the same at both depths.
        const int scale = c.options.Depth == 16 ? 257 : 1;
        for (int x = 0; x < 8; ++x) {
            // x / 2 gives each of the four colours to two adjacent columns.
            const int i = x / 2;
            // For grey, channel 0 takes the green value and channel 1 the alpha, and only those
            // two are written. For RGBA, the four entries are red, green, blue and alpha in order.
            const int samples[4] = {c.grey ? green[i] : red[i], c.grey ? alphas[i] : green[i], blue[i],
                                    alphas[i]};
            for (int ch = 0; ch < image.Channels; ++ch)
                image.At(x, 0, ch) = uint16_t(samples[ch] * scale);
        }
        const Bytes file = LibpngEncode(image, c.options);
        for (bool reduced : {false, true}) {
            TPixPNG png;
            png.OverWhite = true;
            // With the limit, the image arrives as 4 x 1, one column per colour.
            if (reduced) png.LoadLimit = TPictureLimit{4, 0}; // 8 x 1 arrives as 4 x 1
            LoadBytes(png, file);
            for (int i = 0; i < 4; ++i) {
                // Grey files store only the green value, so all three expected channels use it.
                const int r = c.grey ? green[i] : red[i], g = green[i], b = c.grey ? green[i] : blue[i];
                // A whole read checks columns 0, 2, 4 and 6; a reduced read checks 0 to 3.
                EXPECT_EQ(PixelColor(*png.GetImage(), reduced ? i : 2 * i, 0),
                          RGB(OverWhite(r, alphas[i]), OverWhite(g, alphas[i]), OverWhite(b, alphas[i])))
                    << c.what << (reduced ? " reduced" : "") << " colour " << i;
            }
        }
    }
}

// Palette alpha takes every entry over white; the one tRNS colour of a grey or RGB picture, matched
// on its stored samples (all 16 bits of a 16-bit one), becomes white; no transparency is left.
TEST(PngReaderChunks, TransparencyChunksAreBlendedOverWhiteWhenAskedFor) {
    // Splits each value into its high byte and then its low byte.
    const auto rgb16 = [](std::initializer_list<int> v) {
        Bytes b;
        for (int x : v)
            b.push_back(uint8_t(x >> 8)), b.push_back(uint8_t(x));
        return b;
    };
    // A filter byte, then (10,20,30), (10,20,31) and (200,0,0); only the first matches tRNS
    // (10,20,30) and turns white.
    Bytes rgbRow = {0, 10, 20, 30, 10, 20, 31, 200, 0, 0};
    Bytes rgb16Row = {0};
    // The first pixel equals the tRNS exactly. The second differs only in blue's low byte (0x1E31)
    // and must keep its colour, shown from the high bytes as (10, 20, 30).
    for (uint8_t b : rgb16({0x0A10, 0x1420, 0x1E30, 0x0A10, 0x1420, 0x1E31}))
        rgb16Row.push_back(b);
    struct Case {
        const char* what;
        Bytes file;
        // The expected colours start at column 0 and go rightwards; the grey 2 row 0x18 holds
        // samples 0, 1 and 2, and sample 2 scales to 170.
        std::vector<TColor> shown;
    } cases[] = {
        {"palette alpha",
         PngBuilder()
             .Signature()
             .IHDR(4, 1, 8, 3)
             .Chunk("PLTE", {200, 30, 5, 0, 0, 0, 10, 250, 100, 90, 60, 180})
             .Chunk("tRNS", {255, 0, 128})
             .IDAT(Deflate({0, 0, 1, 2, 3}))
             .IEND()
             .Data(),
         {RGB(200, 30, 5), RGB(255, 255, 255),
          RGB(OverWhite(10, 128), OverWhite(250, 128), OverWhite(100, 128)), RGB(90, 60, 180)}},
        {"palette with one clear entry",
         PngBuilder()
             .Signature()
             .IHDR(2, 1, 8, 3)
             .Chunk("PLTE", {200, 30, 5, 0, 0, 0})
             .Chunk("tRNS", {255, 0})
             .IDAT(Deflate({0, 0, 1}))
             .IEND()
             .Data(),
         {RGB(200, 30, 5), RGB(255, 255, 255)}},
        {"grey 8",
         PngBuilder()
             .Signature()
             .IHDR(3, 1, 8, 0)
             .Chunk("tRNS", {0, 77})
             .IDAT(Deflate({0, 30, 77, 78}))
             .IEND()
             .Data(),
         {RGB(30, 30, 30), RGB(255, 255, 255), RGB(78, 78, 78)}},
        {"grey 2",
         PngBuilder()
             .Signature()
             .IHDR(3, 1, 2, 0)
             .Chunk("tRNS", {0, 1})
             .IDAT(Deflate({0, 0x18}))
             .IEND()
             .Data(),
         {RGB(0, 0, 0), RGB(255, 255, 255), RGB(170, 170, 170)}},
        {"grey 16",
         PngBuilder()
             .Signature()
             .IHDR(2, 1, 16, 0)
             .Chunk("tRNS", rgb16({0x4D10}))
             .IDAT(Deflate({0, 0x4D, 0x10, 0x4D, 0x11}))
             .IEND()
             .Data(),
         {RGB(255, 255, 255), RGB(77, 77, 77)}},
        {"RGB 8",
         PngBuilder()
             .Signature()
             .IHDR(3, 1, 8, 2)
             .Chunk("tRNS", rgb16({10, 20, 30}))
             .IDAT(Deflate(rgbRow))
             .IEND()
             .Data(),
         {RGB(255, 255, 255), RGB(10, 20, 31), RGB(200, 0, 0)}},
        {"RGB 16",
         PngBuilder()
             .Signature()
             .IHDR(2, 1, 16, 2)
             .Chunk("tRNS", rgb16({0x0A10, 0x1420, 0x1E30}))
             .IDAT(Deflate(rgb16Row))
             .IEND()
             .Data(),
         {RGB(255, 255, 255), RGB(10, 20, 30)}},
    };
    // Each case is read with OverWhite set. In the palette alpha case, entry 3 has no tRNS value
    // and stays opaque.
    for (const Case& c : cases) {
        TPixPNG png;
        png.OverWhite = true;
        LoadBytes(png, c.file);
        for (size_t x = 0; x < c.shown.size(); ++x)
            EXPECT_EQ(PixelColor(*png.GetImage(), int(x), 0), c.shown[x]) << c.what << " pixel " << x;
        // Once transparency is blended over white, no transparent colour is reported and the image
        // is not marked transparent.
        EXPECT_EQ(png.TransColor(), -1) << c.what;
        EXPECT_FALSE(png.GetImage()->Transparent()) << c.what;
    }
}
