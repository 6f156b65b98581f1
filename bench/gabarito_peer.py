#!/usr/bin/python3
"""The final classification template drawn by ReportLab from the rows its query returned: every page
with the logo, the title, the footer (brand, user, print date and time, page number); every group on
a new page under its title; thirty codes a page in three columns.
Usage: gabarito_peer.py ROWS LOGO FILE  (ROWS: "user<TAB>name", then group, group title, description, code)"""
import sys
import time
from datetime import datetime

from reportlab.lib.units import mm
from reportlab.lib.utils import ImageReader

from report_peer import DETAIL, FOOTER, HEADER, MARGIN, PAGE_H, draw_detail, draw_page_number, draw_title, finish, new_canvas, top

GROUP_HEADER = 9.525 * mm
BRAND = "Talma · Gestão de Frigoríficos"


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        user = f.readline().rstrip("\n").split("\t")[1]
        return user, [line.rstrip("\n").split("\t") for line in f]


def main():
    rows_file, logo_file, out = sys.argv[1:4]
    start = time.perf_counter()
    user, rows = read_rows(rows_file)
    logo = ImageReader(logo_file)
    printed = datetime.now()
    c = new_canvas(out)
    state = {"page": 0}

    def begin_page():
        state["page"] += 1
        c.drawImage(logo, MARGIN + 0.794 * mm, top(MARGIN + 17.198 * mm), 42.069 * mm, 17.198 * mm)
        draw_title(c, "Gabarito Classificação Final")
        footer = PAGE_H - MARGIN - FOOTER
        c.line(MARGIN, top(footer + 0.794 * mm), MARGIN + 197.3 * mm, top(footer + 0.794 * mm))
        c.setFont("Helvetica", 9)
        c.drawString(MARGIN + 3.440 * mm, top(footer + 1.852 * mm + 9), BRAND)
        c.drawString(MARGIN + 65.088 * mm, top(footer + 2.117 * mm + 9), user)
        c.setFont("Helvetica", 10)
        c.drawString(MARGIN + 114.829 * mm, top(footer + 1.588 * mm + 10), "Emissão:")
        c.drawString(MARGIN + 131.498 * mm, top(footer + 1.588 * mm + 10), printed.strftime("%d/%m/%Y"))
        c.drawString(MARGIN + 150.813 * mm, top(footer + 1.852 * mm + 10), printed.strftime("%H:%M:%S"))
        c.drawString(MARGIN + 177.8 * mm, top(footer + 1.588 * mm + 10), "Pag.:")
        draw_page_number(c, state["page"])
        return MARGIN + HEADER

    group, y, column, on_page = None, 0, 0, 0
    for code_group, group_title, description, code in rows:
        if code_group != group or on_page == 30:
            if group is not None:
                c.showPage()
            y, column, on_page = begin_page(), 0, 0
            if code_group != group:
                c.setFont("Helvetica-Bold", 10)
                c.drawString(MARGIN + 1.852 * mm, top(y + 2.381 * mm + 10), group_title)
                y += GROUP_HEADER
            group = code_group
        draw_detail(c, column, y, description, code)
        on_page += 1
        column = (column + 1) % 3
        if column == 0:
            y += DETAIL
    c.showPage()
    finish(c, "%d pages" % state["page"], start)


if __name__ == "__main__":
    main()
