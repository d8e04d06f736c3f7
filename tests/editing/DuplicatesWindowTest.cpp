// Find Duplicates from the Contacts menu: the likely duplicates listed, one
// set merged with the user's pick, another kept apart for good.
#include "editing/DuplicatesWindow.h"
#include "EditingWindowFixture.h"
#include "WindowTestMain.h"
#include "editing/MergeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace adrelo;
using namespace adrelo::test;

namespace {

class DuplicatesWindowTest : public EditingWindowFixture {
protected:
    // Carl gets Leeds and a second "carl YOUNG" gets York, so that pair differs in name case and
    // city only; "B. Brown" matches Bob on last name and initial.
    void SetUp() override {
        EditingWindowFixture::SetUp();
        createFixture();
        // Carl Young twice (a city each), and Bob Brown as "B. Brown".
        writeDb(
            QStringLiteral("update _contacts set PersonalCity = 'Leeds' where Firstname = 'Carl'"));
        writeDb(QStringLiteral("insert into _contacts (Firstname, Lastname, CategorieName, "
                               "PersonalCity) values ('carl', 'YOUNG', 'Friends', 'York')"));
        writeDb(QStringLiteral("insert into _contacts (Firstname, Lastname, CategorieName) "
                               "values ('B.', 'Brown', 'Work')"));
    }

    // The first-column text of each listed set, in list order.
    static QStringList rows(const DuplicatesWindow& window) {
        QStringList out;
        for (int i = 0; i < window.ListDuplicates->topLevelItemCount(); ++i)
            out << window.ListDuplicates->topLevelItem(i)->text(0);
        return out;
    }
};

TEST_F(DuplicatesWindowTest, ASetIsMergedWithThePickedValueAndAnotherKeptApart) {
    start();
    const int before = contactCount();
    QStringList listed, afterMerge;
    QString pickedField;
    // Queued before trigger opens the window; it runs once the window is the active modal widget.
    whenModal([&](QWidget& dialog) {
        auto& window = dynamic_cast<DuplicatesWindow&>(dialog);
        listed = rows(window);
        // The Carl set first: the same name outranks a last name and initial.
        window.ListDuplicates->setCurrentItem(window.ListDuplicates->topLevelItem(0));
        // Queued before the Merge click, because that click blocks while the merge dialog is
        // modal; the zero timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, &window, [&] {
            auto* merge = qobject_cast<MergeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(merge, nullptr);
            // Names that differ in case alone are no question.
            EXPECT_EQ(merge->TableMerge->rowCount(), 1);
            if (merge->TableMerge->rowCount() != 1) {
                merge->ButtonCancel->click();
                return;
            }
            // The single row's header names the one field in question: the city.
            pickedField = merge->TableMerge->verticalHeaderItem(0)->text();
            // Checking the second column's value unchecks the first, as the next check expects.
            merge->TableMerge->item(0, 1)->setCheckState(Qt::Checked); // York
            EXPECT_EQ(merge->TableMerge->item(0, 0)->checkState(), Qt::Unchecked);
            merge->ButtonMergeNow->click();
        });
        window.ButtonMerge->click();
        // The merge dialog has closed by now, so the list already reflects the merge.
        afterMerge = rows(window);
        // This marks the remaining Bob set, the only one left, which empties the list and disables
        // Merge.
        window.ButtonNotDuplicates->click();
        EXPECT_EQ(window.ListDuplicates->topLevelItemCount(), 0);
        EXPECT_FALSE(window.ButtonMerge->isEnabled());
        window.ButtonClose->click();
    });
    trigger("M_FindDuplicates");

    EXPECT_EQ(listed, (QStringList{"Carl Young · carl YOUNG", "Bob Brown · B. Brown"}));
    EXPECT_EQ(afterMerge, QStringList{"Bob Brown · B. Brown"});
    EXPECT_EQ(pickedField, ContactFields::caption(Field::PersonalCity));
    // The two Carls became one contact.
    EXPECT_EQ(contactCount(), before - 1);
    EXPECT_EQ(contactField(QStringLiteral("Carl"), QStringLiteral("PersonalCity")),
              QVariant(QStringLiteral("York")));
    // The city not picked, Leeds, is kept in the survivor's notes.
    EXPECT_TRUE(contactField(QStringLiteral("Carl"), QStringLiteral("Notes"))
                    .toString()
                    .contains(QStringLiteral("Leeds")));
    // No row matches "carl" any more, so dbValue returns an invalid QVariant.
    EXPECT_EQ(contactField(QStringLiteral("carl"), QStringLiteral("Id")), QVariant());
    // The grid follows at once.
    EXPECT_FALSE(gridNames().contains(QStringLiteral("carl")));

    // Kept apart for good: a second look finds nothing.
    int found = -1;
    // A second run finds nothing, so the Not Duplicates mark outlived the window.
    whenModal([&](QWidget& dialog) {
        found = dynamic_cast<DuplicatesWindow&>(dialog).ListDuplicates->topLevelItemCount();
        dynamic_cast<DuplicatesWindow&>(dialog).ButtonClose->click();
    });
    trigger("M_FindDuplicates");
    EXPECT_EQ(found, 0);
}

TEST_F(DuplicatesWindowTest, CancelledMergeChangesNothing) {
    start();
    const int before = contactCount();
    whenModal([&](QWidget& dialog) {
        auto& window = dynamic_cast<DuplicatesWindow&>(dialog);
        // Captures nothing and does nothing if no merge dialog is up.
        QTimer::singleShot(0, &window, [] {
            if (auto* merge = qobject_cast<MergeDialog*>(QApplication::activeModalWidget()))
                merge->ButtonCancel->click();
        });
        window.ButtonMerge->click();
        // Both sets are still listed after the cancel.
        EXPECT_EQ(window.ListDuplicates->topLevelItemCount(), 2);
        window.ButtonClose->click();
    });
    trigger("M_FindDuplicates");
    EXPECT_EQ(contactCount(), before);
}

} // namespace

ADRELO_WINDOW_TEST_MAIN()
