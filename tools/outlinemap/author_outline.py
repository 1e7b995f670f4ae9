#!/usr/bin/python3
"""Authors the outline map of the statistics sheet (src/excel/OutlineMapNodes.cpp).

Needs Debian's gmt and gmt-gshhg-low (apt-get install gmt gmt-gshhg-low); the build and the tests
need neither: the result is kept in the repository.

Steps:
 1. GSHHG shorelines (intermediate resolution) and national borders around Italy from `gmt coast`.
 2. The bin fragments are chained into lines; the mainland coast from the French border at the
    Ligurian sea to the Slovenian border at the gulf of Trieste, the land border between the same
    two points (the shortest way along the border lines), Sicily and Sardinia.
 3. Outline 1 is the land border, the coast down the Adriatic, around the heel and Calabria, Sicily
    spliced in at the strait of Messina, and the Tyrrhenian coast back; outline 2 is Sardinia.
    Both run clockwise; outline 1 starts on the Ligurian coast near the French border, outline 2
    on the south-west coast of Sardinia.
 4. Each outline is simplified (Visvalingam) to the number of points the sheet's freeforms take,
    turned into cubic curves through those points (Catmull-Rom), with the straight nodes where the
    sheet's layout has them, and fitted into its box on the sheet (points from the sheet's top-left
    corner), control points included.

Usage: author_outline.py OUTPUT.cpp
"""
import heapq
import math
import subprocess
import sys
import tempfile

REGION = "-R5/20/35.5/48"

# The freeforms' layout on the sheet: box (x from, x to, y from, y to) in points, the points the
# outline passes through (its start included), the 1-based nodes that are straight lines, and
# whether a curve brings the outline home before the closing straight node (of zero length then).
OUTLINES = [
    {"name": "peninsula and Sicily", "box": (215.5780314961, 433.0808661417, 420.75, 594.0),
     "points": 154, "lines": (138,), "curve_home": False, "weight": 1.25},
    {"name": "Sardinia", "box": (249.0857480315, 278.25, 515.25, 556.7474015748),
     "points": 16, "lines": (12,), "curve_home": True, "weight": 1.5},
]

VENTIMIGLIA = (7.53, 43.78)   # where the French border meets the Ligurian sea
MUGGIA = (13.75, 45.60)       # where the Slovenian border meets the gulf of Trieste
OTRANTO = (18.50, 40.15)      # on the heel
REGGIO = (15.64, 38.10)       # Calabria at the strait
SICILY = (14.0, 37.5)
SARDINIA = (9.0, 40.0)
SARDINIA_START = (8.40, 39.05)  # south-west coast


def gmt_segments(*args):
    with tempfile.TemporaryDirectory() as scratch:  # gmt leaves its history file in its folder
        text = subprocess.run(["gmt", "coast", REGION, "-Di", "-M", *args], check=True, capture_output=True,
                              text=True, cwd=scratch).stdout
    segs, cur, level = [], None, 1
    for line in text.splitlines():
        if line.startswith(">"):
            level = int(line.rsplit("Level", 1)[1]) if "Level" in line else 1
            cur = []
            segs.append((level, cur))
        elif line.strip():
            x, y = map(float, line.split()[:2])
            cur.append((x, y))
    return segs


def key(p):
    return (round(p[0], 6), round(p[1], 6))


def chain(fragments):
    """Joins fragments that share end points into the longest lines; closed rings end on their start."""
    frags = [list(f) for f in fragments if len(f) > 1]
    done = []
    while frags:
        line = frags.pop()
        grown = True
        while grown and key(line[0]) != key(line[-1]):
            grown = False
            for i, f in enumerate(frags):
                if key(f[0]) == key(line[-1]):
                    line += f[1:]
                elif key(f[-1]) == key(line[-1]):
                    line += f[-2::-1]
                elif key(f[-1]) == key(line[0]):
                    line = f[:-1] + line
                elif key(f[0]) == key(line[0]):
                    line = f[:0:-1] + line
                else:
                    continue
                frags.pop(i)
                grown = True
                break
        done.append(line)
    return done


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def nearest(line, p):
    return min(range(len(line)), key=lambda i: dist(line[i], p))


def inside(ring, p):
    x, y = p
    hit = False
    for (x1, y1), (x2, y2) in zip(ring, ring[1:] + ring[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def signed_area(ring):
    return sum(x1 * y2 - x2 * y1 for (x1, y1), (x2, y2) in zip(ring, ring[1:] + ring[:1])) / 2


def clockwise(ring):
    """Clockwise with north up (longitude right, latitude up)."""
    return ring if signed_area(ring) < 0 else ring[::-1]


def open_ring(line):
    return line[:-1] if key(line[0]) == key(line[-1]) else line


def rotate(ring, i):
    return ring[i:] + ring[:i]


def border_path(lines, a, b):
    """The shortest way along the border lines from the node nearest a to the node nearest b
    (points closer than about 100 m are one node)."""
    def key(p):
        return (round(p[0], 3), round(p[1], 3))
    graph = {}
    for line in lines:
        for p, q in zip(line, line[1:]):
            graph.setdefault(key(p), []).append((key(q), dist(p, q)))
            graph.setdefault(key(q), []).append((key(p), dist(p, q)))
    # A line that ends at a meeting point of three borders may end next to, not on, a point
    # of the line it meets (up to some 6 km in these data).
    for line in lines:
        for end in (key(line[0]), key(line[-1])):
            for n in graph:
                if n != end and dist(n, end) < 0.06:
                    graph[end].append((n, dist(n, end)))
                    graph[n].append((end, dist(n, end)))
    start = min(graph, key=lambda n: dist(n, a))
    goal = min(graph, key=lambda n: dist(n, b))
    best, back, todo = {start: 0.0}, {}, [(0.0, start)]
    while todo:
        d, n = heapq.heappop(todo)
        if n == goal:
            break
        if d > best[n]:
            continue
        for m, w in graph[n]:
            if d + w < best.get(m, math.inf):
                best[m], back[m] = d + w, n
                heapq.heappush(todo, (d + w, m))
    path = [goal]
    while path[-1] != start:
        path.append(back[path[-1]])
    return path[::-1]


def sheet_xy(p):
    """Longitude and latitude to points on the grid of squares (a column is 2 degrees, a row 1)."""
    return (105.75 + 17.625 * p[0], 530.25 + 17.0 * (41.0 - p[1]))


def simplify(ring, count, pinned=0):
    """Visvalingam: drops the point of least triangle area until count points are left; the
    point at index `pinned` stays."""
    pts = list(ring)
    n = len(pts)
    prev = [(i - 1) % n for i in range(n)]
    nxt = [(i + 1) % n for i in range(n)]
    alive = [True] * n

    def area(i):
        (ax, ay), (bx, by), (cx, cy) = pts[prev[i]], pts[i], pts[nxt[i]]
        return abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2

    heap = [(area(i), i) for i in range(n) if i != pinned]
    heapq.heapify(heap)
    left = n
    while left > count:
        a, i = heapq.heappop(heap)
        if not alive[i] or abs(a - area(i)) > 1e-12:
            continue
        alive[i] = False
        left -= 1
        p, q = prev[i], nxt[i]
        nxt[p], prev[q] = q, p
        for j in (p, q):
            if j != pinned:
                heapq.heappush(heap, (area(j), j))
    return [pts[i] for i in range(n) if alive[i]]


def curves(ring, lines, curve_home):
    """Nodes through the ring's points (start = ring[0]): node k ends on ring[k], and with
    curve_home one more node ends on ring[0]. Curve nodes carry Catmull-Rom control points;
    nodes in `lines` are straight."""
    n = len(ring)
    nodes = []
    for k in range(1, n + 1 if curve_home else n):
        p0, p1, p2, p3 = ring[(k - 2) % n], ring[(k - 1) % n], ring[k % n], ring[(k + 1) % n]
        if k in lines:
            nodes.append(("line", [p2]))
        else:
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            nodes.append(("curve", [c1, c2, p2]))
    return nodes


def fit(start, nodes, box):
    xs = [start[0]] + [p[0] for _, pts in nodes for p in pts]
    ys = [start[1]] + [p[1] for _, pts in nodes for p in pts]
    x0, x1, y0, y1 = box
    lo_x, hi_x, lo_y, hi_y = min(xs), max(xs), min(ys), max(ys)

    def f(p):
        x = x0 + (p[0] - lo_x) * (x1 - x0) / (hi_x - lo_x)
        y = y0 + (p[1] - lo_y) * (y1 - y0) / (hi_y - lo_y)
        return (min(max(round(x, 10), x0), x1), min(max(round(y, 10), y0), y1))

    return f(start), [(kind, [f(p) for p in pts]) for kind, pts in nodes]


def number(v):
    text = ("%.10f" % v).rstrip("0").rstrip(".")
    return text if "." in text else text + ".0"


def main():
    coast = [s for level, s in gmt_segments("-W", "-A20") if level == 1]
    borders = [s for _, s in gmt_segments("-N1")]
    shores = chain(coast)

    sicily = clockwise(open_ring(next(r for r in shores if key(r[0]) == key(r[-1]) and inside(r, SICILY))))
    sardinia = clockwise(open_ring(next(r for r in shores if key(r[0]) == key(r[-1]) and inside(r, SARDINIA))))
    mainland = min(shores, key=lambda s: min(dist(p, OTRANTO) for p in s))

    # The mainland coast from the Slovenian border to the French border, down the Adriatic first.
    a, b = nearest(mainland, MUGGIA), nearest(mainland, VENTIMIGLIA)
    coast_path = mainland[a:b + 1] if a < b else mainland[b:a + 1][::-1]
    if nearest(coast_path, OTRANTO) > nearest(coast_path, REGGIO):
        raise SystemExit("the coast does not run from the Adriatic to the Tyrrhenian sea")
    land = border_path(borders, VENTIMIGLIA, MUGGIA)

    # Sicily spliced in at the strait: Calabria's tip, round Sicily from its point nearest to it
    # (east coast first, the ring being clockwise), and back to the next point of Calabria.
    r = nearest(coast_path, REGGIO)
    s = nearest(sicily, coast_path[r])
    sicily_loop = rotate(sicily, s)
    ring1 = land + coast_path[1:r + 1] + sicily_loop + coast_path[r + 1:-1]
    ring1 = clockwise(ring1)
    ring1 = rotate(ring1, nearest(ring1, VENTIMIGLIA))
    ring2 = rotate(sardinia, nearest(sardinia, SARDINIA_START))

    out = []
    for ring, outline in zip((ring1, ring2), OUTLINES):
        xy = [sheet_xy(p) for p in ring]
        xy = simplify(xy, outline["points"], pinned=0)
        nodes = curves(xy, outline["lines"], outline["curve_home"])
        start, nodes = fit(xy[0], nodes, outline["box"])
        # The closing node is a straight line back to the start.
        nodes.append(("line", [start]))
        out.append((outline, start, nodes))

    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as f:
        f.write("// OutlineMapNodes.cpp — the outline map of the statistics sheet: the peninsula with Sicily and\n"
                "// Sardinia, in points from the sheet's top-left corner. Written by\n"
                "// tools/outlinemap/author_outline.py from GSHHG shorelines and borders; do not edit by hand.\n")
        f.write('#include "excel/OutlineMapNodes.h"\n\nnamespace excel {\nnamespace {\n\n')
        for i, (outline, start, nodes) in enumerate(out, 1):
            f.write("// Outline %d: %s, %d nodes.\n" % (i, outline["name"], len(nodes)))
            f.write("const OutlineNode kOutline%d[] = {\n" % i)
            for kind, pts in nodes:
                if kind == "line":
                    f.write("    {xl::msoSegmentLine, {{%s, %s}}},\n" % (number(pts[0][0]), number(pts[0][1])))
                else:
                    f.write("    {xl::msoSegmentCurve, {%s}},\n" % ", ".join(
                        "{%s, %s}" % (number(x), number(y)) for x, y in pts))
            f.write("};\n\n")
        f.write("}  // namespace\n\nconst std::vector<Outline>& OutlineMapNodes() {\n"
                "    static const std::vector<Outline> outlines = {\n")
        for i, (outline, start, nodes) in enumerate(out, 1):
            f.write("        {{%s, %s}, {std::begin(kOutline%d), std::end(kOutline%d)}, %s},\n"
                    % (number(start[0]), number(start[1]), i, i, number(outline["weight"])))
        f.write("    };\n    return outlines;\n}\n\n}  // namespace excel\n")
    for outline, start, nodes in out:
        print("%s: start %s, %d nodes" % (outline["name"], start, len(nodes)))


main()
