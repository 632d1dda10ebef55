"""Prints a workbook as openpyxl reads it, as JSON: each sheet's rows of [type, value] cells
(type: "s" text, "n" number, "d" date-time in ISO form, "" empty), its frozen cell and its filter.
Usage: python3 read_workbook.py FILE"""
import datetime
import json
import sys

import openpyxl


def cell(value):
    if value is None:
        return ["", None]
    if isinstance(value, str):
        return ["s", value]
    if isinstance(value, datetime.datetime):
        return ["d", value.isoformat(timespec="milliseconds")]
    if isinstance(value, (int, float)):
        return ["n", value]
    return ["?", repr(value)]


book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({
    sheet.title: {
        "rows": [[cell(v) for v in row] for row in sheet.iter_rows(values_only=True)],
        "frozen": sheet.freeze_panes,
        "filter": sheet.auto_filter.ref,
    }
    for sheet in book.worksheets
}))
