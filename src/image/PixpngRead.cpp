// The PNG reader: chunk loop, header checks, pixel formats and the image rows.
#include "image/Pixpngstream.h"
#include "image/Sfunc.h"

#include <algorithm>
#include <cstring>

namespace {
// Pixel limit read by ReadHeader for every later read in the process. SetPixPNGMaxPixels replaces
// it for all streams, not just one; 1 << 28 is 268,435,456 pixels.
int64_t maxPixels = int64_t(1) << 28; // 1 GiB at 32 bits per pixel
// A TColor with this bit set holds a palette index in its low 24 bits instead of an RGB value.
// ReadBGColor and CreateDIB set it, and ReadStream and CreateDIB turn it back into a colour
// through ColorTable.
constexpr TColor PaletteIndexFlag = 0x01000000;
// Carries PaletteIndexFlag, so if it were resolved as an index its low 24 bits (0xFFFFFF) exceed
// any index ReadPalette stores (at most 255) and it becomes -1. CreateDIB replaces it before that
// can happen.
constexpr TColor PaletteAlphaMark = 0x1FFFFFF;
} // namespace

int64_t PixPNGMaxPixels() {
    return maxPixels;
}
void SetPixPNGMaxPixels(int64_t Pixels) {
    maxPixels = Pixels;
}

// Clears every per-read result so one stream object can read again. paletteAlpha_ is filled with
// 255 so entries past the tRNS count stay opaque.
void TPixPNGReadStream::Reset() {
    remaining_ = 0;
    chunkType_ = 0;
    flags_ = 0;
    width_ = height_ = 0;
    depth_ = reportedDepth_ = colorKind_ = interlace_ = 0;
    alpha_ = grey_ = greyPalette_ = paletteAlphaRead_ = usePaletteAlpha_ = alphaRows_ = false;
    std::memset(paletteAlpha_, 255, sizeof paletteAlpha_);
    transColor_ = bgColor_ = -1;
    transSamplesRead_ = false;
    gamma_ = 0;
    sbit_ = 0;
    unit_ = 0;
    ppuX_ = ppuY_ = 0;
    workPassword_.clear();
    converter_ = nullptr;
    pngBits_ = 0;
    reducer_.reset();
    reducerTable_.clear();
}

// Order matters: Reset and the cleared places come before any chunk is read, so a place the file
// never fills keeps its default value.
void TPixPNGReadStream::ReadStream() {
    StartCallBack();
    SetCallBackParam(0, 0, 30);
    Reset();
    if (TimePlace) *TimePlace = TPNGTime{};
    if (GIFExtPlace) *GIFExtPlace = TPNGGIFExtension{};
    if (ChrmPlace) *ChrmPlace = TPNGChromaticities{};
    if (LayerPlace) *LayerPlace = TPixPNGLayerData{};

    if (CheckSignature) {
        uint8_t sig[8];
        ReadByte(sig, 8);
        if (std::memcmp(sig, PngSignature, 8) != 0) throw EPixPNG("PNG LoadStream: Not PNG Format");
    }
    ReadChunk();
    // A file that ends, or stops, before its image has been read whole is no picture.
    if (!Has(pcIDAT)) throw EPixPNG("PNG LoadStream: No Image Data");
    if (reducer_ || OverWhite) transColor_ = -1; // averaged or blended pixels keep no transparent colour

    // A transparent colour is applied only when the data did not run out and there is no alpha
    // channel. A palette index is resolved here, e.g. 0x01000003 with ColorCount 16 becomes entry
    // 3's RGB; an index past the table gives -1.
    if (!EndFlag() && !alpha_ && transColor_ != -1) {
        if (transColor_ & PaletteIndexFlag) {
            int index = transColor_ & 0xFFFFFF;
            transColor_ = index < ColorCount ? RGB(ColorTable()[index].rgbRed, ColorTable()[index].rgbGreen,
                                                   ColorTable()[index].rgbBlue)
                                             : -1;
        }
        if (transColor_ != -1) {
            Bitmap_->SetTransparentColor(transColor_);
            Bitmap_->SetTransparentFlag(true);
        }
    }
    // Runs after the image because it reads the palette indices from Bitmap_. CreateDIB clears
    // usePaletteAlpha_ when the picture is reduced.
    if (usePaletteAlpha_ && AlphaBitmap) ConvertPAlpha();
    EndCallBack();
    ZLIBDecodeFinish(png_);
    pixRow_.clear();
    alphaRow_.clear();
}

// Each pass sets remaining_ to the chunk length, and handlers read through the C* helpers. Chunks
// that arrive out of place (before IHDR, after IDAT, a second PLTE) are skipped rather than
// refused, except a second IHDR or a bad PLTE in an indexed file.
void TPixPNGReadStream::ReadChunk() {
    // A stop (a read that could not be asked for) ends the loop like the end of the data.
    while (!EndFlag() && !StopFlag() && !Has(pcIEND)) {
        uint32_t length = ReadMDword();
        chunkType_ = ReadMDword();
        if (EndFlag()) break;
        remaining_ = static_cast<int32_t>(length);
        switch (chunkType_) {
        case cIHDR:
            if (Has(pcIHDR)) throw EPixPNG("Read Header(PNG): appear two IHDR");
            ReadHeader();
            break;
        case cPLTE:
            // A colour table must come before the image it colours and hold whole entries; for
            // an indexed picture, whose colours it is, a misplaced or empty one is damage.
            if (Has(pcIHDR) && colorKind_ == 3 && Has(pcIDAT))
                throw EPixPNG("Read Palette(PNG): PLTE after IDAT");
            if (Has(pcIHDR) && colorKind_ == 3 &&
                (remaining_ <= 0 || remaining_ % 3 != 0 || remaining_ > 768))
                throw EPixPNG("Read Palette(PNG): Error Palette Size");
            // The palette is taken once and before the image: for RGB and indexed files, or for
            // 8-bit grey with alpha when the tpNg chunk, which must come first, set greyPalette_.
            if (Has(pcIHDR) && !Has(pcIDAT) && !Has(pcPLTE) &&
                (colorKind_ != 0 || (alpha_ && depth_ == 8 && greyPalette_)))
                ReadPalette();
            break;
        case cIDAT:
            // ReadImage pulls every following IDAT chunk through RefillIDAT, so any IDAT after
            // that is ignored.
            if (Has(pcIHDR) && !Has(pcIDAT)) ReadImage();
            break;
        case cIEND:
            Set(pcIEND);
            break;
        case ctRNS:
            // With an alpha channel a tRNS chunk is ignored, since transparency then comes from
            // the samples.
            if (Has(pcIHDR) && !Has(pcIDAT) && !alpha_) ReadTransColor();
            break;
        case cbKGD:
            if (Has(pcIHDR) && !Has(pcIDAT)) ReadBGColor();
            break;
        case ccHRM:
            // Exactly 32 bytes: eight big-endian 4-byte values, stored only when the caller gave
            // ChrmPlace.
            if (Has(pcIHDR) && !Has(pcIDAT) && !Has(pcPLTE) && remaining_ == 32 && ChrmPlace) ReadChrm();
            break;
        case cgAMA:
            if (Has(pcIHDR) && !Has(pcIDAT) && !Has(pcPLTE)) ReadGamma();
            break;
        case cpHYs:
            if (Has(pcIHDR) && !Has(pcIDAT)) ReadAspectData();
            break;
        case csBIT:
            if (Has(pcIHDR) && !Has(pcIDAT) && !Has(pcPLTE) && remaining_ >= 2) ReadsBIT();
            break;
        case ctEXt:
            if (remaining_ != 0) ReadText();
            break;
        case ctIME:
            if (remaining_ == 7 && TimePlace) ReadTime();
            break;
        case cgIFg:
            if (Has(pcIHDR) && !Has(pcIDAT) && !Has(pcPLTE) && remaining_ == 4 && GIFExtPlace) ReadGIFExt();
            break;
        case ctpNg:
            if (Has(pcIHDR) && !Has(pcIDAT) && !Has(pcTPNG)) ReadPixData();
            break;
        default:
            break;
        }
        // Skips whatever the handler left unread, so the next length and type are read from the
        // chunk boundary.
        if (remaining_ > 0) ReadSkipByte(remaining_);
        ReadMDword(); // CRC, not checked
        // Progress is reported per chunk only before the image; ReadImage reports per row itself.
        if (!Has(pcIDAT)) DoCallBack(Consumed());
    }
}

// Chunk-bounded reads: a handler never reads past its chunk, so a short chunk cannot
// pull the following chunks out of step; what is missing reads as zero.
void TPixPNGReadStream::CBytes(void* Dest, int64_t n) {
    if (n <= 0) return;
    // remaining_ is left as it is, so later reads in the same chunk also give zero, and ReadChunk
    // then skips the rest.
    if (n > remaining_) {
        std::memset(Dest, 0, static_cast<size_t>(n));
        return;
    }
    ReadByte(Dest, n);
    remaining_ -= static_cast<int32_t>(n);
}

uint8_t TPixPNGReadStream::C1() {
    uint8_t b = 0;
    CBytes(&b, 1);
    return b;
}

uint16_t TPixPNGReadStream::CM16() {
    uint8_t b[2];
    CBytes(b, 2);
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

uint32_t TPixPNGReadStream::CM32() {
    uint8_t b[4];
    CBytes(b, 4);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

void TPixPNGReadStream::ReadHeader() {
    width_ = CM32();
    height_ = CM32();
    depth_ = C1();
    // Only the low three bits count. Bit 4 marks alpha and is removed, e.g. type 6 gives RGB with
    // alpha and type 4 gives grey with alpha; 1, 5 and 7 are refused.
    int type = C1() & 7;
    if (type == 1 || type == 5 || type == 7) throw EPixPNG("Read Header(PNG): Error ColorType");
    if (type & 4) {
        alpha_ = true;
        type &= 3;
    }
    grey_ = type == 0;
    colorKind_ = type;
    // The compression and filter bytes are read and checked in file order, before the interlace
    // byte.
    if (C1() >= 2) throw EPixPNG("Read Header(PNG): not support Compression");
    if (C1() >= 2) throw EPixPNG("Read Header(PNG): not supprt Filter");
    interlace_ = C1();
    if (interlace_ >= 2) throw EPixPNG("Read Header(PNG): not interlace type");
    // If the data ran out inside the header, pcIHDR stays unset, so later chunks are ignored and
    // ReadStream raises "No Image Data".
    if (EndFlag()) return;
    // The bitmap must be able to hold the picture.
    if (width_ == 0 || height_ == 0) throw EPixPNG("Read Header(PNG): Error ImageSize");
    // The product is taken in 64 bits: 20000 x 20000 = 400,000,000 exceeds the default 268,435,456
    // and raises EPixPNGTooLarge.
    if (width_ > PixPNGMaxWidth || int64_t(width_) * height_ > maxPixels)
        throw EPixPNGTooLarge("Read Header(PNG): Error ImageSize");
    Width = static_cast<int>(width_);
    Height = static_cast<int>(height_);
    // pcIHDR is set only after every check passes; the other chunk handlers test it.
    Set(pcIHDR);
}

void TPixPNGReadStream::ReadPalette() {
    // At most 256 entries are read, e.g. 30 bytes give 10 entries; extra bytes are left for
    // ReadChunk to skip.
    int n = std::min(remaining_ / 3, 256);
    TRGBQuad* t = ColorTable();
    for (int i = 0; i < n; ++i) {
        uint8_t rgb[3];
        CBytes(rgb, 3);
        // TRGBQuad holds blue, green, red, reserved, so the file's red-green-blue order is
        // reversed here.
        t[i] = TRGBQuad{rgb[2], rgb[1], rgb[0], 0};
    }
    // std::max guards against a negative remaining_, which would make n negative.
    ColorCount = std::max(n, 0);
    Set(pcPLTE);
}

// A grey sample as a colour; samples of 1, 2 and 4 bits are scaled like the grey ramp.
TColor TPixPNGReadStream::GreyColor(uint16_t Sample) const {
    int v;
    switch (depth_) {
    case 16:
        v = Sample >> 8;
        break;
    case 1:
        v = (Sample & 1) * 255;
        break;
    case 2:
        v = (Sample & 3) * 85;
        break;
    case 4:
        v = (Sample & 15) * 17;
        break;
    default:
        v = Sample & 0xFF;
        break;
    }
    return RGB(v, v, v);
}

void TPixPNGReadStream::ReadTransColor() {
    // Grey pictures store one 16-bit sample and RGB pictures three. They are kept raw in
    // transSamples_ for exact pixel matching and also turned into a TColor.
    if (colorKind_ == 0) {
        transSamples_[0] = CM16();
        transSamplesRead_ = true;
        transColor_ = GreyColor(transSamples_[0]);
    } else if (colorKind_ == 2) {
        for (uint16_t& sample : transSamples_)
            sample = CM16();
        transSamplesRead_ = true;
        // A 16-bit sample keeps only its high byte, e.g. 0xFF00 becomes 255.
        int shift = depth_ == 16 ? 8 : 0;
        transColor_ = RGB(transSamples_[0] >> shift, transSamples_[1] >> shift, transSamples_[2] >> shift);
    } else if (Has(pcPLTE)) {
        int n = std::min<int>(remaining_, ColorCount);
        CBytes(paletteAlpha_, n);
        paletteAlphaRead_ = true;
        transColor_ = PaletteAlphaMark;
    }
}

void TPixPNGReadStream::ReadBGColor() {
    if (colorKind_ == 0) {
        uint16_t s = CM16();
        // With a grey palette the sample is an index, resolved through the table in CreateDIB; 256
        // or more gives no background.
        if (greyPalette_)
            bgColor_ = s < 256 ? PaletteIndexFlag + s : -1;
        else
            bgColor_ = GreyColor(s);
    } else if (colorKind_ == 2) {
        int shift = depth_ == 16 ? 8 : 0;
        int r = CM16() >> shift, g = CM16() >> shift, b = CM16() >> shift;
        bgColor_ = RGB(r, g, b);
    } else {
        bgColor_ = PaletteIndexFlag + C1();
    }
}

void TPixPNGReadStream::ReadChrm() {
    for (auto& v : ChrmPlace->Value)
        v = CM32();
}

void TPixPNGReadStream::ReadGamma() {
    // gAMA is stored times 100000, so 45455 reads as 0.45455.
    gamma_ = CM32() / 100000.0;
}

void TPixPNGReadStream::ReadAspectData() {
    ppuX_ = static_cast<int>(CM32());
    ppuY_ = static_cast<int>(CM32());
    unit_ = C1();
}

void TPixPNGReadStream::ReadsBIT() {
    uint32_t b0 = C1(), b1 = C1(), b2 = C1();
    // Packs the first sample's bits in the low byte, then the second and third, and alpha in the
    // top byte. For example 5,6,5 gives 0x050605, which CheckImageFormat tests.
    sbit_ = b0 | b1 << 8 | b2 << 16;
    if (alpha_) sbit_ |= uint32_t(C1()) << 24;
}

void TPixPNGReadStream::ReadText() {
    if (remaining_ < 0 || remaining_ > DataLeft()) {
        // Claims more than the file holds: the data ends here.
        ReadSkipByte(DataLeft() + 1);
        return;
    }
    // Only a tEXt chunk whose keyword before the NUL is "Comment" is kept. Its text is converted
    // from CP932 to UTF-8 and ends in CRLF, and a second one is preceded by another CRLF;
    // "Comment\0Hi" adds "Hi\r\n".
    std::string data(static_cast<size_t>(remaining_), '\0');
    CBytes(data.data(), remaining_);
    size_t nul = data.find('\0');
    if (nul == std::string::npos || data.compare(0, nul, "Comment") != 0) return;
    if (!Comment.empty()) Comment += "\r\n";
    Comment += Cp932ToUtf8(data.substr(nul + 1)) + "\r\n";
}

void TPixPNGReadStream::ReadTime() {
    TimePlace->Year = CM16();
    TimePlace->Month = C1();
    TimePlace->Day = C1();
    TimePlace->Hour = C1();
    TimePlace->Minute = C1();
    TimePlace->Second = C1();
}

void TPixPNGReadStream::ReadGIFExt() {
    GIFExtPlace->DisposalMethod = C1();
    GIFExtPlace->UserInputFlag = C1();
    GIFExtPlace->DelayTime = CM16();
}

void TPixPNGReadStream::ReadPixData() {
    Set(pcTPNG);
    // The rest is read only after the magic number matches. The next byte asks for a password,
    // which OnPassword may change.
    if (CM32() != PixPNGMagic) return;
    if (C1() != 0) {
        workPassword_ = Password;
        if (OnPassword) OnPassword(this, workPassword_);
    }
    if (C1() == 1) greyPalette_ = true;
    // Layer data follows only for version 3 and when the caller gave LayerPlace. The name length
    // must fit in the chunk's remaining bytes.
    if (CM16() != 3 || !LayerPlace) return;
    uint32_t n = CM32();
    if (n > static_cast<uint32_t>(std::max(remaining_, 0))) return;
    LayerPlace->Name.assign(n, '\0');
    CBytes(LayerPlace->Name.data(), n);
    LayerPlace->Left = static_cast<int32_t>(CM32());
    LayerPlace->Top = static_cast<int32_t>(CM32());
    LayerPlace->Width = static_cast<int32_t>(CM32());
    LayerPlace->Height = static_cast<int32_t>(CM32());
    LayerPlace->Opacity = CM16();
    LayerPlace->Flags = CM16();
}

// Chooses three things from the header: BitCount for the bitmap, pngBits_ as the bits per pixel in
// the file, and converter_ to turn file rows into bitmap rows. ColorCount is kept only for indexed
// or grey-palette pictures.
void TPixPNGReadStream::CheckImageFormat() {
    converter_ = nullptr;
    reportedDepth_ = depth_;
    ColorCount = colorKind_ == 3 || greyPalette_ ? ColorCount : 0;
    switch (colorKind_) {
    case 0:
        if (depth_ != 1 && depth_ != 2 && depth_ != 4 && depth_ != 8 && depth_ != 16)
            throw EPixPNG("Read Header(PNG): Error Bitdepth");
        if (alpha_ && depth_ < 8) throw EPixPNG("Read Header(PNG): not Use AlphaChannel");
        pngBits_ = depth_ * (alpha_ ? 2 : 1);
        // 2-bit grey is widened to a 4-bit bitmap, and 16-bit grey is reduced to 8.
        BitCount = depth_ == 2 ? 4 : (depth_ >= 8 ? 8 : depth_);
        if (depth_ == 2) converter_ = Change2to4;
        if (depth_ == 8 && alpha_) converter_ = ChangeGray8A;
        if (depth_ == 16) converter_ = alpha_ ? ChangeGray16A : ChangeGray16;
        // A grey-palette file whose palette was not taken shows its samples as grey.
        if (!greyPalette_ || !Has(pcPLTE)) ColorCount = CreateGrayScalePalette(ColorTable(), depth_);
        break;
    case 2: {
        if (depth_ != 8 && depth_ != 16) throw EPixPNG("Read Header(PNG): Error BitDepth");
        // For example, 16-bit RGBA is 64 bits per file pixel, while the bitmap stays 24-bit.
        pngBits_ = depth_ * (alpha_ ? 4 : 3);
        BitCount = 24;
        // With Use16BitFor555, an 8-bit file whose sBIT is 5,5,5 is reported as depth 15 and 5,6,5
        // as depth 16, both held in a 16-bit bitmap.
        bool s555 = (sbit_ & 0xFFFFFF) == 0x050505, s565 = (sbit_ & 0xFFFFFF) == 0x050605;
        if (depth_ == 16) {
            converter_ = alpha_ ? RGBAtoBGRA64 : RGBtoBGR48;
        } else if (Use16BitFor555 && (s555 || s565)) {
            BitCount = 16;
            reportedDepth_ = s555 ? 15 : 16;
            converter_ = alpha_ ? RGBAtoBGRA16 : RGBtoBGR16;
        } else {
            converter_ = alpha_ ? RGBAtoBGRA32 : RGBtoBGR24;
        }
        break;
    }
    default:
        if (depth_ != 1 && depth_ != 2 && depth_ != 4 && depth_ != 8)
            throw EPixPNG("Read Header(PNG): Error BitDepth");
        // Indexes without a colour table do not make a picture.
        if (!Has(pcPLTE)) throw EPixPNG("Read Header(PNG): No Palette");
        pngBits_ = depth_;
        BitCount = depth_ == 2 ? 4 : depth_;
        if (depth_ == 2) converter_ = Change2to4;
        break;
    }
}

// Over white: palette entries take their alpha, and a grey picture's one transparent level
// (for depths up to 8, where a sample is its table index) becomes white in the table.
void TPixPNGReadStream::WhitenTransparentTable() {
    TRGBQuad* t = ColorTable();
    // Blends channel c with alpha a over white, rounded. For example c = 0, a = 128 gives (32385 +
    // 127) / 255 = 127.
    const auto over = [](uint8_t c, int a) {
        return static_cast<uint8_t>((c * a + 255 * (255 - a) + 127) / 255);
    };
    if (colorKind_ == 3 && paletteAlphaRead_) {
        for (int i = 0; i < ColorCount; ++i)
            t[i] = TRGBQuad{over(t[i].rgbBlue, paletteAlpha_[i]), over(t[i].rgbGreen, paletteAlpha_[i]),
                            over(t[i].rgbRed, paletteAlpha_[i]), 0};
        paletteAlphaRead_ = false;
        transColor_ = -1;
    } else if (colorKind_ == 0 && transSamplesRead_ && depth_ <= 8 && !greyPalette_) {
        // A sample is only used as an index when it is below ColorCount, so a larger tRNS value
        // leaves the table unchanged.
        if (transSamples_[0] < ColorCount) t[transSamples_[0]] = TRGBQuad{255, 255, 255, 0};
        transSamplesRead_ = false;
        transColor_ = -1;
    }
}

void TPixPNGReadStream::CreateDIB() {
    if (OverWhite) WhitenTransparentTable();
    usePaletteAlpha_ = false;
    // One fully transparent entry with all others opaque is a plain transparent colour, e.g.
    // alphas {255, 0, 255} give index 1. Any other mix needs the alpha bitmap filled by
    // ConvertPAlpha.
    if (colorKind_ == 3 && paletteAlphaRead_) {
        int zeros = 0, zeroIndex = -1;
        bool othersOpaque = true;
        for (int i = 0; i < ColorCount; ++i) {
            if (paletteAlpha_[i] == 0)
                ++zeros, zeroIndex = i;
            else if (paletteAlpha_[i] != 255)
                othersOpaque = false;
        }
        if (zeros == 1 && othersOpaque) {
            transColor_ = PaletteIndexFlag + zeroIndex;
        } else {
            transColor_ = -1;
            usePaletteAlpha_ = true;
        }
    }
    // When reducing, the reducer gets palette indices, so it receives a copy of the colour table.
    // Interlaced files are sampled, since their rows arrive out of order.
    if (!Limit.Fits(Width, Height)) {
        const TRGBQuad* t = ColorTable();
        reducerTable_.assign(t, t + std::min(ColorCount, 256));
        reducer_ = std::make_unique<TPictureReducer>(Width, Height, Limit.Fit(Width, Height), Bitmap_,
                                                     /*Sampling=*/interlace_ != 0);
        usePaletteAlpha_ = false;
    } else {
        TPixCustomGraphicReadStream::CreateDIB();
        // A bitmap that could not take the requested size is treated as too large.
        if (Bitmap_->Width() != Width || Bitmap_->Height() != Height)
            throw EPixPNGTooLarge("Read Header(PNG): Error ImageSize");
    }
    if (bgColor_ != -1 && (bgColor_ & PaletteIndexFlag)) {
        int index = bgColor_ & 0xFFFFFF;
        const TRGBQuad* t = ColorTable();
        bgColor_ = index < ColorCount ? RGB(t[index].rgbRed, t[index].rgbGreen, t[index].rgbBlue) : -1;
    }
    // Alpha rows are written only for a real alpha channel with a target bitmap and no reduction.
    // Palette alpha is filled later from indices.
    alphaRows_ = alpha_ && AlphaBitmap && !reducer_;
    if ((alpha_ || usePaletteAlpha_) && AlphaBitmap && !reducer_) {
        AlphaBitmap->SetSize(0, 0);
        AlphaBitmap->SetPixelFormat(pf8bit);
        AlphaBitmap->SetSize(Width, Height);
        // The 8-bit alpha bitmap gets a grey ramp, so each value shows as its own grey.
        std::vector<TRGBQuad> grey(256);
        CreateGrayScalePalette(grey.data(), 8);
        AlphaBitmap->SetColorTable(grey);
    }
}

// Returns 0 with input loaded, 1 when the data ends or stops, and -1 when a non-IDAT chunk
// interrupts. Each new chunk first consumes the previous chunk's CRC, and empty IDAT chunks are
// passed over by the loop.
int TPixPNGReadStream::RefillIDAT(TPixZLIBInfo& Info) {
    while (remaining_ <= 0) {
        ReadMDword(); // CRC of the used-up chunk
        uint32_t length = ReadMDword();
        uint32_t type = ReadMDword();
        if (EndFlag() || StopFlag()) return 1;
        chunkType_ = type;
        remaining_ = static_cast<int32_t>(length);
        if (type != cIDAT) return -1; // the image data must be contiguous
    }
    // At most ZLIBInputSize bytes are read per call, never past the chunk.
    int n = std::min(remaining_, ZLIBInputSize);
    ReadByte(Info.Buffer.data(), n);
    if (EndFlag()) return 1;
    remaining_ -= n;
    Info.Stream.next_in = Info.Buffer.data();
    Info.Stream.avail_in = static_cast<uInt>(n);
    return 0;
}

// Blends a converted row over white: by its alpha row (255 - alpha), or whitening the pixels
// whose stored samples (Raw, the row as the file gives it) are the tRNS colour.
void TPixPNGReadStream::BlendRowOverWhite(const uint8_t* Raw, uint8_t* Data, int Count) const {
    // Only 24-bit and 8-bit rows are blended; other bitmap depths are left as converted.
    const int channels = BitCount == 24 ? 3 : BitCount == 8 ? 1 : 0;
    if (channels == 0) return;
    if (alpha_) {
        for (int x = 0; x < Count; ++x) {
            // alphaRow_ holds 255 minus alpha, so a value of 255 gives a = 0 and the channel
            // becomes 255, which is white.
            const int a = 255 - alphaRow_[size_t(x)];
            for (int c = 0; c < channels; ++c) {
                uint8_t& v = Data[x * channels + c];
                v = static_cast<uint8_t>((v * a + 255 * (255 - a) + 127) / 255);
            }
        }
        return;
    }
    if (!transSamplesRead_) return;
    const int samples = colorKind_ == 2 ? 3 : 1, bytes = depth_ == 16 ? 2 : 1;
    for (int x = 0; x < Count; ++x) {
        const uint8_t* p = Raw + size_t(x) * samples * bytes;
        bool match = true;
        for (int c = 0; c < samples && match; ++c)
            match = (bytes == 2 ? (p[2 * c] << 8 | p[2 * c + 1]) : p[c]) == transSamples_[c];
        if (match) std::memset(Data + size_t(x) * channels, 255, size_t(channels));
    }
}

void TPixPNGReadStream::PlaceRow(int Pass, int Row, int Count) {
    // The first byte of CurRow is the row's filter type, so pixels start one byte in.
    const uint8_t* data = png_.CurRow.data() + 1;
    // Row blending covers what WhitenTransparentTable cannot: an alpha channel, an RGB tRNS
    // colour, or 16-bit grey, whose samples are not table indices.
    const bool blend = OverWhite && (alpha_ || (transSamplesRead_ && (colorKind_ == 2 || depth_ == 16)));
    if (converter_) {
        // The alpha row is filled when it feeds the alpha bitmap or the blend; otherwise
        // converters get null.
        converter_(data, pixRow_.data(), alphaRows_ || blend ? alphaRow_.data() : nullptr, Count);
        if (blend) BlendRowOverWhite(data, pixRow_.data(), Count);
        data = pixRow_.data();
    }
    // Reduced rows go only to the reducer; no alpha is written for them.
    if (reducer_) {
        if (Pass < 0)
            reducer_->AddRow(Row, data, BitCount, reducerTable_);
        else
            reducer_->AddPixels(Row, data, BitCount, reducerTable_, Adam7ColStart[Pass], Adam7ColStep[Pass],
                                Count);
        return;
    }
    uint8_t* line = Bitmap_->ScanLine(Row);
    uint8_t* aline = alphaRows_ ? AlphaBitmap->ScanLine(Row) : nullptr;
    if (Pass < 0) {
        SetPixels_Normal(data, line, Count, BitCount);
        if (aline) SetPixels_Normal_A(alphaRow_.data(), aline, Count);
        return;
    }
    // In an Adam7 pass the row's pixels are spread across the line, starting at column start and
    // stepping by step.
    int start = Adam7ColStart[Pass], step = Adam7ColStep[Pass];
    switch (BitCount) {
    case 1:
        SetPixels_Inter1(data, line, Count, start, step);
        break;
    case 4:
        SetPixels_Inter4(data, line, Count, start, step);
        break;
    case 8:
        SetPixels_Inter8(data, line, Count, start, step);
        break;
    case 16:
        SetPixels_Inter16(data, line, Count, start, step);
        break;
    default:
        SetPixels_Inter24(data, line, Count, start, step);
        break;
    }
    if (aline) SetPixels_InterA(alphaRow_.data(), aline, Count, start, step);
}

void TPixPNGReadStream::ReadImage() {
    if (ZLIBDecodeInit(png_) != 0) throw EPixPNG("PNG LoadStream: Error ZLIB");
    png_.Refill = [this](TPixZLIBInfo& info) { return RefillIDAT(info); };
    // Must come before CreateDIB, which sizes the bitmap from BitCount and ColorCount.
    CheckImageFormat();
    CreateDIB();
    png_.BitsPerPixel = pngBits_;
    pixRow_.assign(static_cast<size_t>(GetLineSize(Width, BitCount)), 0);
    alphaRow_.assign(static_cast<size_t>(Width), 0);
    int passes = interlace_ ? 7 : 1;
    int64_t rowsDone = 0, totalRows = 0;
    // Passes whose columns are empty add no rows; for example, with width 1 only passes starting
    // at column 0 count.
    for (int p = 0; p < passes; ++p)
        if (!interlace_ || PassExtent(Width, Adam7ColStart[p], Adam7ColStep[p]) > 0)
            totalRows += interlace_ ? PassExtent(Height, Adam7RowStart[p], Adam7RowStep[p]) : Height;
    SetCallBackParam(1, static_cast<int>(std::min<int64_t>(totalRows, 0x7FFFFFFF)), 98);

    for (int p = 0; p < passes; ++p) {
        int cs = interlace_ ? Adam7ColStart[p] : 0, cstep = interlace_ ? Adam7ColStep[p] : 1;
        int rs = interlace_ ? Adam7RowStart[p] : 0, rstep = interlace_ ? Adam7RowStep[p] : 1;
        int pw = PassExtent(Width, cs, cstep), ph = PassExtent(Height, rs, rstep);
        if (pw == 0 || ph == 0) continue;
        // Row length in bytes, rounded up: 10 pixels at 4 bits give 5 bytes.
        png_.StartPass(static_cast<int>((int64_t(pw) * pngBits_ + 7) / 8));
        for (int r = 0; r < ph; ++r) {
            int y = rs + r * rstep;
            int res = png_read_line(png_);
            if (res < 0) throw EPixPNG("Read Image (PNG): Read Error");
            if (res > 0) throw EPixPNG("Read Image (PNG): Unexpected End of Data");
            // With a password, CurRow is copied to PrevRow before OnDecode changes it, so the next
            // row's filter is undone against the row as it was before OnDecode.
            if (!workPassword_.empty() && OnDecode) {
                png_.PrevRow = png_.CurRow;
                OnDecode(this, png_.CurRow.data() + 1, png_.RowLength - 1, y, workPassword_);
                PlaceRow(interlace_ ? p : -1, y, pw);
            } else {
                PlaceRow(interlace_ ? p : -1, y, pw);
                png_.SwapRows();
            }
            DoCallBack(++rowsDone);
        }
    }
    // Set only after every row is read, which tells ReadChunk and ReadStream the image is whole.
    Set(pcIDAT);
    ZLIBDecodeFlush(png_);
    ZLIBDecodeFinish(png_);
}

void TPixPNGReadStream::ConvertPAlpha() {
    // Does nothing when the alpha bitmap was not sized to the picture or the bitmap holds more
    // than 8 bits per pixel. An entry alpha of 0 becomes 255 in the alpha bitmap.
    if (AlphaBitmap->Width() != Width || AlphaBitmap->Height() != Height || BitCount > 8) return;
    for (int y = 0; y < Height; ++y) {
        const uint8_t* line = Bitmap_->ScanLine(y);
        uint8_t* a = AlphaBitmap->ScanLine(y);
        for (int x = 0; x < Width; ++x)
            a[x] = static_cast<uint8_t>(255 - paletteAlpha_[GetPixelIndex(line, x, BitCount)]);
    }
}
