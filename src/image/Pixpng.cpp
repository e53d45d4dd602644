/*
 * Provides a TGraphic that reads and writes PNG through an inner TBitmap, or through image_ when
 * that is set, together with an alpha bitmap and the PNG's chunk values. Loading sets up a
 * TPixPNGReadStream from this object's properties and then copies back what the reader found.
 * Saving sets up a TPixPNGWriteStream the same way. time_, chrm_ and gifExt_ are passed by
 * address, so the reader and the writer work on this object's copies directly. A static object
 * registers the codec as the "PNG" picture format at startup and removes it at exit.
 */
#include "image/Pixpng.h"
#include "image/Pixpngstream.h"

#include <ctime>

// Stamps time_ with the current UTC time; tm_year counts from 1900 and tm_mon from 0, hence the
// added 1900 and 1.
TPixPNG::TPixPNG() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    time_ = TPNGTime{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint8_t>(tm.tm_mon + 1),
                     static_cast<uint8_t>(tm.tm_mday),         static_cast<uint8_t>(tm.tm_hour),
                     static_cast<uint8_t>(tm.tm_min),          static_cast<uint8_t>(tm.tm_sec)};
    SetGraphic(new TBitmap);
}

TPixPNG::~TPixPNG() = default;

// Whatever graphic is held, a bitmap comes back: a graphic that is not a TBitmap is replaced by a
// new, empty one.
TBitmap* TPixPNG::InnerImage() {
    auto* b = dynamic_cast<TBitmap*>(Graphic());
    if (!b) {
        b = new TBitmap;
        SetGraphic(b);
    }
    return b;
}

// image_, when set, takes precedence over the inner bitmap; Assign and LoadFromClipboardFormat
// clear it, so their results land in the inner bitmap.
TBitmap* TPixPNG::GetImage() {
    return image_ ? image_ : InnerImage();
}

void TPixPNG::SetIDATSize(int Size) {
    // The limits are inclusive: 256 and 100000 are accepted, 255 throws and the previous size
    // stays.
    if (Size < 256 || Size > 100000) throw EPixPNG("PNG Param: Err IDAT Size(min:256  max:100000)");
    idatSize_ = Size;
}

void TPixPNG::LoadInto(TBitmap* Target, TStream* Stream) {
    TPixPNGReadStream reader;
    reader.Password = Password;
    reader.OnPassword = OnPassword;
    reader.OnDecode = OnDecode;
    reader.SkipHeader128 = SkipHeader128;
    reader.Use16BitFor555 = Use16BitFor555;
    reader.TimePlace = &time_;
    reader.ChrmPlace = &chrm_;
    reader.GIFExtPlace = &gifExt_;
    reader.Limit = LoadLimit;
    reader.OverWhite = OverWhite;
    // Freeing the alpha bitmap first gives the reader a fresh one to fill.
    FreeAlphaBitmap();
    reader.AlphaBitmap = GetAlphaBitmap();
    // This object's progress handler is lent to the target only while the read runs, and it is
    // restored whether the read returns or throws.
    bool lend = static_cast<bool>(OnProgress);
    TProgressEvent saved;
    if (lend) {
        saved = Target->OnProgress;
        Target->OnProgress = OnProgress;
    }
    try {
        reader.LoadFromStream(Target, Stream, 0);
    } catch (...) {
        if (lend) Target->OnProgress = saved;
        throw;
    }
    if (lend) Target->OnProgress = saved;
    // The properties are copied only after a successful read; when the read throws they keep their
    // earlier values.
    AlphaChannel = reader.AlphaChannel();
    Comment = reader.GetComment();
    BGColor = reader.BGColor();
    transColor_ = reader.TransColor();
    Interlace = reader.Interlace() ? gptAdam7 : gptNone;
    Gamma = reader.Gamma();
    UnitSpecifier = reader.UnitSpecifier();
    PixelsPerUnitX = reader.PixelsPerUnitX();
    PixelsPerUnitY = reader.PixelsPerUnitY();
    SignificantBits = reader.SignificantBits();
    BitDepth = reader.BitDepth();
    GrayScale = reader.GrayScale();
    SetTransFlag(Target);
}

void TPixPNG::LoadFromStream(TStream* Stream) {
    LoadInto(GetImage(), Stream);
}

// Streamed data always goes into the inner bitmap, never into image_, and observers are told.
void TPixPNG::ReadData(TStream* Stream) {
    LoadInto(InnerImage(), Stream);
    Changed(this);
}

void TPixPNG::SaveFrom(TBitmap* Source, TStream* Stream) {
    TPixPNGWriteStream writer;
    writer.CompressLevel = static_cast<uint8_t>(CompressLevel);
    writer.FilterType = static_cast<uint8_t>(FilterType);
    writer.SetIDATSize(idatSize_);
    writer.Interlace = Interlace;
    writer.GrayScale = GrayScale;
    writer.Comment = Comment;
    writer.BGColor = BGColor;
    writer.TransColor = transColor_;
    writer.Gamma = Gamma;
    writer.SignificantBits = SignificantBits;
    writer.UnitSpecifier = UnitSpecifier;
    writer.PixelsPerUnitX = PixelsPerUnitX;
    writer.PixelsPerUnitY = PixelsPerUnitY;
    writer.UseSystemTime = UseSystemTime;
    writer.TimePlace = &time_;
    writer.ChrmPlace = &chrm_;
    writer.GIFExtPlace = &gifExt_;
    writer.OnEncode = OnEncode;
    writer.Password = Password;
    // The alpha bitmap is written only when AlphaChannel is set.
    writer.AlphaBitmap = AlphaChannel ? GetAlphaBitmap() : nullptr;
    bool lend = static_cast<bool>(OnProgress);
    TProgressEvent saved;
    if (lend) {
        saved = Source->OnProgress;
        Source->OnProgress = OnProgress;
    }
    try {
        writer.SaveToStream(Source, Stream);
    } catch (...) {
        if (lend) Source->OnProgress = saved;
        throw;
    }
    if (lend) Source->OnProgress = saved;
}

void TPixPNG::SaveToStream(TStream* Stream) {
    SaveFrom(GetImage(), Stream);
}

void TPixPNG::WriteData(TStream* Stream) {
    // An empty inner bitmap writes no data at all.
    if (!InnerImage()->Empty()) SaveFrom(InnerImage(), Stream);
}

// Another TPixPNG gives its pixels, alpha, every setting and its password. A file object without a
// graphic leaves a 0×0 bitmap, and any other graphic is copied into the inner bitmap.
void TPixPNG::Assign(TPersistent* Source) {
    image_ = nullptr;
    if (auto* other = dynamic_cast<TPixPNG*>(Source)) {
        InnerImage()->Assign(other->GetImage());
        alpha_.Assign(other->GetAlphaBitmap());
        idatSize_ = other->idatSize_;
        CompressLevel = other->CompressLevel;
        FilterType = other->FilterType;
        Interlace = other->Interlace;
        GrayScale = other->GrayScale;
        AlphaChannel = other->AlphaChannel;
        BitDepth = other->BitDepth;
        BGColor = other->BGColor;
        transColor_ = other->transColor_;
        Comment = other->Comment;
        Gamma = other->Gamma;
        Password = other->Password;
        SignificantBits = other->SignificantBits;
        UnitSpecifier = other->UnitSpecifier;
        PixelsPerUnitX = other->PixelsPerUnitX;
        PixelsPerUnitY = other->PixelsPerUnitY;
        SkipHeader128 = other->SkipHeader128;
        UseSystemTime = other->UseSystemTime;
        Use16BitFor555 = other->Use16BitFor555;
        time_ = other->time_;
        chrm_ = other->chrm_;
        gifExt_ = other->gifExt_;
    } else if (auto* file = dynamic_cast<TPixGraphicFileObject*>(Source)) {
        if (file->Graphic())
            InnerImage()->Assign(file->Graphic());
        else
            InnerImage()->SetSize(0, 0);
    } else if (dynamic_cast<TGraphic*>(Source)) {
        InnerImage()->Assign(Source);
    } else {
        TGraphic::Assign(Source);
    }
    SetTransFlag(GetImage());
}

void TPixPNG::AssignTo(TPersistent* Dest) {
    if (dynamic_cast<TGraphic*>(Dest)) {
        Dest->Assign(GetImage());
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TPixPNG::Draw(TCanvas* ACanvas, const TRect& R) {
    ACanvas->StretchDraw(R, GetImage());
}

void TPixPNG::SetPalette(HPALETTE P) {
    GetImage()->SetPaletteHandle(P);
    Changed(this);
}

void TPixPNG::SetTransparent(bool T) {
    // refreshing_ is set while SetTransFlag copies the image's flag into this object, so the flag
    // is not written back into the image.
    if (!refreshing_ && GetImage()->Transparent() != T) GetImage()->SetTransparentFlag(T);
    TGraphic::SetTransparent(T);
}

// Only a bitmap that holds an image is resized.
void TPixPNG::SetWidthImpl(int W) {
    if (!InnerImage()->Empty()) InnerImage()->SetWidth(W);
    if (!alpha_.Empty()) alpha_.SetWidth(W);
    Changed(this);
}

void TPixPNG::SetHeightImpl(int H) {
    if (!InnerImage()->Empty()) InnerImage()->SetHeight(H);
    if (!alpha_.Empty()) alpha_.SetHeight(H);
    Changed(this);
}

// The colour is kept even when there is no image; -1 means no transparent colour, and the image's
// flag is cleared.
void TPixPNG::SetTransColor(TColor Color) {
    transColor_ = Color;
    TBitmap* image = GetImage();
    if (image->Empty()) return;
    if (Color != -1)
        image->SetTransparentColor(Color);
    else
        image->SetTransparentFlag(false);
}

void TPixPNG::SetTransFlag(TGraphic* Graphic) {
    // When the flags differ, this object takes the graphic's flag. Otherwise Changed is called
    // directly, so either branch notifies observers.
    if (Graphic->Transparent() != Transparent()) {
        refreshing_ = true;
        SetTransparentFlag(Graphic->Transparent());
        refreshing_ = false;
    } else {
        Changed(this);
    }
}

void TPixPNG::AlphaBitmapAssignTo(TGraphic* Graphic) {
    if (!GetAlphaBitmap()->Empty()) Graphic->Assign(GetAlphaBitmap());
}

void TPixPNG::LoadFromClipboardFormat(uint16_t Format, uintptr_t Data, HPALETTE Palette) {
    image_ = nullptr;
    InnerImage()->LoadFromClipboardFormat(Format, Data, Palette);
    SetTransFlag(InnerImage());
}

void TPixPNG::SaveToClipboardFormat(uint16_t& Format, uintptr_t& Data, HPALETTE& Palette) {
    InnerImage()->SaveToClipboardFormat(Format, Data, Palette);
}

void PixpngInitialization() {
    // The factory makes a new TPixPNG each time the format is asked for a graphic.
    TPicture::RegisterFileFormat("PNG", "PNG Format", [] { return static_cast<TGraphic*>(new TPixPNG); });
}

void PixpngFinalization() {
    TPicture::UnregisterFileFormat("PNG");
}

namespace {
// The codec is registered as the "PNG" picture format for as long as the program runs.
struct TPixpngUnit {
    TPixpngUnit() { PixpngInitialization(); }
    ~TPixpngUnit() { PixpngFinalization(); }
} pixpngUnit;
} // namespace
