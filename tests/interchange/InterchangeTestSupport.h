/*
 * Builds a throwaway address book and helpers that read it back for interchange tests. FreshBook
 * runs the first-start schema setup in a temporary folder and then opens the database; its methods
 * read column widths, stored contacts and groups through fresh cursors. fieldsOf turns a
 * ContactRecord into sorted "Field=value" strings, so two records compare without regard to field
 * order. mapAll feeds raw bytes through ContactImport::readCards and maps each card with a
 * CardMapper built from the given widths.
 */
#pragma once

#include "interchange/CardMapper.h"
#include "interchange/ContactImport.h"
#include "interchange/ContactRecord.h"
#include "interchange/ContactRows.h"

#include "store/ContactSchema.h"
#include "store/Database.h"
#include "store/DateValue.h"
#include "store/Query.h"
#include "store/TableCursor.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace adrelo::test {

// A fresh address book in a temporary folder, set up as a first start does.
struct FreshBook {
    // Declared before db, so the folder exists when the constructor passes its path to the setup.
    QTemporaryDir dir;
    Database db;
    Query query{db};
    TableCursor table{db};

    FreshBook() {
        // The setup runs before open() and gets the folder with a trailing slash appended.
        ContactSchema::startupSetup(db, query, table, dir.path() + u'/');
        db.open();
    }

    FieldWidths widths() {
        // One width per text field, each read from that field's column in the _contacts table.
        FieldWidths w{};
        for (int i = 0; i < kTextFieldCount; ++i)
            w[size_t(i)] =
                db.fieldWidth(QStringLiteral("_contacts"), ContactFields::column(Field(i)));
        return w;
    }

    QList<StoredContact> contacts() {
        // A new cursor on each call, so the result reflects the table as it is now.
        TableCursor c(db);
        c.setTableName(QStringLiteral("_contacts"));
        c.open();
        return ContactRows(c).collect();
    }

    // Group name -> business flag, in table order.
    QList<std::pair<QString, bool>> groups() {
        TableCursor c(db);
        c.setTableName(QStringLiteral("_categories"));
        c.open();
        QList<std::pair<QString, bool>> out;
        // Any nonzero Business value counts as true.
        for (int row = 0; row < c.recordCount(); ++row)
            out << std::pair{c.rowText(row, c.fieldIndex(QStringLiteral("Name"))),
                             c.rowValue(row, c.fieldIndex(QStringLiteral("Business"))).toInt() !=
                                 0};
        return out;
    }
};

// "Field=value" for every filled field, sorted; the birthday as its stored
// value, "--MM-DD" without a year.
inline QStringList fieldsOf(const ContactRecord& r) {
    QStringList out;
    for (int i = 0; i < kTextFieldCount; ++i)
        if (!r.text[size_t(i)].isEmpty())
            out << ContactFields::column(Field(i)) + u'=' + r.text[size_t(i)];
    if (r.birthday)
        out << QStringLiteral("Birthday=") + (DateValue::isMonthDay(*r.birthday)
                                                  ? DateValue::toStored(*r.birthday).toString()
                                                  : QString::number(*r.birthday, 'f', 4));
    out.sort();
    return out;
}

// Reads one file's worth of text and maps every card.
inline QList<CardMapper::Result> mapAll(const QByteArray& bytes, ContactImport::Format format,
                                        const FieldWidths& widths,
                                        QList<ImportProblem>* problems = nullptr) {
    const CardMapper mapper(widths);
    QList<CardMapper::Result> out;
    // The callback runs once per card, so results keep file order; "test.vcf" is only the source
    // name passed to the reader.
    const QList<ImportProblem> p =
        ContactImport::readCards(bytes, QStringLiteral("test.vcf"), format,
                                 [&](RawCard&& card) { out << mapper.map(card); });
    // Problems are copied out only when the caller passes a pointer.
    if (problems) *problems = p;
    return out;
}

inline QString testSourceDir() {
    // Empty when the variable is not set.
    return qEnvironmentVariable("ADRELO_TEST_SOURCE_DIR");
}

} // namespace adrelo::test
