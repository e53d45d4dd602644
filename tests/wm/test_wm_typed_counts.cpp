// Numbers typed key by key on the display's keyboard into the main window's fields. Counts with
// arrows: a number beyond the arrows' reach stops at it and further digits leave it there, so the
// field shows what the settings file will keep. Decimals: a sign or a point as the first key
// starts the number, and a correction is selected so that the next key replaces it.
#include "WmSupport.h"

#include "shell/Unit1.h"

namespace {

using namespace wm;

// A text typed into a field of a paper tab, replacing what it held, and what the field then shows.
struct TypedCase {
    int page;
    TEdit* edit;
    const char* typed;
    const char* shown;
};

class WmTypedCounts : public WmTest {
  protected:
    // Types each case's text after selecting the field's whole text, and waits for what it shows;
    // the field gets its text back afterwards.
    template <size_t N> void TypeEach(const TypedCase (&cases)[N]) {
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(c.edit->Name() + " typed " + c.typed);
            const AnsiString before = c.edit->Text();
            Form1->PageControl1->SetActivePageIndex(c.page);
            ClickControl(c.edit);
            ASSERT_TRUE(WaitUntil([&] { return c.edit->Focused(); }));
            Key("ctrl+a");
            Type(c.typed);
            EXPECT_TRUE(WaitUntil([&] { return c.edit->Text() == c.shown; })) << c.edit->Text();
            c.edit->SetText(before);
        }
    }
};

TEST_F(WmTypedCounts, ACountBeyondItsArrowsStopsAtTheirLimitAsItIsTyped) {
    const TypedCase cases[] = {
        {2, Form1->Edit6, "300", "20"},     // the manuscript's fold, within its 20 rows
        {5, Form1->Edit14, "1500", "1000"}, // grid dots across
        {2, Form1->Edit4, "-", "1"},        // no number: the count's own correction
    };
    TypeEach(cases);
}

TEST_F(WmTypedCounts, DecimalsAreTypedFromTheirFirstKey) {
    const TypedCase cases[] = {
        {0, Form1->Edit32, ".5", "0.5"},    // graph line width ("1.05" once)
        {0, Form1->eSpaceT, ".5", "0.5"},   // a margin ("05" once, 5 mm)
        {0, Form1->eSpaceB, "-.5", "-0.5"}, // a sign, then a point
        {4, Form1->Edit13, "-5", "-5"},     // the 0 after a lone sign is selected
        {0, Form1->Edit32, "x7", "7"},      // the correction "1.0" is replaced by the next key
    };
    TypeEach(cases);
}

} // namespace
