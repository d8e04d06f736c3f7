#include "LinkCommands.h"

#include "HelpPage.h"
#include "LinkFormat.h"
#include "LinkLabel.h"
#include "LinkOpener.h"
#include "TFormGMap.h"
#include "TFormHyperlink.h"
#include "store/TableCursor.h"
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>

namespace adrelo {

namespace {

QString field(const TableCursor& table, const char* name) {
    return table.text(QString::fromLatin1(name));
}

void setLink(LinkLabel& label, const QString& caption, const QString& target) {
    label.setCaption(caption);
    label.setTarget(target);
}

// The six address fields of one side, in the order the composers take them.
struct Address {
    QString address1, address2, city, state, zip, country;

    static Address read(const TableCursor& table, const QString& side) {
        auto f = [&](const char* name) { return table.text(side + QString::fromLatin1(name)); };
        return {f("Address1"), f("Address2"), f("City"), f("State"), f("Zip"), f("Country")};
    }
    QString caption() const {
        return LinkFormat::FormatMapAddress(address1, address2, city, state, zip, country);
    }
    QString target() const {
        return LinkFormat::FormatMapLink(address1, address2, city, state, zip, country);
    }
};

} // namespace

void LinkCommands::SendEmail(const TableCursor& table, TFormHyperlink& chooser,
                             LinkOpener& opener) {
    const QString personal = field(table, "PersonalEmail1");
    const QString additional = field(table, "PersonalEmail2");
    const QString business = field(table, "BusinessEmail");
    if (personal.isEmpty() && additional.isEmpty() && business.isEmpty()) return;
    setLink(*chooser.LabelPersonal, personal, LinkFormat::MailTarget(personal));
    setLink(*chooser.LabelAdditional, additional, LinkFormat::MailTarget(additional));
    chooser.LabelAdditional->setVisible(true);
    setLink(*chooser.LabelBusiness, business, LinkFormat::MailTarget(business));
    chooser.setLinkOpener(&opener);
    chooser.exec();
}

void LinkCommands::OpenWebPage(const TableCursor& table, TFormHyperlink& chooser,
                               LinkOpener& opener) {
    const QString personal = field(table, "PersonalWebPage");
    const QString business = field(table, "BusinessWebPage");
    if (personal.isEmpty() && business.isEmpty()) return;
    setLink(*chooser.LabelPersonal, personal, LinkFormat::FormatWebLink(personal));
    setLink(*chooser.LabelAdditional, QString(), QString());
    chooser.LabelAdditional->setVisible(false);
    setLink(*chooser.LabelBusiness, business, LinkFormat::FormatWebLink(business));
    chooser.setLinkOpener(&opener);
    chooser.exec();
}

void LinkCommands::ShowInGoogleMaps(const TableCursor& table, TFormGMap& chooser,
                                    LinkOpener& opener) {
    const Address personal = Address::read(table, QStringLiteral("Personal"));
    const Address business = Address::read(table, QStringLiteral("Business"));
    setLink(*chooser.LabelPersonal, personal.caption(), personal.target());
    setLink(*chooser.LabelBusiness, business.caption(), business.target());
    chooser.setLinkOpener(&opener);
    chooser.exec();
}

void LinkCommands::OnlineHelp(LinkOpener& opener) {
    const QString page = HelpPage::find(QCoreApplication::applicationDirPath());
    if (page.isEmpty()) return;
    const QString link = HelpPage::link(page);
    if (!opener.open(link)) MessageBoxes::warning(nullptr, LinkFormat::noProgramMessage(link));
}

} // namespace adrelo
