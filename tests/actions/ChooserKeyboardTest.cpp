/*
 * Checks the link, map and phone choosers from the keyboard and through Qt's accessibility layer.
 * Each test stores one contact, opens the main window and runs a chooser command under runModal;
 * the callback runs inside the dialog's own loop, reads how a link label is announced, tabs to it
 * and presses a key. After the dialog has closed, the test checks that it was shown once and looks
 * at what reached the fake opener or the main window. tabTo and announced are the local helpers
 * these checks share.
 */
#include "ActionsWindowTest.h"
#include "actions/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Tab from wherever the focus is until `target` has it; false when a whole
// round of the dialog's focus chain never reaches it.
bool tabTo(QDialog& dialog, QWidget& target) {
    // The bound of 20 presses keeps a label that is missing from the focus chain from looping
    // forever; the final comparison then reports false.
    for (int presses = 0; presses < 20; ++presses) {
        if (dialog.focusWidget() == &target) return true;
        QWidget* current = dialog.focusWidget();
        // The key goes to the focused widget, or to the dialog itself while nothing has focus yet,
        // so the first Tab still moves focus into the chain.
        QTest::keyClick(current ? current : &dialog, Qt::Key_Tab);
    }
    return dialog.focusWidget() == &target;
}

// Role, name and description as an assistive tool reads them from the widget.
struct Announced {
    QAccessible::Role role;
    QString name;
    QString description;
};

Announced announced(QWidget& widget) {
    // The interface is used without a null check, so the widget passed in must be one Qt can
    // describe.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&widget);
    return {node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description)};
}

} // namespace

TEST_F(ActionsWindowTest, EmailLinksAreReachedByTabAnnouncedByAddressAndFollowedByEnter) {
    createContact(
        {{"PersonalEmail1", "anna@home.example"}, {"BusinessEmail", "a.brown@work.example"}});
    openMainWindow();
    const int shown = runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            // The address is the accessible name and the row's title is the description.
            const Announced business = announced(*m_hyperlink->LabelBusiness);
            EXPECT_EQ(business.role, QAccessible::Link);
            EXPECT_EQ(business.name, QStringLiteral("a.brown@work.example"));
            EXPECT_EQ(business.description, QStringLiteral("Business"));
            // The empty additional address is passed by.
            EXPECT_EQ(m_hyperlink->LabelAdditional->focusPolicy(), Qt::NoFocus);
            // This is an assertion rather than an expectation because pressing Return on a label
            // without focus would prove nothing.
            ASSERT_TRUE(tabTo(*m_hyperlink, *m_hyperlink->LabelBusiness));
            QTest::keyClick(m_hyperlink->LabelBusiness, Qt::Key_Return);
            EXPECT_FALSE(m_hyperlink->isVisible());
        });
    // One showing means Return closed the chooser and nothing opened it again.
    EXPECT_EQ(shown, 1);
    // Only the business target reaches the opener; the personal address is never activated.
    EXPECT_EQ(m_opener->opened, QStringList{"mailto:a.brown@work.example"});
}

TEST_F(ActionsWindowTest, MapAddressesAreAnnouncedByTheAddressAndFollowedBySpace) {
    createContact({{"PersonalAddress1", "1 High Street"}, {"PersonalCity", "Leeds"}});
    openMainWindow();
    const int shown = runModal(
        *m_gmap, [&] { m_form->M_ShowInGoogleMapsClick(); },
        [&] {
            const Announced personal = announced(*m_gmap->LabelPersonal);
            // The match is on a substring because the map caption spans several lines with blank
            // separator lines.
            EXPECT_TRUE(personal.name.contains(QStringLiteral("1 High Street")))
                << personal.name.toStdString();
            EXPECT_EQ(personal.description, QStringLiteral("Personal"));
            ASSERT_TRUE(tabTo(*m_gmap, *m_gmap->LabelPersonal));
            // Space activates a map link as well as Return does.
            QTest::keyClick(m_gmap->LabelPersonal, Qt::Key_Space);
            EXPECT_FALSE(m_gmap->isVisible());
        });
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(m_opener->opened.size(), 1);
    EXPECT_TRUE(m_opener->opened.first().contains(QStringLiteral("Leeds")));
}

TEST_F(ActionsWindowTest, PhoneNumbersAreAnnouncedByNumberAndCalledByKeyboard) {
    createContact({{"PersonalPhoneCode", "UK (+44)"},
                   {"PersonalHomePhone", "020 7946 0000"},
                   {"PersonalMobilePhone", "07700 900123"}});
    openMainWindow();
    const int shown = runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            const Announced mobile = announced(*m_skype->LabelPersonalMobile);
            EXPECT_EQ(mobile.role, QAccessible::Link);
            EXPECT_EQ(mobile.name, QStringLiteral("07700 900123"));
            EXPECT_EQ(mobile.description, QStringLiteral("Personal Mobile"));
            ASSERT_TRUE(tabTo(*m_skype, *m_skype->LabelPersonalMobile));
            // Keypad Enter is its own key code, distinct from Return, and is sent with
            // KeypadModifier as a real keypad sends it.
            QTest::keyClick(m_skype->LabelPersonalMobile, Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_FALSE(m_skype->isVisible());
        });
    EXPECT_EQ(shown, 1);
    // The expected value shows code "UK (+44)" and mobile "07700 900123" joined as
    // "+447700900123": the blanks go and the leading 0 is dropped after the +44 prefix.
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("+447700900123"));
}

TEST_F(ActionsWindowTest, AScreenReaderCanPressALink) {
    createContact({{"PersonalEmail1", "anna@home.example"}});
    openMainWindow();
    runModal(
        *m_hyperlink, [&] { m_form->M_SendEmailClick(); },
        [&] {
            QAccessibleInterface* link =
                QAccessible::queryAccessibleInterface(m_hyperlink->LabelPersonal);
            // If the label offers no action interface, the assertion ends the callback and
            // ModalDriver then closes the dialog.
            ASSERT_TRUE(link->actionInterface());
            // The press action is the one assistive tools invoke; the check after runModal shows
            // it opens the personal address just as a click does.
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
    EXPECT_EQ(m_opener->opened, QStringList{"mailto:anna@home.example"});
}
