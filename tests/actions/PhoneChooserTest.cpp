/*
 * Drives the phone chooser dialog and the call command through the ActionsWindowTest fixture. Its
 * telephony object can be set as not installed, not running or failing at a named method and logs
 * each call it gets, and its responder records each prompt. Each test starts the call from the
 * main form and lets runModal run a check while the chooser is open. It then compares the logged
 * calls, the prompts and the number the form last composed. The order seen is installation test,
 * choice of a number, running check, then attach and placeCall, and a failure at each of these
 * steps ends the sequence without a recorded error.
 */
#include "ActionsWindowTest.h"
#include "actions/LinkLabel.h"
#include "actions/PhoneCommands.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace adrelo;
using namespace adrelo::test;

namespace {

// Both texts come from PhoneCommands itself, so the tests compare against the exact wording the
// command shows.
const QString kNotInstalled = PhoneCommands::notInstalledMessage();
const QString kNotRunning = PhoneCommands::notRunningMessage();

// Personal code UK and business code USA, so each dialled number shows which side's code its row
// took; business phone 2 and business mobile are absent.
const Fields kUkContact{{"PersonalPhoneCode", "UK (+44)"},
                        {"PersonalHomePhone", "020 7946 0000"},
                        {"PersonalMobilePhone", "07700 900123"},
                        {"BusinessPhoneCode", "USA (+1)"},
                        {"BusinessPhone1", "(201) 555-0123"}};

// With no position given, QTest presses and releases at the widget's centre.
void click(QWidget& label) {
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
}

} // namespace

TEST_F(ActionsWindowTest, PhoneChooserCarriesItsNamesTitlesAndLook) {
    PhoneChooser chooser;
    EXPECT_EQ(chooser.objectName(), QStringLiteral("TFormSkype"));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select Phone"));
    EXPECT_EQ(chooser.size(), QSize(464, 243));
    EXPECT_EQ(chooser.sGroupBox1->title(), QStringLiteral("Personal"));
    EXPECT_EQ(chooser.sGroupBox2->title(), QStringLiteral("Business"));
    EXPECT_LT(chooser.sGroupBox1->y(), chooser.sGroupBox2->y());
    const QList<QPair<const char*, const char*>> titles{{"sLabel1", "Phone"},
                                                        {"sLabel2", "Mobile"},
                                                        {"sLabel3", "Phone 1"},
                                                        {"sLabel4", "Phone 2"},
                                                        {"sLabel5", "Mobile"}};
    for (const auto& [name, text] : titles) {
        auto* label = chooser.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(text)) << name;
    }
    for (const char* name : {"LabelPersonalPhone", "LabelPersonalMobile", "LabelBusinessPhone1",
                             "LabelBusinessPhone2", "LabelBusinessMobile"}) {
        auto* number = chooser.findChild<LinkLabel*>(QString::fromLatin1(name));
        ASSERT_NE(number, nullptr) << name;
        EXPECT_TRUE(number->font().bold()) << name;
        EXPECT_EQ(number->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    EXPECT_EQ(chooser.LabelPersonalMobile->parent(), chooser.sGroupBox1);
    EXPECT_EQ(chooser.LabelBusinessMobile->parent(), chooser.sGroupBox2);
}

TEST_F(ActionsWindowTest, CallWithoutAClientSaysSoAndStops) {
    createContact(kUkContact);
    openMainWindow();
    m_telephony->installed = false;
    // A result of 0 means the chooser was never shown. With no phone program the command informs
    // and returns before offering numbers, and only the installation test reaches telephony.
    EXPECT_EQ(runModal(*m_skype, [&] { m_form->M_CallClick(); }), 0);
    ASSERT_EQ(m_responder.prompts.size(), 1);
    EXPECT_EQ(m_responder.prompts.first().kind, MessageBoxes::Prompt::Info);
    EXPECT_EQ(m_responder.prompts.first().text, kNotInstalled);
    EXPECT_EQ(m_telephony->calls, QStringList{"isInstalled()"});
}

// The message names no retired product, doubles no apostrophe and says how
// to set a phone program up.
TEST_F(ActionsWindowTest, NoPhoneProgramMessageSaysHowToSetOneUp) {
    for (const QString& message : {kNotInstalled, kNotRunning}) {
        EXPECT_FALSE(message.contains(QStringLiteral("Skype"), Qt::CaseInsensitive));
        EXPECT_FALSE(message.contains(QStringLiteral("''")));
    }
    // Only the not-installed message has to carry the command that registers a tel: handler.
    EXPECT_TRUE(kNotInstalled.contains(
        QStringLiteral("xdg-mime default your-phone.desktop x-scheme-handler/tel")));
}

TEST_F(ActionsWindowTest, InstallationTestThatFailsCountsAsNoClient) {
    createContact(kUkContact);
    openMainWindow();
    // A failing isInstalled is treated like one answering false: the same information prompt, and
    // nothing lands in m_errors.
    m_telephony->failing = QStringLiteral("isInstalled");
    EXPECT_EQ(runModal(*m_skype, [&] { m_form->M_CallClick(); }), 0);
    EXPECT_EQ(m_responder.texts(), QStringList{kNotInstalled});
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(ActionsWindowTest, CallDoesNothingWhenTheContactHasNoNumber) {
    // A fax is not among the chooser's numbers, so this contact has nothing to call: no chooser
    // and no prompt.
    createContact({{"PersonalPhoneCode", "UK (+44)"}, {"BusinessFax", "020 7946 0001"}});
    openMainWindow();
    EXPECT_EQ(runModal(*m_skype, [&] { m_form->M_CallClick(); }), 0);
    EXPECT_TRUE(m_responder.prompts.isEmpty());
    EXPECT_EQ(m_telephony->calls, QStringList{"isInstalled()"});
}

TEST_F(ActionsWindowTest, OnlyABusinessMobileStillOpensTheChooser) {
    createContact({{"BusinessMobile", "0151 496 0000"}});
    openMainWindow();
    // The third argument runs while the chooser is open; one filled row, the business mobile, is
    // enough to show it.
    const int shown = runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            EXPECT_EQ(m_skype->LabelBusinessMobile->caption(), QStringLiteral("0151 496 0000"));
            for (LinkLabel* empty : {m_skype->LabelPersonalPhone, m_skype->LabelPersonalMobile,
                                     m_skype->LabelBusinessPhone1, m_skype->LabelBusinessPhone2})
                EXPECT_TRUE(empty->caption().isEmpty()) << empty->objectName().toStdString();
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_telephony->calls, QStringList{"isInstalled()"});
}

TEST_F(ActionsWindowTest, PickingANumberWhileTheClientRunsPlacesTheCall) {
    createContact(kUkContact);
    openMainWindow();
    const int shown = runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            EXPECT_EQ(m_skype->LabelPersonalPhone->caption(), QStringLiteral("020 7946 0000"));
            EXPECT_EQ(m_skype->LabelBusinessPhone1->caption(), QStringLiteral("(201) 555-0123"));
            click(*m_skype->LabelPersonalPhone);
            // A click on a filled row closes the chooser.
            EXPECT_FALSE(m_skype->isVisible());
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("+442079460000"));
    // The home phone takes the personal UK code and loses its trunk 0, so 020 7946 0000 goes out
    // as +442079460000.
    EXPECT_EQ(m_telephony->calls, (QStringList{"isInstalled()", "clientIsRunning()",
                                               "attach(7,true)", "placeCall(+442079460000,,,)"}));
    EXPECT_TRUE(m_responder.prompts.isEmpty());
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(ActionsWindowTest, EachRowDialsItsNumberWithItsSidesCode) {
    createContact(kUkContact);
    openMainWindow();
    // Business phone 1 takes the business USA code, giving +12015550123, while the personal mobile
    // in the second run takes UK, giving +447700900123.
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); }, [&] { click(*m_skype->LabelBusinessPhone1); });
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("+12015550123"));
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); }, [&] { click(*m_skype->LabelPersonalMobile); });
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("+447700900123"));
    EXPECT_EQ(m_telephony->calls.filter(QStringLiteral("placeCall")),
              (QStringList{"placeCall(+12015550123,,,)", "placeCall(+447700900123,,,)"}));
}

TEST_F(ActionsWindowTest, ClientNotRunningIsStartedAfterTheWarningAndNoCallIsPlaced) {
    createContact(kUkContact);
    openMainWindow();
    // Installed but not running: a warning is shown and startClient is asked for instead of attach
    // and placeCall.
    m_telephony->running = false;
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); }, [&] { click(*m_skype->LabelPersonalPhone); });
    ASSERT_EQ(m_responder.prompts.size(), 1);
    EXPECT_EQ(m_responder.prompts.first().kind, MessageBoxes::Prompt::Warning);
    EXPECT_EQ(m_responder.prompts.first().text, kNotRunning);
    EXPECT_EQ(m_telephony->calls,
              (QStringList{"isInstalled()", "clientIsRunning()", "startClient(false,true)"}));
    EXPECT_FALSE(m_skype->isVisible());
}

TEST_F(ActionsWindowTest, TelephonyErrorsAreSwallowedAndTheChooserStillCloses) {
    createContact(kUkContact);
    openMainWindow();
    // Each case makes one method fail and lists the calls expected after isInstalled. The sequence
    // stops at the failing call, and in each case the chooser still closes.
    const QList<QPair<QString, QStringList>> cases{
        {"clientIsRunning", {"clientIsRunning()"}},
        {"attach", {"clientIsRunning()", "attach(7,true)"}},
        {"placeCall", {"clientIsRunning()", "attach(7,true)", "placeCall(+442079460000,,,)"}},
    };
    for (const auto& [failing, expected] : cases) {
        m_telephony->failing = failing;
        m_telephony->calls.clear();
        runModal(
            *m_skype, [&] { m_form->M_CallClick(); },
            [&] {
                click(*m_skype->LabelPersonalPhone);
                EXPECT_FALSE(m_skype->isVisible()) << failing.toStdString();
            });
        EXPECT_EQ(m_telephony->calls, QStringList{"isInstalled()"} + expected)
            << failing.toStdString();
    }
    // A failing startClient still follows the not-running warning. The earlier cases raised no
    // prompt, so the single recorded text comes from this run.
    m_telephony->failing = QStringLiteral("startClient");
    m_telephony->running = false;
    m_telephony->calls.clear();
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); }, [&] { click(*m_skype->LabelPersonalPhone); });
    EXPECT_EQ(m_telephony->calls.last(), QStringLiteral("startClient(false,true)"));
    EXPECT_EQ(m_responder.texts(), QStringList{kNotRunning});
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ActionsWindowTest, EmptyNumberIsNeverDialledByMouseKeyboardOrHandler) {
    // Codes are set but only the business mobile has a number, so focus starts on that row. A
    // click or activate() on the empty personal phone row leaves the chooser open, while calling
    // its handler directly closes it without dialling.
    createContact({{"PersonalPhoneCode", "UK (+44)"},
                   {"BusinessPhoneCode", "UK (+44)"},
                   {"BusinessMobile", "07700 900123"}});
    openMainWindow();
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            EXPECT_EQ(m_skype->focusWidget(), m_skype->LabelBusinessMobile);
            click(*m_skype->LabelPersonalPhone);
            m_skype->LabelPersonalPhone->activate();
            EXPECT_TRUE(m_skype->isVisible());
            m_skype->LabelPersonalPhoneClick();
            EXPECT_FALSE(m_skype->isVisible());
        });
    EXPECT_EQ(m_telephony->calls, QStringList{"isInstalled()"});
    EXPECT_TRUE(m_form->numSkipe().isEmpty());
}

// After a call, the next contact's chooser offers that contact's numbers:
// Enter calls the first of them, not an empty row the focus was left on,
// nor the number called last.
TEST_F(ActionsWindowTest, EnterAfterACallToAnotherContactCallsThisContactsNumber) {
    createContacts({{QStringLiteral("Anna"),
                     {{"PersonalPhoneCode", "UK (+44)"}, {"PersonalHomePhone", "020 7946 0000"}}},
                    {QStringLiteral("Bob"),
                     {{"BusinessPhoneCode", "Germany (+49)"}, {"BusinessPhone2", "030 1234567"}}}});
    openMainWindow();
    standOn(QStringLiteral("Anna"));
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] { QTest::keyClick(m_skype->LabelPersonalPhone, Qt::Key_Return); });
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("+442079460000"));
    standOn(QStringLiteral("Bob"));
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            // Focus must move to the new contact's only filled row. Had it stayed on the personal
            // phone row used for the previous call, Return would hit an empty row.
            QWidget* focused = m_skype->focusWidget();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused, m_skype->LabelBusinessPhone2);
            QTest::keyClick(focused, Qt::Key_Return);
        });
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("+49301234567"));
    EXPECT_EQ(m_telephony->calls.filter(QStringLiteral("placeCall")),
              (QStringList{"placeCall(+442079460000,,,)", "placeCall(+49301234567,,,)"}));
}

// Each row of a contact with empty numbers, picked by mouse, keyboard or
// handler: only the numbers there are get dialled, Phone 1 with its
// extension, each shown beside its international form.
TEST_F(ActionsWindowTest, ChooserWithAnEmptyNumberDialsOnlyTheOthers) {
    // Business phone 2 holds only blanks and counts as empty. The business mobile carries its own
    // +44, which wins over the France code, and Phone 1 goes out with ;ext=12 appended.
    createContact({{"PersonalPhoneCode", "UK (+44)"},
                   {"PersonalMobilePhone", "07700 900123"},
                   {"BusinessPhoneCode", "France (+33)"},
                   {"BusinessPhone1", "01 23 45 67 89"},
                   {"BusinessExt", "12"},
                   {"BusinessPhone2", "   "},
                   {"BusinessMobile", "+44 7700 900456"}});
    openMainWindow();
    const QList<QPair<const char*, const char*>> rows{{"LabelPersonalPhone", ""},
                                                      {"LabelPersonalMobile", "+44 7700 900123"},
                                                      {"LabelBusinessPhone1", "+33 1 23 45 67 89"},
                                                      {"LabelBusinessPhone2", ""},
                                                      {"LabelBusinessMobile", "+44 7700 900456"}};
    for (const auto& [name, international] : rows) {
        runModal(
            *m_skype, [&] { m_form->M_CallClick(); },
            [&, name = name, international = international] {
                auto* label = m_skype->findChild<LinkLabel*>(QString::fromLatin1(name));
                auto* intl = m_skype->findChild<QLabel*>(QString::fromLatin1(name) + "Intl");
                ASSERT_NE(label, nullptr);
                ASSERT_NE(intl, nullptr);
                EXPECT_EQ(intl->text(), QString::fromUtf8(international)) << name;
                // A row is offered exactly when its international label has text, and only offered
                // rows can take focus.
                const bool offered = !intl->text().isEmpty();
                EXPECT_EQ(label->focusPolicy() != Qt::NoFocus, offered) << name;
                // Mouse first, then Return, then the handler invoked by name; whichever closes the
                // chooser ends the row, so empty rows reach the handler, which closes without a
                // call.
                click(*label);
                if (m_skype->isVisible()) QTest::keyClick(label, Qt::Key_Return);
                if (m_skype->isVisible())
                    QMetaObject::invokeMethod(m_skype, (QByteArray(name) + "Click").constData());
                EXPECT_FALSE(m_skype->isVisible()) << name;
            });
    }
    // Three placed calls for the three filled rows; the two empty rows dial nothing.
    EXPECT_EQ(m_telephony->calls.filter(QStringLiteral("placeCall")),
              (QStringList{"placeCall(+447700900123,,,)", "placeCall(+33123456789;ext=12,,,)",
                           "placeCall(+447700900456,,,)"}));
}

TEST_F(ActionsWindowTest, ChooserRefillsItsNumbersAtEveryShowing) {
    createContacts({{QStringLiteral("Anna"), {{"PersonalHomePhone", "111"}}},
                    {QStringLiteral("Bob"), {{"BusinessPhone2", "222"}}}});
    openMainWindow();
    standOn(QStringLiteral("Anna"));
    // Each showing refills all five rows from the current contact, so the first contact's 111 is
    // gone when the second one's chooser opens.
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            EXPECT_EQ(m_skype->LabelPersonalPhone->caption(), QStringLiteral("111"));
            EXPECT_TRUE(m_skype->LabelBusinessPhone2->caption().isEmpty());
        });
    standOn(QStringLiteral("Bob"));
    runModal(
        *m_skype, [&] { m_form->M_CallClick(); },
        [&] {
            EXPECT_TRUE(m_skype->LabelPersonalPhone->caption().isEmpty());
            EXPECT_EQ(m_skype->LabelBusinessPhone2->caption(), QStringLiteral("222"));
            click(*m_skype->LabelBusinessPhone2);
        });
    // Without a code the digits go out as typed, a number of the caller's own country.
    EXPECT_EQ(m_form->numSkipe(), QStringLiteral("222"));
}

TEST_F(ActionsWindowTest, EveryEntryOfTheCallCommandRunsIt) {
    createContact(kUkContact);
    openMainWindow();
    // The menu action, the popup action and the tool button each open the chooser exactly once.
    for (const char* name : {"M_Call", "PopCallContact"})
        EXPECT_EQ(
            runModal(*m_skype,
                     [&] { m_form->findChild<QAction*>(QString::fromLatin1(name))->trigger(); }),
            1)
            << name;
    EXPECT_EQ(
        runModal(
            *m_skype,
            [&] { m_form->findChild<QToolButton*>(QStringLiteral("ToolButtonCall"))->click(); }),
        1);
}
