// The heaviest page of each paper kind: the largest values its fields take, typed in as a user
// types them (so the editors' own limits apply). Each names the field a keystroke benchmark types
// its last character into again.
#pragma once

#include "shell/Unit1.h"

#include <string>
#include <utility>
#include <vector>

// One benchmark page: the paper-kind tab to open, the texts to type and an optional last step. The
// order of texts matters, because their last entry is the field a keystroke benchmark types into
// again.
struct HeavyPage {
    const char* name;
    int page; // paper-kind tab
    // Each entry pairs a pointer to a TEdit member of TForm1 with the text to type into it.
    // ApplyHeavyPage types the entries in order. KeyField and KeyText read back(), so every page
    // needs at least one entry.
    std::vector<std::pair<TEdit * TForm1::*, const char*>> texts;
    // Runs after every text is typed: check boxes and combo choices that the texts alone do not
    // set. It is nullptr for pages that need none.
    void (*extra)(TForm1*) = nullptr;
    // The field of the last text: a keystroke deletes its last character, then types it again.
    TEdit* KeyField(TForm1* f) const { return f->*texts.back().first; }
    // Returned as a copy. Keystroke types this minus its last character, then the full text again,
    // so the text must have at least one character.
    std::string KeyText() const { return texts.back().second; }
};

// The table is built on the first call and kept for the program's lifetime. The benchmark
// registration keeps addresses of its elements, which stay valid because the vector is const and
// never changes.
inline const std::vector<HeavyPage>& HeavyPages() {
    // Pages that share a tab, such as the grid pages on tab 5, differ only in the values typed or
    // the extra step.
    static const std::vector<HeavyPage> pages = {
        {"graph_1mm_lines_297mm_thick",
         0,
         {{&TForm1::eMmX, "1"},
          {&TForm1::eMmY, "1"},
          {&TForm1::eDotX, "1000"},
          {&TForm1::eDotY, "1000"},
          {&TForm1::Edit32, "297"},
          {&TForm1::Edit33, "297"}},
         [](TForm1* f) {
             f->CheckGraphPaper1->SetChecked(true);
             f->ComboBox8->SetItemIndex(1);
         }},
        {"graph_1mm_dotted",
         0,
         {{&TForm1::eMmX, "1"}, {&TForm1::eMmY, "1"}, {&TForm1::eDotX, "1000"}, {&TForm1::eDotY, "1000"}},
         [](TForm1* f) { f->GraphPenStyle->SetItemIndex(2); }},
        {"log_1e7_columns_of_1e-5mm", 1, {{&TForm1::Edit8, "0.00001"}, {&TForm1::Edit12, "10000000"}}},
        {"manuscript_1000x1000", 2, {{&TForm1::Edit4, "1000"}, {&TForm1::Edit5, "1000"}}},
        {"multiline_1000x1000_297mm_thick_0.01mm_apart",
         3,
         {{&TForm1::EditFiveLineCount, "1000"},
          {&TForm1::EditLineCount1, "1000"},
          {&TForm1::EditFiveLineLSpace, "0.01"},
          {&TForm1::EditLineSize, "297"},
          {&TForm1::EditLineSizeEx, "297"},
          {&TForm1::Edit3, "2"}},
         [](TForm1* f) {
             f->CheckMultiline1->SetChecked(true);
             f->ComboBox3->SetItemIndex(1);
             f->ComboBox6->SetItemIndex(2);
         }},
        {"slant_1000x1000_side_1mm",
         4,
         {{&TForm1::Edit29, "1000"}, {&TForm1::Edit30, "1000"}, {&TForm1::Edit13, "1"}}},
        {"grid_1000x1000_pitch_1mm",
         5,
         {{&TForm1::Edit14, "1000"}, {&TForm1::Edit15, "1000"}, {&TForm1::Edit18, "1"}}},
        {"grid_dots_280x297mm_pitch_1mm",
         5,
         {{&TForm1::Edit14, "1000"},
          {&TForm1::Edit15, "1000"},
          {&TForm1::Edit18, "1"},
          {&TForm1::Edit17, "297"},
          {&TForm1::Edit16, "280"}}},
        {"grid_rings_280x297mm_pitch_1mm",
         5,
         {{&TForm1::Edit14, "1000"},
          {&TForm1::Edit15, "1000"},
          {&TForm1::Edit18, "1"},
          {&TForm1::Edit17, "297"},
          {&TForm1::Edit16, "280"}},
         [](TForm1* f) { f->CheckBox4->SetChecked(true); }},
        {"grid_rings_20mm_pitch_1mm",
         5,
         {{&TForm1::Edit14, "1000"},
          {&TForm1::Edit15, "1000"},
          {&TForm1::Edit18, "1"},
          {&TForm1::Edit17, "20"},
          {&TForm1::Edit16, "20"}},
         [](TForm1* f) { f->CheckBox4->SetChecked(true); }},
        {"arc_1mm_1440_divisions_1000_rings",
         6,
         {{&TForm1::Edit37, "1000"},
          {&TForm1::Edit38, "1000"},
          {&TForm1::Edit25, "1000"},
          {&TForm1::Edit26, "1440"},
          {&TForm1::Edit24, "1"}}},
        {"arc_1mm_5_rings",
         6,
         {{&TForm1::Edit37, "1000"},
          {&TForm1::Edit38, "1000"},
          {&TForm1::Edit25, "5"},
          {&TForm1::Edit24, "1"}}},
        {"arc_20mm_1440_divisions",
         6,
         {{&TForm1::Edit37, "1000"},
          {&TForm1::Edit38, "1000"},
          {&TForm1::Edit26, "1440"},
          {&TForm1::Edit24, "20"}}},
    };
    return pages;
}

// Applies a page in a fixed order: its tab first, then each text as a user would type it, then the
// extra step.
inline void ApplyHeavyPage(TForm1* f, const HeavyPage& p) {
    f->PageControl1->SetActivePageIndex(p.page);
    // The member pointer picks the edit from this form.
    for (const auto& [edit, text] : p.texts)
        (f->*edit)->UserSetText(text);
    // Runs last, so its choices are set after every change handler the typing caused.
    if (p.extra) p.extra(f);
}
