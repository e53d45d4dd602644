/*
 * Tests TBitmap's BMP reading and writing, mostly against files built byte by byte in memory. Bmp
 * writes the 14-byte file header and a 40-byte info header little-endian through Put16 and Put32,
 * then the given table or masks and the pixels; MaskedBmp lengthens that header, and Load feeds a
 * file through a TMemoryStream to LoadFromStream. Refused files must leave an already loaded
 * bitmap as it was, and load limits reduce a picture while it is read.
 */
#include "winlib/Graphics.h"
#include "winlib/SysUtils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Low byte first, e.g. 0x0102 is written 02 01.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
// Low half first, so 0x12345678 is written 78 56 34 12.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// A BMP file with a BITMAPINFOHEADER; pixels and table are given as raw bytes.
std::vector<uint8_t> Bmp(int32_t w, int32_t h, int bits, uint32_t compression,
                         const std::vector<uint8_t>& extra, const std::vector<uint8_t>& pixels,
                         uint32_t colorsUsed = 0) {
    std::vector<uint8_t> v = {'B', 'M'};
    // Pixels start after both headers and the extra bytes: with a 1024-byte table, 14 + 40 + 1024
    // = 1078.
    const uint32_t off = 14 + 40 + static_cast<uint32_t>(extra.size());
    Put32(v, off + static_cast<uint32_t>(pixels.size()));
    Put32(v, 0);
    Put32(v, off);
    // The info header size, at file offset 14, which the damaged-header and OS/2 cases overwrite.
    Put32(v, 40);
    Put32(v, static_cast<uint32_t>(w));
    // The cast keeps a negative height's bits; negative means rows stored top-down.
    Put32(v, static_cast<uint32_t>(h));
    Put16(v, 1);
    Put16(v, static_cast<uint32_t>(bits));
    Put32(v, compression);
    Put32(v, static_cast<uint32_t>(pixels.size()));
    Put32(v, 0);
    Put32(v, 0);
    // Left 0 in most cases; the palette case passes 2 with a two-entry table.
    Put32(v, colorsUsed);
    Put32(v, 0);
    // Whatever lies between header and pixels: a colour table, or the bit masks used with
    // compression 3 or 6.
    v.insert(v.end(), extra.begin(), extra.end());
    v.insert(v.end(), pixels.begin(), pixels.end());
    return v;
}

void Load(TBitmap& b, const std::vector<uint8_t>& file) {
    TMemoryStream s;
    s.Write(file.data(), static_cast<int64_t>(file.size()));
    // Rewound because Write leaves the position at the end and LoadFromStream reads from the
    // position.
    s.SetPosition(0);
    b.LoadFromStream(&s);
}

} // namespace

TEST(BitmapFile, RoundTripKeepsFormatPixelsAndTable) {
    // A width of 7 leaves rows that are not whole 4-byte words at five of the seven depths, e.g.
    // 21 bytes at 24 bits.
    for (TPixelFormat f : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        TBitmap a;
        a.SetPixelFormat(f);
        a.SetSize(7, 3);
        const TColor colours[] = {clBlack, clWhite, clRed, clLime, clBlue, clYellow, clAqua};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x)
                a.Canvas()->SetPixel(x, y, colours[(x + y) % 7]);
        TMemoryStream s;
        a.SaveToStream(&s);
        s.SetPosition(0);
        TBitmap b;
        b.LoadFromStream(&s);
        EXPECT_EQ(s.Position(), s.Size()) << f;
        EXPECT_EQ(b.PixelFormat(), f);
        ASSERT_EQ(b.Width(), 7);
        ASSERT_EQ(b.Height(), 3);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.BytesPerScanline())), 0)
                << f << " row " << y;
        EXPECT_EQ(b.ColorTable().size(), a.ColorTable().size());
    }
}

// Each row is B, G, R plus one pad byte; a positive height stores the bottom row first, so red
// lands on y = 1, and a negative height stores the top row first.
TEST(BitmapFile, BottomUpAndTopDownRowsLandOnTheRightScanLine) {
    // 1 x 2 pixels at 24 bits: first stored row is red, second blue.
    const std::vector<uint8_t> rows = {0, 0, 255, 0, 255, 0, 0, 0};
    TBitmap up, down;
    Load(up, Bmp(1, 2, 24, 0, {}, rows));
    Load(down, Bmp(1, -2, 24, 0, {}, rows));
    EXPECT_EQ(up.PixelFormat(), pf24bit);
    EXPECT_EQ(up.Canvas()->Pixel(0, 0), clBlue);
    EXPECT_EQ(up.Canvas()->Pixel(0, 1), clRed);
    EXPECT_EQ(down.Canvas()->Pixel(0, 0), clRed);
    EXPECT_EQ(down.Canvas()->Pixel(0, 1), clBlue);
}

TEST(BitmapFile, BitfieldsAndPaletteFiles) {
    std::vector<uint8_t> masks565, masks;
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
        Put32(masks565, m);
    TBitmap b16;
    // With the 5-6-5 masks, bytes 00 F8 read as 0xF800, the whole red field; the last two bytes
    // pad the row.
    Load(b16, Bmp(1, 1, 16, 3, masks565, {0x00, 0xF8, 0, 0}));
    EXPECT_EQ(b16.PixelFormat(), pf16bit);
    EXPECT_EQ(b16.Canvas()->Pixel(0, 0), clRed);

    for (uint32_t m : {0x000000FFu, 0x0000FF00u, 0x00FF0000u})
        Put32(masks, m); // R and B swapped
    TBitmap b32;
    // The bytes read as 0x44332211: red 0x11, green 0x22, blue 0x33, and 0x44 falls under no mask.
    Load(b32, Bmp(1, 1, 32, 3, masks, {0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(b32.PixelFormat(), pf32bit);
    EXPECT_EQ(b32.Canvas()->Pixel(0, 0), RGB(0x11, 0x22, 0x33));

    const std::vector<uint8_t> table = {0, 0, 0, 0, 10, 20, 30, 0}; // 2 entries, B G R X
    TBitmap b8;
    // Indexes 1 and 0, padded to 4 bytes; entry 1 holds B 10, G 20, R 30, hence RGB(30, 20, 10).
    Load(b8, Bmp(2, 1, 8, 0, table, {1, 0, 0, 0}, 2));
    EXPECT_EQ(b8.PixelFormat(), pf8bit);
    ASSERT_EQ(b8.ColorTable().size(), 2u);
    EXPECT_EQ(b8.Canvas()->Pixel(0, 0), RGB(30, 20, 10));
    EXPECT_EQ(b8.Canvas()->Pixel(1, 0), clBlack);
}

TEST(BitmapFile, DamagedOrHostileFilesRaiseAndLeaveTheBitmapAlone) {
    const std::vector<uint8_t> px = {0, 0, 255, 0};
    std::vector<uint8_t> truncated = Bmp(1, 1, 24, 0, {}, px);
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> badMagic = Bmp(1, 1, 24, 0, {}, px);
    badMagic[0] = 'X';
    std::vector<uint8_t> badHeader = Bmp(1, 1, 24, 0, {}, px);
    badHeader[14] = 99;
    std::vector<uint8_t> badOffset = Bmp(1, 1, 24, 0, {}, px);
    badOffset[10] = 0xFF, badOffset[11] = 0xFF, badOffset[12] = 0xFF, badOffset[13] = 0x7F;
    std::vector<uint8_t> badMask;
    // The red mask 0xF0F0 is not one run of bits.
    for (uint32_t m : {0xF0F0u, 0x0F00u, 0x000Fu})
        Put32(badMask, m);
    const std::vector<std::vector<uint8_t>> files = {
        {},
        {'B', 'M', 0},
        badMagic,
        badHeader,
        truncated,
        badOffset,
        Bmp(100000, 100000, 32, 0, {}, px),                          // claims 40 GB, holds 4 bytes
        Bmp(0x7FFFFFFF, 1, 1, 0, {}, px),                            // absurd width
        Bmp(1, -2147483647 - 1, 24, 0, {}, px),                      // most negative height
        Bmp(1, 1, 7, 0, {}, px),                                     // no such depth
        Bmp(4, 1, 8, 1, std::vector<uint8_t>(1024), {4, 1}),         // run-length rows cut short
        Bmp(4, 1, 8, 1, std::vector<uint8_t>(1024), {0, 5, 1, 2}),   // pixels one by one, cut short
        Bmp(4, 2, 8, 1, std::vector<uint8_t>(1024), {0, 0, 0, 2}),   // a jump cut short
        Bmp(4, -1, 8, 1, std::vector<uint8_t>(1024), {4, 1, 0, 1}),  // run-length rows top-down
        Bmp(4, 1, 4, 1, std::vector<uint8_t>(64), {4, 1, 0, 1}),     // 8-bit runs for 4-bit pixels
        Bmp(4, 1, 24, 2, {}, {4, 1, 0, 1}),                          // runs of 24-bit pixels
        Bmp(20000, 20000, 8, 1, std::vector<uint8_t>(1024), {0, 1}), // a tiny file claiming 400 Mpx
        Bmp(1, 1, 16, 3, badMask, px),
        Bmp(1, 1, 24, 3, {}, px), // bit fields need 16 or 32 bits
    };
    for (size_t i = 0; i < files.size(); ++i) {
        TBitmap b;
        // A known state before each load, so a refusal can be shown to change nothing.
        b.SetPixelFormat(pf32bit);
        b.SetSize(2, 2);
        b.Canvas()->SetPixel(1, 1, clRed);
        EXPECT_THROW(Load(b, files[i]), EInvalidGraphic) << "file " << i;
        EXPECT_EQ(b.Width(), 2) << i;
        EXPECT_EQ(b.PixelFormat(), pf32bit) << i;
        EXPECT_EQ(b.Canvas()->Pixel(1, 1), clRed) << i;
    }
}

// A missing file raises EFOpenError, while a .gif name that does not exist either raises
// EInvalidGraphic, so that name is refused before any open.
TEST(BitmapFile, FilesThroughTheGraphicDefaults) {
    const AnsiString path = testing::TempDir() + "ruliform_bitmap_test.bmp";
    TBitmap a;
    a.SetPixelFormat(pf24bit);
    a.SetSize(3, 2);
    a.Canvas()->SetPixel(2, 1, clFuchsia);
    a.SaveToFile(path);
    TPicture p;
    p.LoadFromFile(path);
    ASSERT_NE(dynamic_cast<TBitmap*>(p.Graphic()), nullptr);
    EXPECT_EQ(p.Bitmap()->Canvas()->Pixel(2, 1), clFuchsia);
    EXPECT_THROW(p.LoadFromFile(testing::TempDir() + "missing.bmp"), EFOpenError);
    EXPECT_THROW(p.LoadFromFile(path + ".gif"), EInvalidGraphic);
    std::remove(path.c_str());
}

namespace {
// Table entries whose red is 40 times the index.
std::vector<uint8_t> RedTable(int entries) {
    // Entries are B, G, R, unused, so index i shows as RGB(40 * i, 0, 0); the cast wraps past
    // index 6, but the cases use indexes 0 to 3 only.
    std::vector<uint8_t> t;
    for (int i = 0; i < entries; ++i)
        t.insert(t.end(), {0, 0, uint8_t(40 * i), 0});
    return t;
}
} // namespace

// Run-length data: a nonzero count repeats the next index; 0 0 ends a row, 0 1 the picture, 0 2 dx
// dy jumps, 0 n gives n indexes one by one, padded to a word. In the second case index 1 fills (0,
// 2), the jump 0 2 0 2 moves up two rows to (1, 0), where 1 2 puts index 2, and the middle row
// stays blank.
TEST(BitmapFile, RunLengthPicturesLoadRowByRowFromTheBottom) {
    struct Case {
        const char* what;
        int w, h, bits;
        std::vector<uint8_t> data;
        std::vector<std::vector<int>> rows; // indexes, top row first
    } cases[] = {
        {"8-bit runs, pixels one by one, a jump along the row, a run past the edge",
         4,
         3,
         8,
         {2, 1, 2, 2, 1, 1, 0, 0,       // bottom row: 1 1 2 2, the last run cut at the edge
          0, 3, 3, 2, 1, 0, 1, 3, 0, 0, // 3 2 1, padded to a whole word, then 3
          0, 2, 2, 0, 1, 3, 0, 1},      // jump two right, 3, end of the picture
         {{0, 0, 3, 0}, {3, 2, 1, 3}, {1, 1, 2, 2}}},
        {"8-bit jump up past a row, early end",
         2,
         3,
         8,
         {1, 1, 0, 2, 0, 2, 1, 2, 0, 1},
         {{0, 2}, {0, 0}, {1, 0}}},
        {"an early end leaves the rows above blank", 2, 3, 8, {2, 3, 0, 1}, {{0, 0}, {0, 0}, {3, 3}}},
        {"4-bit runs alternate the two indexes of their byte",
         5,
         2,
         4,
         {5, 0x12, 0, 0,             // 1 2 1 2 1
          0, 3, 0x31, 0x20, 2, 0x33, // 3 1 2 one by one, then 3 3
          0, 1},
         {{3, 1, 2, 3, 3}, {1, 2, 1, 2, 1}}},
        {"the last row ended without an end marker", 2, 1, 8, {2, 2, 0, 0}, {{2, 2}}},
    };
    for (const Case& c : cases) {
        TBitmap b;
        // Compression 1 for 8-bit and 2 for 4-bit pixels, with a table of 1 << bits entries.
        Load(b, Bmp(c.w, c.h, c.bits, c.bits == 8 ? 1 : 2, RedTable(1 << c.bits), c.data));
        ASSERT_EQ(b.Width(), c.w) << c.what;
        ASSERT_EQ(b.Height(), c.h) << c.what;
        EXPECT_EQ(b.BitsPerPixel(), c.bits) << c.what;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(b.Canvas()->Pixel(x, y), RGB(40 * c.rows[size_t(y)][size_t(x)], 0, 0))
                    << c.what << " at " << x << "," << y;
    }
}

// MaxSide 4 halves the 8 x 4 picture to 4 x 2; each 2 x 2 block is one colour, so each reduced
// pixel must equal its block exactly, from either source, at 32 bits per pixel.
TEST(BitmapFile, APictureBeyondTheLimitIsReducedAsItIsRead) {
    // Blocks of 2 x 2 pixels, four across and two down; reduced to one pixel a block.
    const TColor colours[2][4] = {{clRed, clLime, clBlue, clWhite}, {clBlack, clYellow, clAqua, clFuchsia}};
    std::vector<uint8_t> rows; // bottom-up, 8 pixels of 3 bytes: no padding
    // y counts down because the file stores its bottom row first.
    for (int y = 3; y >= 0; --y)
        for (int x = 0; x < 8; ++x) {
            const TColor c = colours[y / 2][x / 2];
            rows.insert(rows.end(), {uint8_t(GetBValue(c)), uint8_t(GetGValue(c)), uint8_t(GetRValue(c))});
        }
    // Runs of the same blocks for the run-length form: index = block number.
    std::vector<uint8_t> table, runs;
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 4; ++bx) {
            const TColor c = colours[by][bx];
            table.insert(table.end(),
                         {uint8_t(GetBValue(c)), uint8_t(GetGValue(c)), uint8_t(GetRValue(c)), 0});
        }
    table.resize(1024);
    for (int y = 3; y >= 0; --y) {
        for (int bx = 0; bx < 4; ++bx)
            runs.insert(runs.end(), {2, uint8_t((y / 2) * 4 + bx)});
        runs.insert(runs.end(), {0, 0});
    }
    for (const auto& file : {Bmp(8, 4, 24, 0, {}, rows), Bmp(8, 4, 8, 1, table, runs)}) {
        TBitmap b;
        b.LoadLimit.MaxSide = 4;
        Load(b, file);
        ASSERT_EQ(b.Width(), 4);
        ASSERT_EQ(b.Height(), 2);
        EXPECT_EQ(b.BitsPerPixel(), 32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(b.Canvas()->Pixel(x, y), colours[y][x]) << x << "," << y;
    }
}

namespace {

// A 32-bit file with the given header size (56, 108 or 124) giving bit masks, alpha included.
std::vector<uint8_t> MaskedBmp(uint32_t headerSize, int32_t w, int32_t h, const uint32_t (&masks)[4],
                               const std::vector<uint8_t>& pixels) {
    // Four masks after Bmp's 40-byte header make 56 bytes; zeros pad it to 108 or 124.
    std::vector<uint8_t> v = Bmp(w, h, 32, 3, {}, pixels);
    std::vector<uint8_t> header(v.begin() + 14, v.begin() + 54);
    // Only the low byte changes; the 40 it replaces has zero upper bytes and every size used is
    // below 256.
    header[0] = uint8_t(headerSize);
    for (uint32_t m : masks)
        Put32(header, m);
    header.resize(headerSize, 0);
    std::vector<uint8_t> file(v.begin(), v.begin() + 14);
    file.insert(file.end(), header.begin(), header.end());
    const uint32_t off = 14 + headerSize;
    file[10] = uint8_t(off), file[11] = uint8_t(off >> 8), file[12] = 0, file[13] = 0;
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// What a file's load raised: its message, or "" when it loaded.
template <typename Error> std::string RefusalOf(const std::vector<uint8_t>& file, TPictureLimit limit = {}) {
    TBitmap b;
    b.LoadLimit = limit;
    try {
        Load(b, file);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Refused for what they are, in words the user reads; the bitmap loaded before stays.
TEST(BitmapFile, KindsNotReadAndPicturesOfNoSizeAreNamed) {
    const std::vector<uint8_t> px(16, 0x40);
    std::vector<uint8_t> os2 = Bmp(2, 2, 24, 0, {}, px);
    // Header size 64, with 24 zero bytes inserted after the 40 written so the header truly spans
    // 64.
    os2[14] = 64;
    os2.insert(os2.begin() + 54, 24, 0);
    std::vector<uint8_t> os2Short = Bmp(2, 2, 24, 0, {}, px);
    os2Short[14] = 16;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* named;
    } cases[] = {
        {"0 pixels wide", Bmp(0, 2, 24, 0, {}, px), "幅か高さが 0"},
        {"0 pixels high", Bmp(2, 0, 24, 0, {}, px), "幅か高さが 0"},
        {"0 pixels high, top-down", Bmp(2, -0, 8, 0, std::vector<uint8_t>(1024), px), "幅か高さが 0"},
        {"0 pixels wide, run-length", Bmp(0, 2, 8, 1, std::vector<uint8_t>(1024), {0, 1}), "幅か高さが 0"},
        {"OS/2 2.x header of 64 bytes", os2, "OS/2 2.x"},
        {"OS/2 2.x header of 16 bytes", os2Short, "OS/2 2.x"},
        {"a JPEG inside", Bmp(2, 2, 0, 4, {}, px), "JPEGやPNG"},
        {"a PNG inside", Bmp(2, 2, 0, 5, {}, px), "JPEGやPNG"},
    };
    for (const Case& c : cases) {
        TBitmap b;
        b.SetPixelFormat(pf32bit);
        b.SetSize(3, 2);
        b.Canvas()->SetPixel(2, 1, clRed);
        try {
            Load(b, c.file);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const EPictureRefused& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_EQ(b.Width(), 3) << c.what;
        EXPECT_EQ(b.Canvas()->Pixel(2, 1), clRed) << c.what;
    }
}

// The only bounds on a bitmap's size are the ones the README states: 4194304 pixels wide, and
// 268435456 pixels for a run-length one. A long, thin picture is read and reduced.
TEST(BitmapFile, SizeLimitsHoldAtTheirBoundAndRefuseOnePast) {
    // A sheet-sized limit with 9922 as its MaxSide.
    constexpr TPictureLimit sheet{9922, int64_t(9922) * 7016};
    constexpr int64_t maxWidth = int64_t(1) << 22;
    // 1-bit rows rounded up to whole 4-byte words: 4194304 pixels take 524288 bytes.
    const auto oneBitRow = [](int64_t w) { return std::vector<uint8_t>(size_t((w + 31) / 32 * 4), 0xFF); };
    const std::vector<uint8_t> whiteBlack = {255, 255, 255, 0, 0, 0, 0, 0};

    // Two rows of 3300000 bytes, a multiple of 4 so unpadded, plus 8 spare bytes.
    std::vector<uint8_t> wide(1100000 * 3 * 2 + 8, 0);
    for (size_t i = 0; i < 1100000 * 3; ++i)
        wide[i] = 200; // the bottom row grey, the top row black
    TBitmap thin;
    thin.LoadLimit = sheet;
    Load(thin, Bmp(1100000, 2, 24, 0, {}, wide));
    EXPECT_EQ(thin.Width(), 9922);
    EXPECT_EQ(thin.Height(), 1);
    // Reduced to 9922 wide, the two rows merge into one, and grey 200 averaged with black 0 gives
    // 100.
    EXPECT_EQ(thin.Canvas()->Pixel(5000, 0), RGB(100, 100, 100));

    // At the width bound the file loads, reduced rather than refused.
    EXPECT_EQ(
        RefusalOf<EPictureTooLarge>(Bmp(int32_t(maxWidth), 1, 1, 0, whiteBlack, oneBitRow(maxWidth)), sheet),
        "");
    EXPECT_NE(RefusalOf<EPictureTooLarge>(
                  Bmp(int32_t(maxWidth + 1), 1, 1, 0, whiteBlack, oneBitRow(maxWidth + 1)), sheet)
                  .find("幅 4194304 画素まで"),
              std::string::npos);
    // Run-length: 16384 x 16384 is at the bound; its data ends the picture at once (all index 0).
    const std::vector<uint8_t> table(1024, 0);
    // 16384 * 16384 is exactly 268435456 pixels; 16385 across is one row of pixels too many.
    EXPECT_EQ(RefusalOf<EPictureTooLarge>(Bmp(16384, 16384, 8, 1, table, {0, 1}), sheet), "");
    EXPECT_NE(
        RefusalOf<EPictureTooLarge>(Bmp(16385, 16384, 8, 1, table, {0, 1}), sheet).find("268435456 画素まで"),
        std::string::npos);
}

// Transparent pixels of a file with an alpha mask are the paper showing through: blended over
// white when read. A plain 32-bit file's fourth byte is no alpha.
TEST(BitmapFile, AlphaIsBlendedOverWhite) {
    // B, G, R, A: opaque red, clear black, half-covering blue, a quarter-covering green.
    const std::vector<uint8_t> px = {0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 128, 0, 200, 0, 64};
    // Each channel fits c * a / 255 + (255 - a), rounded down: blue at alpha 128 gives red and
    // green 127, green 200 at alpha 64 gives 50 + 191 = 241, with red and blue 191.
    const TColor blended[] = {RGB(255, 0, 0), RGB(255, 255, 255), RGB(127, 127, 255), RGB(191, 241, 191)};
    // The bytes B, G, R, A read as one little-endian word: red 0xFF0000, alpha 0xFF000000.
    const uint32_t masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    for (uint32_t headerSize : {56u, 108u, 124u}) {
        TBitmap b;
        Load(b, MaskedBmp(headerSize, 4, 1, masks, px));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.Canvas()->Pixel(x, 0), blended[x]) << headerSize << " pixel " << x;
    }
    std::vector<uint8_t> maskTail;
    for (uint32_t m : masks)
        Put32(maskTail, m);
    TBitmap alphaBitfields;
    // Compression 6 puts all four masks right after the 40-byte header.
    Load(alphaBitfields, Bmp(4, 1, 32, 6, maskTail, px));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(alphaBitfields.Canvas()->Pixel(x, 0), blended[x]) << "BI_ALPHABITFIELDS pixel " << x;
    TBitmap plain;
    // With compression 0 the fourth byte is ignored, so clear black stays black and the blue stays
    // pure.
    Load(plain, Bmp(4, 1, 32, 0, {}, px));
    EXPECT_EQ(plain.Canvas()->Pixel(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(plain.Canvas()->Pixel(2, 0), RGB(0, 0, 255));
}
