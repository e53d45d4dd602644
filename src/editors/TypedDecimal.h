// How a decimal field takes a text it cannot use, so that a number can be typed from its first
// key: a sign or a decimal point without a digit yet is completed to a number the next key
// continues; any other text gives way to the field's default, selected so that the next key
// replaces it. Either way the field shows a number, and that number is what is drawn and kept.
#pragma once

#include "winlib/StdCtrls.h"

// "." becomes "0." and " -." " -0." (the caret after them), "-" becomes "-0" with the 0 selected:
// true when the text was such a start and was completed. The write runs the edit's change
// handler, which checks the number.
bool CompleteDecimalStart(TEdit* Edit);

// Puts Default into the edit, selected so that the next key replaces it.
void PutCorrection(TEdit* Edit, const AnsiString& Default);

// The two together: the start of a number is completed, anything else corrected to Default.
void CorrectDecimal(TEdit* Edit, const AnsiString& Default);
