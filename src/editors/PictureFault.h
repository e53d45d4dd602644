// What the user is told when a chosen picture cannot be read.
#pragma once

#include "winlib/System.h"

#include <exception>

// The cause in the user's words, from the error the load raised: the file could not be opened or
// is too large to open, the picture is of a kind not read or beyond a stated limit (the message
// names the kind or the limit), or it is damaged.
AnsiString PictureFaultText(const std::exception& Error);
