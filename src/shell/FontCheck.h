// The check at start that the program's Japanese texts can be shown at all.
#pragma once

// The notice given when no installed font has Japanese glyphs. It is English, so that it reads
// even then, and names the package that brings such a font.
extern const char* const NoJapaneseFontNotice;

// Gives the notice once, on standard error and in a box, when no installed font has Japanese
// glyphs; true when it was given.
bool WarnWhenNoJapaneseFont();
