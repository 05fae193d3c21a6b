#!/usr/bin/env python3
"""How far profiles started together agree.

Starts one `strcomp-bench --profile` per CPU given, at once, each pinned
(taskset) to its CPU in a folder of its own, or reads the folders of
finished runs, then prints:
  - the median and 90th percentile of the per-point spread of the times
    ((largest - smallest) / mean over the runs; a candidate's points by its
    name without the copy letter), and the median per length;
  - how often a run's 95 % interval holds another run's time of the point;
  - which copy of each candidate each run profiled;
  - per layout and alignment, whether the where-each-wins lines agree:
    as many ranges, each beginning within one grid step of the other run's
    (or inside its crossover's interval), and sharing a winner;
  - for each run, in how many panels the table found from its profile file
    (as the chart finds it) is the one the run printed.

  profile_goal.py --program build/strcomp-bench --cpus 5,6,7 -- --profile-budget 60
  profile_goal.py --folders A B C            (figures of finished runs)

The arguments after "--" go to every profile run.
"""

import argparse
import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile

GRID = list(range(17)) + [24, 32, 48, 63, 64, 65, 96, 128, 256, 512, 1024, 2048, 4096]


def profile_file(folder):
    return glob.glob(os.path.join(folder, "StrComp_*_Profile_*.txt"))[0]


def copies(folder):
    """The entries profiled (with their copy letter)."""
    with open(profile_file(folder), encoding="utf-8", errors="replace", newline="") as f:
        return {line.split("\t")[0] for line in f.read().split("\r\n") if len(line.split("\t")) == 7}


def interval(text):
    """(above, below) in percent of "+a/-b%" or of an older file's "±p%"."""
    text = text.replace(",", ".")
    if text.startswith("±"):
        return float(text[1:-1]), float(text[1:-1])
    above, below = text[1:-1].split("/-")
    return float(above), float(below)


def points(folder):
    """{(candidate, L, layout, offsets): (ns, (above, below) percent)} of the profile file."""
    name = profile_file(folder)
    found = {}
    with open(name, encoding="utf-8", errors="replace", newline="") as f:
        for line in f.read().split("\r\n"):
            p = line.split("\t")
            if len(p) != 7:
                continue
            entry = re.sub(r"_[abcd]$", "", p[0])
            found[(entry, int(p[1]), p[2], p[3])] = (float(p[4].replace(",", ".")), interval(p[6]))
    return found


def tables(folder):
    """{panel: [(first length, crossover from, {winners})]} of the run's where-each-wins lines."""
    found = {}
    with open(os.path.join(folder, "out.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"  (differ|equal)\s+(\S+)\s+(.*)", line.rstrip("\n"))
            if not m:
                continue
            ranges = []
            for part in m.group(3).split("; "):
                span, rest = part.split(": ", 1)
                first = int(span.split("\u2013")[0])
                rest, _, crossover = rest.partition(" (crossover ")
                since = int(crossover.split("\u2013")[0]) if crossover else first
                names = set(rest[len("tied "):].split(", ")) if rest.startswith("tied ") else {rest}
                ranges.append((first, since, names))
            found[m.group(1) + " " + m.group(2)] = ranges
    return found


def chart_lines(folder):
    """{panel: text} of where each wins as the chart finds it from the file's
    figures and intervals (harness/profile/WhereEachWins), names without the copy letter."""
    by_panel = {}
    for (entry, length, layout, offsets), (ns, (above, below)) in points(folder).items():
        by_panel.setdefault(layout + " " + offsets, {}).setdefault(length, {})[entry] = (
            ns, ns * (1 - below / 100), ns * (1 + above / 100))
    found = {}
    for panel, by_length in by_panel.items():
        lengths = sorted(by_length)
        leaders = []
        for length in lengths:
            lowest_upper = min(c[2] for c in by_length[length].values())
            leaders.append({n for n, c in by_length[length].items() if c[1] <= lowest_upper})
        parts, i = [], 0
        while i < len(lengths):
            first, winners = i, set(leaders[i])
            i += 1
            while i < len(lengths) and winners & leaders[i]:
                winners &= leaders[i]
                i += 1
            since = first
            while since > 0 and winners & leaders[since - 1]:
                since -= 1
            relative = {n: sum(by_length[lengths[j]][n][0] / min(c[0] for c in by_length[lengths[j]].values())
                               for j in range(first, i)) for n in winners}
            names = sorted(winners, key=lambda n: relative[n])
            text = str(lengths[first]) + ("\u2013%d" % lengths[i - 1] if i - 1 > first else "")
            text += (": tied " if len(names) > 1 else ": ") + ", ".join(names)
            if since != first:
                text += " (crossover %d\u2013%d)" % (lengths[since], lengths[first])
            parts.append(text)
        found[panel] = "; ".join(parts)
    return found


def terminal_lines(folder):
    """{panel: text} of the run's where-each-wins lines."""
    found = {}
    with open(os.path.join(folder, "out.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"  (differ|equal)\s+(\S+)\s+(.*)", line.rstrip("\n"))
            if m:
                found[m.group(1) + " " + m.group(2)] = m.group(3)
    return found


def run(program, cpus, extra):
    folders, children = [], []
    for cpu in cpus:
        folder = tempfile.mkdtemp(prefix="profile_goal_cpu%s_" % cpu)
        out = open(os.path.join(folder, "out.txt"), "w")
        children.append(subprocess.Popen(["taskset", "-c", cpu, os.path.abspath(program), "--profile"] + extra,
                                         cwd=folder, stdout=out, stderr=subprocess.DEVNULL))
        folders.append(folder)
    for child in children:
        if child.wait() != 0:
            sys.exit("a profile run failed")
    return folders


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program")
    parser.add_argument("--cpus", default="4,5,6")
    parser.add_argument("--folders", nargs="+")
    parser.add_argument("extra", nargs="*")
    args = parser.parse_args()
    folders = args.folders or run(args.program, args.cpus.split(","), args.extra)
    runs = [points(f) for f in folders]
    keys = set.intersection(*(set(r) for r in runs))
    spread, by_length = [], {}
    for key in keys:
        values = [r[key][0] for r in runs]
        s = 100 * (max(values) - min(values)) / statistics.mean(values)
        spread.append(s)
        by_length.setdefault(key[1], []).append(s)
    spread.sort()
    print("points %d: per-point spread median %.2f %%, 90th percentile %.2f %%"
          % (len(keys), statistics.median(spread), spread[int(0.9 * len(spread))]))
    print("by length: " + " ".join("%d:%.1f" % (L, statistics.median(v)) for L, v in sorted(by_length.items())))
    held = total = 0
    for i, a in enumerate(runs):
        for j, b in enumerate(runs):
            if i != j:
                for key in keys:
                    ns, (above, below) = a[key]
                    total += 1
                    held += ns * (1 - below / 100) <= b[key][0] <= ns * (1 + above / 100)
    print("a run's interval holds another run's time at %.0f %% of the points" % (100 * held / total))
    kept = [copies(f) for f in folders]
    same_copy = set.intersection(*kept)
    print("copies profiled by every run: %d of %d; differing: %s" % (
        len(same_copy), len(set.union(*kept)), " ".join(sorted(set.union(*kept) - same_copy)) or "none"))
    boards = [tables(f) for f in folders]
    alike = 0
    for panel in boards[0]:
        seqs = [b.get(panel, []) for b in boards]
        def starts_alike(x, y):
            return (abs(GRID.index(x[0]) - GRID.index(y[0])) <= 1 or y[1] <= x[0] <= y[0] or x[1] <= y[0] <= x[0])
        same = all(len(s) == len(seqs[0]) for s in seqs) and all(
            starts_alike(x, y) and x[2] & y[2] for s in seqs for x, y in zip(s, seqs[0]))
        alike += same
        print("%s %-11s %s" % ("same" if same else "DIFF", panel, " | ".join(
            " ".join("%d:%s" % (r[0], "+".join(sorted(n.replace("StrComp_", "") for n in r[2]))) for r in s)
            for s in seqs)))
    print("where-each-wins lines alike within one grid step: %d of %d" % (alike, len(boards[0])))
    # Ties in one order or another (equal figures) aside, the chart of each
    # file finds the table its run printed.
    for folder in folders:
        chart, terminal = chart_lines(folder), terminal_lines(folder)
        same = sum(sorted(re.split("[;,:] ", chart.get(p, ""))) == sorted(re.split("[;,:] ", t))
                   for p, t in terminal.items())
        print("the chart of %s finds the printed table in %d of %d panels" % (os.path.basename(folder), same,
                                                                             len(terminal)))
    print("folders: " + " ".join(folders))


if __name__ == "__main__":
    main()
