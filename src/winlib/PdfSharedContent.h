// Internal to the layer: a job's document whose sheets repeat one drawing holds that drawing
// once.
//
// Every sheet of a job is drawn again and written as a content stream of its own, though a run
// of sheets differs at most in its page number. Once the document is complete, the drawing that
// all its pages begin with and the drawing they all end with each become one stream that every
// page lists; only what lies between (the page number, say) stays a stream of each page. Pages
// are cut between whole operators only, and a page's streams in order are its drawing as it was,
// so every page shows exactly what it showed. The document is read and written again with qpdf.
#pragma once

// Rewrites the document in the file Fd (open for reading and writing) in place when that makes
// it smaller. 0, or the errno of a write that failed: the file is then not a whole document. A
// document qpdf cannot take is left as it is.
int ShareRepeatedPageContent(int Fd);

// Off, documents are left as drawn: the tests compare the two.
void SetPageContentSharing(bool On);
