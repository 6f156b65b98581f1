#!/usr/bin/python3
"""Reads back sampled pages of the sheet gabarito wrote: each rendered at 300 dpi by poppler and
scanned by zbar, against the codes the rows put on that page (a group a page, thirty codes a page).
Usage: gabarito_check.py PDF ROWS PAGE...  (ROWS as gabarito_bench rows writes them)"""
import subprocess
import sys
import tempfile


def expected_pages(rows_file):
    pages, group = [], None
    with open(rows_file, encoding="utf-8") as f:
        f.readline()  # the user
        for line in f:
            code_group, _, _, code = line.rstrip("\n").split("\t")
            if code_group != group or len(pages[-1]) == 30:
                pages.append([])
                group = code_group
            pages[-1].append(code.upper())
    return pages


def main():
    pdf, rows_file, sampled = sys.argv[1], sys.argv[2], [int(p) for p in sys.argv[3:]]
    pages = expected_pages(rows_file)
    read = wanted = 0
    with tempfile.TemporaryDirectory() as tmp:
        for page in sampled:
            png = "%s/p%d" % (tmp, page)
            subprocess.run(["pdftoppm", "-r", "300", "-png", "-f", str(page), "-l", str(page), "-singlefile", pdf, png], check=True)
            out = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Scode39.enable", png + ".png"],
                                 capture_output=True, text=True).stdout.split()
            want = pages[page - 1]
            wanted += len(want)
            read += len(set(out) & set(want))
            if sorted(out) != sorted(want):
                print("page %d: read %s, expected %s" % (page, sorted(out), sorted(want)))
    print("zbar at 300 dpi, pages %s: %d of %d codes read" % (", ".join(map(str, sampled)), read, wanted))
    return 0 if read == wanted else 1


if __name__ == "__main__":
    sys.exit(main())
