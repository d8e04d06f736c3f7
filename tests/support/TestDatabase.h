#pragma once

#include "store/ContactSchema.h"
#include "store/DataFolder.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace adrelo::test {

struct Group {
    QString name;
    bool business;
};

struct Contact {
    QString firstname;
    QString lastname;
    QString group;
};

// A data folder of its own under a temporary directory: $XDG_DATA_HOME points
// there for the test's lifetime, and $XDG_CONFIG_HOME below it, so the user's
// real data and settings are never touched and no test sees another's.
class TestDataFolder {
public:
    TestDataFolder() {
        m_previous = qgetenv("XDG_DATA_HOME");
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    }
    ~TestDataFolder() {
        qputenv("XDG_DATA_HOME", m_previous);
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString folder() const { return DataFolder::resolve(); }
    QString databasePath() const { return folder() + ContactSchema::databaseFileName(); }

    // Creates the database as a first start would, then stores the rows.
    void create(const QList<Group>& groups, const QList<Contact>& contacts) const {
        Database db;
        adrelo::Query query(db);
        TableCursor table(db);
        ContactSchema::startupSetup(db, query, table, folder());
        if (!db.isOpen()) db.open();
        for (const Group& group : groups) {
            query.close();
            query.setText(QStringLiteral(
                "insert into _categories (Name, Business) values (:Name, :Business)"));
            query.setParam(QStringLiteral("Name"), group.name);
            query.setParam(QStringLiteral("Business"),
                           group.business ? QStringLiteral("1") : QStringLiteral("0"));
            query.execute();
        }
        for (const Contact& contact : contacts) {
            query.close();
            query.setText(QStringLiteral("insert into _contacts (Firstname, Lastname, "
                                         "CategorieName) values (:First, :Last, :Group)"));
            query.setParam(QStringLiteral("First"), contact.firstname);
            query.setParam(QStringLiteral("Last"), contact.lastname);
            query.setParam(QStringLiteral("Group"), contact.group);
            query.execute();
        }
        db.close();
    }

    // Three groups and five contacts; the business "Workshop" stands before
    // the personal "Work", whose icon the start-up looks up by prefix.
    void createThreeGroupsFiveContacts() const {
        create({{QStringLiteral("Workshop"), true},
                {QStringLiteral("Work"), false},
                {QStringLiteral("Friends"), false}},
               {{QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("Work")},
                {QStringLiteral("Bob"), QStringLiteral("Brown"), QStringLiteral("Friends")},
                {QStringLiteral("anna"), QStringLiteral("brown"), QStringLiteral("Friends")},
                {QStringLiteral("Eve"), QStringLiteral("Miller"), QStringLiteral("Workshop")},
                {QStringLiteral("Dora"), QStringLiteral("adams"), QStringLiteral("Work")}});
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    QByteArray m_previousConfig;
};

} // namespace adrelo::test
