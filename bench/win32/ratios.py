#!/usr/bin/env python3
"""Reads StartupTimer's output (one line per round, each program's time in turn) and prints,
for every program, its median time and its per-round ratio to each of the reference programs
as median [first quartile, third quartile].
  ratios.py TIMER_OUTPUT LABELS_FILE REFERENCE_INDEX [REFERENCE_INDEX ...]
LABELS_FILE holds one label per line, in the order the programs ran."""
import re
import statistics
import sys

rounds = [[float(x) for x in re.findall(r"([\d.]+) ms", line)]
          for line in open(sys.argv[1]) if line.lstrip().startswith("round")]
labels = [line.rstrip("\n") for line in open(sys.argv[2])]
references = [int(i) for i in sys.argv[3:]]


def quartiles(values):
    values = sorted(values)

    def at(p):
        rank = p * (len(values) - 1)
        below = int(rank)
        above = min(below + 1, len(values) - 1)
        return values[below] + (rank - below) * (values[above] - values[below])

    return f"{at(.5):.3f} [{at(.25):.3f}, {at(.75):.3f}]"


print(f"{len(rounds)} rounds: median time, then the ratio per round to "
      + ", ".join(labels[i] for i in references))
for k, label in enumerate(labels):
    ms = statistics.median(r[k] for r in rounds)
    ratios = "   ".join(f"/ {labels[i]} {quartiles([r[k] / r[i] for r in rounds])}"
                        for i in references)
    print(f"  {label:30} {ms:6.1f} ms   {ratios}")
