"""The same rows written by Python's xlsxwriter, typed the same way, for comparison."""
import os
import resource
import sqlite3
import sys
import time

import xlsxwriter

folder, out = sys.argv[1], sys.argv[2]
start = time.perf_counter()
con = sqlite3.connect(os.path.join(folder, "talma.db"))
cur = con.execute("select * from bench_export")
book = xlsxwriter.Workbook(out, {"constant_memory": True})
sheet = book.add_worksheet("Relatório")
book.add_worksheet()
date_format = book.add_format({"num_format": "dd/mm/yyyy hh:mm:ss"})
for c, d in enumerate(cur.description):
    sheet.write_string(0, c, d[0])
rows = 0
for r, row in enumerate(cur, start=1):
    for c, v in enumerate(row):
        if c == 3:
            sheet.write_datetime(r, c, __import__("datetime").datetime.fromisoformat(v), date_format)
        elif isinstance(v, (int, float)):
            sheet.write_number(r, c, v)
        else:
            sheet.write_string(r, c, v or "")
    rows = r
book.close()
ms = (time.perf_counter() - start) * 1000
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
print(f"  peer (Python xlsxwriter, constant)   {ms:8.0f} ms   peak {peak:6.1f} MB   ({rows} rows)")
