/*
 * Implements the link commands: each reads the contact's fields from the cursor, sets caption and
 * target on every link of the chooser, empty ones included, hands over the opener and runs the
 * chooser modally. The targets come from LinkFormat as mailto links, web links given a scheme, and
 * map search links built from the six address fields. OnlineHelp uses no chooser and opens the
 * guide directly.
 */
#include "LinkCommands.h"

#include "HelpPage.h"
#include "LinkChooser.h"
#include "LinkFormat.h"
#include "LinkLabel.h"
#include "LinkOpener.h"
#include "MapChooser.h"
#include "store/ContactFields.h"
#include "store/TableCursor.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>

namespace adrelo {

namespace {

// Reads the text of the field's column, named through fieldName, on the cursor's current row.
QString field(const TableCursor& table, Field f) {
    return table.text(fieldName(f));
}

void setLink(LinkLabel& label, const QString& caption, const QString& target) {
    label.setCaption(caption);
    label.setTarget(target);
}

// The six address fields of one side, in the order the composers take them.
struct Address {
    QString address1, address2, city, state, zip, country;

    // Takes the personal or the business field of each pair, so both sides share one path.
    static Address read(const TableCursor& table, FieldSide side) {
        using F = Field;
        const bool personal = side == FieldSide::Personal;
        auto f = [&](F p, F b) { return field(table, personal ? p : b); };
        return {f(F::PersonalAddress1, F::BusinessAddress1),
                f(F::PersonalAddress2, F::BusinessAddress2),
                f(F::PersonalCity, F::BusinessCity),
                f(F::PersonalState, F::BusinessState),
                f(F::PersonalZip, F::BusinessZip),
                f(F::PersonalCountry, F::BusinessCountry)};
    }
    // The caption sets the six parts apart with blank lines; the target joins them into one map
    // query.
    QString caption() const {
        return LinkFormat::FormatMapAddress(address1, address2, city, state, zip, country);
    }
    QString target() const {
        return LinkFormat::FormatMapLink(address1, address2, city, state, zip, country);
    }
};

} // namespace

void LinkCommands::SendEmail(const TableCursor& table, LinkChooser& chooser, LinkOpener& opener) {
    const QString personal = field(table, Field::PersonalEmail1);
    const QString additional = field(table, Field::PersonalEmail2);
    const QString business = field(table, Field::BusinessEmail);
    // One address is enough to open the chooser; the empty ones are still set, e.g. a contact with
    // only a business address clears the personal row.
    if (personal.isEmpty() && additional.isEmpty() && business.isEmpty()) return;
    setLink(*chooser.LabelPersonal, personal, LinkFormat::MailTarget(personal));
    setLink(*chooser.LabelAdditional, additional, LinkFormat::MailTarget(additional));
    // OpenWebPage hides this row, so it is shown again here.
    chooser.LabelAdditional->setVisible(true);
    setLink(*chooser.LabelBusiness, business, LinkFormat::MailTarget(business));
    chooser.setLinkOpener(&opener);
    chooser.exec();
}

void LinkCommands::OpenWebPage(const TableCursor& table, LinkChooser& chooser, LinkOpener& opener) {
    const QString personal = field(table, Field::PersonalWebpage);
    const QString business = field(table, Field::BusinessWebPage);
    if (personal.isEmpty() && business.isEmpty()) return;
    setLink(*chooser.LabelPersonal, personal, LinkFormat::FormatWebLink(personal));
    // Web pages have no additional row; it is cleared and hidden.
    setLink(*chooser.LabelAdditional, QString(), QString());
    chooser.LabelAdditional->setVisible(false);
    setLink(*chooser.LabelBusiness, business, LinkFormat::FormatWebLink(business));
    chooser.setLinkOpener(&opener);
    chooser.exec();
}

void LinkCommands::ShowInGoogleMaps(const TableCursor& table, MapChooser& chooser,
                                    LinkOpener& opener) {
    // No check for empty addresses: the chooser opens even when all twelve address fields are
    // empty.
    const Address personal = Address::read(table, FieldSide::Personal);
    const Address business = Address::read(table, FieldSide::Business);
    setLink(*chooser.LabelPersonal, personal.caption(), personal.target());
    setLink(*chooser.LabelBusiness, business.caption(), business.target());
    chooser.setLinkOpener(&opener);
    chooser.exec();
}

void LinkCommands::OnlineHelp(LinkOpener& opener) {
    const QString page = HelpPage::find(QCoreApplication::applicationDirPath());
    if (page.isEmpty()) return;
    const QString link = HelpPage::link(page);
    // A false result from the opener, e.g. when no program handles local HTML files, shows a
    // warning naming the link.
    if (!opener.open(link)) MessageBoxes::warning(nullptr, LinkFormat::noProgramMessage(link));
}

} // namespace adrelo
