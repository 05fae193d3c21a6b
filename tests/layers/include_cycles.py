#!/usr/bin/env python3
"""Finds include cycles between the folders and between the files of the tree.

Every #include "..." line of a source file is resolved as the compiler does
for this project: beside the including file first, then from the top of the
tree (the include roots of the layers are the top folders themselves). An
include that names no file of the tree (a system or generated header) is
no edge. A folder is every directory holding sources, compared as it is:
ui/window and ui/toolbar are two folders, and so are machine and
machine/cpuid. Exits 1 naming every cycle found, 0 when there is none.

    include_cycles.py --root . --exclude harness --exclude runs
    include_cycles.py --self-test      # over tests/layers/cycle_fixture
"""

import argparse
import contextlib
import io
import os
import re
import sys
from collections import deque

SOURCE_SUFFIXES = (".cpp", ".h", ".S", ".c", ".inc")
# Folders at the top that hold no product sources.
NEVER_SCANNED = {"tests", "benchmarks", "tools", "build"}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"\n]+)"', re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)


def is_excluded(path, excluded):
    return any(path == folder or path.startswith(folder + "/") for folder in excluded)


def source_files(root, excluded):
    """The tree's sources, as paths relative to root with forward slashes."""
    found = []
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        relative = "" if relative == "." else relative
        # Build trees (wherever they were made) and hidden folders hold no sources.
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".")
            and not (relative == "" and name in NEVER_SCANNED)
            and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))
            and not is_excluded((relative + "/" if relative else "") + name, excluded))
        for name in sorted(files):
            path = (relative + "/" if relative else "") + name
            if name.endswith(SOURCE_SUFFIXES) and not is_excluded(path, excluded):
                found.append(path)
    return found


def included_names(text):
    # A commented-out include is no include; line comments never match the
    # pattern, which wants the '#' first on its line.
    return INCLUDE.findall(BLOCK_COMMENT.sub("", text))


def resolve(including, name, known):
    """The tree file an include names, or None."""
    here = os.path.dirname(including)
    for candidate in (os.path.join(here, name), name):
        candidate = os.path.normpath(candidate).replace(os.sep, "/")
        if candidate in known:
            return candidate
    return None


def file_graph(root, excluded):
    """{file: {included file: None}} over the tree's sources outside excluded."""
    files = source_files(root, excluded)
    known = set(files)
    graph = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        graph[path] = {}
        for name in included_names(text):
            target = resolve(path, name, known)
            if target is not None:
                graph[path][target] = None
    return graph


def folder_of(path):
    return os.path.dirname(path) or "."


def folder_graph(files):
    """{folder: {included folder: [(file, included file), ...]}}, without a folder's includes of itself."""
    graph = {}
    for path, targets in files.items():
        edges = graph.setdefault(folder_of(path), {})
        for target in targets:
            graph.setdefault(folder_of(target), {})
            if folder_of(target) != folder_of(path):
                edges.setdefault(folder_of(target), []).append((path, target))
    return graph


def knots(graph):
    """The strongly connected components with a cycle, each a sorted list (Tarjan's, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = len(index)
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph[successor]))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1 or node in graph[node]:
                    found.append(sorted(component))
    return sorted(found)


def shortest_cycle(graph, knot):
    """One shortest cycle through the knot's first member, inside the knot: [a, b, ..., a]."""
    start, members = knot[0], set(knot)
    if start in graph[start]:
        return [start, start]
    came_from = {start: None}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        for successor in sorted(graph[node]):
            if successor == start:
                path = [node]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if successor in members and successor not in came_from:
                came_from[successor] = node
                queue.append(successor)
    raise AssertionError("a knot without a cycle")


def find_cycles(root, excluded):
    """(folder knots, file knots, report lines)."""
    files = file_graph(root, excluded)
    folders = folder_graph(files)
    folder_knots, file_knots = knots(folders), knots(files)
    lines = []
    for knot in folder_knots:
        cycle = shortest_cycle(folders, knot)
        lines.append("include cycle between folders: " + " -> ".join(cycle))
        if len(knot) > len(cycle) - 1:
            lines.append("  (one knot with " + ", ".join(knot) + ")")
        # Every include between the knot's folders: any of them may be the one to remove.
        for here in knot:
            for there in sorted(set(folders[here]) & set(knot)):
                for path, target in folders[here][there]:
                    lines.append("  " + path + " includes " + target)
    for knot in file_knots:
        cycle = shortest_cycle(files, knot)
        lines.append("include cycle between files: " + " -> ".join(cycle))
        if len(knot) > len(cycle) - 1:
            lines.append("  (one knot with " + ", ".join(knot) + ")")
    return folder_knots, file_knots, lines


def check(root, excluded):
    folder_knots, file_knots, lines = find_cycles(root, excluded)
    for line in lines:
        print(line)
    if folder_knots or file_knots:
        return 1
    print("no include cycle between folders or files under " + root +
          (" (leaving out " + ", ".join(excluded) + ")" if excluded else ""))
    return 0


def self_test():
    """The checker over a fixture tree with a deliberate cycle of each kind."""
    fixture = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cycle_fixture")
    # Left out, then the folder knots and the file knots that remain.
    cases = [
        ([], [["a", "b"]], [["c/One.h", "c/Two.h"]]),
        (["a"], [], [["c/One.h", "c/Two.h"]]),
        (["b/B.cpp"], [], [["c/One.h", "c/Two.h"]]),
        (["a", "c"], [], []),
    ]
    failed = 0
    for excluded, folder_knots, file_knots in cases:
        found = find_cycles(fixture, excluded)[:2]
        report = io.StringIO()
        with contextlib.redirect_stdout(report):
            status = check(fixture, excluded)
        expected_status = 1 if folder_knots or file_knots else 0
        if found != (folder_knots, file_knots) or status != expected_status:
            print("leaving out %s: found %s with status %d, expected %s with status %d" %
                  (excluded, found, status, (folder_knots, file_knots), expected_status))
            failed = 1
        if not excluded:
            lines = report.getvalue().splitlines()
            for expected in ("include cycle between folders: a -> b -> a", "  b/B.cpp includes a/A.h",
                             "include cycle between files: c/One.h -> c/Two.h -> c/One.h"):
                if expected not in lines:
                    print("the report lacks %r:\n%s" % (expected, report.getvalue()))
                    failed = 1
    if not failed:
        print("self-test passed: %d cases" % len(cases))
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=".", help="top of the tree")
    parser.add_argument("--exclude", action="append", default=[], metavar="FOLDER",
                        help="a folder (relative to the root) left out with everything under it, or a file")
    parser.add_argument("--self-test", action="store_true", help="check the checker over its fixture")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    return check(arguments.root, [folder.strip("/") for folder in arguments.exclude])


if __name__ == "__main__":
    sys.exit(main())
