// The live preview: the page built at screen scale once for each change, zoom and panning.
#include "Unit1.h"

#include "Abitmap.h"
#include "SheetTargets.h"
#include "render/RenderConventions.h"

#include <utility>

namespace {
constexpr long double kInchPerMm = 0.03937007874015748L;

// The paper length rounded to three significant digits, as the preview sizes it.
double RoundedPaperMm(int paperPx, double pxPerMm) {
    return StrToFloat(FloatToStrF(paperPx / pxPerMm, ffGeneral, 3, 0));
}
} // namespace

int PreviewBoxLength(int PixelsPerInch, int PaperPx, double PxPerMm, double ZoomPercent) {
    // The zoom stays in extended precision with the rest of the product: held as a double, 100 %
    // would be exactly 1 and a 5-inch paper at 72 dpi would come out one pixel short.
    const long double zoom = static_cast<long double>(ZoomPercent) * 0.01;
    const double mm = RoundedPaperMm(PaperPx, PxPerMm);
    return static_cast<int>(PixelsPerInch * kInchPerMm * mm * zoom);
}

void TForm1::ApplyPreviewSize() {
    // With no zoom selected the default 40 % stands in, as for the preview scale.
    const double percent = PreviewZoomPercent(this);
    // The whole paper, whatever its unprintable border, at the printer's own scale.
    PreViewBox->SetWidth(PreviewBoxLength(ScreenPixelsPerInchX(), PrinterRef->GetDeviceCaps(PHYSICALWIDTH),
                                          PxPerMmX, percent));
    PreViewBox->SetHeight(PreviewBoxLength(ScreenPixelsPerInchY(), PrinterRef->GetDeviceCaps(PHYSICALHEIGHT),
                                           PxPerMmY, percent));
    // Whatever changed the size (zoom, printer, paper, orientation), the whole box stays in reach.
    if (ScrollBox1->VertRange() != PreViewBox->Height() + 30)
        ScrollBox1->SetVertRange(PreViewBox->Height() + 30);
    if (ScrollBox1->HorzRange() != PreViewBox->Width() + 30)
        ScrollBox1->SetHorzRange(PreViewBox->Width() + 30);
}

void TForm1::UpdatePreview() {
    // Before creation has made the preview bitmap (a handler run while the window is still
    // being built) there is no page to draw.
    if (!PreviewBitmap || !PrinterRef) return;
    if (PreviewHeld > 0) {
        PreviewWanted = true;
        return;
    }
    ++PreviewBuilds;
    ApplyPreviewSize();
    PreviewBitmap->SetSize(PreViewBox->Width(), PreViewBox->Height());
    const TSheetTarget sheet = PreviewSheetTarget(this, PreviewScaleSingle(this));
    ComposeSheet(this, sheet);
    PreviewBuiltPage = PageControl1->ActivePageIndex();
    sheet.Canvas->Pen()->SetWidth(1);
    PreViewBox->Canvas()->Draw(0, 0, PreviewBitmap);
}

void TForm1::ChangeWithOneBuild(const std::function<void()>& Change) {
    ++PreviewHeld;
    try {
        Change();
    } catch (...) {
        // The change's error goes on to its caller; what it changed before it failed is shown
        // all the same, as far as the page can be built.
        if (--PreviewHeld == 0 && std::exchange(PreviewWanted, false)) {
            try {
                UpdatePreview();
            } catch (...) {
            }
        }
        throw;
    }
    if (--PreviewHeld == 0 && std::exchange(PreviewWanted, false)) UpdatePreview();
}

// The box keeps the page as last built on its surface: a paint shows it as it stands, without
// building it again or asking the database for the print count.
void TForm1::PreViewBoxPaint(TObject*) {}

void TForm1::PageControl1Change(TObject*) {
    ShowPrintCount();
    // The page's own show handler may have built it already (the log paper takes its intervals
    // and builds).
    if (PreviewBuiltPage != PageControl1->ActivePageIndex()) UpdatePreview();
}

void TForm1::ReadPrintCounts() {
    for (size_t kind = 0; kind < PrintCountsShown.size(); ++kind)
        PrintCountsShown[kind] = ReadPrintCount(static_cast<int>(kind));
}

void TForm1::ShowPrintCount() {
    const int page = PageControl1->ActivePageIndex();
    const bool known = page >= 0 && page < static_cast<int>(PrintCountsShown.size());
    StatusBar1->Panels(1)->Text =
        "総印刷枚数：" + IntToStr(known ? PrintCountsShown[static_cast<size_t>(page)] : 0);
    StatusBar1->PanelsChanged();
}

void TForm1::GraphPenStyleChange(TObject*) {
    UpdatePreview();
}
void TForm1::CheckBlankClick(TObject*) {
    UpdatePreview();
}
void TForm1::View(TObject*) {
    UpdatePreview();
}

void TForm1::ComboBox1Change(TObject*) {
    ApplyPreviewSize();
    UpdatePreview();
}

// A zoom step sizes and builds the preview once, also at the end of the list where the
// selection stays.
void TForm1::ToolZoomButton1Click(TObject* Sender) {
    if (ComboBox1->ItemIndex() > 0) ComboBox1->SetItemIndex(ComboBox1->ItemIndex() - 1);
    ComboBox1Change(Sender);
}

void TForm1::ToolZoomButton2Click(TObject* Sender) {
    if (ComboBox1->ItemIndex() < ComboBox1->ItemCount() - 1)
        ComboBox1->SetItemIndex(ComboBox1->ItemIndex() + 1);
    ComboBox1Change(Sender);
}

void TForm1::PreViewBoxMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbRight) return;
    PanDragging = true;
    PanStartX = X;
    PanStartY = Y;
}

void TForm1::PreViewBoxMouseMove(TObject*, TShiftState, int X, int Y) {
    if (!PanDragging) return;
    ScrollBox1->SetVertPosition(ScrollBox1->VertPosition() + PanStartY - Y);
    ScrollBox1->SetHorzPosition(ScrollBox1->HorzPosition() + PanStartX - X);
}

void TForm1::PreViewBoxMouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbRight) PanDragging = false;
}

void TForm1::SpaceLineView1Click(TObject*) {
    SpaceLineView1->SetChecked(!SpaceLineView1->Checked());
    UpdatePreview();
}

void TForm1::MenuViewZoomClick(TObject*) {
    MenuViewZoom->SetChecked(!MenuViewZoom->Checked());
    ToolBar3->SetVisible(!ToolBar3->Visible());
}

void TForm1::MenuViewPrintClick(TObject*) {
    MenuViewPrint->SetChecked(!MenuViewPrint->Checked());
    ToolBar1->SetVisible(!ToolBar1->Visible());
}

void TForm1::MenuViewFile1Click(TObject*) {
    MenuViewFile1->SetChecked(!MenuViewFile1->Checked());
    ToolBar4->SetVisible(!ToolBar4->Visible());
}

void TForm1::FormResize(TObject*) {
    if (StatusBar1->PanelCount() > 0) {
        StatusBar1->Panels(0)->Width = StatusBar1->Width() - 400;
        StatusBar1->PanelsChanged();
    }
}
