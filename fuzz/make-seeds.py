#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (corpus/<target>/) from the cases
that the tests hold, in each target's input layout (see the comment at the
top of each target). Run it again after changing a layout or the event
table, with the events.txt that a build wrote from it:
    fuzz/make-seeds.py [build/native/events.txt]"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def events_in_settings_order(path):
    """The event names of the table that the build wrote, by their place in the settings order."""
    with open(path, "rb") as f:
        rows = [line.split(b"\t") for line in f.read().splitlines() if line]
    return [row[0].decode("ascii") for row in sorted(rows, key=lambda row: int(row[3]))]


EVENTS = events_in_settings_order(sys.argv[1] if len(sys.argv) > 1 else
                                  os.path.join(HERE, "..", "build", "native", "events.txt"))
REG_SZ, REG_BINARY, REG_DWORD = 1, 3, 4


def dword(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def text(s):
    return (s.encode("latin-1") if isinstance(s, str) else s) + b"\0"


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- load: memory byte, then records --------------------------------------
PLUGIN, EVENT, MYMACROS, PATH = 0, 1, 2, 3
NAMES = {"LoggingExec": 0, "Disable": 1, "Related": 2, "Number": 3}


def name_byte(name):
    if name in NAMES:
        return bytes([NAMES[name]])
    if name.startswith("Macro"):
        rest = name[5:]
        suffix = 0
        for i, end in enumerate((".num", ".files", ".configs"), 1):
            if rest.endswith(end):
                rest, suffix = rest[:-len(end)], i
        k = int(rest)
        if 4 + 4 * k + suffix < 128:
            return bytes([4 + 4 * k + suffix])
    return b"\x80" + text(name)


def value(where, name, data, rtype=None, event=None, form=None):
    """One set-value record; data is an int (a DWORD) or bytes/str (text)."""
    rec = bytes([where])
    if where == EVENT:
        rec += bytes([EVENTS.index(event)]) if event in EVENTS else b"\xff" + text(event)
    rec += name_byte(name)
    if isinstance(data, int):
        rec += bytes([rtype if rtype is not None else REG_DWORD]) + b"\0" + dword(data)
    elif form == "blob":
        rec += bytes([rtype if rtype is not None else REG_BINARY]) + b"\1" + bytes([len(data)]) + data
    else:
        rec += bytes([rtype if rtype is not None else REG_SZ]) + b"\2" + text(data)
    return rec


def create(where, event=None):
    rec = bytes([where | 8])
    if where == EVENT:
        rec += bytes([EVENTS.index(event)])
    return rec


def binding(event, paths, numbers=(), enabled=1, count=None):
    recs = value(EVENT, "Related", enabled, event=event)
    recs += value(EVENT, "Number", len(paths) if count is None else count, event=event)
    for i, p in enumerate(paths, 1):
        if p is not None:
            recs += value(EVENT, "Macro%d" % i, p, event=event)
        if i <= len(numbers) and numbers[i - 1]:
            recs += value(EVENT, "Macro%d.num" % i, numbers[i - 1], event=event)
    return recs


def my_macros(paths):
    return b"".join(value(MYMACROS, "Macro%d" % k, p) for k, p in enumerate(paths))


IDX_CLOSE = EVENTS.index("EVENT_CLOSE")
M = ["C:\\Macros\\one.jsee", "C:\\Macros\\two.jsee", "C:\\Macros\\tidy.jsee",
     "C:\\Macros\\four.jsee", "C:\\Macros\\stamp.jsee"]

write("load", "overview", b"\0" + my_macros(M) + value(PLUGIN, "LoggingExec", 1) +
      binding("EVENT_FILE_OPENED", ["C:\\Macros\\three.jsee", "C:\\Macros\\gone.jsee",
                                    "C:\\Macros\\five.jsee"], [3, 0, 5]))
write("load", "gap-closes-up", b"\0" + binding("EVENT_CLOSE", ["a", None, "c"], [1, 0, 3]))
write("load", "missing-number-resolved", b"\0" + my_macros(M) +
      binding("EVENT_CLOSE", [M[1], M[0], "C:\\gone.jsee"], [4, 0, 0]))
write("load", "negative-count", b"\0" + binding("EVENT_CREATE", ["a"], [1], count=0xFFFFFFFF))
write("load", "huge-count", b"\0" + binding("EVENT_CREATE", ["a", None], [1025], count=0x7FFFFFFF))
write("load", "wrong-types", b"\0" +
      value(EVENT, "Related", "1", event="EVENT_CHAR") +
      value(EVENT, "Number", b"\1\0\0\0\0\0\0\0", form="blob", event="EVENT_CHAR") +
      value(EVENT, "Number", b"\2", rtype=REG_BINARY, form="blob", event="EVENT_SCROLL") +
      value(EVENT, "Macro1", 0x41, event="EVENT_SCROLL") +
      value(EVENT, "Macro2", b"", form="blob", event="EVENT_SCROLL") +
      value(PLUGIN, "Disable", b"\1\0\0\0\0", form="blob"))
write("load", "memory-kept-without-key", b"\x0f")
write("load", "memory-kept-without-subkey", b"\x0d" + create(PLUGIN) +
      value(PLUGIN, "LoggingExec", 0) + create(EVENT, "EVENT_CLOSE"))
write("load", "numbers-beyond-the-commands", b"\0" +
      binding("EVENT_CLOSE", ["a", "b", "c"], [1025, 0xFFFFFFFF, 1024]) +
      my_macros(["x%d" % k for k in range(3)]) + binding("EVENT_SET_FOCUS", ["x2"], [1026]))
write("load", "nul-and-empty-paths", b"\0" +
      value(EVENT, "Related", 1, event="EVENT_CHANGE") + value(EVENT, "Number", 3, event="EVENT_CHANGE") +
      value(EVENT, "Macro1", b"C:\\a\0hidden", form="blob", event="EVENT_CHANGE") +
      value(EVENT, "Macro2", b"", form="blob", event="EVENT_CHANGE") +
      value(EVENT, "Macro3", b"\0", form="blob", event="EVENT_CHANGE"))
write("load", "names-without-letter-case", b"\0" +
      value(EVENT, "number", 2, event="EVENT_CLOSE") + value(EVENT, "macro1", "x", event="EVENT_CLOSE") +
      value(EVENT, "MACRO2", "y", event="EVENT_CLOSE") + value(EVENT, "Macro02", "z", event="EVENT_CLOSE") +
      value(EVENT, "MACRO1.NUM", 7, event="event_close"))
write("load", "trail-byte-backslash", b"\0" + my_macros(["C:\\\x95\\\\m.jsee"]) +
      binding("EVENT_CLOSE", ["C:\\\x95\\\\m.jsee"]))
write("load", "data-beyond-the-buffers", b"\0" +
      bytes([MYMACROS, 4, REG_SZ, 4]) + struct.pack("<H", 5000) + text("y") +
      value(EVENT, "Related", 1, event="EVENT_CLOSE") + value(EVENT, "Number", 2, event="EVENT_CLOSE") +
      bytes([EVENT, IDX_CLOSE]) + name_byte("Macro1") + bytes([REG_SZ, 4]) + struct.pack("<H", 5000) + text("y") +
      bytes([EVENT, IDX_CLOSE]) + name_byte("Macro2") + bytes([REG_SZ, 4]) + struct.pack("<H", 4097) + text("ab"))
write("load", "later-events", b"\0" + my_macros(M) + binding("EVENT_SAVING", [M[2], M[0]], [3, 0]) +
      binding("EVENT_DOC_CLOSE", ["C:\\gone.jsee"], [2]) + create(EVENT, "EVENT_DOC_SEL_CHANGED"))
write("load", "stale-values-above-the-count", b"\0" + binding("EVENT_CLOSE", ["a", "b", "c"], [1, 2, 3]) +
      value(EVENT, "Number", 1, event="EVENT_CLOSE"))
write("load", "conditions-beside-their-macro", b"\0" + binding("EVENT_SAVING", ["a", "b", "c"], [1, 2, 3]) +
      value(EVENT, "Macro1.files", "*.py;;!x.py", event="EVENT_SAVING") +
      value(EVENT, "Macro2.configs", "Python;text", event="EVENT_SAVING") +
      value(EVENT, "MACRO3.FILES", 7, event="EVENT_SAVING") +
      value(EVENT, "Macro4.files", "*.md", event="EVENT_SAVING"))

# --- round_trip: flags, My Macros, one association per event ----------------


def settings(flags, lists, my=None):
    data = bytes([flags | (8 if my is not None else 0)])
    if my is not None:
        data += bytes([len(my)]) + b"".join(text(p) for p in my)
    for event in EVENTS:
        shape, macros = lists.get(event, (0, []))
        data += bytes([shape | (len(macros) << 1)])
        for entry in macros:
            data += text(entry[0]) + dword(entry[1])
            if shape & 32:
                data += text(entry[2]) + text(entry[3])
    return data


write("round_trip", "as-constructed", settings(0, {}))
write("round_trip", "overview", settings(1, {"EVENT_FILE_OPENED": (1, [
    ("C:\\Macros\\three.jsee", 3), ("C:\\Macros\\gone.jsee", 0), ("C:\\Macros\\five.jsee", 5)])}, M))
write("round_trip", "empty-path-and-stale-values", settings(4 | 2, {
    "EVENT_CLOSE": (1, [("a", 1), ("", 2), ("c", 0)]),
    "EVENT_CREATE": (0, [(M[0], 0)])}, M))
write("round_trip", "paths-beyond-the-buffers", settings(1, {
    "EVENT_CLOSE": (1 | 16, [("C:\\long\\", 7), ("x", 0), ("C:\\", 2)])}, ["x"]))
write("round_trip", "numbers-of-every-kind", settings(3, {
    "EVENT_SET_FOCUS": (1, [("x", -1), ("y", 1025), ("z", 0x7FFFFFFF), ("w", -0x80000000)]),
    "EVENT_CHAR": (1, [("C:\\\x95\\\\m.jsee", 1024)])}))
write("round_trip", "later-events", settings(1, {
    "EVENT_SAVING": (1, [(M[2], 3), ("C:\\gone.jsee", 0)]),
    "EVENT_DOC_SEL_CHANGED": (0, [(M[0], 1)]),
    "EVENT_DOC_CLOSE": (1, [(M[4], 5)])}, M))
write("round_trip", "conditions-and-stale-ones", settings(4, {
    "EVENT_SAVING": (1 | 32, [(M[0], 1, "*.py;;!", "Python;"), (M[1], 2, "", ""), ("", 3, "*.md", "")]),
    "EVENT_CLOSE": (32, [(M[2], 0, "C:\\**\\*.txt", "Text")])}, M))

# --- dispatch: operations --------------------------------------------------
# An event by its place in the settings order, in the low five bits of a byte.
IDX = {e: i for i, e in enumerate(EVENTS)}
assert len(EVENTS) <= 32, "the fuzzers name an event in five bits"
NUMBERS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 1023, 1024, 1025, -1, 0x7FFFFFFF, -0x80000000, 0x10000]
A, B, C, D, E, F, EMPTY, X = range(8)


def switches(enabled, logging, disable, save):
    """The dialog's OK: the association's switch, LoggingExec, Disable, and whether it saves."""
    return enabled | 2 * logging | 4 * disable | 8 * save


def lst(entries):
    return bytes([len(entries)]) + b"".join(bytes([p, NUMBERS.index(n)]) for p, n in entries)


def ok(event, entries, enabled=1, logging=1, disable=0, save=0):
    return bytes([2, IDX[event], switches(enabled, logging, disable, save)]) + lst(entries)


def reload(event, entries, enabled=1):
    return bytes([3, IDX[event] | 32 * enabled]) + lst(entries)


def mymacros(paths):
    return bytes([4, len(paths)]) + bytes(paths)


VERSIONS = {None: 0, 8000: 1, 9999: 2, 261000: 3}  # the fuzzer's versions, by their index
ACTIVE = 128  # the event names the active document


def fire(event, version=None, active=False):
    return bytes([1, IDX[event] | 32 * VERSIONS[version] | (ACTIVE if active else 0)])


def fire_bits(bits, param):
    return bytes([0, bits & 0xFF, bits >> 8, param])


def inside(*ops):
    """What runs inside a send: the count, then the operations."""
    return bytes([len(ops)]) + b"".join(ops)


NOTHING = b"\0"
write("dispatch", "overview", ok("EVENT_FILE_OPENED", [(C, 3), (X, 0), (E, 5)]) +
      fire("EVENT_FILE_OPENED") + NOTHING + NOTHING)
write("dispatch", "dialog-ok-inside-the-first-run",
      mymacros([A, B, C, D]) + ok("EVENT_FILE_OPENED", [(A, 1), (C, 3)]) + fire("EVENT_FILE_OPENED") +
      inside(ok("EVENT_FILE_OPENED", [(B, 2), (D, 4)])) + NOTHING)
write("dispatch", "reload-inside-the-run-and-a-nested-event",
      ok("EVENT_CLOSE", [(A, 1), (B, 2), (C, 3), (D, 4)]) + fire("EVENT_CLOSE") + NOTHING +
      inside(reload("EVENT_CLOSE", [(X, 8), (F, 7), (E, 6)]), fire("EVENT_CREATE")) + NOTHING)
write("dispatch", "nested-focus-refresh-renumbers",
      mymacros([A, B, C, D]) + ok("EVENT_SET_FOCUS", [], logging=1) +
      ok("EVENT_FILE_OPENED", [(A, 1), (C, 3)]) + fire("EVENT_FILE_OPENED") +
      inside(mymacros([B, C, D, A]), fire("EVENT_SET_FOCUS")) + NOTHING)
write("dispatch", "list-emptied-inside-the-run", ok("EVENT_CLOSE", [(A, 1), (B, 2), (C, 3)]) +
      fire("EVENT_CLOSE") + inside(ok("EVENT_CLOSE", [])))
write("dispatch", "create-parameter-and-modified",
      fire_bits(0x40, 5) + fire_bits(0x400, 0x34) + fire_bits(0x40, 9) + fire_bits(0x440, 42) +
      bytes([6]) + fire_bits(0x440, 7))
write("dispatch", "numbers-beyond-the-commands",
      ok("EVENT_CHAR", [(A, 1025), (B, 0x10000), (C, 0x7FFFFFFF), (D, -1), (E, 0), (F, 1024)]) +
      fire("EVENT_CHAR") + NOTHING)
write("dispatch", "first-match-decides", ok("EVENT_CREATE", [(A, 1)], enabled=0) +
      ok("EVENT_FILE_OPENED", [(B, 2)]) + fire_bits(0x8400, 0) + bytes([7, IDX["EVENT_CREATE"]]) +
      fire_bits(0x8400, 0) + NOTHING)
write("dispatch", "change-macro-edits-the-text",
      ok("EVENT_CHANGE", [(A, 1), (B, 2)]) + ok("EVENT_CARET_MOVED", [(C, 3)]) +
      fire("EVENT_CHANGE", 261000) + inside(fire("EVENT_CHANGE", 261000), fire("EVENT_CARET_MOVED", 261000)) +
      NOTHING + inside(fire("EVENT_CHANGE"), fire("EVENT_CARET_MOVED")) + NOTHING)
write("dispatch", "a-two-event-cycle", ok("EVENT_SCROLL", [(A, 1)]) + ok("EVENT_SEL_CHANGED", [(B, 2)]) +
      fire("EVENT_SCROLL", 8000) + inside(fire("EVENT_SEL_CHANGED", 8000)) + inside(fire("EVENT_SCROLL", 8000)))
write("dispatch", "before-saving-for-the-active-document",
      ok("EVENT_SAVING", [(A, 1), (B, 2)]) + ok("EVENT_DOC_CLOSE", [(C, 3)]) +
      fire("EVENT_SAVING", 261000, active=True) + inside(fire("EVENT_SAVING", 261000, active=True)) + NOTHING +
      fire("EVENT_SAVING", 261000) + fire("EVENT_SAVING", 9999, active=True) + NOTHING + NOTHING +
      fire("EVENT_DOC_CLOSE", 8000, active=True) + NOTHING + fire("EVENT_DOC_CLOSE", None, active=True) +
      fire("EVENT_DOC_SEL_CHANGED", 8000))
# A path index with its conditions (fuzz::BindingList): files in bits 3-5, configurations in bits 6-7.
def where(path, files=0, configs=0):
    return path | files << 3 | configs << 6


write("dispatch", "conditions-and-the-runs-context",
      ok("EVENT_SAVING", [(where(A, 1), 1), (where(B, 0, 1), 2), (where(C, 6, 2), 3), (where(D, 4, 3), 4)]) +
      ok("EVENT_CHANGE", [(where(E, 2), 5), (F, 6)]) +
      fire("EVENT_SAVING", 261000, active=True) + inside(fire("EVENT_CHANGE", 261000)) + NOTHING + NOTHING +
      fire("EVENT_SAVING", 9999, active=True) + NOTHING + NOTHING + fire("EVENT_SAVING", 8000, active=True) +
      fire("EVENT_CHANGE") + fire("EVENT_CHANGE", 261000) + NOTHING + fire("EVENT_CHANGE", 261000) + NOTHING)
write("dispatch", "logging-switched-inside-the-run", ok("EVENT_CLOSE", [(A, 1), (B, 2)]) +
      fire("EVENT_CLOSE") + inside(bytes([5])) + inside(bytes([5])))

# --- text_answer: size, how, text ------------------------------------------


def answer(size, how, s):
    return struct.pack("<Q", size) + bytes([how]) + text(s)


NAME = "Bramblehook"
for label, size, how in [("size-0", 0, 0), ("size-1", 1, 0), ("size-5", 5, 0),
                         ("exact", len(NAME) + 1, 0), ("one-short", len(NAME), 0),
                         ("no-buffer", 80, 1), ("beyond-int", 0x80000000, 0),
                         ("all-bits", 0xFFFFFFFFFFFFFFFF, 0), ("small-size-modulo", 0x1000000000000003, 2)]:
    write("text_answer", label, answer(size, how, NAME))
write("text_answer", "empty-text", answer(16, 0, ""))
write("text_answer", "shift-jis-version", answer(40, 0, "Version 1.0.0 \x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93"))

# --- log_path: length, path ------------------------------------------------


def module(path, length=None):
    raw = path.encode("utf-8")
    n = len(path.encode("utf-16-le")) // 2 if length is None else length
    return struct.pack("<H", n) + raw + b"\0"


write("log_path", "beside-the-dll", module("C:\\Apps\\Bramblehook.dll"))
write("log_path", "no-extension", module("C:\\Apps\\Bramblehook"))
write("log_path", "dot-in-a-folder", module("C:\\My.Apps\\Bramblehook"))
write("log_path", "blank-after-the-dot", module("C:\\Apps\\Bramblehook.d ll"))
write("log_path", "trail-byte-backslash", module("C:\\\u8868\\.x\\Bramblehook.dll"))
write("log_path", "outside-every-code-page", module("C:\\Users\\\u0141ukasz\\Bramblehook.dll"))
write("log_path", "surrogate-pair", module("C:\\\U00020BB7\\Bramblehook.dll"))
long_dir = "C:\\" + "d" * 240 + "\\"
write("log_path", "past-max-path", module(long_dir + "Bramblehook.dll"))
write("log_path", "repeated-past-max-path", module("C:\\" + "x" * 600 + ".dll"))
write("log_path", "longest-module-path", module("C:\\Apps\\Bramblehook.dll", 4095))
write("log_path", "empty", module("", 0))

# --- editor: operations against a played editor ----------------------------
# Windows: 0 none, 1-5 the handle values; paths as in EditorFuzzer.cpp.
W1, W2, W3 = 1, 2, 3
PA, PB, PC, PCAFE, PPAIR, PQUESTION, PEMPTY, PX = range(8)
RETURNS = [1, 0, -1, 2, 260, 0x7FFFFFFF, -0x80000000, 5]


def e_events(window, bits, param=0):
    return bytes([0, window, bits & 0xFF, bits >> 8, param])


def e_event(window, event):
    return bytes([1, window, IDX[event]])


def e_query_status(window):
    return bytes([2, window])


def e_command(window, event, entries, enabled=1):
    return bytes([3, window, IDX[event] | 32 * enabled]) + lst(entries)


def e_ok(event, entries, enabled=1, logging=1, disable=0, save=0):
    return bytes([4, IDX[event], switches(enabled, logging, disable, save)]) + lst(entries)


def created(handle):
    return bytes([5, handle - 1])


def destroyed(handle):
    return bytes([5, 128 | (handle - 1)])


def version(v):
    return bytes([6, 0]) + dword(v)


def path_entry(p, result=None):
    return bytes([0, p]) if result is None else bytes([1, p, RETURNS.index(result)])


def raw_entry(units, result=1, nul=True):
    data = b"".join(struct.pack("<H", u) for u in units)
    blob = bytes([len(data)]) if len(data) < 255 else b"\xff" + struct.pack("<H", len(data))
    return bytes([2, RETURNS.index(result)]) + blob + data + bytes([1 if nul else 0])


def full_entry(result=1):
    return bytes([3, RETURNS.index(result)])


def answers(*entries):
    return bytes([6, 1, len(entries)]) + b"".join(entries)


def answers_after(question, *entries):
    return bytes([6, 2, question, len(entries)]) + b"".join(entries)


def big_list(extra):
    return bytes([6, 3, extra])


def key_list(paths):
    return bytes([7, len(paths)]) + bytes(paths)


TODAY = created(W1) + version(17000)
BOUND = e_ok("EVENT_FILE_OPENED", [(PB, 2), (PC, 3)]) + e_ok("EVENT_SET_FOCUS", [(PA, 1)])
write("editor", "view-gone-old-editor",
      key_list([PA, PB, PC]) + created(W1) + created(W2) + version(0) + BOUND + e_event(W2, "EVENT_CREATE") +
      destroyed(W2) + e_event(W2, "EVENT_FILE_OPENED") + e_events(W2, 0x440, 9) + e_events(W1, 0x40) +
      e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "view-gone-todays-editor",
      answers(path_entry(PA), path_entry(PB), path_entry(PC)) + TODAY + created(W2) + BOUND +
      e_event(W1, "EVENT_SET_FOCUS") + e_event(W2, "EVENT_CREATE") + destroyed(W2) +
      e_event(W2, "EVENT_FILE_OPENED") + e_event(W2, "EVENT_SET_FOCUS") + e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "handle-value-reused",
      answers(path_entry(PB), path_entry(PC)) + TODAY + BOUND + e_event(W1, "EVENT_SET_FOCUS") + destroyed(W1) +
      e_event(W1, "EVENT_SET_FOCUS") + answers(path_entry(PC), path_entry(PB)) + created(W1) +
      e_event(W1, "EVENT_SET_FOCUS") + e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "empty-answer-from-a-live-window",
      answers(path_entry(PB)) + TODAY + BOUND + e_event(W1, "EVENT_SET_FOCUS") + answers() +
      e_event(W1, "EVENT_SET_FOCUS") + e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "no-terminator-and-a-zero-with-text",
      answers(path_entry(PA), full_entry(), path_entry(PB, 0), path_entry(PC)) + TODAY + BOUND +
      e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "surrogates-and-nuls",
      answers(raw_entry([0x43, 0x3A, 0xD800, 0x78]), raw_entry([0xD83D, 0xDE00]),
              raw_entry([0x43, 0, 0x44], nul=False), path_entry(PPAIR), path_entry(PCAFE),
              raw_entry([0xDC00, 0xD800])) + TODAY +
      e_ok("EVENT_FILE_OPENED", [(PPAIR, 0), (PCAFE, 0), (PQUESTION, 1), (PX, 3)]) +
      e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "longest-paths",
      answers(raw_entry([0x61] * 259), raw_entry([0x62] * 260, nul=False), path_entry(PA)) + TODAY + BOUND +
      e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "lists-of-1024-and-1025",
      big_list(0) + TODAY + BOUND + e_event(W1, "EVENT_FILE_OPENED") + big_list(1) +
      e_event(W1, "EVENT_SET_FOCUS") + e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "list-changes-inside-a-reading",
      answers(path_entry(PA), path_entry(PB), path_entry(PC)) +
      answers_after(1, path_entry(PC), path_entry(PB), path_entry(PA)) + TODAY + BOUND +
      e_event(W1, "EVENT_FILE_OPENED"))
for label, v in [("version-0", 0), ("version-16999", 16999), ("version-all-bits", 0xFFFFFFFF),
                 ("version-minus-one-then-0", -1)]:
    write("editor", label,
          key_list([PA, PB, PC]) + answers(path_entry(PC), path_entry(PB)) + created(W1) + version(v) + BOUND +
          e_query_status(W1) + version(0) + e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "command-with-a-gone-window",
      answers(path_entry(PA), path_entry(PB)) + TODAY + e_event(W1, "EVENT_SET_FOCUS") + created(W2) +
      destroyed(W2) + e_command(W2, "EVENT_FILE_OPENED", [(PA, 7), (PB, 2)]) + e_event(W1, "EVENT_FILE_OPENED"))
write("editor", "several-events-in-one-call",
      answers(path_entry(PA), path_entry(PB)) + TODAY + BOUND + e_events(W1, 0xA440, 3) + e_events(0, 0x8040) +
      e_ok("EVENT_CHAR", [(PA, 1)], logging=0) + e_events(W1, 0xC000))

# --- conditions: value, then the document's path ----------------------------


def condition(value, path, units=()):
    """value and path as UTF-8 text; units: raw UTF-16 units appended to the path (0xFF escapes)."""
    raw = path.encode("utf-8") + b"".join(b"\xff" + struct.pack("<H", u) for u in units)
    return value.encode("utf-8") + b"\0" + raw


for label, value, path, units in [
        ("name", "*.py;*.pyw", "C:\\src\\trim.pyw", ()),
        ("whole-path-both-separators", "C:/src/*.py", "C:\\src\\a.py", ()),
        ("globstar", "**\\test\\**.cpp;!**\\vendor\\**", "D:\\p\\test\\sub\\x.cpp", ()),
        ("question-and-pair", "??.txt;?.md", "C:\\\U0001F600.txt", ()),
        ("exclusion-wins", "*.py;!test_*", "C:\\test_a.py", ()),
        ("exclusions-only", "!*.min.js;!Makefile", "C:\\a.js", ()),
        ("case", "\u00c9*.TXT;\u03a3*;k", "c:\\\u00e9t\u00e9.txt", ()),
        ("case-not-folded", "I;S;\u039c;\U00010400", "C:\\\u0131", ()),
        ("untitled", "*", "", ()),
        ("refused", ";!;src\\;*.py;", "C:\\src\\a.py", ()),
        ("lone-surrogate", "?.txt", "C:\\", (0xD800, 0x2E, 0x74, 0x78, 0x74)),
        ("stars", "*a" * 40 + "b", "C:\\" + "a" * 300, ()),
        ("configurations", "Text;Python;;HTML", "python", ()),
        ("many-patterns", ";".join("*.e%d" % i for i in range(200)), "C:\\x.E199", ()),
]:
    write("conditions", label, condition(value, path, units))
