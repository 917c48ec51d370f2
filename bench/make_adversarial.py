#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes bench/puzzles/adversarial.txt: grids on which the Solve command's search could run long,
each with the answer it must end with.

Usage: bench/make_adversarial.py [build-dir] [output]   (default build/release, built, and
bench/puzzles/adversarial.txt; takes a few minutes)

The grids come from the qqwing puzzles of bench/puzzles/qqwing.txt and from famous hard puzzles
(the "hardest" newspaper puzzle, AI Escargot, Easter Monster, Golden Nugget, Platinum Blonde and
a 17-given puzzle), each under a random symmetry of the grid (band, stack, row-in-band and
column-in-stack permutations, transposition, digit relabelling), then changed in one of these
ways: none; box 1 thinned (all but one of its givens blanked); a sparse thinning (givens blanked
at random down to 17-24); a hidden contradiction (one given changed to a digit that none of its
row, column and box holds, which qqwing finds impossible); a typo (a digit typed that repeats one
of its row or column in another box); a repeat within a box.

The answer of each grid is computed here, never by the completion check: by the exhaustive search
(solve-bench --core --exhaustive) where it ends within CAP arrangements, otherwise by
`qqwing --solve --count-solutions` (one solution: "Solution Found" and that grid; none: "No
Solution" and the grid as typed). A grid with several solutions on which the exhaustive search
does not end is left out, as its first solution in search order is unknown. A fixed seed makes
the file the same on every run.

Each output line: the grid (81 characters, grid-row order, '.' a blank), a tab, the answer
label, a tab, the 81 cells as Solve leaves them ('.' an empty cell).
"""
import os
import random
import subprocess
import sys

SEED = 20261213
CAP = 10_000_000
WANTED = 1200

# One solution each (qqwing --count-solutions: unique); '0' a blank.
FAMOUS = {
    "inkala":
        "800000000003600000070090200050007000000045700000100030001000068008500010090000400",
    "escargot":
        "100007090030020008009600500005300900010080002600004000300000010040000007007000300",
    "easter-monster":
        "100000002090400050006000700050903000000070000000850040700000600030009080002000001",
    "golden-nugget":
        "000000039000001005003050800008090006070002000100400000009080050020000600400700000",
    "platinum-blonde":
        "000000012000000003002300400001800005060070800000009000008500000900040500470006000",
    "seventeen":
        "000000010400000000020000000000050407008000300001090000300400200050100000000806000",
}


def rows_of(grid):
    return [list(grid[9 * r:9 * r + 9]) for r in range(9)]


def symmetry(grid, rng):
    """The grid under a random band, stack, row-in-band and column-in-stack permutation,
    transposition and digit relabelling."""
    bands = rng.sample(range(3), 3)
    stacks = rng.sample(range(3), 3)
    row_order = [3 * b + r for b in bands for r in rng.sample(range(3), 3)]
    col_order = [3 * s + c for s in stacks for c in rng.sample(range(3), 3)]
    digits = rng.sample("123456789", 9)
    relabel = {str(d + 1): digits[d] for d in range(9)}
    relabel["."] = "."
    rows = rows_of(grid)
    out = [[relabel[rows[r][c]] for c in col_order] for r in row_order]
    if rng.random() < 0.5:
        out = [list(col) for col in zip(*out)]
    return "".join("".join(r) for r in out)


def box_cells(box):
    """Grid positions of box 0..8, in index order."""
    top, left = 3 * (box // 3), 3 * (box % 3)
    return [9 * (top + r) + left + c for r in range(3) for c in range(3)]


def peers_digits(grid, pos):
    r, c = divmod(pos, 9)
    seen = {grid[9 * r + k] for k in range(9)} | {grid[9 * k + c] for k in range(9)}
    seen |= {grid[p] for p in box_cells(3 * (r // 3) + c // 3)}
    return seen - {"."}


def thin_box1(grid, rng):
    givens = [p for p in box_cells(0) if grid[p] != "."]
    keep = set(rng.sample(givens, 1)) if givens else set()
    return "".join("." if p in box_cells(0) and p not in keep else ch for p, ch in enumerate(grid))


def sparse(grid, rng):
    cells = list(grid)
    givens = [p for p, ch in enumerate(cells) if ch != "."]
    target = rng.randint(17, 24)
    for p in rng.sample(givens, max(0, len(givens) - target)):
        cells[p] = "."
    return "".join(cells)


def hidden_contradiction(grid, rng):
    cells = list(grid)
    givens = [p for p, ch in enumerate(cells) if ch != "."]
    rng.shuffle(givens)
    for p in givens:
        old = cells[p]
        cells[p] = "."
        free = sorted(set("123456789") - peers_digits(cells, p) - {old})
        if free:
            cells[p] = rng.choice(free)
            return "".join(cells)
        cells[p] = old
    return None


def typo(grid, rng):
    """A digit typed into a blank cell that repeats a digit of its row or column in another box."""
    blanks = [p for p, ch in enumerate(grid) if ch == "."]
    rng.shuffle(blanks)
    for p in blanks:
        r, c = divmod(p, 9)
        box = set(grid[q] for q in box_cells(3 * (r // 3) + c // 3))
        line = {grid[9 * r + k] for k in range(9)} | {grid[9 * k + c] for k in range(9)}
        choices = sorted((line - box) - {"."})
        if choices:
            return grid[:p] + rng.choice(choices) + grid[p + 1:]
    return None


def box_repeat(grid, rng):
    boxes = list(range(9))
    rng.shuffle(boxes)
    for b in boxes:
        cells = box_cells(b)
        given = [grid[p] for p in cells if grid[p] != "."]
        blank = [p for p in cells if grid[p] == "."]
        if given and blank:
            p = rng.choice(blank)
            return grid[:p] + rng.choice(given) + grid[p + 1:]
    return None


VARIANTS = [
    ("plain", lambda g, rng: g),
    ("box1-thinned", thin_box1),
    ("sparse", sparse),
    ("hidden-contradiction", hidden_contradiction),
    ("typo", typo),
    ("box-repeat", box_repeat),
]
# How often each variant is drawn: the searching cases more often than the plain and the repeat.
WEIGHTS = [2, 4, 4, 3, 3, 1]


def exhaustive(bench, grids):
    """The exhaustive search's answer and cells for each grid, None where it hit the cap."""
    out = subprocess.run([bench, "--core", "--exhaustive", "--cap", str(CAP)],
                         input="".join(g + "\n" for g in grids), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(grids)
    results = []
    for line in out:
        answer, _, cells, _ = line.split("\t")
        results.append(None if answer == "capped" else (answer, cells))
    return results


def qqwing(grid):
    """qqwing's answer: (answer, cells) for no solution or one, None for several or no answer."""
    try:
        out = subprocess.run(["qqwing", "--solve", "--count-solutions", "--one-line"],
                             input=grid + "\n", capture_output=True, text=True, timeout=2).stdout
    except subprocess.TimeoutExpired:
        return None
    if "not possible" in out:
        return ("No Solution", grid)
    lines = out.split()
    if "unique" in out and len(lines[0]) == 81:
        return ("Solution Found", lines[0])
    return None


def arguments(puzzle_file):
    """The repository root, the solve-bench to run and the output path, from the command line
    [build-dir] [output] (default build/release and bench/puzzles/PUZZLE_FILE)."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "release")
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "bench", "puzzles",
                                                                puzzle_file)
    return root, os.path.join(build, "bench", "solve-bench"), output


def main():
    root, bench, output = arguments("adversarial.txt")
    with open(os.path.join(root, "bench", "puzzles", "qqwing.txt")) as f:
        bases = [("qqwing", line.strip()) for line in f if line.strip() and line[0] != "#"]
    bases += sorted((name, grid.replace("0", ".")) for name, grid in FAMOUS.items())

    rng = random.Random(SEED)
    candidates = []
    seen = set()
    while len(candidates) < WANTED * 13 // 10:
        name, base = rng.choice(bases)
        kind, change = rng.choices(VARIANTS, WEIGHTS)[0]
        grid = change(symmetry(base, rng), rng)
        if grid is None or grid in seen:
            continue
        seen.add(grid)
        candidates.append((name, kind, grid))

    answers = exhaustive(bench, [g for _, _, g in candidates])
    print(f"{sum(a is None for a in answers)} of {len(candidates)} candidates for qqwing",
          file=sys.stderr)
    lines = []
    for (name, kind, grid), answer in zip(candidates, answers):
        if answer is None:
            answer = qqwing(grid)
        if answer is None:
            continue
        lines.append(f"{grid}\t{answer[0]}\t{answer[1]}")
        if len(lines) == WANTED:
            break
    with open(output, "w") as f:
        f.write("# Made by bench/make_adversarial.py (seed %d): grids from qqwing and famous hard\n"
                "# puzzles under random symmetries, box 1 thinned, sparse thinnings, hidden\n"
                "# contradictions and typos. Each line: the grid, a tab, the answer, a tab, the\n"
                "# cells as Solve leaves them; answers by the exhaustive search where it ends\n"
                "# within %d arrangements, by qqwing otherwise.\n" % (SEED, CAP))
        f.write("".join(line + "\n" for line in lines))
    print(f"{len(lines)} grids of {len(candidates)} candidates written to {output}")


if __name__ == "__main__":
    main()
