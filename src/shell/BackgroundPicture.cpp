#include "BackgroundPicture.h"

#include "Abitmap.h"
#include "BusyCursor.h"
#include "image/Pixpng.h"
#include "winlib/Printers.h"
#include "winlib/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The resolution the program asks every printer for; pixels beyond it on paper cannot print.
constexpr double kPrintDotsPerInch = 600;

int64_t Dots(double mm) {
    return static_cast<int64_t>(std::ceil(mm * kPrintDotsPerInch / 25.4 - 1e-9));
}

enum class TPictureKind { Jpeg, Png, Bitmap };

// The kind a file's first bytes show, whatever its name says: a picture renamed by mistake still
// loads, and one of another kind is named as such.
TPictureKind KindOf(const AnsiString& Path) {
    uint8_t head[8] = {};
    int64_t got = 0;
    {
        TFileStream file(Path, fmOpenRead);
        got = file.Read(head, sizeof head);
    }
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 8 && std::equal(png, png + 8, head)) return TPictureKind::Png;
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return TPictureKind::Jpeg;
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') return TPictureKind::Bitmap;
    if (got == 0) throw EPictureRefused("ファイルが空です。");
    throw EPictureRefused("JPEG・PNG・ビットマップのどの画像でもありません。");
}

// The picture class for the file's kind, and the bitmap it decodes into.
struct TPictureFile {
    std::unique_ptr<TGraphic> graphic;
    TBitmap* image;
};
TPictureFile PictureFor(const AnsiString& Path) {
    switch (KindOf(Path)) {
    case TPictureKind::Jpeg: {
        auto jpeg = std::make_unique<TJPEGImage>();
        TBitmap* image = jpeg->Bitmap();
        return {std::move(jpeg), image};
    }
    case TPictureKind::Png: {
        auto png = std::make_unique<TPixPNG>();
        // A transparent part shows the paper; the background is drawn over white.
        png->OverWhite = true;
        TBitmap* image = png->GetImage();
        return {std::move(png), image};
    }
    case TPictureKind::Bitmap:
        break;
    }
    auto bitmap = std::make_unique<TBitmap>();
    TBitmap* image = bitmap.get();
    return {std::move(bitmap), image};
}
} // namespace

TPictureLimit BackgroundPictureLimit() {
    // A picture stretched over a sheet, in either orientation, cannot show more pixels than the
    // sheet has at that resolution, nor a side longer than the sheet's long side.
    TPictureLimit limit;
    for (const TPrinterPaper& paper : TPrinter::KnownPapers()) {
        const int64_t w = Dots(paper.WidthMm), h = Dots(paper.HeightMm);
        limit.MaxSide = static_cast<int>(std::max<int64_t>({limit.MaxSide, w, h}));
        limit.MaxPixels = std::max(limit.MaxPixels, w * h);
    }
    return limit;
}

void LoadBackgroundPicture(const AnsiString& Path, TABitmap* Target, bool Guarded) {
    if (Path.empty()) return;
    // A large picture takes seconds to decode.
    const TBusyCursor busy;
    try {
        const TPictureFile picture = PictureFor(Path);
        picture.graphic->LoadLimit = BackgroundPictureLimit();
        picture.graphic->LoadFromFile(Path);
        // The decoded colour image moves over instead of being copied: a large picture is held
        // once, not twice.
        Target->MoveFrom(*picture.image);
        Target->Do32();
    } catch (...) {
        if (!Guarded) throw;
    }
}
