"""Runs one program and prints its wall time and peak memory: python3 timed.py PROGRAM ARGS..."""
import resource
import subprocess
import sys
import time

start = time.perf_counter()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
print("%.2f s, peak memory %.1f MB" % (time.perf_counter() - start, peak))
