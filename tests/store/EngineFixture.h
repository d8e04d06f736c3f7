/*
 * Gives each test a temporary folder holding a fresh contacts database, set up through
 * ContactSchema::startupSetup with the fixture's db, query and table cursor. Helpers add contacts
 * and read back the first names a cursor lists, and testRounds scales the randomised loops.
 */
#pragma once

#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>

// Lets gtest print QString values in its failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Rounds of a randomised comparison: `base`, times ADRELO_TEST_ROUNDS when
// that is set, for a longer run by hand.
inline int testRounds(int base) {
    const char* times = std::getenv("ADRELO_TEST_ROUNDS");
    // atoi gives 0 for text that is not a number; that value, and any negative one, falls back to
    // 1. For example, 4 turns a base of 300 into 1200 rounds.
    const int n = times ? std::atoi(times) : 1;
    return base * (n > 0 ? n : 1);
}

// A fresh contacts database in a temporary folder.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        adrelo::ContactSchema::startupSetup(db, query, table, folder());
    }
    QString folder() const { return dir.path() + u'/'; }
    QString file() const { return folder() + QStringLiteral("contacts.abs"); }

    // Each call writes through its own cursor, leaving the fixture's table cursor where it is. The
    // keys of more are field names.
    void addContact(const QString& first, const QString& last,
                    const QString& group = QStringLiteral("Friends"),
                    const QVariantMap& more = {}) {
        adrelo::TableCursor c(db);
        c.setTableName(QStringLiteral("_contacts"));
        c.open();
        c.insert();
        c.setValue(QStringLiteral("Firstname"), first);
        c.setValue(QStringLiteral("Lastname"), last);
        c.setValue(QStringLiteral("CategorieName"), group);
        for (auto it = more.begin(); it != more.end(); ++it)
            c.setValue(it.key(), it.value());
        c.post();
    }

    static QStringList firstNames(adrelo::TableCursor& c) {
        QStringList names;
        // Only rows below recordCount are read, so a filtered cursor gives just the rows that
        // pass, in cursor order.
        const int pos = c.fieldIndex(QStringLiteral("Firstname"));
        for (int row = 0; row < c.recordCount(); ++row)
            names << c.rowText(row, pos);
        return names;
    }

    // Declaration order matters: query and table take db, so db comes first. Destruction runs in
    // reverse, so the cursors go before db and the folder goes last.
    QTemporaryDir dir;
    adrelo::Database db;
    adrelo::Query query{db};
    adrelo::TableCursor table{db};
};
