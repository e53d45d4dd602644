// Choosing a background picture that is refused: each refusal names its true cause in Japanese
// and keeps the picture shown before; a picture is read by what it is, whatever its name; and
// transparent parts arrive as the white paper they show.
#include "BackgroundFixture.h"

#include "image/png_fixtures.h"
#include "winlib/JpegFixtures.h"

#include <regex>

namespace {

std::vector<uint8_t> LittleEndian(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// A bitmap file of a BITMAPINFOHEADER (or another header size), 24 bits, rows of grey 0x40.
std::vector<uint8_t> BmpBytes(int32_t w, int32_t h, uint32_t headerSize = 40, int bits = 24) {
    std::vector<uint8_t> v = {'B', 'M'};
    const int64_t stride = (int64_t(w) * bits + 31) / 32 * 4;
    const uint32_t off = 14 + headerSize + (bits == 1 ? 8 : 0);
    for (uint32_t x : {uint32_t(off + stride * std::abs(h)), 0u, off})
        for (uint8_t b : LittleEndian(x))
            v.push_back(b);
    std::vector<uint8_t> header = LittleEndian(headerSize);
    for (uint32_t x : {uint32_t(w), uint32_t(h)})
        for (uint8_t b : LittleEndian(x))
            header.push_back(b);
    header.insert(header.end(), {1, 0, uint8_t(bits), 0});
    header.resize(headerSize, 0);
    v.insert(v.end(), header.begin(), header.end());
    if (bits == 1) v.insert(v.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    v.resize(v.size() + size_t(stride * std::abs(h)), 0x40);
    return v;
}

// The message with the file's path taken out.
std::string WithoutPath(const std::string& message, const std::string& file) {
    std::string m = message;
    const size_t at = m.find(file);
    if (at != std::string::npos) m.erase(at, file.size());
    return m;
}

} // namespace

class BackgroundRefusalTest : public BackgroundControlsTest {
  protected:
    // A first picture is shown; choosing `file` must be refused with `cause` in the message, and
    // leave that picture, its name and its turns as they were.
    void ExpectRefused(const std::string& what, const std::string& file, const std::string& cause) {
        ShownMessages().clear();
        MarkPreviewStale();
        Choose(file);
        EXPECT_EQ(f->BGImage, Path("first.png").string()) << what;
        ASSERT_EQ(f->BGBitmap->Width(), 3) << what;
        EXPECT_EQ(BG(1, 1), Expected(1, 1)) << what;
        EXPECT_FALSE(PreviewRebuilt()) << what;
        ASSERT_EQ(ShownMessages().size(), 1u) << what;
        const std::string text = WithoutPath(ShownMessages()[0].Text, file);
        EXPECT_NE(text.find(cause), std::string::npos) << what << ": " << text;
        // No English reaches the user: only the names of the formats are in Latin letters.
        const std::string letters = std::regex_replace(text, std::regex("JPEG|PNG|OS/2|MB"), "");
        EXPECT_FALSE(std::regex_search(letters, std::regex("[A-Za-z]{2,}"))) << what << ": " << text;
    }
};

TEST_F(BackgroundRefusalTest, EachRefusalNamesItsTrueCauseAndTheLimitItPasses) {
    Choose(WritePng("first.png", 3, 2));
    ASSERT_EQ(f->BGBitmap->Width(), 3);

    // A bitmap past 1 GiB: a sparse file, its size real but no disk space taken.
    const std::string huge = WriteBytes("huge.bmp", BmpBytes(16, 16));
    std::filesystem::resize_file(huge, (uintmax_t(1) << 30) + 1);

    const std::vector<uint8_t> jpeg = jpegfixture::Detailed(64, 48, false);
    const size_t sof = jpegfixture::FrameMarker(jpeg);
    std::vector<uint8_t> twelveBit = jpeg, lossless = jpeg;
    twelveBit[sof + 4] = 12;
    lossless[sof + 1] = 0xC3;
    const Bytes rows = Deflate({0, 0, 1, 0, 1, 0});
    const Bytes palette = {0, 0, 0, 255, 0, 0};

    struct Case {
        const char* what;
        std::string file;
        const char* cause;
    } cases[] = {
        {"bitmap over 1 GiB", huge, "ファイルが大きすぎます（1024 MB まで）"},
        {"12-bit JPEG", WriteBytes("twelve.jpg", twelveBit), "12ビット"},
        {"lossless JPEG", WriteBytes("lossless.jpg", lossless), "ロスレス"},
        {"progressive JPEG claiming 30000 x 30000",
         WriteBytes("claim.jpg", jpegfixture::Claiming(jpegfixture::Detailed(64, 48, true), 30000, 30000)),
         "上限の 256 MB"},
        {"baseline JPEG cut at two thirds, end marker put back",
         WriteBytes("cut.jpg", jpegfixture::WithEndMarker(jpegfixture::Cut(jpeg, jpeg.size() * 2 / 3))),
         "壊れているか、途中で切れています"},
        {"OS/2 2.x bitmap", WriteBytes("os2.bmp", BmpBytes(2, 2, 64)), "OS/2 2.x"},
        {"bitmap 0 pixels wide", WriteBytes("zero.bmp", BmpBytes(0, 2)), "幅か高さが 0"},
        {"bitmap 0 pixels high", WriteBytes("flat.bmp", BmpBytes(2, 0)), "幅か高さが 0"},
        {"bitmap one pixel wider than the bound", WriteBytes("wide.bmp", BmpBytes((1 << 22) + 1, 1, 40, 1)),
         "幅 4194304 画素まで"},
        {"PNG one pixel wider than the bound",
         WriteBytes("wide.png", PngBuilder().Signature().IHDR((1 << 22) + 1, 1, 8, 0).IEND().Data()),
         "幅 4194304 画素まで、全体で 268435456 画素まで"},
        {"PNG of 16385 x 16384",
         WriteBytes("many.png", PngBuilder().Signature().IHDR(16385, 16384, 1, 0).IEND().Data()),
         "全体で 268435456 画素まで"},
        {"PNG past its bound, named .jpg",
         WriteBytes("many.jpg", PngBuilder().Signature().IHDR(16385, 16384, 1, 0).IEND().Data()),
         "全体で 268435456 画素まで"},
        {"PNG 0 pixels high", WriteBytes("zero.png", PngBuilder().Signature().IHDR(2, 0, 8, 0).IEND().Data()),
         "幅か高さが 0"},
        {"PNG with an empty palette",
         WriteBytes("empty-palette.png",
                    PngBuilder().Signature().IHDR(2, 2, 8, 3).Chunk("PLTE", {}).IDAT(rows).IEND().Data()),
         "PNG画像が壊れているか、途中で切れています"},
        {"PNG with a palette after its image",
         WriteBytes("late-palette.png", PngBuilder()
                                            .Signature()
                                            .IHDR(2, 2, 8, 3)
                                            .Chunk("PLTE", palette)
                                            .IDAT(rows)
                                            .Chunk("PLTE", {0, 0, 255, 0, 255, 0})
                                            .IEND()
                                            .Data()),
         "PNG画像が壊れているか、途中で切れています"},
        {"PNG of colour type 5",
         WriteBytes("type5.png", PngBuilder().Signature().IHDR(2, 2, 8, 5).IDAT(rows).IEND().Data()),
         "PNG画像の見出しに、形式にない値があります"},
        {"GIF bytes", WriteBytes("anim.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}),
         "どの画像でもありません"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.what, c.file, c.cause);
}

// What a user expects of a picture renamed by mistake: it shows.
TEST_F(BackgroundRefusalTest, APictureIsReadByWhatItIsWhateverItsName) {
    const std::string png = WritePng("picture.png", 3, 2), bmp = WriteBmp("picture.bmp", 3, 2);
    const std::string asJpg = Path("png.jpg").string(), asJpeg = Path("bmp.jpeg").string(),
                      asBmp = Path("jpeg.bmp").string();
    std::filesystem::copy_file(png, asJpg);
    std::filesystem::copy_file(bmp, asJpeg);
    for (const std::string& file : {asJpg, asJpeg}) {
        f->BGBitmap->SetSize(0, 0);
        Choose(file);
        EXPECT_EQ(f->BGImage, file);
        ASSERT_EQ(f->BGBitmap->Width(), 3) << file;
        EXPECT_EQ(BG(2, 1), Expected(2, 1)) << file;
    }
    WriteJpeg("jpeg.bmp", 64, 8);
    Choose(asBmp);
    EXPECT_EQ(f->BGImage, asBmp);
    ASSERT_EQ(f->BGBitmap->Width(), 64);
    EXPECT_GT(GetRValue(BG(4, 4)), 200); // the left half red
    EXPECT_LT(GetBValue(BG(4, 4)), 60);
    EXPECT_TRUE(ShownMessages().empty());
}

// A transparent logo's corners show the white paper, not the colour stored under them; the
// picture's opacity then applies to what arrived, as before.
TEST_F(BackgroundRefusalTest, TransparentPixelsArriveBlendedOverWhite) {
    SampleImage logo;
    logo.Width = 4, logo.Height = 2, logo.Channels = 4;
    logo.Samples.assign(4 * 2 * 4, 0); // clear black everywhere ...
    for (int x = 1; x < 3; ++x) {      // ... but two opaque red pixels and two half-covering blue
        logo.At(x, 0, 0) = 255, logo.At(x, 0, 3) = 255;
        logo.At(x, 1, 2) = 255, logo.At(x, 1, 3) = 128;
    }
    LibpngOptions rgba;
    rgba.ColorType = 6, rgba.Depth = 8;
    const std::string file = WriteBytes("logo.png", LibpngEncode(logo, rgba));
    Choose(file);
    ASSERT_EQ(f->BGBitmap->Width(), 4);
    EXPECT_EQ(BG(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(BG(3, 1), RGB(255, 255, 255));
    EXPECT_EQ(BG(1, 0), RGB(255, 0, 0));
    // Half-covering blue over white: (0 x 128 + 255 x 127) / 255 in red and green, 255 in blue.
    EXPECT_EQ(BG(2, 1), RGB(127, 127, 255));
    // Restored at the next start the same way.
    Restart();
    ASSERT_EQ(f->BGBitmap->Width(), 4);
    EXPECT_EQ(BG(0, 0), RGB(255, 255, 255));
}

// A stored picture of no size is skipped at start without a message; nothing else is lost.
TEST_F(BackgroundRefusalTest, AStoredPictureOfNoSizeIsSkippedAtStart) {
    const std::string file = WriteBmp("stored.bmp", 3, 2);
    Choose(file);
    WriteBytes("stored.bmp", BmpBytes(0, 5));
    Restart();
    EXPECT_EQ(f->BGImage, file);
    EXPECT_TRUE(f->BGBitmap->Empty());
    EXPECT_TRUE(ShownMessages().empty());
}
