#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes bench/puzzles/many_solutions.txt: grids with many solutions on which the Solve command's
search must find the first solution in its own order and walks far to reach it, each with the
answer and cells it must end with.

Usage: bench/make_many_solutions.py [build-dir] [output]   (default build/release, built, and
bench/puzzles/many_solutions.txt; takes about a minute)

Each grid starts from a solved grid (the solutions of bench/puzzles/adversarial.txt) under a
random symmetry of the grid, keeps 0 to 3 givens in its top band and 22 to 34 of the 54 cells of
the two lower bands, or 0 to 3 in the top band and left stack together and 18 to 30 of the 36 cells
of the other four boxes. With the top band nearly empty the grid has many solutions, so the
completion check cannot end the search at once (it ends where exactly one completion remains),
and the lower bands leave most arrangements of the top boxes without any: the search tries many
of them, and consults the check on each, before its first solution. A grid is kept when the
search (solve-bench --core, the Solve command as the button runs it) tries at least MIN_TRIED
arrangements; the fixed seed makes the file the same on every run.

The answer and cells of each grid are the ones Solve gives when the file is made: on a grid with
several solutions the first one in the search's order is not the smallest, and no other program
knows that order, so the file pins it for every later build (the tests and benchmarks read it).
The exhaustive search confirms it where it ends within CAP arrangements.

Each output line: the grid (81 characters, grid-row order, '.' a blank), a tab, the answer label,
a tab, the 81 cells as Solve leaves them.
"""
import os
import random
import subprocess

from make_adversarial import arguments, symmetry

SEED = 20261219
WANTED = 120
MIN_TRIED = 30_000
CAP = 20_000_000


def solved_grids(root):
    grids = set()
    with open(os.path.join(root, "bench", "puzzles", "adversarial.txt")) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3 and fields[1] == "Solution Found":
                grids.add(fields[2])
    return sorted(grids)


def thin(grid, rng):
    """Half the time the top band keeps 0..3 givens and the two lower bands 22..34; otherwise the
    top band and the left stack together keep 0..3 and the four other boxes 18..30."""
    if rng.random() < 0.5:
        sparse = list(range(27))
        dense = list(range(27, 81))
        keep = set(rng.sample(sparse, rng.randint(0, 3))) | set(rng.sample(dense, rng.randint(22, 34)))
    else:
        sparse = [p for p in range(81) if p < 27 or p % 9 < 3]
        dense = [p for p in range(81) if p not in sparse]
        keep = set(rng.sample(sparse, rng.randint(0, 3))) | set(rng.sample(dense, rng.randint(18, 30)))
    return "".join(ch if p in keep else "." for p, ch in enumerate(grid))


def solve(bench, grids, *options):
    out = subprocess.run([bench, "--core", *options], input="".join(g + "\n" for g in grids),
                         capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(out) == len(grids)
    return [line.split("\t") for line in out]


def main():
    root, bench, output = arguments("many_solutions.txt")
    bases = solved_grids(root)
    rng = random.Random(SEED)
    kept = []
    seen = set()
    while len(kept) < WANTED:
        batch = []
        while len(batch) < 200:
            grid = thin(symmetry(rng.choice(bases), rng), rng)
            if grid not in seen:
                seen.add(grid)
                batch.append(grid)
        for grid, (answer, tried, cells, _) in zip(batch, solve(bench, batch)):
            if answer == "Solution Found" and int(tried) >= MIN_TRIED and len(kept) < WANTED:
                kept.append((grid, answer, cells))
    # Where the exhaustive search ends, it must end on the same grid.
    confirmed = 0
    for (grid, answer, cells), (plain, _, plain_cells, _) in zip(
            kept, solve(bench, [g for g, _, _ in kept], "--exhaustive", "--cap", str(CAP))):
        if plain != "capped":
            assert (plain, plain_cells) == (answer, cells), grid
            confirmed += 1
    with open(output, "w") as f:
        f.write("# Made by bench/make_many_solutions.py (seed %d): solved grids under random\n"
                "# symmetries, 0-3 givens left in the top band (or it and the left stack) and 22-34\n"
                "# in the lower bands (18-30 in the other four boxes), kept\n"
                "# where Solve tries at least %d arrangements. Each line: the grid, a tab, the\n"
                "# answer, a tab, the cells as Solve leaves them (its first solution in its own\n"
                "# order; the exhaustive search agrees on the %d it ends within %d arrangements).\n"
                % (SEED, MIN_TRIED, confirmed, CAP))
        f.write("".join(f"{g}\t{a}\t{c}\n" for g, a, c in kept))
    print(f"{len(kept)} grids of {len(seen)} candidates written to {output}; the exhaustive "
          f"search confirms {confirmed}")


if __name__ == "__main__":
    main()
