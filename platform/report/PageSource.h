#pragma once
// Laid-out pages to draw, whatever made them: a report's run lays them out as they are asked for, an
// archive reads them back from its file. Viewer, printer and file devices draw either alike.
#include "platform/report/DisplayList.h"
#include "platform/report/ReportOutline.h"

#include <QSize>
#include <memory>

class PageSource {
public:
    virtual ~PageSource() = default;

    // Page n (1-based); throws when there are fewer pages.
    virtual std::shared_ptr<const Page> PageAt(int n) = 0;
    virtual bool HasPage(int n) = 0;
    virtual int KnownPages() const = 0; // pages known to exist so far
    virtual bool Complete() const = 0;  // every page is known
    virtual int PageCount() = 0;
    virtual const FontTable &Fonts() const = 0;
    virtual QSize PageSize() const = 0; // µm
    // Raises what the source could not print on the pages laid out since the last call; a source
    // that lays out nothing (an archive) has nothing to raise.
    virtual void RaiseNewErrors() {}
    // The outline of the pages laid out so far; none for a source that keeps no outline.
    virtual const ReportOutline &KnownOutline() const
    {
        static const ReportOutline none;
        return none;
    }
};
