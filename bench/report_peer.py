#!/usr/bin/python3
"""The same bar-code sheet drawn by ReportLab's Standard39: A4, 6.35 mm margins, a header with a title
and a rule, three columns of 65.766 mm, ten 23.813 mm rows of description and code a page, a footer
with the page number. Usage: report_peer.py FILE PAGES"""
import resource
import sys
import time

from reportlab.graphics.barcode.code39 import Standard39
from reportlab.lib.units import mm
from reportlab.pdfgen import canvas

PAGE_W, PAGE_H = 210 * mm, 297 * mm
MARGIN = 6.35 * mm
HEADER, DETAIL, COLUMN = 19.315 * mm, 23.813 * mm, 65.766 * mm
FOOTER = 6.35 * mm


def top(y):
    """ReportLab measures from the bottom edge; the layout from the top."""
    return PAGE_H - y


def new_canvas(out):
    return canvas.Canvas(out, pagesize=(PAGE_W, PAGE_H))


def draw_title(c, title):
    """The page header's title and rule."""
    c.setFont("Helvetica-Bold", 14)
    c.drawRightString(MARGIN + (130.471 + 66.379) * mm, top(MARGIN + 12.965 * mm + 14), title)
    c.setLineWidth(0.75)
    c.line(MARGIN + 1.058 * mm, top(MARGIN + 18.521 * mm), MARGIN + (1.058 + 196.586) * mm, top(MARGIN + 18.521 * mm))


def draw_detail(c, column, y, description, code):
    """One description and its code in a column, the detail band's top at y (from the page top)."""
    x = MARGIN + column * COLUMN
    c.setFont("Helvetica", 9)
    c.drawString(x + 3.440 * mm, top(y + 1.588 * mm + 9), description)
    symbol = Standard39(code.upper(), barWidth=0.254 * mm, ratio=3, gap=0.508 * mm, quiet=0,
                        checksum=0, barHeight=15.610 * mm - 10, humanReadable=1,
                        fontName="Courier", fontSize=8)
    symbol.drawOn(c, x + 2.117 * mm, top(y + (6.085 + 15.610) * mm) + 10)


def draw_page_number(c, page):
    c.setFont("Helvetica", 10)
    c.drawRightString(MARGIN + (184.415 + 8.202) * mm, top(PAGE_H - MARGIN - FOOTER + 1.588 * mm + 9), str(page))


def finish(c, what, start):
    c.save()
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print("peer    %s to PDF (ReportLab Standard39): %.2f s, peak memory %.1f MB" % (what, time.perf_counter() - start, peak))


def main():
    out, pages = sys.argv[1], int(sys.argv[2])
    start = time.perf_counter()
    c = new_canvas(out)
    n = 0
    for page in range(1, pages + 1):
        draw_title(c, "Folha de códigos")
        for row in range(10):
            for col in range(3):
                n += 1
                draw_detail(c, col, MARGIN + HEADER + row * DETAIL, "Item %d" % n, "xF5%d" % n)
        draw_page_number(c, page)
        c.showPage()
    finish(c, "%d pages" % pages, start)


if __name__ == "__main__":
    main()
