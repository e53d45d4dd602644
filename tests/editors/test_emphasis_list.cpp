// The per-line emphasis list: the rows of MultiLine_individual behind ListBox1 and its editors.
#include "EditorFixture.h"

#include "winlib/Graphics.h"

#include <sqlite3.h>

#include <optional>

namespace {
// Row holds one record of MultiLine_individual in the column order that Rows selects: number,
// colour, size, type.
struct Row {
    int no;
    TColor color;
    double size;
    int type;
};

// Items copies the items in display order, so tests compare the whole list, order included.
std::vector<AnsiString> Items(TListBox* l) {
    std::vector<AnsiString> out;
    for (int i = 0; i < l->ItemCount(); ++i)
        out.push_back(l->Item(i));
    return out;
}
} // namespace

// The fixture reads the table directly through f->DbHandle. Each check therefore sees what is
// stored, separately from what ListBox1 shows, while the helpers drive the editors and buttons as
// a user would.
class EmphasisListTest : public EditorTest {
  protected:
    // The query orders rows by no, so Numbers is numerically sorted even where the list box sorts
    // as text. The loop stops at the first step that yields no row, so an empty table gives an
    // empty vector.
    std::vector<Row> Rows() const {
        std::vector<Row> out;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(f->DbHandle, "select no,color,size,type from MultiLine_individual order by no", -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.push_back({sqlite3_column_int(stmt, 0), static_cast<TColor>(sqlite3_column_int(stmt, 1)),
                           sqlite3_column_double(stmt, 2), sqlite3_column_int(stmt, 3)});
        sqlite3_finalize(stmt);
        return out;
    }
    std::vector<int> Numbers() const {
        std::vector<int> out;
        for (const Row& r : Rows())
            out.push_back(r.no);
        return out;
    }
    // RowOf gives an empty optional when no row has that number. Tests dereference it only where a
    // row is expected.
    std::optional<Row> RowOf(int no) const {
        for (const Row& r : Rows())
            if (r.no == no) return r;
        return std::nullopt;
    }
    // The line number goes in Edit31, the colour in Panel7, the thickness in Edit34 and the type
    // in ComboBox11's index. The first test below confirms this mapping against the stored row.
    void SetEditors(const char* no, TColor color, const char* size, int type) {
        f->Edit31->SetText(no);
        f->Panel7->SetColor(color);
        f->Edit34->SetText(size);
        f->ComboBox11->SetItemIndex(type);
    }
    // Add fills the editors with these defaults unless told otherwise, then clicks Button14, the
    // add button.
    void Add(const char* no, TColor color = clBlack, const char* size = "0.1", int type = 0) {
        SetEditors(no, color, size, type);
        f->Button14->Click();
    }
    // Every text given is selected, and the first becomes the current item, which Delete and
    // Replace need.
    void Select(std::initializer_list<const char*> texts) {
        for (const char* t : texts)
            f->ListBox1->SetSelected(f->ListBox1->IndexOfItem(t), true);
        f->ListBox1->SetItemIndex(f->ListBox1->IndexOfItem(*texts.begin()));
    }
};

TEST_F(EmphasisListTest, AddStoresTheEditorsAndANumberOnlyOnce) {
    MarkPreviewStale();
    Add("7", 0x004080FF, "0.5", 1);
    EXPECT_TRUE(PreviewRebuilt());
    // A second Add of number 7 must keep the first row's colour 0x004080FF, size 0.5 and type 1,
    // and leave one list item.
    Add("7", clRed, "2", 3); // the first row stays as it was
    ASSERT_EQ(Rows().size(), 1u);
    const Row r = Rows()[0];
    EXPECT_EQ(r.no, 7);
    EXPECT_EQ(r.color, 0x004080FF);
    EXPECT_DOUBLE_EQ(r.size, 0.5);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"7"}));
}

TEST_F(EmphasisListTest, AddListsTheNumberItStores) {
    // The item is the decimal text of the row's number, so the list shows every row it keeps
    // and the renderer, which looks lines up by that text, finds it.
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"07", 7}, {" 16", 16}, {"+3", 3}, {"1", 1}, {"2147483647", 2147483647}};
    for (const Case& c : cases) {
        Add(c.typed);
        EXPECT_TRUE(RowOf(c.stored).has_value()) << c.typed;
        EXPECT_GE(f->ListBox1->IndexOfItem(IntToStr(c.stored)), 0) << c.typed;
    }
    // The list sorts as text, so "16" and "2147483647" come before "3", while Numbers is sorted
    // numerically.
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"1", "16", "2147483647", "3", "7"}));
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 3, 7, 16, 2147483647}));
}

TEST_F(EmphasisListTest, ALineNumberThatIsNoWholeNumberOfAtLeastOneChangesNothing) {
    // A number guessed in its place would overwrite another line's row; a number below 1 is a
    // line that is never drawn.
    Add("1", clBlue, "0.3", 1);
    Add("5", clYellow, "0.2", 2);
    // The refused texts are a full-width digit, a negative, zero, non-digits, empty text, hex and
    // dollar prefixes, a fraction, and 2147483648, one past the largest int.
    const char* refused[] = {"５", "-5", "0", "x", "", "1 or 1=1", "0x10", "$10", "2.5", "2147483648"};
    for (TButton* b : {f->Button14, f->Button13}) {
        for (const char* typed : refused) {
            ShownMessages().clear();
            f->ListBox1->SetItemIndex(f->ListBox1->IndexOfItem("5"));
            SetEditors(typed, clRed, "1", 3);
            MarkPreviewStale();
            b->Click();
            ASSERT_EQ(ShownMessages().size(), 1u) << b->Name() << " " << typed;
            EXPECT_EQ(ShownMessages()[0].Text,
                      AnsiString("何本目かは1以上の整数で入力してください（") + typed + "）");
            EXPECT_FALSE(PreviewRebuilt()) << b->Name() << " " << typed;
            EXPECT_EQ(Numbers(), (std::vector<int>{1, 5})) << b->Name() << " " << typed;
            EXPECT_EQ(RowOf(1)->color, clBlue) << b->Name() << " " << typed;
            EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"1", "5"})) << b->Name() << " " << typed;
        }
    }
}

TEST_F(EmphasisListTest, AThousandRowsAreListedAndDeletedInOneCommit) {
    constexpr int kRows = 1002;
    // All 1002 rows go straight into the table inside one explicit transaction; Restart must then
    // list every one of them.
    sqlite3_exec(f->DbHandle, "begin", nullptr, nullptr, nullptr);
    for (int no = 1; no <= kRows; ++no) {
        const std::string sql = "insert into MultiLine_individual(no,color,size,type) values(" +
                                std::to_string(no) + ",255,0.5,1)";
        sqlite3_exec(f->DbHandle, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(f->DbHandle, "commit", nullptr, nullptr, nullptr);
    Restart();
    ASSERT_EQ(f->ListBox1->ItemCount(), kRows);
    for (int i = 0; i < kRows; ++i)
        f->ListBox1->SetSelected(i, true);
    f->ListBox1->SetItemIndex(0);
    // Each commit writes the database file through to the disk: one for the whole deletion.
    int commits = 0;
    // The hook counts each commit on the connection, and returning 0 lets every commit through. It
    // is removed right after the click, so the later Rows query is not counted.
    sqlite3_commit_hook(
        f->DbHandle,
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    f->Button15->Click();
    sqlite3_commit_hook(f->DbHandle, nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(f->ListBox1->ItemCount(), 0);
}

TEST_F(EmphasisListTest, ItemsSortAsText) {
    for (const char* n : {"2", "10", "5"})
        Add(n);
    // Sorted as strings, "10" comes before "2".
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"10", "2", "5"}));
}

TEST_F(EmphasisListTest, DeleteRemovesEverySelectedItemAndItsRow) {
    for (const char* n : {"3", "4", "5", "6", "8"})
        Add(n);
    // Three of the five items are selected. Delete must remove all three rows and items, leaving 5
    // and 8.
    Select({"3", "4", "6"});
    MarkPreviewStale();
    f->Button15->Click();
    EXPECT_TRUE(PreviewRebuilt());
    EXPECT_EQ(Numbers(), (std::vector<int>{5, 8}));
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"5", "8"}));
}

TEST_F(EmphasisListTest, DeleteAndReplaceNeedACurrentItem) {
    Add("3");
    f->ListBox1->SetSelected(0, true);
    // Items are selected but none is current (index -1). The editors hold a valid 9, so only the
    // missing current item stops Replace, and Delete does nothing either.
    f->ListBox1->SetItemIndex(-1);
    SetEditors("9", clRed, "1", 2);
    for (TButton* b : {f->Button15, f->Button13}) {
        MarkPreviewStale();
        b->Click();
        EXPECT_FALSE(PreviewRebuilt()) << b->Name();
        EXPECT_EQ(Numbers(), (std::vector<int>{3})) << b->Name();
        EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"3"})) << b->Name();
    }
}

TEST_F(EmphasisListTest, ReplaceMovesTheCurrentRowToTheEditorsNumber) {
    Add("5", clBlue, "0.3", 1);
    Add("8");
    f->ListBox1->SetItemIndex(f->ListBox1->IndexOfItem("5"));
    SetEditors("6", clLime, "1.5", 4);
    MarkPreviewStale();
    // Replace must remove current row 5 and store the editors' colour, size and type under number
    // 6.
    f->Button13->Click();
    EXPECT_TRUE(PreviewRebuilt());
    EXPECT_EQ(Numbers(), (std::vector<int>{6, 8}));
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"6", "8"}));
    const Row r = *RowOf(6);
    EXPECT_EQ(r.color, clLime);
    EXPECT_DOUBLE_EQ(r.size, 1.5);
    EXPECT_EQ(r.type, 4);

    // Replacing a row with its own number gives it the new values.
    f->ListBox1->SetItemIndex(f->ListBox1->IndexOfItem("8"));
    SetEditors("8", clRed, "2.25", 2);
    f->Button13->Click();
    EXPECT_EQ(RowOf(8)->color, clRed);
    EXPECT_DOUBLE_EQ(RowOf(8)->size, 2.25);
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"6", "8"}));
}

TEST_F(EmphasisListTest, AThicknessThatIsNoNumberStopsAddAndReplace) {
    Add("4");
    for (TButton* b : {f->Button14, f->Button13}) {
        ShownMessages().clear();
        f->ListBox1->SetItemIndex(0);
        // A full-width thickness is refused by an exception box, not a plain message, for both Add
        // and Replace.
        SetEditors("9", clRed, "０．５", 0);
        MarkPreviewStale();
        b->Click();
        // The box the user reads says why, in Japanese.
        EXPECT_EQ(ExceptionBoxes(),
                  (std::vector<AnsiString>{"「０．５」は数として読めません。半角の数字で入力してください。"}))
            << b->Name();
        EXPECT_FALSE(PreviewRebuilt()) << b->Name();
        EXPECT_EQ(Numbers(), (std::vector<int>{4})) << b->Name();
        EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"4"})) << b->Name();
    }
}

TEST_F(EmphasisListTest, AnItemThatIsNoNumberCannotReachOtherRows) {
    Add("3");
    Add("1");
    // The item exists only in the list. Deleting it must leave rows 1 and 3, and the stray item
    // must leave the list.
    f->ListBox1->AddItem("1 or 1=1"); // the list and the table disagree
    Select({"1 or 1=1"});
    f->Button15->Click();
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"1", "3"}));
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 3}));
}

TEST_F(EmphasisListTest, TheListShowsEveryRowAfterAnyEdit) {
    // Whatever was typed and whichever buttons were used, the next start lists exactly the rows
    // that are left, and deleting every item leaves no row behind.
    Add("0x10");
    Add("1 or 1=1");
    Add("05");
    Add("12");
    f->ListBox1->SetItemIndex(f->ListBox1->IndexOfItem("12"));
    SetEditors("20", clRed, "0.5", 1);
    f->Button13->Click();
    const std::vector<AnsiString> listed = Items(f->ListBox1);
    Restart();
    EXPECT_EQ(Items(f->ListBox1), listed);
    for (int i = 0; i < f->ListBox1->ItemCount(); ++i)
        f->ListBox1->SetSelected(i, true);
    f->ListBox1->SetItemIndex(0);
    f->Button15->Click();
    EXPECT_TRUE(Rows().empty());
    Restart();
    EXPECT_EQ(f->ListBox1->ItemCount(), 0);
}

TEST_F(EmphasisListTest, ReplaceOntoAnotherExistingNumberReplacesThatRow) {
    Add("5", clBlue, "0.3", 1);
    Add("6", clYellow, "0.2", 2);
    f->ListBox1->SetItemIndex(f->ListBox1->IndexOfItem("5"));
    SetEditors("6", clLime, "1.5", 4);
    // Replacing 5 onto existing 6 must leave only row 6, carrying the editors' values.
    f->Button13->Click();
    EXPECT_EQ(Numbers(), (std::vector<int>{6}));
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"6"}));
    const Row r = *RowOf(6);
    EXPECT_EQ(r.color, clLime);
    EXPECT_DOUBLE_EQ(r.size, 1.5);
    EXPECT_EQ(r.type, 4);
}

TEST_F(EmphasisListTest, AThicknessLargerThanThePaperIsRefused) {
    Add("4");
    for (TButton* b : {f->Button14, f->Button13}) {
        // 1e9, 298 and -1e9 all get the paper message. -1e9 falls there rather than under the
        // negative message of the next test.
        for (const char* size : {"1e9", "298", "-1e9"}) {
            ShownMessages().clear();
            f->ListBox1->SetItemIndex(0);
            SetEditors("9", clRed, size, 0);
            MarkPreviewStale();
            b->Click();
            ASSERT_EQ(ShownMessages().size(), 1u) << b->Name() << " " << size;
            EXPECT_EQ(ShownMessages()[0].Kind, ShownMessageKind::Message);
            EXPECT_EQ(ShownMessages()[0].Text, "用紙より太い線は設定できません（297mm以下）");
            EXPECT_FALSE(PreviewRebuilt()) << b->Name() << " " << size;
            EXPECT_EQ(Numbers(), (std::vector<int>{4})) << b->Name() << " " << size;
            EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"4"})) << b->Name() << " " << size;
        }
    }
    // 297 mm sits exactly on the bound and must be accepted.
    SetEditors("9", clRed, "297", 0); // as thick as A4 is long
    f->Button14->Click();
    EXPECT_EQ(Numbers(), (std::vector<int>{4, 9}));
}

TEST_F(EmphasisListTest, ANegativeThicknessIsRefusedLikeOneLargerThanThePaper) {
    Add("4");
    for (TButton* b : {f->Button14, f->Button13}) {
        for (const char* size : {"-5", "-0.01"}) {
            ShownMessages().clear();
            f->ListBox1->SetItemIndex(0);
            SetEditors("6", clRed, size, 1);
            MarkPreviewStale();
            b->Click();
            ASSERT_EQ(ShownMessages().size(), 1u) << b->Name() << " " << size;
            EXPECT_EQ(ShownMessages()[0].Kind, ShownMessageKind::Message);
            EXPECT_EQ(ShownMessages()[0].Text, "負の太さの線は設定できません（0mm以上）");
            EXPECT_FALSE(PreviewRebuilt()) << b->Name() << " " << size;
            EXPECT_EQ(Numbers(), (std::vector<int>{4})) << b->Name() << " " << size;
            EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"4"})) << b->Name() << " " << size;
        }
    }
    // Zero is accepted, so the negative bound is strict.
    SetEditors("6", clRed, "0", 1); // no thickness is a thickness
    f->Button14->Click();
    EXPECT_EQ(Numbers(), (std::vector<int>{4, 6}));
}

TEST_F(EmphasisListTest, ClickLoadsTheRowIntoTheEditors) {
    Add("12", 0x00336699, "0.75", 3);
    SetEditors("1", clBlack, "0.1", 0);
    // The click must load row 12 back into all four editors; the size shows as "0.75".
    f->ListBox1->UserClickItem(f->ListBox1->IndexOfItem("12"));
    EXPECT_EQ(f->Edit31->Text(), "12");
    EXPECT_EQ(f->Edit34->Text(), "0.75");
    EXPECT_EQ(f->Panel7->Color(), 0x00336699);
    EXPECT_EQ(f->ComboBox11->ItemIndex(), 3);
}

TEST_F(EmphasisListTest, ClickOnAnItemWithoutRowLeavesTheEditors) {
    f->ListBox1->AddItem("20"); // the list and the table disagree
    SetEditors("2", clRed, "0.4", 1);
    // A click on an item with no row behind it must leave all four editors as they were.
    f->ListBox1->UserClickItem(0);
    EXPECT_EQ(f->Edit31->Text(), "2");
    EXPECT_EQ(f->Edit34->Text(), "0.4");
    EXPECT_EQ(f->Panel7->Color(), clRed);
    EXPECT_EQ(f->ComboBox11->ItemIndex(), 1);
}

TEST_F(EmphasisListTest, RowsAreListedAgainAtTheNextStart) {
    Add("9", clNavy, "0.2", 2);
    Add("11");
    Restart();
    // After Restart the items are listed as text, "11" before "9", and row 9 keeps its colour.
    EXPECT_EQ(Items(f->ListBox1), (std::vector<AnsiString>{"11", "9"}));
    EXPECT_EQ(RowOf(9)->color, clNavy);
}

TEST_F(EmphasisListTest, SwatchTakesTheChosenColourAndTheDialogReturnsToTheLineColour) {
    f->SetLineColor(0x00102030);
    struct Case {
        bool ok;
        TColor swatch;
    } cases[] = {{true, 0x00A0B0C0}, {false, 0x00A0B0C0}};
    f->Panel7->SetColor(clBlack);
    for (const Case& c : cases) {
        // Each click must start the dialog from the colour set by SetLineColor. On OK the swatch
        // takes the chosen colour; on cancel the answered yellow is ignored and the swatch keeps
        // 0x00A0B0C0 from the first case.
        ScriptDialogAnswer(ColourAnswer(c.ok, c.ok ? 0x00A0B0C0 : clYellow));
        f->Panel7->Click();
        EXPECT_EQ(f->Panel7->Color(), c.swatch) << c.ok;
        EXPECT_EQ(f->ColorDialog1->Color(), 0x00102030) << c.ok;
    }
    EXPECT_EQ(ScriptedAnswerCount(), 0);
}
