// The two devices a page is composed onto (SheetComposition.h), side by side: the preview's
// bitmap at the screen's scale and a printed sheet at the printer's.
#pragma once

#include "SheetComposition.h"

// The margin strips of a printed sheet in printer pixels, each from its own edge of the paper to
// 0.1 mm short of the margin as typed, less the printer's border. Read once before a job begins:
// a margin text that is no number raises here.
struct TPrintStrips {
    int Top = 0, Left = 0, Right = 0, Bottom = 0;
};
TPrintStrips PrintStripWidths(TForm1* Form);

// A sheet on the printer's canvas during a job: white paper, the line colour set before the
// picture, the strips as the printer's pixels end them.
TSheetTarget PrintSheetTarget(TForm1* Form, const TPrintStrips& Strips);

// The preview bitmap at the preview scale S: the paper colour, the strips at the sheet's
// places, the margin lines and the printer's border as the preview's pixels round them.
TSheetTarget PreviewSheetTarget(TForm1* Form, float S);
