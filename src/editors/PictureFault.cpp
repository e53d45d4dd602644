/*
 * Turns an exception raised while loading a picture into a Japanese message for the user.
 * PictureFaultText tests the error's dynamic type in a fixed order, and the first match wins. PNG
 * reader errors go on to PngFaultText, which sorts them by the exact text the reader put in the
 * message. Anything not recognised gets the general "not a valid picture format" text.
 */
#include "PictureFault.h"

#include "image/Pixpngstream.h"
#include "image/Pixpngtypes.h"
#include "winlib/SysUtils.h"

#include <new>

namespace {

// The PNG reader's header checks: values the format does not define.
bool IsPngHeaderFault(const AnsiString& Message) {
    // Messages are compared as exact strings, so a header message worded any other way falls
    // through to the damaged-or-truncated text.
    for (const char* m : {"Read Header(PNG): Error ColorType", "Read Header(PNG): not support Compression",
                          "Read Header(PNG): not supprt Filter", "Read Header(PNG): not interlace type",
                          "Read Header(PNG): Error Bitdepth", "Read Header(PNG): Error BitDepth",
                          "Read Header(PNG): not Use AlphaChannel"})
        if (Message == m) return true;
    return false;
}

AnsiString PngFaultText(const EPixPNG& Error) {
    // The size limit is tested by type before any message text, and the text states both limits.
    if (dynamic_cast<const EPixPNGTooLarge*>(&Error))
        return "画像が大きすぎます（PNG画像は幅 " + IntToStr(PixPNGMaxWidth) + " 画素まで、全体で " +
               IntToStr(PixPNGMaxPixels()) + " 画素まで）。";
    if (Error.Message == "Read Header(PNG): Error ImageSize") return "画像の幅か高さが 0 です。";
    if (Error.Message == "PNG LoadStream: Not PNG Format") return "PNG画像ではありません。";
    if (IsPngHeaderFault(Error.Message)) return "PNG画像の見出しに、形式にない値があります。壊れています。";
    return "PNG画像が壊れているか、途中で切れています。";
}

} // namespace

AnsiString PictureFaultText(const std::exception& Error) {
    // The limit is shown in whole megabytes: the byte count shifted right by 20, with any fraction
    // dropped, so 67108864 bytes shows as 64.
    if (dynamic_cast<const EFileTooLarge*>(&Error))
        return "ファイルが大きすぎます（" + IntToStr(TFileStream::MaxOpenedFileBytes >> 20) + " MB まで）。";
    if (dynamic_cast<const EFOpenError*>(&Error)) return "ファイルを開けません。";
    // A refused picture already carries text meant for the user, and it is passed on unchanged.
    if (const auto* refused = dynamic_cast<const EPictureRefused*>(&Error)) return refused->Message;
    if (const auto* png = dynamic_cast<const EPixPNG*>(&Error)) return PngFaultText(*png);
    if (dynamic_cast<const EJPEG*>(&Error))
        return "JPEG画像として読めません。壊れているか、途中で切れています。";
    if (dynamic_cast<const EInvalidGraphic*>(&Error))
        return "ビットマップ画像として読めません。壊れているか、途中で切れています。";
    if (dynamic_cast<const EReadError*>(&Error)) return "ファイルが途中で切れています。";
    // Running out of memory and running out of system resources give the same message.
    if (dynamic_cast<const std::bad_alloc*>(&Error) || dynamic_cast<const EOutOfResources*>(&Error))
        return "画像が大きすぎて、読み込むためのメモリが足りません。";
    return "画像の形式が正しくありません。";
}
