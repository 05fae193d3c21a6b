#!/usr/bin/python3
"""Estimators and diagnostics on the kept samples of ranking runs.

Reads the files `bench_rank --samples FILE` writes (runs started together,
or two trios) and compares, on exactly the same samples:

  estimators   each estimator's per-entry spread of the totals over the runs
               (median, 90th percentile), swaps of candidates more than 3 %
               apart, and compare.py's test on nine records per workload
               (share of sub-benchmarks both significant and changed > 1 %);
  diagnostics  where the runs' differences come from: two halves of one run
               (odd and even rounds: the same moments; first and second
               half: the same CPU later) against runs at once; the factor
               all entries of a run share; how the per-entry differences of
               two runs correlate between the parts of one entry; how the
               spread shrinks with the rounds used.

  rank_samples.py estimators A/samples.txt B/samples.txt C/samples.txt
  rank_samples.py estimators --apart 3 A B C D E F   (first three against the last three)
  rank_samples.py diagnostics A/samples.txt B/samples.txt C/samples.txt

The low band of the ranking (5th-20th percentile, one clock scale per run)
is `band5-20`; the others are designs tried against it.
"""

import argparse
import itertools
import sys

import numpy as np
from scipy.stats import mannwhitneyu

CLOCK_CYCLES = 800000.0  # cycles of one clock-chain sample (harness/rank/RankClock.h)


def load(path):
    names, parts, clock, rows = {}, {}, None, []
    freq = nominal = None
    for line in open(path):
        f = line.split()
        if not f:
            continue
        if f[0] == "s":
            rows.append([float(x) for x in f[1:]])
        elif f[0] == "entry":
            names[int(f[1])] = f[2]
        elif f[0] == "part":
            parts[int(f[1])] = (int(f[2]), float(f[3]))
        elif f[0] == "clock":
            clock = np.array([float(x) for x in f[1:]])
        elif f[0] == "frequency":
            freq, nominal = float(f[1]), float(f[3])
    rows = np.array(rows)
    units = np.array([parts[p][1] for p in sorted(parts)])
    workloads = np.array([parts[p][0] for p in sorted(parts)])
    scale = CLOCK_CYCLES / nominal / band(clock[None, :])[0] if clock is not None and len(clock) else 1.0
    entries = {}
    for e, name in names.items():
        mine = rows[rows[:, 0] == e]
        rounds = sorted(set(mine[:, 2].astype(int)))
        at = {r: i for i, r in enumerate(rounds)}
        seconds = np.full((len(parts), len(rounds)), np.nan)
        for s in mine:
            seconds[int(s[1]), at[int(s[2])]] = s[4] / freq * scale
        whole = ~np.isnan(seconds).any(axis=0)  # rounds with every part
        entries[name] = seconds[:, whole]
    return {"entries": entries, "units": units, "workloads": workloads}


def band(x, low=0.05, high=0.20):
    """Per row: the mean of the order statistics floor(low n) .. ceil(high n) - 1."""
    n = x.shape[1]
    a = min(int(np.floor(low * n + 1e-9)), n - 1)
    b = min(max(int(np.ceil(high * n - 1e-9)), a + 1), n)
    return np.sort(x, axis=1)[:, a:b].mean(axis=1)


def fastest_level(x, share, width):
    """Per row: the median of the fastest window (width relative) holding share of the samples."""
    out = np.empty(x.shape[0])
    need = max(1, int(np.ceil(share * x.shape[1])))
    for i, row in enumerate(np.log(np.sort(x, axis=1))):
        ends = np.searchsorted(row, row + np.log1p(width), side="right")
        j = int(np.argmax(ends - np.arange(len(row)) >= need))
        out[i] = np.exp(np.median(row[j:ends[j]]))
    return out


def gap_level(x, share, gap):
    """Per row: the levels split at gaps above gap; the median of the fastest holding share."""
    out = np.empty(x.shape[0])
    need = max(1, int(np.ceil(share * x.shape[1])))
    for i, row in enumerate(np.log(np.sort(x, axis=1))):
        cuts = np.concatenate([[0], np.where(np.diff(row) > np.log1p(gap))[0] + 1, [len(row)]])
        a, b = 0, len(row)
        for lo, hi in zip(cuts[:-1], cuts[1:]):
            if hi - lo >= need:
                a, b = lo, hi
                break
        out[i] = np.exp(np.median(row[a:b]))
    return out


ESTIMATORS = {
    "band5-20": band,
    "band0-10": lambda x: band(x, 0, 0.1),
    "band10-30": lambda x: band(x, 0.1, 0.3),
    "band20-50": lambda x: band(x, 0.2, 0.5),
    "median": lambda x: np.median(x, axis=1),
    "level10%/8%": lambda x: fastest_level(x, 0.1, 0.08),
    "level20%/8%": lambda x: fastest_level(x, 0.2, 0.08),
    "level20%/4%": lambda x: fastest_level(x, 0.2, 0.04),
    "gaps10%/3%": lambda x: gap_level(x, 0.1, 0.03),
    "gaps20%/1.5%": lambda x: gap_level(x, 0.2, 0.015),
}


def figures(run, estimate, rounds=None, records=9):
    """Per entry: the total, and nine records per workload (consecutive blocks of rounds)."""
    out = {}
    u, w = run["units"], run["workloads"]
    for name, s in run["entries"].items():
        if rounds is not None:
            s = s[:, rounds(s.shape[1])]
        total = float((estimate(s) * u).sum())
        recs = {}
        n = s.shape[1]
        blocks = min(n, records)
        for k in (1, 2, 3):
            recs[k] = np.array([(estimate(s[w == k, b * n // blocks:(b + 1) * n // blocks]) * u[w == k]).sum()
                                for b in range(blocks)])
        out[name] = (total, recs)
    return out


def agreement(runs):
    names = sorted(set.intersection(*(set(r) for r in runs)))
    spread = np.sort([max(r[n][0] for r in runs) / min(r[n][0] for r in runs) - 1 for n in names]) * 100
    median, p90 = np.median(spread), spread[min(len(spread) - 1, int(0.9 * len(spread)))]
    flagged = []
    for a, b in itertools.combinations(runs, 2):
        hits = cases = 0
        for n in names:
            for k in (1, 2, 3):
                x, y = a[n][1][k], b[n][1][k]
                cases += 1
                if len(x) > 1 and len(y) > 1 and np.median(x) > 0:
                    hits += mannwhitneyu(x, y, alternative="two-sided").pvalue < 0.05 and abs(np.median(y) / np.median(x) - 1) > 0.01
        flagged.append(100 * hits / cases)
    candidates = sorted(set(n[:-2] for n in names))
    best = [{c: min(r[n][0] for n in names if n[:-2] == c) for c in candidates} for r in runs]
    swaps = 0
    for x, y in itertools.combinations(candidates, 2):
        mx, my = np.mean([b[x] for b in best]), np.mean([b[y] for b in best])
        if max(mx, my) / min(mx, my) - 1 > 0.03 and len({b[x] > b[y] for b in best}) > 1:
            swaps += 1
    return median, p90, flagged, swaps


def estimators(args):
    runs = [load(f) for f in args.files]
    for label in args.only or ESTIMATORS:
        totals = [figures(r, ESTIMATORS[label]) for r in runs]
        if args.apart:
            pairs = [agreement([totals[i], totals[j]]) for i in range(args.apart) for j in range(args.apart, len(totals))]
            m = np.array([[p[0], p[1], p[2][0], p[3]] for p in pairs])
            print(f"{label:14s} pairs apart: median {m[:, 0].min():.2f}-{m[:, 0].max():.2f} %, 90th "
                  f"{m[:, 1].min():.2f}-{m[:, 1].max():.2f} %, compare.py {m[:, 2].min():.1f}-{m[:, 2].max():.1f} %, "
                  f"swaps {int(m[:, 3].sum())}")
        else:
            median, p90, flagged, swaps = agreement(totals)
            print(f"{label:14s} median {median:.2f} %, 90th {p90:.2f} %, compare.py "
                  + " / ".join(f"{x:.1f}" for x in flagged) + f" %, swaps {swaps}")


def differences(a, b):
    """Median |log ratio| of two sets of totals, the factor they share, and what is left without it."""
    names = sorted(set(a) & set(b))
    d = np.log(np.array([a[n][0] / b[n][0] for n in names]))
    shared = np.median(d)
    return 100 * np.median(np.abs(d)), 100 * shared, 100 * np.median(np.abs(d - shared))


def diagnostics(args):
    runs = [load(f) for f in args.files]
    est = ESTIMATORS["band5-20"]
    whole = [figures(r, est) for r in runs]
    print("median |difference| of the totals, the factor shared by all entries, and the rest without it (%):")
    for i, j in itertools.combinations(range(len(runs)), 2):
        print(f"  runs {i} and {j} at once:            %.2f  shared %+.2f  rest %.2f" % differences(whole[i], whole[j]))
    for i, r in enumerate(runs):
        odd = figures(r, est, lambda n: np.arange(n) % 2 == 1)
        even = figures(r, est, lambda n: np.arange(n) % 2 == 0)
        first = figures(r, est, lambda n: np.arange(n) < n // 2)
        second = figures(r, est, lambda n: np.arange(n) >= n // 2)
        print(f"  run {i}, odd against even rounds:   %.2f  shared %+.2f  rest %.2f" % differences(odd, even))
        print(f"  run {i}, first against second half: %.2f  shared %+.2f  rest %.2f" % differences(first, second))
    names = sorted(whole[0])
    t = np.log(np.array([[w[n][0] for n in names] for w in whole]))
    shared = np.median(t - t.mean(axis=0), axis=1)
    spread = np.exp(t.max(0) - t.min(0)) - 1
    rest = np.exp((t - shared[:, None]).max(0) - (t - shared[:, None]).min(0)) - 1
    print("per-run shared factors %s %%: median spread %.2f %% with them, %.2f %% without"
          % (" ".join("%+.2f" % (100 * s) for s in shared), 100 * np.median(spread), 100 * np.median(rest)))
    print("correlation, over entries, of two runs' per-entry differences between parts of one entry:")
    u = runs[0]["units"]
    for i, j in itertools.combinations(range(len(runs)), 2):
        d = np.array([[np.log(est(runs[i]["entries"][n][p][None, :])[0] / est(runs[j]["entries"][n][p][None, :])[0])
                       for p in range(len(u))] for n in names])
        d -= np.median(d, axis=0)
        c = np.corrcoef(d.T)
        last = len(u) - 1
        slices = [c[a, b] for a in range(1, last) for b in range(a + 1, last)]
        print(f"  runs {i}/{j}: Benchmark1 with Benchmark3 {c[0, last]:.2f}, Benchmark2's slices among themselves "
              f"{np.median(slices) if slices else float('nan'):.2f}, Benchmark1 with a slice {np.median(c[0, 1:last]):.2f}")
    print("median spread from the first share of the rounds, and from every k-th round:")
    for share in (0.25, 0.5, 1.0):
        first = [figures(r, est, lambda n, s=share: np.arange(n) < max(2, int(s * n))) for r in runs]
        step = int(round(1 / share))
        every = [figures(r, est, lambda n, k=step: np.arange(n) % k == 0) for r in runs]
        print(f"  {share:.2f}: first {agreement(first)[0]:.2f} %, every {step}th {agreement(every)[0]:.2f} %")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("what", choices=["estimators", "diagnostics"])
    p.add_argument("files", nargs="+")
    p.add_argument("--apart", type=int, help="the first N files are one trio, the rest another: pairs across only")
    p.add_argument("--only", nargs="+", choices=list(ESTIMATORS))
    args = p.parse_args()
    (estimators if args.what == "estimators" else diagnostics)(args)


if __name__ == "__main__":
    sys.exit(main())
