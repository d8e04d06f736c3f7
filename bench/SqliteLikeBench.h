#pragma once

#include <QString>

namespace adrelo::bench {

// `sqlite_like_keystroke`: the search as one plain SQLite query over the
// same book (Like '%text%' over the searched columns, in name order), the
// baseline beside the engine's own search.
void registerSqliteLikeKeystroke(int size, const QString& databaseFile);

} // namespace adrelo::bench
