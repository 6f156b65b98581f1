#pragma once
// The PDF device: a run's pages, drawn from the same display lists as the screen, written through
// cairo. Bars are glyphs of a Code 39 bar font (each character's pattern written once a file), text
// is strings in subset-embedded fonts, each picture is written once however often it is placed, and
// the page is the paper's exact size.
#include "platform/report/ReportOutline.h"

#include <QString>

class PageSource;
class QIODevice;

namespace PdfDevice {

struct Options {
    QString title;
    QString creator;
    // Written as the file's bookmarks; without one, the source's own outline of the pages written
    // (taken once they are, so a run is laid out only once).
    ReportOutline outline;
};

// Writes pages from..to (1-based, inclusive; to <= 0: to the last) to out. Throws when the stream
// or cairo fails; out then holds a partial file the caller discards.
void Write(PageSource &run, QIODevice &out, const Options &options, int from = 1, int to = 0);

} // namespace PdfDevice
