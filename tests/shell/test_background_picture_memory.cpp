// The memory a background picture file takes while it is loaded, measured by the kernel: small
// hostile files claiming huge pictures, in every format, stay within the stated bound.
#include "image/png_fixtures.h"
#include "shell/Abitmap.h"
#include "shell/BackgroundPicture.h"
#include "winlib/JpegFixtures.h"
#include "winlib/PeakMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = testing::TempDir() + "ruliform_memory_" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<uint8_t> Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// An 8-bit run-length bitmap of w x h whose data ends the picture at once; with a data size of 0
// in its header, its data reach to the end of the file.
std::vector<uint8_t> RunLengthClaim(uint32_t w, uint32_t h, uint32_t dataSize = 2) {
    std::vector<uint8_t> v = {'B', 'M'};
    const uint32_t off = 14 + 40 + 1024;
    for (uint32_t x : {off + 2, 0u, off, 40u, w, h})
        for (uint8_t b : Le32(x))
            v.push_back(b);
    v.insert(v.end(), {1, 0, 8, 0});
    for (uint32_t x : {1u, dataSize, 0u, 0u, 0u, 0u})
        for (uint8_t b : Le32(x))
            v.push_back(b);
    v.resize(v.size() + 1024, 0);
    v.insert(v.end(), {0, 1});
    return v;
}

} // namespace

// The README's bound: a picture is kept at most 69.6 million pixels at 32 bits (278 MB), and no
// load takes more than 512 MB at its peak.
TEST(BackgroundPictureMemory, SmallFilesClaimingHugePicturesStayWithinTheBound) {
    constexpr int64_t kBound = int64_t(512) << 20;
    const std::vector<uint8_t> grey = jpegfixture::Halves(64, 48, true, true);
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"progressive JPEG claiming 30000 x 30000",
         Write("p.jpg", jpegfixture::Claiming(jpegfixture::Detailed(64, 48, true), 30000, 30000))},
        {"baseline JPEG claiming 30000 x 30000",
         Write("b.jpg", jpegfixture::Claiming(jpegfixture::Detailed(64, 48, false), 30000, 30000))},
        {"progressive grey JPEG at the coefficient bound",
         Write("g.jpg", jpegfixture::Claiming(grey, 16384, 8192))},
        {"PNG claiming 16384 x 16384",
         Write("s.png",
               PngBuilder().Signature().IHDR(16384, 16384, 8, 6).IDAT(Deflate({0, 1})).IEND().Data())},
        {"PNG claiming 4194304 x 64",
         Write("w.png",
               PngBuilder().Signature().IHDR(1 << 22, 64, 16, 6).IDAT(Deflate({0, 1})).IEND().Data())},
        {"run-length bitmap claiming 16384 x 16384", Write("r.bmp", RunLengthClaim(16384, 16384))},
        {"run-length bitmap of 1024 MB of data", Write("d.bmp", RunLengthClaim(4096, 4096, 0))},
    };
    // Its data: the largest file opened, sparse (zeros, a row's end every two bytes), taking no
    // disk space.
    std::filesystem::resize_file(cases[std::size(cases) - 1].file, uintmax_t(1) << 30);
    for (const Case& c : cases) {
        TABitmap target;
        const int64_t peak = PeakMemoryGrowth([&] {
            try {
                LoadBackgroundPicture(c.file, &target, /*Guarded=*/false);
            } catch (const std::exception&) {
            }
        });
        ASSERT_GE(peak, 0) << "the kernel's high-water mark cannot be read";
        EXPECT_LT(peak, kBound) << c.what;
    }
}
