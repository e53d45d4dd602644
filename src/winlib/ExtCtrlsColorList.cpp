// The colour list: the sixteen standard colours and four extended ones, each with a swatch and
// its name as the program's Japanese reader reads it.
#include "ExtCtrls.h"

#include "Forms.h"
#include "widgetset/WSExtCtrls.h"

#include <array>

namespace {
struct NamedColor {
    TColor color;
    const char* name;
};

// Rows follow this order: Colors, ColorNames and ItemIndex all index the array directly, so
// reordering or inserting an entry moves every stored index.
constexpr std::array<NamedColor, 20> kColors{{
    {clBlack, "黒"},
    {clMaroon, "えび茶"},
    {clGreen, "緑"},
    {clOlive, "オリーブ"},
    {clNavy, "紺"},
    {clPurple, "紫"},
    {clTeal, "青緑"},
    {clGray, "灰色"},
    {clSilver, "銀色"},
    {clRed, "赤"},
    {clLime, "黄緑"},
    {clYellow, "黄"},
    {clBlue, "青"},
    {clFuchsia, "赤紫"},
    {clAqua, "水色"},
    {clWhite, "白"},
    {clMoneyGreen, "マネーグリーン"},
    {clSkyBlue, "空色"},
    {clCream, "クリーム"},
    {clMedGray, "中間の灰色"},
}};
} // namespace

TColorListBox::TColorListBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetImpl(ws::CreateColorListBox(this));
    SetBounds(0, 0, 145, 97);
}

int TColorListBox::ItemCount() const {
    return static_cast<int>(kColors.size());
}

// An index outside 0..19 throws EStringListError naming it; Colors(20) gives "List index out of
// bounds (20)".
TColor TColorListBox::Colors(int i) const {
    if (i < 0 || i >= ItemCount())
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    return kColors[i].color;
}

AnsiString TColorListBox::ColorNames(int i) const {
    if (i < 0 || i >= ItemCount())
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    return kColors[i].name;
}

void TColorListBox::SetItemIndex(int i) {
    // Unlike Colors, an out-of-range index does not throw but clears the selection to -1 before
    // the widget is told to show it.
    itemIndex_ = i >= 0 && i < ItemCount() ? i : -1;
    ws::ColorListShowIndex(this);
}

TColor TColorListBox::Selected() const {
    // With nothing selected this answers clBlack, the same as row 0.
    return itemIndex_ >= 0 ? kColors[itemIndex_].color : clBlack;
}

// The first matching row is chosen; an unlisted colour leaves the selection as it was.
void TColorListBox::SetSelected(TColor c) {
    for (int i = 0; i < ItemCount(); ++i)
        if (kColors[i].color == c) {
            SetItemIndex(i);
            return;
        }
}

namespace wsevents {
void ColorListChosen(TColorListBox* List, int Row) {
    // A choice of the row already selected runs no OnClick; otherwise ItemIndex is set first, so
    // the handler reads the new row.
    if (Row == List->ItemIndex()) return;
    List->SetItemIndex(Row);
    RunGuarded([&] { Fire(List->OnClick, List); });
}
} // namespace wsevents
