#!/usr/bin/env python3
# Writes a history.db of COUNT analysed sessions, 90 % of them completed, stored without
# features (as an earlier version left them): make-history.py PATH COUNT [SEED]
import datetime, random, sqlite3, sys
path, count = sys.argv[1], int(sys.argv[2])
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20261216
db = sqlite3.connect(path)
# The table as the program creates it (schema version 2).
db.executescript("""
CREATE TABLE sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, session_id TEXT NOT NULL,
  prev_d1 INTEGER NOT NULL, prev_d2 INTEGER NOT NULL, prev_d3 INTEGER NOT NULL,
  prev_total INTEGER NOT NULL, prev_result TEXT NOT NULL, predicted_tai_probability REAL,
  predicted_xiu_probability REAL, predicted_result TEXT, base_raw_score REAL, feature_json TEXT,
  actual_d1 INTEGER, actual_d2 INTEGER, actual_d3 INTEGER, actual_total INTEGER,
  actual_result TEXT, prediction_engine TEXT, created_at TEXT NOT NULL, completed_at TEXT);
CREATE INDEX idx_sessions_created_at ON sessions(created_at DESC);
CREATE INDEX idx_sessions_session_id ON sessions(session_id);
PRAGMA user_version = 2;
""")
random.seed(seed)
def result(a, b, c):
    return "TAI" if a + b + c >= 11 else "XIU"
start = datetime.datetime(2024, 1, 1)
rows = []
for i in range(count):
    d = [random.randint(1, 6) for _ in range(3)]
    # A minute apart, in the order they were stored, as the program stores them.
    at = (start + datetime.timedelta(minutes=i)).strftime("%Y-%m-%dT%H:%M:00")
    actual = [random.randint(1, 6) for _ in range(3)] if random.random() < 0.9 else None
    rows.append((str(random.randint(10**11, 10**12 - 1)), *d, sum(d), result(*d),
        random.choice(["TAI", "XIU"]), *(actual or (None,) * 3),
        sum(actual) if actual else None, result(*actual) if actual else None,
        "BaseFormulaEngine", at, at if actual else None))
db.executemany("""INSERT INTO sessions (session_id, prev_d1, prev_d2, prev_d3, prev_total,
  prev_result, predicted_result, actual_d1, actual_d2, actual_d3, actual_total, actual_result,
  prediction_engine, created_at, completed_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)""", rows)
db.commit()
