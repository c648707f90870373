#!/usr/bin/python3
"""Plain, deliberately slow second implementation of stanjomer-cli.

It re-does the whole comparison the simple way the program has always done it
(line-by-line page scraping, the pairing walk over the whole new list for every
old holder, the long-standing exchange procedure for ordering the changes) and
prints what the "Clipboard" command would copy, so that check_against_reference.py
can hold the real tool against it.

Command line, as the tool's:
    reference_stanjomer.py [--page changes|ranking] [--changed-only] [--first-12] OLD NEW

Exit status: 0 success, 1 empty file argument / no such file / unreadable file,
2 usage error, 3 the old or the new page holds no shareholder table.
The thousands separator is always "." (the tool under LC_ALL=C).
"""

import html.entities
import os
import sys

INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1
MAX_SHARE_COUNT = 2**53 - 1

START_MARKER = b"% OD UKUPNE EMISIJE"
END_MARKER = b"[POVRATAK"

# UTF-8 capitals of the register page and their Windows-1250 bytes, in the
# order the reader has always replaced them.
LETTER_MAP = [
    (b"\xc4\x86", b"\xc6"),  # C acute
    (b"\xc4\x8c", b"\xc8"),  # C caron
    (b"\xc5\xa0", b"\x8a"),  # S caron
    (b"\xc4\x90", b"\xd0"),  # D stroke
    (b"\xc5\xbd", b"\x8e"),  # Z caron
]

THOUSANDS_SEP = "."

USAGE = "usage: stanjomer-cli [--page changes|ranking] [--changed-only] " "[--first-12] OLD NEW\n"


class Usage(Exception):
    pass


# ---------------------------------------------------------------- reading


def upper_ascii(line):
    return bytes(b - 32 if 0x61 <= b <= 0x7A else b for b in line)


def trim_controls(text):
    """Remove every byte of value 32 or less from both ends."""
    start = 0
    end = len(text)
    while start < end and text[start] <= 32:
        start += 1
    while end > start and text[end - 1] <= 32:
        end -= 1
    return text[start:end]


def split_lines(data):
    """Lines end at LF; a CR right before the LF is not part of the line;
    the last line counts also without a line break."""
    lines = []
    pos = 0
    n = len(data)
    while pos < n:
        lf = data.find(b"\n", pos)
        if lf < 0:
            lines.append(data[pos:])
            break
        line = data[pos:lf]
        if line.endswith(b"\r"):
            line = line[:-1]
        lines.append(line)
        pos = lf + 1
    return lines


def to_int(text, low, high):
    """Optional sign, then one or more decimal digits, value within [low, high];
    anything else is 0."""
    s = text
    if s[:1] in (b"+", b"-"):
        body = s[1:]
    else:
        body = s
    if len(body) == 0:
        return 0
    for b in body:
        if not (0x30 <= b <= 0x39):
            return 0
    value = int(body.decode("ascii"))
    if s[:1] == b"-":
        value = -value
    if value < low or value > high:
        return 0
    return value


def to_int32(text):
    return to_int(text, INT32_MIN, INT32_MAX)


def to_count(text):
    """A count of shares: as to_int32, within 2^53 - 1 of 0 either way."""
    return to_int(text, -MAX_SHARE_COUNT, MAX_SHARE_COUNT)


def text_between_tags(item):
    gt = item.find(b">")
    rest = item if gt < 0 else item[gt + 1 :]
    lt = rest.find(b"<")
    if lt < 0:
        return b""
    return rest[:lt]


def cell_text(item):
    rest = text_between_tags(item)
    for utf8, cp in LETTER_MAP:
        rest = rest.replace(utf8, cp)
    return trim_controls(rest)


# ---------------------------------------------------------------- names


def is_utf8(data):
    try:
        data.decode("utf-8", "strict")
        return True
    except UnicodeDecodeError:
        return False


# Numeric references to C1 controls stand for Windows-1252's characters there (the HTML
# standard's table); 0x81 0x8D 0x8F 0x90 0x9D stay.
C1_REPLACEMENTS = {
    b: bytes([b]).decode("cp1252")
    for b in range(0x80, 0xA0)
    if b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D)
}

HEX_DIGITS = "0123456789abcdefABCDEF"
DEC_DIGITS = "0123456789"
ALNUM = set("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")


def numeric_reference(text, at):
    """text[at:] starts with "&#": (characters, end) or None when no digit follows."""
    pos = at + 2
    hexa = pos < len(text) and text[pos] in "xX"
    if hexa:
        pos += 1
    digits = HEX_DIGITS if hexa else DEC_DIGITS
    start = pos
    while pos < len(text) and text[pos] in digits:
        pos += 1
    if pos == start:
        return None
    value = int(text[start:pos], 16 if hexa else 10)
    if pos < len(text) and text[pos] == ";":
        pos += 1
    if value == 0 or value > 0x10FFFF or 0xD800 <= value <= 0xDFFF:
        return "\ufffd", pos
    return C1_REPLACEMENTS.get(value, chr(value)), pos


def named_reference(text, at):
    """The longest name of the standard's list that text[at + 1:] starts with."""
    for length in range(min(32, len(text) - at - 1), 0, -1):
        name = text[at + 1 : at + 1 + length]
        if name in html.entities.html5:
            return html.entities.html5[name], at + 1 + length
    return None


def decode_references(text):
    out = []
    pos = 0
    while pos < len(text):
        if text[pos] == "&" and pos + 1 < len(text):
            if text[pos + 1] == "#":
                found = numeric_reference(text, pos)
            elif text[pos + 1] in ALNUM:
                found = named_reference(text, pos)
            else:
                found = None
            if found:
                out.append(found[0])
                pos = found[1]
                continue
        out.append(text[pos])
        pos += 1
    return "".join(out)


SERBIAN_CYRILLIC = dict(
    zip(
        "АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ",
        "A B V G D Đ E Ž Z I J K L LJ M N NJ O P R S T Ć U F H C Č DŽ Š".split(),
    )
)


def latin_of_cyrillic(c):
    return SERBIAN_CYRILLIC.get(c.upper() if c.upper() in SERBIAN_CYRILLIC else c, c)


# Windows-1250's small letters and their capitals, beyond a-z.
UPPER_CP1250 = {0x9A: 0x8A, 0x9C: 0x8C, 0x9D: 0x8D, 0x9E: 0x8E, 0x9F: 0x8F, 0xB3: 0xA3}
UPPER_CP1250.update({0xB9: 0xA5, 0xBA: 0xAA, 0xBE: 0xBC, 0xBF: 0xAF})
UPPER_CP1250.update({b: b - 0x20 for b in range(0xE0, 0xFF) if b != 0xF7})
UPPER_CP1250.update({b: b - 0x20 for b in range(0x61, 0x7B)})


def name_of_cell(text, page_is_utf8):
    """A name cell's text between its tags, as saved, to the name in Windows-1250."""
    if page_is_utf8:
        chars = text.decode("utf-8")
    else:
        for utf8, cp in LETTER_MAP:
            text = text.replace(utf8, cp)
        chars = "".join(CP1250[b] for b in text)
    chars = "".join(latin_of_cyrillic(c) for c in decode_references(chars))
    out = bytearray()
    for c in chars:
        b = CP1250_BYTES.get(c, ord("?"))
        b = UPPER_CP1250.get(b, b)
        out.append(0x20 if b == 0xA0 else b)
    return trim_controls(bytes(out))


# ------------------------------------------------------- saved pages


def saved_page(data):
    """The page as HTML: a UTF-16 file with a byte-order mark as UTF-8, the
    first text/html part of a MIME message (a single-file save) decoded;
    anything else as it is."""
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return utf16_to_utf8(data[2:], data[:2] == b"\xfe\xff")
    head = mime_headers(data)
    if head is None:
        return data
    headers, body = head
    if len(data) - len(body) > 65536 or not holds_page(headers):
        return data
    page = page_of_entity(headers, body, 0)
    return data if page is None else page


def utf16_to_utf8(data, big_endian):
    out = []
    high = None
    for i in range(0, len(data) - 1, 2):
        unit = (data[i] << 8 | data[i + 1]) if big_endian else (data[i + 1] << 8 | data[i])
        if high is not None:
            h, high = high, None
            if 0xDC00 <= unit <= 0xDFFF:
                out.append(chr(0x10000 + ((h - 0xD800) << 10) + (unit - 0xDC00)))
                continue
            out.append("\ufffd")
        if 0xD800 <= unit <= 0xDBFF:
            high = unit
        elif 0xDC00 <= unit <= 0xDFFF:
            out.append("\ufffd")
        else:
            out.append(chr(unit))
    if high is not None:
        out.append("\ufffd")
    if len(data) % 2:
        out.append("\ufffd")
    return "".join(out).encode("utf-8", "surrogatepass")


def field_name_ok(name):
    return len(name) > 0 and all(33 <= b <= 126 and b != 0x3A for b in name)


def mime_headers(data):
    """({lower-case name: value}, body) of the header block that starts
    `data`, up to its first empty line; None when it is not one or does
    not end."""
    headers = {}
    last = None
    pos = 0
    while pos < len(data):
        lf = data.find(b"\n", pos)
        if lf < 0:
            return None
        line = data[pos:lf]
        if line.endswith(b"\r"):
            line = line[:-1]
        nxt = lf + 1
        if line == b"":
            return headers, data[nxt:]
        if line[:1] in (b" ", b"\t"):
            if last is None:
                return None
            headers[last] += line
        else:
            colon = line.find(b":")
            if colon <= 0 or not field_name_ok(line[:colon]):
                return None
            last = line[:colon].lower()
            if last not in (b"content-type", b"content-transfer-encoding"):
                last = b"other"
            headers[last] = line[colon + 1 :]
        pos = nxt
    return None


BLANKS = b" \t\r"


def media_type(value):
    return value.split(b";", 1)[0].strip(BLANKS).lower()


def boundary_of(value):
    for parameter in value.split(b";")[1:]:
        parameter = parameter.strip(BLANKS)
        name, eq, v = parameter.partition(b"=")
        if eq and name.strip(BLANKS).lower() == b"boundary":
            v = v.strip(BLANKS)
            if len(v) >= 2 and v[:1] == b'"' and v[-1:] == b'"':
                v = v[1:-1]
            return v
    return b""


def holds_page(headers):
    ct = headers.get(b"content-type", b"")
    t = media_type(ct)
    return t == b"text/html" or (t.startswith(b"multipart/") and boundary_of(ct) != b"")


def parts_of(body, boundary):
    delimiter = b"--" + boundary
    parts = []
    start = None
    pos = 0
    while pos < len(body):
        lf = body.find(b"\n", pos)
        end = len(body) if lf < 0 else lf
        line = body[pos:end]
        nxt = len(body) if lf < 0 else lf + 1
        if line.startswith(delimiter):
            rest = line[len(delimiter) :]
            closing = rest.startswith(b"--")
            if closing:
                rest = rest[2:]
            if rest.strip(BLANKS) == b"":
                if start is not None:
                    stop = pos
                    if stop > start and body[stop - 1 : stop] == b"\n":
                        stop -= 1
                    if stop > start and body[stop - 1 : stop] == b"\r":
                        stop -= 1
                    parts.append(body[start:stop])
                if closing:
                    return parts
                start = nxt
        pos = nxt
    if start is not None and start < len(body):
        parts.append(body[start:])
    return parts


def page_of_entity(headers, body, depth):
    ct = headers.get(b"content-type", b"")
    t = media_type(ct)
    if t == b"text/html":
        encoding = media_type(headers.get(b"content-transfer-encoding", b""))
        if encoding == b"quoted-printable":
            return quoted_printable(body)
        if encoding == b"base64":
            return base64_data(body)
        return body
    boundary = boundary_of(ct)
    if not t.startswith(b"multipart/") or boundary == b"" or depth >= 8:
        return None
    for part in parts_of(body, boundary):
        head = mime_headers(part)
        if head is None:
            continue
        page = page_of_entity(head[0], head[1], depth + 1)
        if page is not None:
            return page
    return None


HEX = b"0123456789ABCDEFabcdef"


def quoted_printable(text):
    out = bytearray()
    for line in iter_lines(text):
        body, brk = line
        body = body.rstrip(b" \t")
        if body.endswith(b"="):
            body, brk = body[:-1], b""
        i = 0
        while i < len(body):
            if (
                body[i : i + 1] == b"="
                and i + 2 < len(body)
                and body[i + 1] in HEX
                and body[i + 2] in HEX
            ):
                out.append(int(body[i + 1 : i + 3], 16))
                i += 3
            else:
                out.append(body[i])
                i += 1
        out += brk
    return bytes(out)


def iter_lines(text):
    pos = 0
    while pos < len(text):
        lf = text.find(b"\n", pos)
        if lf < 0:
            yield text[pos:], b""
            return
        line = text[pos:lf]
        if line.endswith(b"\r"):
            yield line[:-1], b"\r\n"
        else:
            yield line, b"\n"
        pos = lf + 1


B64 = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def base64_data(text):
    out = bytearray()
    bits = 0
    count = 0
    for b in text:
        if b == 0x3D:
            break
        v = B64.find(bytes([b]))
        if v < 0:
            continue
        bits = (bits << 6 | v) & 0xFFFFFF
        count += 6
        if count >= 8:
            count -= 8
            out.append((bits >> count) & 0xFF)
    return bytes(out)


class Holder:
    def __init__(self, ord_, name, cnt):
        self.Ord = ord_
        self.Name = name
        self.Cnt = cnt
        self.PairOrd = 0
        self.PairCnt = 0
        self.Paired = False
        self.DupNo = 0


def starts_heading_cell(item):
    """<TH followed by ">" or a byte of 32 or less (the item is upper-cased)."""
    return len(item) > 3 and item[:3] == b"<TH" and (item[3] == 0x3E or item[3] <= 32)


def read_whole(holders, inside, items):
    """Whether a page with rows was read whole: the scan ended outside the table, no
    items are left over, at most half the rows lack a position or a name, and no heading
    cell was collected."""
    if not holders:
        return True
    lacking = sum(1 for h in holders if h.Ord == 0 or h.Name == b"")
    return (
        not inside
        and len(items) % 5 == 0
        and lacking * 2 <= len(holders)
        and not any(starts_heading_cell(item) for item in items)
    )


def read_holders(path):
    """The page's holders and whether its table was read whole."""
    with open(path, "rb") as f:
        data = saved_page(f.read())
    items = []
    raw_items = []  # the same items as saved, for the names
    inside = False
    for raw in split_lines(data):
        line = upper_ascii(raw)
        if not inside:
            if START_MARKER in line:
                inside = True
            continue
        line = trim_controls(line)
        if END_MARKER in line:
            inside = False
        elif line[:1] == b"<" and line[:2] != b"</":
            items.append(line)
            raw_items.append(trim_controls(raw))
        elif items:
            items[-1] = items[-1] + line
            raw_items[-1] = raw_items[-1] + trim_controls(raw)
    page_is_utf8 = is_utf8(data)
    holders = []
    for k in range(len(items) // 5):
        cnt = to_count(cell_text(items[5 * k + 3]))
        ord_ = to_int32(cell_text(items[5 * k + 1]).replace(b".", b""))
        name = name_of_cell(text_between_tags(raw_items[5 * k + 2]), page_is_utf8)
        holders.append(Holder(ord_, name, cnt))
    return holders, read_whole(holders, inside, items)


# ------------------------------------------------------ what a page says


HEAD_LIMIT = 1 << 20
ISSUER_MARKER = b"EMITENT:"
DATE_MARKER = b"NA DAN"


def page_head(data):
    """The page before the table's last column heading, at most HEAD_LIMIT bytes."""
    head = data[:HEAD_LIMIT]
    at = upper_ascii(head).find(START_MARKER)
    return head if at < 0 else head[:at]


def valid_date(year, month, day):
    if not (1900 <= year <= 2999 and 1 <= month <= 12 and day >= 1):
        return None
    leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    days = [31, 29 if leap else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]
    return (year, month, day) if day <= days else None


def digit_run(text, at):
    end = at
    while end < len(text) and 0x30 <= text[end] <= 0x39:
        end += 1
    return text[at:end]


def leading_date(text):
    """day.month.year at the start of text, as (year, month, day), or None."""
    day = digit_run(text, 0)
    if not 1 <= len(day) <= 2 or text[len(day) : len(day) + 1] != b".":
        return None
    month = digit_run(text, len(day) + 1)
    year_at = len(day) + len(month) + 2
    if not 1 <= len(month) <= 2 or text[year_at - 1 : year_at] != b".":
        return None
    year = digit_run(text, year_at)
    if len(year) != 4:
        return None
    return valid_date(int(year), int(month), int(day))


def stated_date(head):
    up = upper_ascii(head)
    at = up.find(DATE_MARKER)
    while at >= 0:
        if not (at > 0 and 0x41 <= up[at - 1] <= 0x5A):
            nxt = at + len(DATE_MARKER)
            while nxt < len(up):
                if up[nxt] <= 32:
                    nxt += 1
                elif up[nxt : nxt + 1] == b"<" and up.find(b">", nxt) >= 0:
                    nxt = up.find(b">", nxt) + 1
                else:
                    break
            date = leading_date(up[nxt:])
            if date:
                return date
        at = up.find(DATE_MARKER, at + 1)
    return None


def issuer(head, page_is_utf8):
    at = upper_ascii(head).find(ISSUER_MARKER)
    if at < 0:
        return None
    line = head[at + len(ISSUER_MARKER) :]
    for end in (b"\r", b"\n"):
        if end in line:
            line = line[: line.find(end)]
    text = b""
    while line:
        lt = line.find(b"<")
        if lt < 0:
            text += line
            break
        text += line[:lt]
        gt = line.find(b">", lt)
        line = b"" if gt < 0 else line[gt + 1 :]
    if b"," in text:
        text = text[: text.find(b",")]
    name = name_of_cell(trim_controls(text), page_is_utf8)
    return name or None


def page_identity(path):
    with open(path, "rb") as f:
        data = saved_page(f.read())
    head = page_head(data)
    return issuer(head, is_utf8(data)), stated_date(head)


def date_label(date):
    year, month, day = date
    return b"%02d.%02d.%04d." % (day, month, year)


def page_check_lines(old_path, new_path):
    """The warnings of two pages of different issuers or in the wrong order."""
    old_issuer, old_date = page_identity(old_path)
    new_issuer, new_date = page_identity(new_path)
    lines = []
    if old_issuer and new_issuer and old_issuer != new_issuer:
        text = "Stranice su razli\u010ditih emitenata: ".encode("cp1250")
        lines.append(to_output(text + old_issuer + b" i " + new_issuer))
    if old_date and new_date and old_date > new_date:
        lines.append(
            b"Staro stanje je novije od novog: "
            + date_label(old_date)
            + b" i "
            + date_label(new_date)
            + b"\n"
        )
    return lines


# ------------------------------------------------------------- comparing


def number_duplicates(lst):
    for i in range(len(lst)):
        found = False
        for j in range(i + 1, len(lst)):
            if lst[j].Name == lst[i].Name:
                lst[j].DupNo += 1
                found = True
        if found or lst[i].DupNo > 0:
            lst[i].DupNo += 1


def sort_changes(changes, direction):
    """The long-standing exchange procedure, kept exactly as it always was."""
    if len(changes) < 2:
        return
    n = len(changes)
    for i in range(n - 1):
        for j in range(i, n):
            a = changes[i][3]
            b = changes[j][3]
            if (direction >= 0 and a < b) or (direction < 0 and a > b):
                changes[i], changes[j] = changes[j], changes[i]


def compare(old, new):
    number_duplicates(old)
    number_duplicates(new)
    buyers = []
    sellers = []

    def add(lst, name, num_old, num_new):
        lst.append((name, num_old, num_new, num_new - num_old))  # exact

    for o in old:
        h = 0
        for n in new:
            if n.Name == o.Name and (n.DupNo == o.DupNo or n.Cnt == o.Cnt):
                n.Paired = True
                h = n.Cnt
                n.PairOrd = o.Ord
                n.PairCnt = o.Cnt
                o.PairOrd = n.Ord
                o.PairCnt = n.Cnt
        d = h - o.Cnt
        if d > 0:
            add(buyers, o.Name, o.Cnt, h)
        elif d < 0:
            add(sellers, o.Name, o.Cnt, h)
    for n in new:
        if not n.Paired:
            d = n.Cnt
            if d > 0:
                add(buyers, n.Name, 0, n.Cnt)
            elif d < 0:
                add(sellers, n.Name, 0, n.Cnt)
    sort_changes(buyers, 1)
    sort_changes(sellers, -1)
    return buyers, sellers


# --------------------------------------------------------------- tables
# A row is a dict by field name; None stands for an empty (null) field.


def fill_changes_table(buyers, sellers):
    rows = []
    for r in range(1, max(len(buyers), len(sellers)) + 1):
        row = {"RecNumber": r}
        for side, lst in (("1", buyers), ("2", sellers)):
            if r <= len(lst):
                name, num_old, num_new, diff = lst[r - 1]
                row["Name" + side] = name
                row["Num%sold" % side] = num_old if num_old != 0 else None
                row["Num%snew" % side] = num_new if num_new != 0 else None
                row["Num%sdiff" % side] = diff if diff != 0 else None
            else:
                row["Name" + side] = b""
                row["Num%sold" % side] = None
                row["Num%snew" % side] = None
                row["Num%sdiff" % side] = None
        rows.append(row)
    return rows


def fill_ranking_table(new, old):
    rows = []
    counter = 0
    changed = 0

    def append(num1, num2, name, shares1, shares2):
        nonlocal counter, changed
        counter += 1
        row = {
            "RecNumber": counter,
            "Num1": num1,
            "Num2": num2,
            "Name": name,
            "Shares1": shares1,
            "Shares2": shares2,
            "SharesDiff": shares2 - shares1,
            "RecNumDiff": None,
        }
        if row["SharesDiff"] != 0:
            changed += 1
            row["RecNumDiff"] = changed
        rows.append(row)

    for e in new:
        append(e.PairOrd, e.Ord, e.Name, e.PairCnt, e.Cnt)
    for o in old:
        if o.PairOrd == 0:
            append(o.Ord, 0, o.Name, o.Cnt, 0)
    return rows


# ------------------------------------------------------------ clipboard


def fmt_grouped(value):
    """Display format ",0;-,0"; empty for null."""
    if value is None:
        return b""
    digits = str(abs(value))
    groups = []
    while len(digits) > 3:
        groups.insert(0, digits[-3:])
        digits = digits[:-3]
    groups.insert(0, digits)
    text = THOUSANDS_SEP.join(groups)
    if value < 0:
        text = "-" + text
    return text.encode("ascii")


def fmt_plain(value):
    if value is None:
        return b""
    return str(value).encode("ascii")


def fmt_name(value):
    return b"" if value is None else value


CHANGES_COLUMNS = [
    ("Akcionar", "Name1", fmt_name),
    ("Staro", "Num1old", fmt_grouped),
    ("Novo", "Num1new", fmt_grouped),
    ("Razlika", "Num1diff", fmt_grouped),
    ("Akcionar", "Name2", fmt_name),
    ("Staro", "Num2old", fmt_grouped),
    ("Novo", "Num2new", fmt_grouped),
    ("Razlika", "Num2diff", fmt_grouped),
]

RANKING_COLUMNS = [
    ("Stari red.br.", "Num1", fmt_plain),
    ("Novi red.br.", "Num2", fmt_plain),
    ("Akcionar", "Name", fmt_name),
    ("Staro stanje", "Shares1", fmt_grouped),
    ("Novo stanje", "Shares2", fmt_grouped),
    ("Razlika", "SharesDiff", fmt_grouped),
]


def clipboard_text(columns, rows):
    text = b""
    for caption, _, _ in columns:
        text += caption.encode("cp1250") + b"\t"
    if columns:
        text = text[:-1]
    text += b"\r\n"
    for row in rows:
        if len(text) >= 2 and not text.endswith(b"\r\n"):
            text += b"\r\n"
        for _, field, fmt in columns:
            text += fmt(row[field]) + b"\t"
        if columns:
            text = text[:-1]
    return text


def _build_cp1250_table():
    table = []
    for b in range(256):
        try:
            table.append(bytes([b]).decode("cp1250"))
        except UnicodeDecodeError:
            table.append(chr(b))  # 0x81 0x83 0x88 0x90 0x98
    return table


CP1250 = _build_cp1250_table()
CP1250_BYTES = {c: b for b, c in enumerate(CP1250)}


def to_output(text):
    s = "".join(CP1250[b] for b in text)
    s = s.replace("\r\n", "\n")
    if not s.endswith("\n"):
        s += "\n"
    return s.encode("utf-8")


# ---------------------------------------------------------------- main


def parse_args(argv):
    page = "changes"
    changed_only = False
    first12 = False
    positional = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--page":
            if i + 1 >= len(argv) or argv[i + 1] not in ("changes", "ranking"):
                raise Usage()
            page = argv[i + 1]
            i += 2
            continue
        if a == "--changed-only":
            changed_only = True
        elif a == "--first-12":
            first12 = True
        elif a.startswith("--"):
            raise Usage()
        else:
            positional.append(a)
        i += 1
    if len(positional) != 2:
        raise Usage()
    return page, changed_only, first12, positional[0], positional[1]


def run(argv, out, err):
    try:
        page, changed_only, first12, old_path, new_path = parse_args(argv)
    except Usage:
        err.write(USAGE.encode())
        return 2

    # The checks of "Prikazi promene", in their order.
    if old_path == "":
        err.write(b"Nije izabrana datoteka. (OLD)\n")
        return 1
    if new_path == "":
        err.write(b"Nije izabrana datoteka. (NEW)\n")
        return 1
    for p in (old_path, new_path):
        if not os.path.isfile(p):
            err.write(b"Datoteka ne postoji.: " + os.fsencode(p) + b"\n")
            return 1

    try:
        old, old_whole = read_holders(old_path)
        new, new_whole = read_holders(new_path)
    except OSError as e:
        err.write(("%s: %s\n" % (e.filename, e.strerror)).encode())
        return 1

    buyers, sellers = compare(old, new)
    changes = fill_changes_table(buyers, sellers)
    ranking = fill_ranking_table(new, old)

    status = 0
    for holders, whole, path in ((old, old_whole, old_path), (new, new_whole, new_path)):
        if not holders:
            text = "Datoteka ne sadr\u017ei tabelu akcionara: "
        elif not whole:
            text = "Tabela akcionara nije pro\u010ditana cela: "
        else:
            continue
        err.write(text.encode() + os.fsencode(path) + b"\n")
        status = 3
    for line in page_check_lines(old_path, new_path):
        err.write(line)
    if status == 0 and not changes:
        err.write(b"Nema razlika izmedju starog i novog stanja.\n")

    if page == "changes":
        rows = changes
        if first12:
            rows = [r for r in rows if r["RecNumber"] <= 12]
        text = clipboard_text(CHANGES_COLUMNS, rows)
    else:
        rows = ranking
        if changed_only:
            rows = [r for r in rows if r["SharesDiff"] != 0]
        if first12:
            key = "RecNumDiff" if changed_only else "RecNumber"
            rows = [r for r in rows if r[key] is not None and r[key] <= 12]
        text = clipboard_text(RANKING_COLUMNS, rows)

    out.write(to_output(text))
    return status


def main():
    status = run(sys.argv[1:], sys.stdout.buffer, sys.stderr.buffer)
    sys.stdout.buffer.flush()
    sys.exit(status)


if __name__ == "__main__":
    main()
