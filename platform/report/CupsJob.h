#pragma once
// A print job on a CUPS printer: the pages drawn by the PDF device (the same display lists as screen
// and files: subset fonts, the bar font, each picture once) and streamed to the print server as they
// are drawn, one application/pdf document, with what the print dialog chose. The page is never
// scaled by the server's filters (print-scaling=none) and the media is the paper the pages are drawn
// at. The job counts as printed only once the server has accepted the whole document: any failure
// before that cancels the job on the server and is raised with the server's own reason.
#include <QSize>
#include <QString>

class PageSource;

namespace CupsJob {

enum class Sides { OneSided, LongEdge, ShortEdge };

struct Settings {
    QString printer; // destination, "name/instance" for an instance; empty: the server's default
    QString title;   // the job's name and its document's
    int copies = 1;
    bool collate = true;
    Sides sides = Sides::OneSided;
};

// Pages from..to (1-based, inclusive; to <= 0: to the last) as one job on the server CUPS_SERVER (or
// the client's configuration) names; returns the job's id once the server has accepted it.
int Print(PageSource &pages, const Settings &settings, int from = 1, int to = 0);

} // namespace CupsJob
