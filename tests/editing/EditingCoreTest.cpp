#include "../store/EngineFixture.h"
#include "editing/EditingRules.h"
#include "editing/FieldBinder.h"
#include "store/DbError.h"

#include <QMap>

using namespace adrelo;

TEST(EditingRules, MessagesAreExact) {
    EXPECT_EQ(
        EditingRules::noGroupMessage(),
        QStringLiteral("Before adding the first contact, please add at least one contact group "));
    EXPECT_EQ(EditingRules::missingNameMessage(),
              QStringLiteral("Enter at least First name or Last Name"));
    EXPECT_EQ(EditingRules::renameCaption(), QStringLiteral("Rename selected group"));
    EXPECT_EQ(EditingRules::renamePrompt(), QStringLiteral("Enter a new group name:"));
}

TEST(EditingRules, DeleteContactQuestionQuotesTheFirstName) {
    EXPECT_EQ(EditingRules::deleteContactQuestion(QStringLiteral("Bob")),
              QStringLiteral("Do you really want to delete 'Bob' ?"));
    EXPECT_EQ(EditingRules::deleteContactQuestion(QStringLiteral("O'Neil")),
              QStringLiteral("Do you really want to delete 'O''Neil' ?"));
    EXPECT_EQ(EditingRules::deleteContactQuestion(QString()),
              QStringLiteral("Do you really want to delete '' ?"));
}

TEST(EditingRules, DeleteGroupQuestionNamesGroupAndCount) {
    EXPECT_EQ(EditingRules::deleteGroupQuestion(QStringLiteral("Work"), 10),
              QStringLiteral(
                  "Do you really want to delete the group 'Work' and the 10 contacts in it ?"));
    EXPECT_EQ(EditingRules::deleteGroupQuestion(QStringLiteral("Bob's"), 1),
              QStringLiteral(
                  "Do you really want to delete the group 'Bob''s' and the 1 contact in it ?"));
    EXPECT_EQ(EditingRules::deleteGroupQuestion(QStringLiteral("Empty"), 0),
              QStringLiteral(
                  "Do you really want to delete the group 'Empty' and the 0 contacts in it ?"));
}

TEST(EditingRules, PhoneKeysOnlyBackspaceAndDigits) {
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(EditingRules::isPhoneKeyAccepted(QChar(c))) << c;
    EXPECT_TRUE(EditingRules::isPhoneKeyAccepted(QChar(8)));
    for (const char* other : {"+", " ", "(", ")", "-", "a", "/", ":"})
        EXPECT_FALSE(EditingRules::isPhoneKeyAccepted(QChar(other[0]))) << other;
    EXPECT_FALSE(EditingRules::isPhoneKeyAccepted(QChar(22)));     // Ctrl+V as a character
    EXPECT_FALSE(EditingRules::isPhoneKeyAccepted(QChar(0x0663))); // an Arabic-Indic three
}

class FieldBinderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        addContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Friends"),
                   {{QStringLiteral("PersonalWebpage"), QStringLiteral("ann.example")}});
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
        for (const char* field : {"Firstname", "Lastname", "PersonalWebPage"}) {
            const QString name = QString::fromLatin1(field);
            binder.bind(
                name, [this, name] { return controls.value(name); },
                [this, name](const QString& text) { controls[name] = text; });
        }
    }

    QString stored(const QString& field) {
        TableCursor fresh(db);
        fresh.setTableName(QStringLiteral("_contacts"));
        fresh.open();
        return fresh.text(field);
    }

    QMap<QString, QString> controls;
    FieldBinder binder;
};

TEST_F(FieldBinderTest, LoadsFieldsByNameIgnoringCase) {
    binder.load(table);
    EXPECT_EQ(controls.value(QStringLiteral("Firstname")), QStringLiteral("Ann"));
    EXPECT_EQ(controls.value(QStringLiteral("PersonalWebPage")), QStringLiteral("ann.example"));
}

TEST_F(FieldBinderTest, StoresChangedControlsOnPost) {
    binder.load(table);
    table.edit();
    controls[QStringLiteral("Lastname")] = QStringLiteral("Lee-Smith");
    controls[QStringLiteral("PersonalWebPage")] = QString();
    binder.store(table);
    table.post();
    EXPECT_EQ(stored(QStringLiteral("Lastname")), QStringLiteral("Lee-Smith"));
    EXPECT_EQ(stored(QStringLiteral("Firstname")), QStringLiteral("Ann"));
    EXPECT_EQ(stored(QStringLiteral("PersonalWebpage")), QString());
}

TEST_F(FieldBinderTest, InsertLoadsBlankControls) {
    binder.load(table);
    table.insert();
    binder.load(table);
    EXPECT_TRUE(controls.value(QStringLiteral("Firstname")).isEmpty());
    EXPECT_TRUE(controls.value(QStringLiteral("PersonalWebPage")).isEmpty());
    table.cancel();
}

TEST_F(FieldBinderTest, TooLongTextIsRefusedNotCut) {
    binder.load(table);
    table.edit();
    controls[QStringLiteral("Lastname")] = QString(51, QLatin1Char('x'));
    EXPECT_THROW(binder.store(table), DbError);
    table.cancel();
    EXPECT_EQ(stored(QStringLiteral("Lastname")), QStringLiteral("Lee"));
}
