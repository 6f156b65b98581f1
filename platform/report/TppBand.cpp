/*
 * Sizes a band for the context's row, letting grown elements push its bottom edge down, and hands
 * its elements to TextFit; a hidden band takes no space and prints nothing.
 */
#include "platform/report/TppBand.h"

#include "platform/report/TextFit.h"

int TppBand::PrintHeight(const PrintContext &ctx) const
{
    if (!Visible)
        return 0;
    int h = Height;
    for (const auto &e : m_elements) {
        if (!e->Visible)
            continue;
        const int eh = e->PrintHeight(ctx);
        if (eh > e->Height) // only a stretching element makes the band grow
            h = qMax(h, e->Top + eh);
    }
    return h;
}

void TppBand::Print(PrintContext &ctx, int x, int y) const
{
    if (!Visible)
        return;
    TextFit::PrintElements(m_elements, ctx, x, y);
}
