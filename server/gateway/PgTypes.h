#pragma once

#include <libpq-fe.h>

// Object ids of PostgreSQL's built-in types, fixed since their introduction.
namespace PgType {
constexpr Oid Bool = 16, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, ObjectId = 26,
              Json = 114, Float4 = 700, Float8 = 701, Bpchar = 1042, Varchar = 1043, Date = 1082, Time = 1083,
              Timestamp = 1114, Timestamptz = 1184, Interval = 1186, Numeric = 1700, Uuid = 2950,
              Jsonb = 3802;
} // namespace PgType
