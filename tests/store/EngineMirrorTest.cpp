/*
 * Checks that cursors kept open on the running engine follow every write. Four cursors, one per
 * filter, are opened on the fixture's database and read once. Then a random mix of inserts, cursor
 * edits, cursor deletes and SQL updates runs, and after each step a new Database opened on the
 * same file lists the rows under each filter through listed. Each kept cursor and the fresh
 * listing must give the same row strings in the same order.
 */
#include "EngineFixture.h"

#include "contacts/ContactFilter.h"

#include <random>

using namespace adrelo;

namespace {

// Filters that ride on each of the mirror's structures: the ordered rows, the
// per-field columns (group filter) and the search buffer (search).
QStringList filters() {
    // An empty string means unfiltered; the other three filter by group, search all groups for
    // "an", and search within "friends" for an accented capital.
    return {QString(), ContactFilter::groupFilter(QStringLiteral("Work")),
            ContactFilter::searchFilter(QString(), QStringLiteral("an")),
            ContactFilter::searchFilter(QStringLiteral("friends"), QStringLiteral("É"))};
}

// Each row becomes fields 0, 1 and 2 plus the group name, joined by '|'; the setup order matches
// the kept cursors so both sides sort the same way.
QStringList listed(Database& db, const QString& filter) {
    TableCursor c(db);
    c.setTableName(QStringLiteral("_contacts"));
    c.setCaseInsensitive(true);
    c.open();
    c.setIndexName(QStringLiteral("ParNom"));
    c.setFilter(filter);
    c.setFiltered(!filter.isEmpty());
    QStringList rows;
    for (int r = 0; r < c.recordCount(); ++r)
        rows << c.rowText(r, 0) + u'|' + c.rowText(r, 1) + u'|' + c.rowText(r, 2) + u'|' +
                    c.rowText(r, c.fieldIndex(QStringLiteral("CategorieName")));
    return rows;
}

// After any mix of writes, cursors kept open on the running engine list
// exactly what a freshly opened engine reads from the file.
TEST_F(EngineFixture, MirrorStaysInStepWithTheFile) {
    // A fixed seed lets a failing step number be replayed.
    std::mt19937 rng(20261212);
    const QStringList first{QStringLiteral("Anna"), QStringLiteral("émile"), QStringLiteral("Zoë"),
                            QStringLiteral("Sean"), QStringLiteral("ANDRÉ"), QStringLiteral("Bo")};
    // Names and groups that differ only in case or accent, such as "berg" and "Berg" or "Work" and
    // "work", make case-insensitive ordering and matching decide the listings.
    const QStringList last{QStringLiteral("Andersen"), QStringLiteral("Émond"),
                           QStringLiteral("O'Brien"),  QStringLiteral("berg"),
                           QStringLiteral("Berg"),     QStringLiteral("Zhang")};
    const QStringList groups{QStringLiteral("Work"), QStringLiteral("Friends"),
                             QStringLiteral("work")};
    const auto pick = [&](const QStringList& from) { return from[int(rng() % from.size())]; };

    for (int i = 0; i < 40; ++i)
        addContact(pick(first), pick(last), pick(groups));

    std::vector<std::unique_ptr<TableCursor>> open;
    for (const QString& f : filters()) {
        auto c = std::make_unique<TableCursor>(db);
        c->setTableName(QStringLiteral("_contacts"));
        c->setCaseInsensitive(true);
        c->open();
        c->setIndexName(QStringLiteral("ParNom"));
        c->setFilter(f);
        c->setFiltered(!f.isEmpty());
        // Each cursor is read once before any write, so later counts come from a cursor that was
        // already filled.
        c->recordCount();
        open.push_back(std::move(c));
    }
    // The first filter is empty, so all sees every row and is the cursor used to pick rows to edit
    // or delete.
    TableCursor& all = *open.front();

    for (int step = 0, steps = testRounds(200); step < steps; ++step) {
        switch (rng() % 4) {
        case 0:
            addContact(pick(first), pick(last), pick(groups));
            break;
        case 1:
            // Skips the step on an empty table, where rng() % 0 would divide by zero.
            if (all.recordCount() == 0) break;
            all.moveTo(int(rng() % all.recordCount()));
            all.edit();
            all.setValue(QStringLiteral("Lastname"), pick(last));
            all.setValue(QStringLiteral("CategorieName"), pick(groups));
            all.post();
            break;
        case 2:
            if (all.recordCount() == 0) break;
            all.moveTo(int(rng() % all.recordCount()));
            all.remove();
            break;
        default:
            // An SQL update goes around the cursors and may change several rows or none; the
            // mirror must still follow it.
            query.setText(QStringLiteral("update _contacts set Firstname=:F where Lastname=:L"));
            query.setParam(QStringLiteral("F"), pick(first));
            query.setParam(QStringLiteral("L"), pick(last));
            query.execute();
        }
        // A new engine per step reads only the file, so it shows what was actually written.
        Database fresh;
        fresh.setDatabaseFileName(file());
        const QStringList f = filters();
        for (size_t i = 0; i < open.size(); ++i) {
            QStringList kept;
            for (int r = 0; r < open[i]->recordCount(); ++r)
                kept << open[i]->rowText(r, 0) + u'|' + open[i]->rowText(r, 1) + u'|' +
                            open[i]->rowText(r, 2) + u'|' +
                            open[i]->rowText(r,
                                             open[i]->fieldIndex(QStringLiteral("CategorieName")));
            ASSERT_EQ(kept, listed(fresh, f[int(i)]))
                << "step " << step << ", filter " << f[int(i)].left(40).toStdString();
        }
    }
}

} // namespace
