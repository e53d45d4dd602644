#include "TypedDecimal.h"

namespace {
// Blanks, then a sign and/or a decimal point, and nothing else: where a typed number starts.
bool IsDecimalStart(const AnsiString& S) {
    size_t i = 0;
    while (i < S.size() && S[i] == ' ')
        ++i;
    const size_t signAt = i;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) ++i;
    const bool sign = i > signAt;
    const bool point = i < S.size() && S[i] == '.';
    if (point) ++i;
    return i == S.size() && (sign || point);
}
} // namespace

bool CompleteDecimalStart(TEdit* Edit) {
    const AnsiString text = Edit->Text();
    if (!IsDecimalStart(text)) return false;
    // The digit goes before a trailing point ("-." -> "-0.", the caret after it) and after a lone
    // sign ("-" -> "-0", the 0 selected, so that the next digit takes its place).
    const bool point = text.back() == '.';
    const AnsiString completed = point ? text.substr(0, text.size() - 1) + "0." : text + "0";
    Edit->SetText(completed);
    // The change handler may have refused the completed number and selected its correction.
    if (Edit->Text() != completed) return true;
    const int end = static_cast<int>(completed.size());
    if (point)
        Edit->SetSelStart(end);
    else
        Edit->SetSelection(end - 1, 1);
    return true;
}

void PutCorrection(TEdit* Edit, const AnsiString& Default) {
    Edit->SetText(Default);
    Edit->SelectAll();
}

void CorrectDecimal(TEdit* Edit, const AnsiString& Default) {
    if (!CompleteDecimalStart(Edit)) PutCorrection(Edit, Default);
}
