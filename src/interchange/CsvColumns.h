#pragma once

#include "RawCard.h"

#include <memory>

namespace adrelo {

// Understands the header of a contacts CSV file (our own export's field
// names, Google Contacts' and Outlook's English headers) and turns each row
// into a card. A column it does not know goes to Notes as "Header: value".
class CsvColumns {
public:
    explicit CsvColumns(const QStringList& header);

    RawCard card(const QStringList& fields, const QString& file, int line) const;

    // How many columns were recognised (the rest go to Notes).
    int knownColumns() const;

    struct Role;

private:
    QStringList m_header;
    QList<std::shared_ptr<const Role>> m_roles;
    bool m_own = false; // the header is our own export's
};

} // namespace adrelo
