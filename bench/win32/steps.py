#!/usr/bin/env python3
"""Reads steps.txt as the bare dialog programs built with STEP_TIMES append it (one line per
run, the programs in turn, the warm-up round first) and prints each program's median
milliseconds from its process's creation to each step, and between WinMain and each later one.
  steps.py STEPS_FILE LABELS_FILE"""
import statistics
import sys

runs = [dict(field.split("=") for field in line.split())
        for line in open(sys.argv[1]) if line.strip()]
labels = [line.rstrip("\n") for line in open(sys.argv[2])]
per_program = [runs[i::len(labels)][1:] for i in range(len(labels))]  # without the warm-up
names = list(runs[0].keys())
print(f"in-process, {len(per_program[0])} runs each: median ms from the process's creation to "
      f"{names[0]}, then from {names[0]} to each later step")
print(f"  {'':30}" + "".join(f"{name:>12}" for name in names))
for label, program in zip(labels, per_program):
    cells = [statistics.median(int(run[names[0]]) for run in program) / 1000]
    cells += [statistics.median(int(run[name]) - int(run[names[0]]) for run in program) / 1000
              for name in names[1:]]
    print(f"  {label:30}" + "".join(f"{cell:12.1f}" for cell in cells))
