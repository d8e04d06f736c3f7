#pragma once

#include "QStringPrinter.h"
#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Rounds of a randomised comparison: `base`, times ADRELO_TEST_ROUNDS when
// that is set, for a longer run by hand.
inline int testRounds(int base) {
    const char* times = std::getenv("ADRELO_TEST_ROUNDS");
    const int n = times ? std::atoi(times) : 1;
    return base * (n > 0 ? n : 1);
}

// Runs `body` in a child process whose address space is capped just above
// what it uses, so that no thread's stack can be had there. Returns the
// child's exit status: 0 when the body returned true, 1 when false, 2 when
// it threw, 3 when the cap could not be set; -1 when the child did not exit.
inline int exitStatusWithoutThreads(const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t cap = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(4) << 20);
        const rlimit limit{cap, cap};
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        try {
            _exit(body() ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A fresh contacts database in a temporary folder, set up as a first start
// does, with a statement object and a cursor on its connection.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        adrelo::ContactSchema::startupSetup(db, query, table, folder());
    }
    QString folder() const { return dir.path() + u'/'; }
    QString file() const { return folder() + QStringLiteral("contacts.abs"); }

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
        const int pos = c.fieldIndex(QStringLiteral("Firstname"));
        for (int row = 0; row < c.recordCount(); ++row)
            names << c.rowText(row, pos);
        return names;
    }

    QTemporaryDir dir;
    adrelo::Database db;
    adrelo::Query query{db};
    adrelo::TableCursor table{db};
};
