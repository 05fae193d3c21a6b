#!/usr/bin/env python3
"""How far ranking runs started together agree.

Starts COUNT ranking runs at once, each pinned (taskset) to its own CPU,
optionally beside one `strcomp-bench -B` on a further CPU, each in a folder
of its own, then prints:
  - the median and 90th percentile of the per-entry spread of the totals
    (largest / smallest - 1, over the runs);
  - the swaps between runs among candidates whose best-copy totals differ
    by more than 3 % (on the runs' mean), and Kendall's tau of all pairs;
  - the winner (fastest best copy) of each run;
  - the candidates whose copies differ by more than their intervals, and
    whether the same copy is fastest in every run;
  - compare.py's U test on every two of the exports: sub-benchmarks called
    significantly different (p < 0.05), and of them those whose median
    changed by more than 1 %;
  - coverage: the share of one run's entries whose total lies inside another
    run's interval, over every ordered pair of runs;
  - the first-place groups (entries whose place range holds 1) of each run,
    whether they share a member, and how far each member is from the best;
  - the wall time of every run.

  rank_goal.py --program build/strcomp-bench --cpus 3,5,7 --bench-cpu 9
  rank_goal.py --bench-rank build/benchmarks/bench_rank --cpus 3,5,7 -- --budget 60
  rank_goal.py --lines A.txt B.txt C.txt        (figures of finished runs)
  rank_goal.py --benchmark-files A.txt B.txt C.txt   (the same of -B results files)

The arguments after "--" go to every ranking run. With --program the runs
are `strcomp-bench --rank --json rank.json` (their ranking blocks are read
back from the results file); with --bench-rank they are bench_rank.
"""

import argparse
import glob
import itertools
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

COMPARE = ["/usr/bin/python3", "/usr/share/benchmark/compare.py", "--no-color", "benchmarks"]


def read_lines(path):
    """The ranking lines of the last ranking block (or of a plain lines file)."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    lines = text.replace("\r\n", "\n").split("\n")
    block = []
    for line in lines:
        if line.startswith("[") and "ranking version" in line:
            block = []
            continue
        block.append(line)
    entries = {}
    for line in block:
        fields = line.split("\t")
        if len(fields) < 7 or not fields[6].startswith("\u00b1"):
            continue
        number = lambda s: float(s.replace(",", "."))
        place = fields[7].split("-") if len(fields) > 7 else None
        entries[fields[0]] = {
            "digit": fields[1],
            "figures": [number(x) for x in fields[2:5]],
            "total": number(fields[5]),
            "interval": number(fields[6][1:-1]),
            "place": (int(place[0]), int(place[-1])) if place else None,
        }
    return entries


def read_benchmark_block(path):
    """The last benchmark block of a results file, as ranking entries without intervals."""
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").replace("\r\n", "\n").split("\n")
    block = []
    for line in lines:
        if line.startswith("[") and "benchmark version" in line:
            block = []
            continue
        block.append(line)
    totals = {}
    for line in block:
        fields = line.split("\t")
        if len(fields) == 6 and fields[5].isdigit():
            totals[fields[0]] = {"digit": fields[1], "figures": [float(x) for x in fields[2:5]],
                                 "total": float(fields[5]), "interval": 0.0}
    return totals


def best_copies(entries):
    best = {}
    for name, e in entries.items():
        base = name[:-2]
        if base not in best or e["total"] < best[base][1]:
            best[base] = (name, e["total"])
    return best


def kendall(a, b, names):
    concordant = discordant = 0
    for x, y in itertools.combinations(names, 2):
        s = (a[x] - a[y]) * (b[x] - b[y])
        if s > 0:
            concordant += 1
        elif s < 0:
            discordant += 1
    n = concordant + discordant
    return (concordant - discordant) / n if n else 1.0


def agreement(runs, labels):
    names = sorted(set.intersection(*(set(r) for r in runs)))
    spreads = sorted(max(r[n]["total"] for r in runs) / min(r[n]["total"] for r in runs) - 1 for n in names)
    median = statistics.median(spreads) * 100
    p90 = spreads[min(len(spreads) - 1, int(0.9 * len(spreads)))] * 100
    print(f"entries: {len(names)}; per-entry spread of the totals: median {median:.2f} %, 90th percentile {p90:.2f} %")
    worst = sorted(names, key=lambda n: max(r[n]["total"] for r in runs) / min(r[n]["total"] for r in runs))[-3:]
    for n in reversed(worst):
        print(f"  widest: {n} " + " / ".join(f"{r[n]['total']:.1f}" for r in runs))

    bests = [best_copies(r) for r in runs]
    candidates = sorted(set.intersection(*(set(b) for b in bests)))
    totals = [{c: b[c][1] for c in candidates} for b in bests]
    mean = {c: statistics.mean(t[c] for t in totals) for c in candidates}
    swaps = 0
    separated = 0
    for x, y in itertools.combinations(candidates, 2):
        if max(mean[x], mean[y]) / min(mean[x], mean[y]) - 1 <= 0.03:
            continue
        separated += 1
        signs = {(t[x] > t[y]) for t in totals}
        if len(signs) > 1:
            swaps += 1
            print(f"  swap: {x} {[round(t[x], 1) for t in totals]} against {y} {[round(t[y], 1) for t in totals]}")
    print(f"candidate pairs more than 3 % apart: {separated}; swapped between runs: {swaps}")
    for (i, a), (j, b) in itertools.combinations(enumerate(totals), 2):  # labels: run folders
        print(f"  Kendall tau {labels[i]}/{labels[j]}: {kendall(a, b, candidates):.3f}")
    winners = [min(t, key=t.get) for t in totals]
    print("winners: " + ", ".join(winners) + ("  (the same)" if len(set(winners)) == 1 else "  (DIFFER)"))

    inside = total = 0
    for i, a in enumerate(runs):
        for j, b in enumerate(runs):
            if i == j:
                continue
            for n in names:
                lo = b[n]["total"] * (1 - b[n]["interval"] / 100)
                hi = b[n]["total"] * (1 + b[n]["interval"] / 100)
                total += 1
                inside += lo - 0.05 <= a[n]["total"] <= hi + 0.05
    print(f"coverage: {inside} of {total} entries ({100 * inside / total:.1f} %) inside another run's interval")
    zeros = [sum(1 for n in names if r[n]["interval"] == 0) for r in runs]
    print(f"intervals of 0: {zeros}")
    if all(r[n]["place"] for r in runs for n in names):
        groups = []
        for r in runs:
            best = min(r[n]["total"] for n in names)
            group = sorted((n for n in names if r[n]["place"][0] == 1), key=lambda n: r[n]["total"])
            groups.append(set(group))
            print("  tied for first: " + ", ".join(f"{n} (+{100 * (r[n]['total'] / best - 1):.1f} %)" for n in group))
        shared = set.intersection(*groups)
        print("first-place groups share: " + (", ".join(sorted(shared)) if shared else "NOTHING"))
        cands = [set(n[:-2] for n in g) for g in groups]
        sharedc = set.intersection(*cands)
        print("first-place groups share the candidates: " + (", ".join(sorted(sharedc)) if sharedc else "NOTHING"))
        worst = max(r[n]["total"] / min(r[m]["total"] for m in names) - 1 for r, g in zip(runs, groups) for n in g)
        print(f"first-place members within {100 * worst:.1f} % of their run's best")

    def separated(r, a, b):
        lo, hi = sorted((a, b), key=lambda n: r[n]["total"])
        return r[lo]["total"] * (1 + r[lo]["interval"] / 100) < r[hi]["total"] * (1 - r[hi]["interval"] / 100)

    for label, pick in (("fastest and slowest copy", lambda order: (order[0], order[-1])),
                        ("fastest and second copy", lambda order: (order[0], order[1]))):
        same = differ = 0
        for c in candidates:
            copies = [n for n in names if n[:-2] == c]
            if len(copies) < 2:
                continue
            # The two copies compared are apart beyond their intervals in every run.
            if not all(separated(r, *pick(sorted(copies, key=lambda n: r[n]["total"]))) for r in runs):
                continue
            fastest = {min(copies, key=lambda n: r[n]["total"]) for r in runs}
            if len(fastest) == 1:
                same += 1
            else:
                differ += 1
                print(f"  fastest copy differs: {c}: {sorted(fastest)}")
        print(f"candidates whose {label} differ beyond their intervals in every run: {same + differ}; "
              f"same fastest copy in all runs: {same}")
    return median


def compare(a, b):
    out = subprocess.run(COMPARE + [a, b], capture_output=True, text=True)
    rows = re.findall(r"^(\S+)_pvalue\s+(\S+)\s+(\S+)", out.stdout, re.M)
    medians = dict(re.findall(r"^(\S+)_median\s+(\S+)\s+\S+", out.stdout, re.M))
    flagged = sum(1 for _, t, c in rows if float(t) < 0.05)
    changed = sum(1 for n, t, c in rows if float(t) < 0.05 and abs(float(medians.get(n, 0))) > 0.01)
    warned = "repetitions recommended" in out.stdout
    print(f"compare.py: {flagged} of {len(rows)} sub-benchmarks significantly different (p < 0.05), "
          f"{changed} of them changed by more than 1 % ({100 * changed / max(1, len(rows)):.1f} %)"
          + ("; it warns that more repetitions are recommended" if warned else ""))
    return flagged, len(rows)


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        extra = argv[argv.index("--") + 1:]
        argv = argv[:argv.index("--")]
    p = argparse.ArgumentParser()
    p.add_argument("--program")
    p.add_argument("--bench-rank")
    p.add_argument("--cpus", default="3,5,7")
    p.add_argument("--bench-cpu", type=int)
    p.add_argument("--folder")
    p.add_argument("--lines", nargs="+")
    p.add_argument("--benchmark-files", nargs="+")
    args = p.parse_args(argv)

    if args.lines:
        agreement([read_lines(f) for f in args.lines], args.lines)
        return
    if args.benchmark_files:
        agreement([read_benchmark_block(f) for f in args.benchmark_files], args.benchmark_files)
        return
    cpus = [int(c) for c in args.cpus.split(",")]
    top = args.folder or tempfile.mkdtemp(prefix="rank_goal.")
    os.makedirs(top, exist_ok=True)
    procs = []
    start = time.time()
    for i, cpu in enumerate(cpus):
        d = os.path.join(top, f"rank{i}")
        os.makedirs(d, exist_ok=True)
        if args.program:
            cmd = [os.path.abspath(args.program), "--rank", "--json", "rank.json"] + extra
        else:
            cmd = [os.path.abspath(args.bench_rank), "--lines", "lines.txt", "--json", "rank.json"] + extra
        procs.append((f"rank{i}", d, subprocess.Popen(["taskset", "-c", str(cpu)] + cmd, cwd=d,
                                                      stdout=subprocess.DEVNULL, stderr=open(os.path.join(d, "stderr.txt"), "w"))))
    if args.bench_cpu is not None:
        d = os.path.join(top, "bench")
        os.makedirs(d, exist_ok=True)
        program = os.path.abspath(args.program or os.path.join(os.path.dirname(args.bench_rank), "..", "strcomp-bench"))
        procs.append(("-B", d, subprocess.Popen(["taskset", "-c", str(args.bench_cpu), program, "-B", "--json", "bench.json"],
                                                 cwd=d, stdout=subprocess.DEVNULL, stderr=open(os.path.join(d, "stderr.txt"), "w"))))
    ended = {}
    for label, d, proc in procs:
        status = proc.wait()
        ended[label] = time.time() - start
        print(f"{label}: exit {status} after {ended[label]:.0f} s ({d})")
    runs, labels, exports = [], [], []
    for label, d, _ in procs:
        if label == "-B":
            continue
        files = glob.glob(os.path.join(d, "StrComp_*_Ranking_*.txt")) if args.program else [os.path.join(d, "lines.txt")]
        runs.append(read_lines(files[0]))
        labels.append(label)
        exports.append(os.path.join(d, "rank.json"))
    agreement(runs, labels)
    for (i, a), (j, b) in itertools.combinations(enumerate(exports), 2):
        print(f"{labels[i]}/{labels[j]}: ", end="")
        compare(a, b)
    if "-B" in ended:
        late = [l for l in labels if ended[l] > ended["-B"]]
        print("every ranking ended no later than the -B" if not late else f"ended after the -B: {late}")


if __name__ == "__main__":
    main()
