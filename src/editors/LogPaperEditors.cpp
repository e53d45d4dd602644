// The log tab's editors: the smallest intervals and the group counts go into the main window's
// fields, which the log paper renderers read. A text the page cannot be drawn with gives way to
// the default in the field itself, so that the field shows what is drawn and kept.
#include "SpinCounts.h"
#include "TypedDecimal.h"
#include "shell/PaperSize.h"
#include "shell/Unit1.h"
#include "shell/WholeNumbers.h"

namespace {
// A smallest interval: a decimal number no longer than the paper, else "1" in the field.
double Interval(TForm1* f, TEdit* e) {
    double v;
    if (!TryStrToFloat(e->Text(), v) || !WithinPaper(f, v)) CorrectDecimal(e, "1");
    return StrToFloatDef(e->Text(), 1.0);
}

// A group count: a whole number of at least 1, else "1" in the field, as every count.
int GroupCount(TForm1* f, TEdit* e) {
    HoldCountWithinSpin(e, SpinOf(f, e), 1);
    return StrToWholeDef(e->Text(), 1);
}
} // namespace

void TForm1::Edit8Change(TObject* Sender) {
    LogMinX = Interval(this, Edit8);
    LogMinY = Interval(this, Edit9);
    LogGroupsX = GroupCount(this, Edit12);
    LogGroupsY = GroupCount(this, Edit11);
    // This is also the enter handler of four edits, so it frames its sender as entering does;
    // only a sender holding the focus, since only its exit takes the frame away again (the log
    // page itself and values put in from elsewhere get none).
    auto* field = dynamic_cast<TWinControl*>(Sender);
    if (field && field->Focused()) OnEnter(Sender);
    UpdatePreview();
}
