// The one composition of a page for the preview and for print.
#include "SheetComposition.h"

#include "PaperKinds.h"
#include "Unit1.h"
#include "render/Unit4.h"

namespace {
void FillAll(TCanvas* c, TColor colour, const std::array<TRect, 4>& rects) {
    c->Brush()->SetColor(colour);
    c->Brush()->SetStyle(bsSolid);
    for (const TRect& r : rects)
        c->FillRect(r);
}

// The renderers of one device: the preview's at the screen's scale, or the sheet's.
struct TRenderers {
    void (*Background)(int Alpha);
    bool (*Pattern)(int Kind);
    void (*PageNumber)(bool Enabled);
    void (*Mark)(int Corner);
    void (*Frame)(bool Enabled, int Type);
};
bool PreviewPattern(int Kind) {
    DrawPreviewPattern(Kind);
    return false; // the preview counts nothing
}
const TRenderers PreviewRenderers{PreviewBackgroundImage, PreviewPattern, PreviewPageNumber, PreviewMark,
                                  PreviewHeader};
const TRenderers PrintRenderers{PrintBackgroundImage, DrawPrintPattern, PrintPageNumber, PrintMark,
                                PrintHeader};

void MarginLines(const TSheetTarget& t) {
    TCanvas* c = t.Canvas;
    c->Pen()->SetColor(0xFF0000);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psDot);
    c->Brush()->SetStyle(bsClear);
    if (!t.MarginLines) return;
    const int w = t.PaperArea.Right, h = t.PaperArea.Bottom;
    c->MoveTo(0, t.LineTop);
    c->LineTo(w, t.LineTop);
    c->MoveTo(0, t.LineBottom);
    c->LineTo(w, t.LineBottom);
    c->MoveTo(t.LineLeft, 0);
    c->LineTo(t.LineLeft, h);
    c->MoveTo(t.LineRight, 0);
    c->LineTo(t.LineRight, h);
}
} // namespace

bool ComposeSheet(TForm1* f, const TSheetTarget& t) {
    TCanvas* c = t.Canvas;
    c->Brush()->SetColor(t.Paper);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(t.PaperArea);
    if (t.InkBeforePicture) {
        c->Pen()->SetColor(t.Ink);
        c->Brush()->SetColor(t.Ink);
    }
    const TRenderers& draw = t.Preview ? PreviewRenderers : PrintRenderers;
    if (!f->BGImage.empty()) draw.Background(f->BGAlpha);
    // The strips hide the picture in the margins; the pattern and the text items that follow
    // may draw there, and show as they print.
    if (!f->BGImageCheckBox1->Checked()) FillAll(c, t.Paper, t.Strips);
    const bool counted = !f->CheckBlank->Checked() && draw.Pattern(f->PageControl1->ActivePageIndex());
    if (t.Preview) {
        // The pattern's dashes are as long as they print; the margin lines are the screen's own
        // dotted lines.
        c->Pen()->SetDashScale(1.0);
        MarginLines(t);
    } else {
        c->Brush()->SetColor(t.Paper);
    }
    draw.PageNumber(f->CheckBox2->Checked());
    draw.Mark(f->MarkPos);
    draw.Frame(f->CheckBoxHeader->Checked(), f->FrameIndex);
    // Nothing prints in the printer's unprintable border: the preview shows it as bare paper.
    if (t.HasBorder) {
        FillAll(c, t.Paper, t.Border);
        c->Brush()->SetStyle(bsClear);
    }
    return counted;
}
