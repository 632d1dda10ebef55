/*
 * Flattens the sessions table into one string per row, so that tests can compare stored contents
 * exactly, including a change of storage class that leaves the number equal. Columns follow the
 * table's own order, each written as name=class:value; with null standing alone.
 */
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace orvane::test {

// Every stored value of every row in id order, with its storage class; a real by its bits.
inline std::vector<std::string> storedRows(SQLite::Database& db)
{
    std::vector<std::string> rows;
    SQLite::Statement query(db, "SELECT * FROM sessions ORDER BY id");
    while (query.executeStep()) {
        std::string row;
        for (int c = 0; c < query.getColumnCount(); ++c) {
            const SQLite::Column value = query.getColumn(c);
            row += std::string(query.getColumnName(c)) + '=';
            switch (value.getType()) {
            case SQLITE_NULL:
                row += "null";
                break;
            case SQLITE_FLOAT: {
                const double real = value.getDouble();
                std::uint64_t bits = 0;
                // Decimal text could round away a difference; the bits cannot. A real 1.0 gives
                // real:4607182418800017408, while an integer 1 gives int:1.
                std::memcpy(&bits, &real, sizeof bits);
                row += "real:" + std::to_string(bits);
                break;
            }
            case SQLITE_INTEGER:
                row += "int:" + std::to_string(value.getInt64());
                break;
            // Blobs land here along with text and get the same prefix.
            default:
                row += "text:" + value.getString();
                break;
            }
            row += ';';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace orvane::test
