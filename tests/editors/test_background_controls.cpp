// The background tab: choosing a picture through the dialog, clearing it, the number edits,
// opacity, the quarter turn and mirror, the fit buttons, and the stored turn after a restart.
#include "BackgroundFixture.h"

// Sets a path by hand, then scripts a cancelled answer so that clicking Button6 opens the dialog
// and gets that answer back. The path field, the edit and the preview must stay as they were. A
// scripted answer count of zero afterwards shows that the click did use the answer, so the dialog
// really opened.
TEST_F(BackgroundControlsTest, CancellingTheDialogChangesNothing) {
    f->BGImage = "old.bmp";
    f->Edit23->SetText("old.bmp");
    // Marking the preview stale before an action lets PreviewRebuilt tell afterwards whether that
    // action rebuilt it; the same pattern runs through these tests.
    MarkPreviewStale();
    ScriptDialogAnswer(PictureAnswer(false));
    f->Button6->Click();
    EXPECT_EQ(f->BGImage, "old.bmp");
    EXPECT_EQ(f->Edit23->Text(), "old.bmp");
    EXPECT_FALSE(PreviewRebuilt());
    EXPECT_EQ(ScriptedAnswerCount(), 0);
}

// There are two clicks. With no folder set, the first click must leave the dialog starting in
// whatever GetSpecialFolder(8) returns. After SetInitialDir, the second click must keep that
// folder rather than overwrite it.
TEST_F(BackgroundControlsTest, TheDialogStartsInTheDocumentsFolderUnlessOneIsSet) {
    ScriptDialogAnswer(PictureAnswer(false));
    f->Button6->Click();
    EXPECT_EQ(f->OpenPictureDialog1->InitialDir(), GetSpecialFolder(8));
    f->OpenPictureDialog1->SetInitialDir("/elsewhere");
    ScriptDialogAnswer(PictureAnswer(false));
    f->Button6->Click();
    EXPECT_EQ(f->OpenPictureDialog1->InitialDir(), "/elsewhere");
}

TEST_F(BackgroundControlsTest, PicturesLoadByTheirLowerCasedExtension) {
    struct Case {
        std::string name;
        bool png; // written as PNG, else as BMP
    };
    // Mixed-case PNG extensions must decode as PNG. The .gif name, the name with no extension and
    // .BMP are all written as bitmaps and must decode as such. Each case writes a 3 x 2 picture.
    const Case cases[] = {
        {"a.PNG", true}, {"b.PnG", true}, {"c.gif", false}, {"noext", false}, {"d.BMP", false}};
    for (const Case& c : cases) {
        // Emptying the bitmap first makes the size checks below prove this case's load, not a
        // leftover from the previous case.
        f->BGBitmap->SetSize(0, 0);
        const std::string file = c.png ? WritePng(c.name, 3, 2) : WriteBmp(c.name, 3, 2);
        MarkPreviewStale();
        Choose(file);
        EXPECT_EQ(f->BGImage, file) << c.name;
        EXPECT_EQ(f->Edit23->Text(), file) << c.name;
        ASSERT_EQ(f->BGBitmap->Width(), 3) << c.name;
        ASSERT_EQ(f->BGBitmap->Height(), 2) << c.name;
        // Whatever the source format, the loaded bitmap is expected at 32 bits per pixel. BG and
        // Expected compare one pixel with the colour the fixture wrote at that place.
        EXPECT_EQ(f->BGBitmap->BitsPerPixel(), 32) << c.name;
        EXPECT_EQ(BG(2, 1), Expected(2, 1)) << c.name;
        EXPECT_TRUE(PreviewRebuilt()) << c.name;
    }
    EXPECT_TRUE(ShownMessages().empty());
}

// A good 3 x 2 picture and a turn count of 2 are set first. Every refused case below is then
// checked against them: path, edit, bitmap and BGRoted must all survive.
TEST_F(BackgroundControlsTest, APictureThatCannotBeReadWholeIsRefusedWithAMessage) {
    Choose(WritePng("first.png", 3, 2));
    f->BGRoted = 2;
    // A palette picture without its palette, and one without image data: chunk by chunk.
    const auto pngChunk = [](const char* type, const std::vector<uint8_t>& data) {
        std::vector<uint8_t> c(3, 0); // a length below 256
        c.push_back(uint8_t(data.size()));
        // The type is copied as exactly four bytes, so every type passed here has four letters.
        for (int i = 0; i < 4; ++i)
            c.push_back(uint8_t(type[i]));
        for (uint8_t b : data)
            c.push_back(b);
        c.resize(c.size() + 4, 0); // the checksum is not checked
        return c;
    };
    // The header is the eight-byte PNG signature followed by the IHDR chunk. Both broken files
    // start from it and differ only in the chunks that follow.
    std::vector<uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto ihdr = pngChunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 2, 8, 3, 0, 0, 0});
    header.insert(header.end(), ihdr.begin(), ihdr.end());
    // noPalette gets image data and an end chunk but no PLTE chunk; noImage goes straight from the
    // header to the end chunk.
    std::vector<uint8_t> noPalette = header, noImage = header;
    const auto idat =
        pngChunk("IDAT", {0x78, 0x9C, 0x63, 0x60, 0x60, 0x60, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01});
    noPalette.insert(noPalette.end(), idat.begin(), idat.end());
    const auto iend = pngChunk("IEND", {});
    noPalette.insert(noPalette.end(), iend.begin(), iend.end());
    noImage.insert(noImage.end(), iend.begin(), iend.end());

    struct Case {
        const char* what;
        std::string file;
        const char* cause; // in the user's words
    } cases[] = {
        {"text under a PNG name", WriteBytes("text.png", {'h', 'e', 'l', 'l', 'o'}),
         "どの画像でもありません"},
        {"an empty file", WriteBytes("empty.jpg", {}), "ファイルが空です"},
        {"no such file", Path("missing.jpg").string(), "ファイルを開けません"},
        {"PNG cut inside its image", Cut(WritePng("cut.png", 40, 30), 20),
         "PNG画像が壊れているか、途中で切れています"},
        {"PNG without image data", WriteBytes("noimage.png", noImage),
         "PNG画像が壊れているか、途中で切れています"},
        {"palette PNG without a palette", WriteBytes("nopalette.png", noPalette),
         "PNG画像が壊れているか、途中で切れています"},
        {"JPEG cut inside its rows", Cut(WriteJpeg("cut.jpg", 64, 64), 200), "JPEG画像として読めません"},
        {"bitmap cut inside its rows", Cut(WriteBmp("cut.bmp", 5, 5), 10),
         "ビットマップ画像として読めません"},
    };
    // Clearing the messages and marking the preview stale for each case means the checks see only
    // this choice. There must be exactly one plain message naming both the file's path and the
    // cause, and no rebuild.
    for (const Case& c : cases) {
        ShownMessages().clear();
        MarkPreviewStale();
        Choose(c.file);
        EXPECT_EQ(f->BGImage, Path("first.png").string()) << c.what;
        EXPECT_EQ(f->Edit23->Text(), Path("first.png").string()) << c.what;
        ASSERT_EQ(f->BGBitmap->Width(), 3) << c.what;
        EXPECT_EQ(BG(1, 1), Expected(1, 1)) << c.what;
        ASSERT_EQ(ShownMessages().size(), 1u) << c.what;
        EXPECT_EQ(ShownMessages()[0].Kind, ShownMessageKind::Message) << c.what;
        EXPECT_NE(ShownMessages()[0].Text.find(c.file), std::string::npos) << c.what;
        EXPECT_NE(ShownMessages()[0].Text.find(c.cause), std::string::npos) << ShownMessages()[0].Text;
        EXPECT_FALSE(PreviewRebuilt()) << c.what; // nothing changed
    }
    // Checked once after all eight cases: no refusal may reset the turn of the picture still
    // shown.
    EXPECT_EQ(f->BGRoted, 2);
}

// The file is whole when chosen and cut to 20 bytes before Restart, so only the start-up load
// meets the broken file. Unlike a choice through the dialog, that load must show neither a message
// nor an exception box.
TEST_F(BackgroundControlsTest, AStoredPictureThatCannotBeReadIsSkippedSilentlyAtTheNextStart) {
    const std::string file = WritePng("p.png", 40, 30);
    Choose(file);
    Cut(file, 20);
    Restart();
    EXPECT_EQ(f->BGImage, file); // kept for when the file is whole again
    EXPECT_TRUE(f->BGBitmap->Empty());
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(ExceptionBoxes().empty());
}

TEST_F(BackgroundControlsTest, APictureBeyondWhatTheLargestPaperShowsArrivesReduced) {
    // The largest paper offered is A3, 297 x 420 mm; the program prints at 600 dots per inch.
    const int longSide = static_cast<int>(std::ceil(420 * 600 / 25.4));  // 9922
    const int shortSide = static_cast<int>(std::ceil(297 * 600 / 25.4)); // 7016
    // Both limits are expected to follow from the A3 sides at 600 dots per inch. MaxSide is the
    // long side in dots, and MaxPixels is 9922 x 7016 = 69,612,752.
    EXPECT_EQ(BackgroundPictureLimit().MaxSide, longSide);
    EXPECT_EQ(BackgroundPictureLimit().MaxPixels, int64_t(longSide) * shortSide);
    // A picture one and a half times too long: a pixel across every third source column.
    Choose(WritePng("long.png", longSide + longSide / 2, 3));
    // The source is 9922 + 4961 = 14883 columns by 3 rows. Scaling to 9922 across is a factor of
    // 2/3, which also takes the 3 rows to 2, and the reduction shows no message.
    EXPECT_EQ(f->BGBitmap->Width(), longSide);
    EXPECT_EQ(f->BGBitmap->Height(), 2);
    EXPECT_EQ(f->BGBitmap->BitsPerPixel(), 32);
    EXPECT_TRUE(ShownMessages().empty());
}

// Button9 empties BGImage and its edit but keeps the bitmap and the turn count; the preview is
// still rebuilt.
TEST_F(BackgroundControlsTest, ClearingForgetsThePathButKeepsThePixels) {
    Choose(WriteBmp("p.bmp", 3, 2));
    f->BGRoted = 1;
    MarkPreviewStale();
    f->Button9->Click();
    EXPECT_EQ(f->BGImage, "");
    EXPECT_EQ(f->Edit23->Text(), "");
    EXPECT_EQ(f->BGBitmap->Width(), 3);
    EXPECT_EQ(f->BGRoted, 1);
    EXPECT_TRUE(PreviewRebuilt());
}

TEST_F(BackgroundControlsTest, NumberEditsFillTheirFieldsOrFallBack) {
    // For each entry of SizeEdits, a plain number goes straight into its field and rebuilds the
    // preview.
    for (const SizeEdit& c : SizeEdits()) {
        MarkPreviewStale();
        c.edit->SetText("42.5");
        EXPECT_DOUBLE_EQ(*c.field, 42.5) << c.edit->Name();
        EXPECT_TRUE(PreviewRebuilt()) << c.edit->Name();
        MarkPreviewStale();
        // A text the picture cannot be drawn with gives way to the fallback in the field too:
        // the field shows what is drawn and what the next start shows.
        for (const char* typed : {"4x", "５０", "50mm", "9999999999"}) {
            // Full-width digits, a trailing letter or unit, and a ten-digit value must each put
            // the fallback into the field and rewrite the edit as FullText of the fallback. The
            // preview is rebuilt either way.
            MarkPreviewStale();
            c.edit->UserSetText(typed);
            EXPECT_DOUBLE_EQ(*c.field, c.fallback) << c.edit->Name() << " " << typed;
            EXPECT_EQ(c.edit->Text(), FullText(c.fallback)) << c.edit->Name() << " " << typed;
            EXPECT_TRUE(PreviewRebuilt()) << c.edit->Name() << " " << typed;
        }
        c.edit->UserSetText(".5"); // a number as it stands
        EXPECT_EQ(c.edit->Text(), ".5") << c.edit->Name();
        EXPECT_DOUBLE_EQ(*c.field, 0.5) << c.edit->Name();
        // Each edit is left holding full-width digits. The restart below then shows whether
        // refused text was stored: every edit must come back as its fallback.
        c.edit->UserSetText("５０");
    }
    Restart();
    for (const SizeEdit& c : SizeEdits()) {
        EXPECT_EQ(c.edit->Text(), FullText(c.fallback)) << c.edit->Name();
        EXPECT_DOUBLE_EQ(*c.field, c.fallback) << c.edit->Name();
    }
}

TEST_F(BackgroundControlsTest, SizesAndOffsetsFarBeyondThePaperFallBackAndAreNotStored) {
    // With a picture shown, a size or offset with no pixel position raised an error at every
    // rebuild and was stored for the next start. Ten lengths of the largest paper (A3, 4200 mm)
    // is the reach, on the A4 printer too, so that a picture placed on A3 stays placed on A4.
    Choose(WriteBmp("far.bmp", 4, 3));
    for (const SizeEdit& c : SizeEdits()) {
        // These values lie past the reach in both directions; 4201 is one millimetre past the 4200
        // stated above. They must fall back, while -4200, on the boundary, is kept.
        for (const char* typed : {"9999999999", "-1e308", "4201"}) {
            MarkPreviewStale();
            c.edit->UserSetText(typed);
            EXPECT_DOUBLE_EQ(*c.field, c.fallback) << c.edit->Name() << " " << typed;
            EXPECT_TRUE(PreviewRebuilt()) << c.edit->Name() << " " << typed;
        }
        c.edit->UserSetText("-4200");
        EXPECT_DOUBLE_EQ(*c.field, -4200) << c.edit->Name();
        // Leaving an out-of-reach text in each edit before Restart checks that it is not stored.
        // The four fields must come back as 100, 100, 0 and 0.
        c.edit->UserSetText("9999999999");
    }
    EXPECT_TRUE(ShownMessages().empty());
    Restart();
    EXPECT_DOUBLE_EQ(f->BGWidth, 100.0);
    EXPECT_DOUBLE_EQ(f->BGHeight, 100.0);
    EXPECT_DOUBLE_EQ(f->BGLeft, 0.0);
    EXPECT_DOUBLE_EQ(f->BGTop, 0.0);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(BackgroundControlsTest, TheTrackBarSetsTheOpacity) {
    MarkPreviewStale();
    // The track bar position goes into BGAlpha as it is: 200 gives 200.
    f->TrackBar1->SetPosition(200);
    EXPECT_EQ(f->BGAlpha, 200);
    EXPECT_TRUE(PreviewRebuilt());
}

TEST_F(BackgroundControlsTest, FourTurnsComeBackAndTheCounterWraps) {
    Choose(WriteBmp("p.bmp", 3, 2));
    // One quarter turn of the 3 x 2 picture makes it 2 x 3 and raises BGRoted to 1. The new pixel
    // (0,0) is the old pixel (0,1).
    f->Button5->Click();
    EXPECT_EQ(f->BGRoted, 1);
    ASSERT_EQ(f->BGBitmap->Width(), 2);
    ASSERT_EQ(f->BGBitmap->Height(), 3);
    EXPECT_EQ(BG(0, 0), Expected(0, 1)); // the old left column, read upwards
    for (int i = 0; i < 3; ++i)
        f->Button5->Click();
    EXPECT_EQ(f->BGRoted, 0);
    ASSERT_EQ(f->BGBitmap->Width(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(BG(x, y), Expected(x, y));
    // Each stored value must land on 0 after one click: 7 + 1 = 8, -1 + 1 = 0 and 3 + 1 = 4 are
    // all 0 modulo 4.
    for (int stored : {7, -1, 3}) {
        f->BGRoted = stored;
        f->Button5->Click();
        EXPECT_EQ(f->BGRoted, 0) << stored;
    }
}

TEST_F(BackgroundControlsTest, MirrorChangesOnlyThePixels) {
    Choose(WriteBmp("p.bmp", 3, 2));
    f->BGRoted = 2;
    MarkPreviewStale();
    // Button4 mirrors left to right. New (0,1) is old (2,1) and new (2,0) is old (0,0), and the
    // turn count is untouched.
    f->Button4->Click();
    EXPECT_EQ(f->BGRoted, 2);
    EXPECT_EQ(BG(0, 1), Expected(2, 1));
    EXPECT_EQ(BG(2, 0), Expected(0, 0));
    EXPECT_TRUE(PreviewRebuilt());
}

TEST_F(BackgroundControlsTest, FitReachesThePaperEdgeOrTheMarginInWholeMillimetres) {
    f->eSpaceL->SetText("10.7");
    f->eSpaceR->SetText("5.9");
    f->eSpaceT->SetText("8.5");
    f->eSpaceB->SetText("3.2");
    // Edit39 and Edit40 are added, in millimetres, to the fitted width and height in the checks
    // below. The margins carry fractions to show how they are rounded.
    f->Edit39->SetText("12");
    f->Edit40->SetText("7");
    const double s = PreviewScaleSingle(f);
    const double pw = f->PreviewBitmap->Width(), ph = f->PreviewBitmap->Height();
    for (bool ignoreMargins : {true, false}) {
        f->BGImageCheckBox1->SetChecked(ignoreMargins);
        f->Button11->Click();
        f->Button12->Click();
        // With margins respected, each margin is truncated to whole millimetres (10.7 to 10, 5.9
        // to 5) and its scaled size is truncated again. With the check box set, both sums are 0
        // and the picture plus 12 and 7 mm fills the preview exactly.
        const double lr = ignoreMargins ? 0 : std::trunc(10 * s) + std::trunc(5 * s);
        const double tb = ignoreMargins ? 0 : std::trunc(8 * s) + std::trunc(3 * s);
        EXPECT_NEAR((f->BGWidth + 12) * s + lr, pw, 1e-6) << ignoreMargins;
        EXPECT_NEAR((f->BGHeight + 7) * s + tb, ph, 1e-6) << ignoreMargins;
        // Edit21 must show the fitted width in the same FullText form that the number edits use.
        EXPECT_EQ(f->Edit21->Text(), FullText(f->BGWidth));
    }
    EXPECT_TRUE(ExceptionBoxes().empty());
}

TEST_F(BackgroundControlsTest, FitWithFixedRatioKeepsThePictureProportionsEvenAfterClearing) {
    // The 40 x 10 picture is chosen and then cleared. The fixed-ratio fit still uses the 4:1 sides
    // of the bitmap that clearing keeps.
    Choose(WriteBmp("p.bmp", 40, 10));
    f->Button9->Click();
    f->BGImageCheckBox2->SetChecked(true);
    f->Button11->Click();
    EXPECT_NEAR(f->BGHeight, f->BGWidth / 4, 1e-9);
    f->Button12->Click();
    EXPECT_NEAR(f->BGWidth, f->BGHeight * 4, 1e-9);
    // Turned, the bitmap is held 10 x 40 and drawn stretched: its own sides still rule.
    f->Button5->Click();
    // After the turn the bitmap is 10 x 40, so fitting the width now makes the height four times
    // the width.
    f->Button11->Click();
    EXPECT_NEAR(f->BGHeight, f->BGWidth * 4, 1e-9);
}

TEST_F(BackgroundControlsTest, FitWithFixedRatioAndNoPictureLeavesTheOtherSide) {
    f->BGImageCheckBox2->SetChecked(true);
    f->Edit22->SetText("33");
    // With a fixed ratio but no bitmap loaded, fitting the width must leave Edit22 at 33 and raise
    // no exception box.
    f->Button11->Click();
    EXPECT_EQ(f->Edit22->Text(), "33");
    EXPECT_TRUE(ExceptionBoxes().empty());
}

TEST_F(BackgroundControlsTest, FitWithABadMarginShowsTheErrorAndChangesNoEdit) {
    f->Edit21->SetText("50");
    f->eSpaceL->OnChange = nullptr; // let the box hold a text that is not a number
    f->eSpaceL->SetText("abc");
    // The fit meets the unparsable left margin. The expectation is exactly one exception box and
    // Edit21 still reading 50.
    f->Button11->Click();
    EXPECT_EQ(f->Edit21->Text(), "50");
    EXPECT_EQ(ExceptionBoxes().size(), 1u);
}

TEST_F(BackgroundControlsTest, TheStoredTurnIsAppliedToThePictureAtTheNextStart) {
    const std::string file = WriteBmp("p.bmp", 3, 2);
    struct Case {
        int roted;
        int w, h;
        int x, y;   // a pixel of the restored picture
        int sx, sy; // where it came from
    };
    // Each case gives the size after the stored turn and one pixel with its source. A stored 5
    // keeps the picture 3 x 2 as chosen, and BGRoted still reads 5 after the restart.
    const Case cases[] = {{0, 3, 2, 2, 0, 2, 0},
                          {1, 2, 3, 0, 0, 0, 1},
                          {2, 3, 2, 0, 0, 2, 1},
                          {3, 2, 3, 0, 0, 2, 0},
                          {5, 3, 2, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        Choose(file);
        f->BGRoted = c.roted;
        Restart();
        EXPECT_EQ(f->BGRoted, c.roted);
        ASSERT_EQ(f->BGBitmap->Width(), c.w) << c.roted;
        ASSERT_EQ(f->BGBitmap->Height(), c.h) << c.roted;
        EXPECT_EQ(BG(c.x, c.y), Expected(c.sx, c.sy)) << c.roted;
    }
}

TEST_F(BackgroundControlsTest, ANewPictureStartsUnturnedAlsoAtTheNextStart) {
    Choose(WriteBmp("first.bmp", 3, 2));
    f->Button5->Click(); // one turn of the first picture
    ASSERT_EQ(f->BGRoted, 1);
    // Choosing a new picture resets the count to 0. After Restart, the 5 x 2 picture must come
    // back unturned, not carrying the first picture's turn.
    Choose(WriteBmp("second.bmp", 5, 2));
    EXPECT_EQ(f->BGRoted, 0);
    ASSERT_EQ(f->BGBitmap->Width(), 5);
    Restart();
    EXPECT_EQ(f->BGRoted, 0);
    ASSERT_EQ(f->BGBitmap->Width(), 5) << "the new picture comes back as it was chosen";
    ASSERT_EQ(f->BGBitmap->Height(), 2);
    EXPECT_EQ(BG(4, 0), Expected(4, 0));
}
