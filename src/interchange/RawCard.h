#pragma once

#include "ContactRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace adrelo {

// A line of an input file that could not be read, and why.
struct ImportProblem {
    QString file;
    int line = 0; // 0: the file as a whole
    QString message;
    // Read, but worth a look (a line that was not UTF-8); not a failure.
    bool notice = false;

    // "contacts.vcf, line 12: message", or "contacts.vcf: message"
    QString text() const;
};

// One property of a card as read: vCard's own, or built from CSV columns.
struct CardProperty {
    QString group;     // "item1" in "item1.TEL", lower case
    QString name;      // upper case
    QStringList types; // TYPE values and bare 2.1 types, lower case
    QString valueType; // VALUE=..., lower case
    QString label;     // a label given to the property's group (X-ABLABEL)
    QString slot;      // X-ADRELO-FIELD: the field our own export meant
    bool crlf = false; // X-ADRELO-LINE-END=CRLF: line ends were CR LF
    int pref = 0;      // 1 is the most preferred; 0: not preferred
    int omitYear = 0;  // X-APPLE-OMIT-YEAR: the year written for an unknown one
    QString raw;       // value still escaped (\, \; \n), already decoded from QP
    int line = 0;

    bool hasType(QStringView type) const;
    // The whole value unescaped.
    QString text() const;
    // The value split at unescaped ';', each part unescaped.
    QStringList components() const;
    // The value split at unescaped ',', each part unescaped.
    QStringList listValues() const;

    static QString escape(const QString& text);
    static QString unescape(QStringView raw);
    static QStringList split(QStringView raw, QChar separator);
    static CardProperty make(const QString& name, const QStringList& types, const QString& value);
    static CardProperty makeStructured(const QString& name, const QStringList& types,
                                       const QStringList& parts);
};

// One card (or CSV row) before it is mapped to a contact.
struct RawCard {
    QString file;
    int line = 0;
    QList<CardProperty> properties;
    // Values that name one of our fields directly (our own CSV header).
    QList<std::pair<Field, QString>> direct;
    std::optional<QString> directBirthday;
    // "Label: value" lines for Notes, from columns that have no field.
    QStringList notes;
    int skippedPictures = 0;
    // The first embedded photo, still in base64 as the file gave it.
    QByteArray photoBase64;
};

} // namespace adrelo
