#include "FontCheck.h"

#include "winlib/Dialogs.h"
#include "winlib/Forms.h"

#include <cstdio>

const char* const NoJapaneseFontNotice =
    "No installed font has Japanese characters, so Ruliform's texts will show as empty boxes.\n"
    "Install a Japanese font, for example the Debian package fonts-ipafont-gothic\n"
    "(sudo apt-get install fonts-ipafont-gothic), then start Ruliform again.";

bool WarnWhenNoJapaneseFont() {
    if (Screen->HasJapaneseFont()) return false;
    // Standard error too: started from a terminal, the reason is there to copy.
    std::fprintf(stderr, "Ruliform: %s\n", NoJapaneseFontNotice);
    std::fflush(stderr);
    ShowMessage(NoJapaneseFontNotice);
    return true;
}
