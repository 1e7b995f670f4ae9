#!/usr/bin/python3
"""Reads a workbook back with openpyxl and checks it against a list of expectations.

Usage: check_workbook.py WORKBOOK EXPECTATIONS
Each expectation line is tab-separated: kind, then its arguments (see check() below).
Prints one line per failed expectation; exits 1 when any failed, 2 when openpyxl is missing.
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

try:
    import openpyxl
    from openpyxl.utils import get_column_letter  # noqa: F401
except ImportError:
    print("openpyxl missing")
    sys.exit(2)


def color_text(color):
    if color is None:
        return "none"
    if color.type == "rgb":
        return color.rgb
    if color.type == "theme":
        tint = round(color.tint or 0, 6)
        return "theme%d:%s" % (color.theme, tint) if tint else "theme%d" % color.theme
    if color.type == "indexed":
        return "indexed%d" % color.indexed
    if color.type == "auto":
        return "auto"
    return str(color.type)


def font_text(font):
    parts = {
        "name": font.name,
        "size": ("%g" % font.sz) if font.sz is not None else "none",
        "bold": "1" if font.b else "0",
        "italic": "1" if font.i else "0",
        "color": color_text(font.color),
    }
    return parts


NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      "p": "http://schemas.openxmlformats.org/package/2006/relationships"}


def rich_runs(path, sheet, address):
    """The character runs of a cell's shared string, read from the package itself (openpyxl 3.0
    drops them): a list of dicts text, name, size, bold, italic, color."""
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        rid = next(s.get("{%s}id" % NS["r"]) for s in book.find("m:sheets", NS) if s.get("name") == sheet)
        target = next(r.get("Target") for r in rels if r.get("Id") == rid)
        target = target.lstrip("/")
        if not target.startswith("xl/"):
            target = "xl/" + target
        ws = ET.fromstring(z.read(target))
        cell = next(c for c in ws.iter("{%s}c" % NS["m"]) if c.get("r") == address)
        index = int(cell.find("m:v", NS).text)
        strings = ET.fromstring(z.read("xl/sharedStrings.xml"))
        item = list(strings.findall("m:si", NS))[index]
        runs = []
        for r in item.findall("m:r", NS):
            pr = r.find("m:rPr", NS)
            run = {"text": r.find("m:t", NS).text or "", "name": "", "size": "", "bold": "0", "italic": "0",
                   "color": "none"}
            if pr is not None:
                for e in pr:
                    tag = e.tag.split("}")[1]
                    if tag == "rFont":
                        run["name"] = e.get("val")
                    elif tag == "sz":
                        run["size"] = "%g" % float(e.get("val"))
                    elif tag == "b":
                        run["bold"] = "0" if e.get("val") in ("0", "false") else "1"
                    elif tag == "i":
                        run["italic"] = "0" if e.get("val") in ("0", "false") else "1"
                    elif tag == "color":
                        run["color"] = e.get("rgb") or ("theme%s" % e.get("theme") if e.get("theme") else "auto")
            runs.append(run)
        return runs


XDR = "{http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing}"
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
C = "{http://schemas.openxmlformats.org/drawingml/2006/chart}"
EMU_PER_POINT = 12700.0


def part_of(z, source, rid):
    """The package path of the part that relationship rid of part `source` targets."""
    folder, name = source.rsplit("/", 1)
    rels = ET.fromstring(z.read("%s/_rels/%s.rels" % (folder, name)))
    target = next(r.get("Target") for r in rels if r.get("Id") == rid)
    if target.startswith("/"):
        return target.lstrip("/")
    parts = folder.split("/")
    for piece in target.split("/"):
        if piece == "..":
            parts.pop()
        else:
            parts.append(piece)
    return "/".join(parts)


def drawing_of(path, sheet):
    """The drawing part of a sheet, read from the package itself (openpyxl drops freeforms):
    (zip file, drawing path, root element) or None when the sheet has no drawing."""
    z = zipfile.ZipFile(path)
    book = ET.fromstring(z.read("xl/workbook.xml"))
    rid = next(s.get("{%s}id" % NS["r"]) for s in book.find("m:sheets", NS) if s.get("name") == sheet)
    sheet_part = part_of(z, "xl/workbook.xml", rid)
    ws = ET.fromstring(z.read(sheet_part))
    d = ws.find("m:drawing", NS)
    if d is None:
        return z, None, None
    drawing = part_of(z, sheet_part, d.get("{%s}id" % NS["r"]))
    return z, drawing, ET.fromstring(z.read(drawing))


def cell_name(col0, row0):
    from openpyxl.utils import get_column_letter
    return "%s%d" % (get_column_letter(col0 + 1), row0 + 1)


def freeform_text(sp):
    """Box in points (x from, x to, y from, y to), fill, line weight and path steps of a freeform."""
    xfrm = sp.find("xdr:spPr/a:xfrm", {"xdr": XDR[1:-1], "a": A[1:-1]})
    off, ext = xfrm.find(A + "off"), xfrm.find(A + "ext")
    x, y = int(off.get("x")) / EMU_PER_POINT, int(off.get("y")) / EMU_PER_POINT
    w, h = int(ext.get("cx")) / EMU_PER_POINT, int(ext.get("cy")) / EMU_PER_POINT
    sppr = sp.find(XDR + "spPr")
    fill = "0" if sppr.find(A + "noFill") is not None else "1"
    ln = sppr.find(A + "ln")
    line = "0" if ln is None or ln.find(A + "noFill") is not None else "%g" % (int(ln.get("w")) / EMU_PER_POINT)
    path = sppr.find(A + "custGeom/" + A + "pathLst/" + A + "path")
    steps = sum(1 for e in path if e.tag in (A + "moveTo", A + "lnTo", A + "cubicBezTo"))
    return (x, x + w, y, y + h), "fill=%s line=%s steps=%d" % (fill, line, steps)


def check(wb, fields):
    kind = fields[0]
    if kind == "sheets":
        got = "|".join(wb.sheetnames)
        return got == fields[1], got
    if kind == "runs":
        # runs SHEET CELL INDEX key=value;... : one run of a rich text cell
        run = rich_runs(sys.argv[1], fields[1], fields[2])[int(fields[3])]
        want = dict(p.split("=", 1) for p in fields[4].split(";"))
        bad = {k: run.get(k) for k, v in want.items() if run.get(k) != v}
        return not bad, repr(bad)
    if kind == "active":
        return wb.active.title == fields[1], wb.active.title
    ws = wb[fields[1]]
    if kind == "value":
        cell = ws[fields[2]]
        want_type, want = fields[3], fields[4] if len(fields) > 4 else ""
        v = cell.value
        if want_type == "empty":
            return v is None, repr(v)
        if want_type == "number":
            ok = isinstance(v, (int, float)) and not isinstance(v, bool) and abs(v - float(want)) < 1e-9
            return ok, repr(v)
        return isinstance(v, str) and v == want, repr(v)
    if kind == "merged":
        got = sorted(str(r) for r in ws.merged_cells.ranges)
        return fields[2] in got, " ".join(got)
    if kind == "width":
        dim = ws.column_dimensions[fields[2]]
        return abs((dim.width or 0) - float(fields[3])) < 1e-6, repr(dim.width)
    if kind == "hidden_col":
        return bool(ws.column_dimensions[fields[2]].hidden), repr(ws.column_dimensions[fields[2]].hidden)
    if kind == "height":
        h = ws.row_dimensions[int(fields[2])].height
        return h is not None and abs(h - float(fields[3])) < 1e-6, repr(h)
    if kind == "font":
        got = font_text(ws[fields[2]].font)
        want = dict(p.split("=", 1) for p in fields[3].split(";"))
        bad = {k: got.get(k) for k, v in want.items() if got.get(k) != v}
        return not bad, repr(bad)
    if kind == "fill":
        fill = ws[fields[2]].fill
        got = "none" if fill.fill_type is None else color_text(fill.fgColor)
        return got == fields[3], got
    if kind == "border":
        side = getattr(ws[fields[2]].border, fields[3])
        style = side.style or "none"
        got = style if style == "none" else "%s %s" % (style, color_text(side.color))
        return got == fields[4], got
    if kind == "numfmt":
        return ws[fields[2]].number_format == fields[3], ws[fields[2]].number_format
    if kind == "align":
        a = ws[fields[2]].alignment
        got = "%s/%s/%s" % (a.horizontal or "general", a.vertical or "bottom", "wrap" if a.wrap_text else "nowrap")
        return got == fields[3], got
    if kind == "printarea":
        # openpyxl gives the areas as a list, or as one text with the sheet's name
        area = ws.print_area
        if isinstance(area, (list, tuple)):
            area = ",".join(area)
        area = (area or "").replace("'%s'!" % ws.title, "").replace("%s!" % ws.title, "")
        return area == fields[2], repr(ws.print_area)
    if kind == "breaks":
        got = ",".join(str(b.id) for b in ws.row_breaks.brk)
        return got == fields[2], got
    if kind == "footer":
        f = ws.oddFooter
        got = "%s|%s|%s" % (f.left.text or "", f.center.text or "", f.right.text or "")
        return got == fields[2], got
    if kind == "margins":
        m = ws.page_margins
        got = ",".join("%g" % round(x, 6) for x in (m.left, m.right, m.top, m.bottom, m.header, m.footer))
        return got == fields[2], got
    if kind == "centered":
        got = "1" if ws.print_options.horizontalCentered else "0"
        return got == fields[2], got
    if kind == "paper":
        # paper SHEET "SIZE SCALE": the paper number and the print scale in percent
        ps = ws.page_setup
        got = "%s %s" % (ps.paperSize, ps.scale if ps.scale is not None else 100)
        return got == fields[2], got
    if kind == "orientation":
        return ws.page_setup.orientation == fields[2], repr(ws.page_setup.orientation)
    if kind == "gridlines":
        got = "1" if ws.sheet_view.showGridLines in (None, True) else "0"
        return got == fields[2], got
    if kind == "charts":
        return str(len(ws._charts)) == fields[2], str(len(ws._charts))
    if kind == "shapes":
        # shapes SHEET COUNT: the freeforms and charts of the sheet's drawing
        z, _, root = drawing_of(sys.argv[1], fields[1])
        got = 0 if root is None else len(root)
        return str(got) == fields[2], str(got)
    if kind == "freeform":
        # freeform SHEET INDEX "x0,x1,y0,y1 fill=F line=W steps=N": the INDEX-th freeform
        z, _, root = drawing_of(sys.argv[1], fields[1])
        sps = [a.find(XDR + "sp") for a in root if a.find(XDR + "sp") is not None]
        box, rest = freeform_text(sps[int(fields[2]) - 1])
        want_box, want_rest = fields[3].split(" ", 1)
        ok = all(abs(g - float(w)) < 0.01 for g, w in zip(box, want_box.split(","))) and rest == want_rest
        return ok, "%s %s" % (",".join("%.4f" % v for v in box), rest)
    if kind == "chart":
        # chart SHEET INDEX "FROM:TO legend=0|1 title=0|1 labels=POS|none series=N"
        z, drawing, root = drawing_of(sys.argv[1], fields[1])
        anchors = [a for a in root if a.find(XDR + "graphicFrame") is not None]
        a = anchors[int(fields[2]) - 1]
        f, t = a.find(XDR + "from"), a.find(XDR + "to")
        where = "%s:%s" % (cell_name(int(f.find(XDR + "col").text), int(f.find(XDR + "row").text)),
                           cell_name(int(t.find(XDR + "col").text), int(t.find(XDR + "row").text)))
        rid = a.find(".//" + C + "chart").get("{%s}id" % NS["r"])
        chart = ET.fromstring(z.read(part_of(z, drawing, rid)))
        body = chart.find(C + "chart")
        legend = "1" if body.find(C + "legend") is not None else "0"
        title = "1" if body.find(C + "title") is not None else "0"
        pos = chart.find(".//" + C + "dLbls/" + C + "dLblPos")
        series = len(chart.findall(".//" + C + "ser"))
        got = "%s legend=%s title=%s labels=%s series=%d" % (where, legend, title,
                                                              pos.get("val") if pos is not None else "none", series)
        return got == fields[3], got
    if kind == "maxrow":
        return str(ws.max_row) == fields[2], str(ws.max_row)
    return False, "unknown expectation " + kind


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    failed = 0
    passed = 0
    with open(sys.argv[2], encoding="utf-8", newline="\n") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            try:
                ok, got = check(wb, fields)
            except Exception as e:  # a missing sheet or cell is a failed expectation
                ok, got = False, "error: %r" % e
            if ok:
                passed += 1
            else:
                failed += 1
                print("FAILED %s -> got %s" % (" | ".join(fields), got))
    print("checked %d expectations, %d failed" % (passed + failed, failed))
    sys.exit(1 if failed else 0)


main()
