// The load rule for background pictures.
#pragma once

#include "winlib/Graphics.h"

class TABitmap;

// The largest background picture kept: what the largest paper offered shows at the resolution the
// program asks of every printer. A larger picture is reduced on load, in proportion.
TPictureLimit BackgroundPictureLimit();

// Loads Path into Target as the JPEG, PNG or Windows bitmap its first bytes show, whatever its
// name says; any other file is refused (EPictureRefused); an empty path loads nothing. A
// picture beyond BackgroundPictureLimit arrives reduced; transparent pixels arrive blended over
// white. Target changes only when the whole picture was read. Guarded, a failure is swallowed;
// otherwise the error passes on.
void LoadBackgroundPicture(const AnsiString& Path, TABitmap* Target, bool Guarded);
