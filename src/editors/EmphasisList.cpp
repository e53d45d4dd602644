// The per-line emphasis list of multi-line paper: one row of MultiLine_individual per line that
// has its own colour, thickness and line type, mirrored by the line numbers in ListBox1. The
// rows are read from the main window's copy of the table; changes go through EmphasisStore,
// which keeps the file, the copy and the list in step.
#include "EmphasisStore.h"
#include "shell/PaperSize.h"
#include "shell/Unit1.h"
#include "shell/WholeNumbers.h"

namespace {
struct EmphasisRow : TEmphasisRow {
    bool found = false;
};

// The line number of a list item. Items are the decimal texts of their rows' numbers, so an
// item that is not a whole number has no row (and never reaches a statement as text).
bool ItemNumber(const AnsiString& Text, int& Number) {
    return TryStrToWhole(Text, Number);
}

EmphasisRow ReadRow(TForm1* f, const AnsiString& ItemText) {
    EmphasisRow row;
    int number;
    if (!ItemNumber(ItemText, number)) return row;
    if (const TEmphasisRow* stored = f->EmphasisRows.Find(number)) {
        static_cast<TEmphasisRow&>(row) = *stored;
        row.found = true;
    }
    return row;
}

// The editors' values, or false (with a message) for a line number that is not a whole number
// of at least 1, or a line thicker than the paper or of a negative thickness. Nothing falls back:
// a guessed number would replace another line's row. The thickness has no fallback either: a
// text that is not a number raises the conversion error here, before anything is changed.
bool ReadEditors(TForm1* f, EmphasisRow& row) {
    if (!TryStrToWhole(f->Edit31->Text(), row.No) || row.No < 1) {
        ShowMessage("何本目かは1以上の整数で入力してください（" + f->Edit31->Text() + "）");
        return false;
    }
    row.Color = f->Panel7->Color();
    row.Size = StrToFloat(f->Edit34->Text());
    row.Type = f->ComboBox11->ItemIndex();
    if (!WithinPaper(f, row.Size)) {
        ShowMessage("用紙より太い線は設定できません（" + IntToStr(static_cast<long long>(PaperSideMm(f))) +
                    "mm以下）");
        return false;
    }
    // A negative thickness would draw no line at all: refused the same way.
    if (row.Size < 0) {
        ShowMessage("負の太さの線は設定できません（0mm以上）");
        return false;
    }
    return true;
}

AnsiString TypeName(TComboBox* Types, int Type) {
    return Type >= 0 && Type < Types->ItemCount() ? Types->Item(Type) : AnsiString();
}
} // namespace

void TForm1::Button14Click(TObject*) {
    EmphasisRow row;
    if (!ReadEditors(this, row)) return;
    if (emphasis::Insert(this, row)) UpdatePreview();
}

void TForm1::Button15Click(TObject*) {
    if (ListBox1->ItemIndex() == -1) return;
    // The selected items with a row go together, or none of them; items that are no number have
    // no row and simply leave the list.
    std::vector<int> numbers;
    for (int i = ListBox1->ItemCount() - 1; i >= 0; --i) {
        if (!ListBox1->Selected(i)) continue;
        int number;
        if (ItemNumber(ListBox1->Item(i), number))
            numbers.push_back(number);
        else
            ListBox1->DeleteItem(i);
    }
    if (emphasis::Delete(this, numbers)) UpdatePreview();
}

void TForm1::Button13Click(TObject*) {
    const int current = ListBox1->ItemIndex();
    if (current == -1) return;
    EmphasisRow row;
    if (!ReadEditors(this, row)) return;
    // The current row goes, and the editors' values replace the row of their number, whether
    // that is the current one or another that exists already.
    int number;
    const bool hasRow = ItemNumber(ListBox1->Item(current), number);
    if (!hasRow) ListBox1->DeleteItem(current);
    if (emphasis::Replace(this, hasRow ? &number : nullptr, row)) UpdatePreview();
}

void TForm1::ListBox1DrawItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState State) {
    DrawEmphasisItem(ListBox1->Canvas(), Index, Rect, State);
}

void TForm1::DrawEmphasisItem(TCanvas* Canvas, int Index, const TRect& Rect, TOwnerDrawState State) {
    const AnsiString text = ListBox1->Item(Index);
    const EmphasisRow row = ReadRow(this, text);
    const bool selected = (State & odSelected) != 0;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(selected ? clHighlight : clWindow);
    Canvas->Font()->SetColor(selected ? clHighlightText : clWindowText);
    Canvas->FillRect(Rect);
    if (!row.found) {
        // The list and the table disagree: show the item as it stands.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(Rect.Left + 16, Rect.Top, text);
        return;
    }
    Canvas->Brush()->SetColor(row.Color);
    Canvas->FillRect(TRect(Rect.Left, Rect.Top, Rect.Left + 12, Rect.Bottom));
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(Rect.Left + 16, Rect.Top,
                    IntToStr(row.No) + "本目" + FloatToStr(row.Size) + "mm" + TypeName(ComboBox11, row.Type));
}

void TForm1::ListBox1Click(TObject*) {
    const int current = ListBox1->ItemIndex();
    if (current == -1) return;
    const EmphasisRow row = ReadRow(this, ListBox1->Item(current));
    if (!row.found) return;
    Edit31->SetText(IntToStr(row.No));
    Edit34->SetText(FloatToStr(row.Size));
    Panel7->SetColor(row.Color);
    ComboBox11->SetItemIndex(row.Type);
}

void TForm1::Panel7Click(TObject*) {
    if (ColorDialog1->Execute()) Panel7->SetColor(ColorDialog1->Color());
    ColorDialog1->SetColor(Panel2->Color());
}
