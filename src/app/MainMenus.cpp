#include "MainMenus.h"

#include "MainWindow.h"
#include "widgets/GuardedConnect.h"
#include "widgets/IconLibrary.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <initializer_list>

namespace adrelo {

namespace {

using F = MainWindow;

using I = IconLibrary::Icon;

struct Button {
    const char* name;
    IconLibrary::Icon icon;
    void (MainWindow::*handler)();
};

QMenu* addMenu(QMenuBar& bar, const QString& name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// A pop-up menu opens where the widget was right-clicked.
void popUpOver(QWidget& widget, QMenu& menu, MainWindow& form) {
    QWidget* area = &widget;
    if (auto* view = qobject_cast<QAbstractScrollArea*>(&widget)) area = view->viewport();
    connectGuarded(&widget, &QWidget::customContextMenuRequested, &form,
                   [area, &menu](const QPoint& pos) { menu.popup(area->mapToGlobal(pos)); });
}

} // namespace

MainMenus::Built MainMenus::build(MainWindow& form, QToolBar& toolBar, QTreeWidget& tree,
                                  QTableView& grid) {
    MainMenus menus(form);
    Built built;
    menus.buildMenuBar(built);
    menus.buildPopupMenus(built, tree, grid);
    menus.buildToolBar(built, toolBar);
    return built;
}

QMenu* MainMenus::addSubMenu(QMenu& parent, const QString& name, const QString& caption,
                             IconLibrary::Icon icon) {
    QMenu* menu = parent.addMenu(IconLibrary::smallIcon(icon), caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

void MainMenus::addItems(QMenu& menu, std::initializer_list<Item> items) {
    for (const Item& item : items) {
        const QString caption = QString::fromUtf8(item.caption);
        QAction* action = nullptr;
        if (caption == QLatin1String("-")) {
            action = menu.addSeparator();
        } else {
            action = menu.addAction(caption);
            if (item.icon) action->setIcon(IconLibrary::smallIcon(*item.icon));
            connectGuarded(action, &QAction::triggered, &m_form, item.handler);
        }
        action->setObjectName(QString::fromUtf8(item.name));
    }
}

void MainMenus::buildMenuBar(Built& built) {
    QMenuBar* bar = m_form.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu* file = addMenu(*bar, QStringLiteral("M_File"), QStringLiteral("File"));
    addItems(*file, {{"M_BookPrintPreview", "Book Print", I::PrinterWithMagnifier,
                      &F::M_BookPrintPreviewClick},
                     {"M_NewGroup", "New Group", I::TwoPeople, &F::M_NewGroupClick},
                     {"N1", "-", std::nullopt, nullptr},
                     {"M_Quit", "Quit", I::DoorWithArrow, &F::M_QuitClick}});

    QMenu* contacts = addMenu(*bar, QStringLiteral("M_Contacts"), QStringLiteral("Contacts"));
    connectGuarded(contacts, &QMenu::aboutToShow, &m_form, &F::M_ContactsClick);
    addItems(*contacts,
             {{"M_NewContact", "New Contact", I::SheetWithPlus, &F::M_NewContactClick},
              {"M_EditContact", "Edit Contact", I::Pencil, &F::M_EditContactClick},
              {"M_DeleteContact", "Delete Contact", I::RedCross, &F::M_DeleteContactClick},
              {"M_Call", "Call", I::TelephoneReceiver, &F::M_CallClick},
              {"M_SendEmail", "Send Email", I::EnvelopeWithArrow, &F::M_SendEmailClick},
              {"M_OpenWebPage", "Open Web Page", I::GlobeWithPointer, &F::M_OpenWebPageClick}});
    addSubMenu(*contacts, QStringLiteral("M_MoveContactTo"), QStringLiteral("Move Contact To"),
               I::FourArrows);
    addItems(*contacts,
             {{"M_PrintPersonalEnvelope", "Print Personal Envelope", I::Envelope,
               &F::M_PrintPersonalEnvelopeClick},
              {"M_PrintBusinessEnvelope", "Print Business Envelope", I::Envelope,
               &F::M_PrintBusinessEnvelopeClick},
              {"M_ShowInGoogleMaps", "Show in Google Maps", I::Map, &F::M_ShowInGoogleMapsClick},
              {"M_Annif", "Upcoming Anniversaries", I::BirthdayCake, &F::M_AnnifClick}});

    QMenu* data = addMenu(*bar, QStringLiteral("M_Data"), QStringLiteral("Data"));
    addItems(
        *data,
        {{"M_BackupDatas", "Save as Database Backup", std::nullopt, &F::M_BackupDatasClick},
         {"M_RestoreDatas", "Restore a Database Backup", std::nullopt, &F::M_RestoreDatasClick}});
    data->addSeparator();
    addItems(*data,
             {{"M_ImportContacts", "Import Contacts…", std::nullopt, &F::M_ImportContactsClick},
              {"M_ExportContacts", "Export Contacts…", std::nullopt, &F::M_ExportContactsClick}});

    QMenu* settings = addMenu(*bar, QStringLiteral("M_Settings"), QStringLiteral("Settings"));
    addItems(*settings, {{"M_SetColumns", "Set Columns", I::Table, &F::M_SetColumnsClick},
                         {"N2", "-", std::nullopt, nullptr},
                         {"M_IgnoreAccents", "Ignore Accents in Search", std::nullopt,
                          &F::M_IgnoreAccentsClick}});
    built.ignoreAccents = settings->actions().constLast();
    built.ignoreAccents->setCheckable(true);

    QMenu* help = addMenu(*bar, QStringLiteral("M_Help"), QStringLiteral("Help"));
    addItems(*help, {{"M_OnlineHelp", "Online Help", I::QuestionMark, &F::M_OnlineHelpClick},
                     {"M_AboutProgram", "About Program", I::Information, &F::M_AboutProgramClick}});
}

void MainMenus::buildPopupMenus(Built& built, QTreeWidget& tree, QTableView& grid) {
    QMenu* categories = built.popupMenuCategories = new QMenu(&m_form);
    categories->setObjectName(QStringLiteral("PopupMenuCategories"));
    addItems(*categories,
             {{"PopopNewContact", "New Contact", I::SheetWithPlus, &F::M_NewContactClick},
              {"PopupNewGroup", "New Group", I::TwoPeople, &F::M_NewGroupClick},
              {"PopupRenameGroup", "Rename Group", I::Pencil, &F::PopupRenameGroupClick},
              {"PopupDeleteGroup", "Delete Group", I::RedCross, &F::PopupDeleteGroupClick}});
    popUpOver(tree, *categories, m_form);

    QMenu* contacts = built.popupMenuGrid = new QMenu(&m_form);
    contacts->setObjectName(QStringLiteral("PopupMenuGrid"));
    connectGuarded(contacts, &QMenu::aboutToShow, &m_form, &F::PopupMenuGridPopup);
    addItems(*contacts,
             {{"PopupNewContact", "New Contact", I::SheetWithPlus, &F::M_NewContactClick},
              {"PopupEditContact", "Edit Contact", I::Pencil, &F::M_EditContactClick},
              {"PopDeleteContact", "Delete Contact", I::RedCross, &F::M_DeleteContactClick},
              {"PopCallContact", "Call", I::TelephoneReceiver, &F::M_CallClick},
              {"PopSendEmail", "Send Email", I::EnvelopeWithArrow, &F::M_SendEmailClick}});
    addSubMenu(*contacts, QStringLiteral("M_MoveContactTo2"), QStringLiteral("Move Contact To"),
               I::FourArrows);
    addItems(
        *contacts,
        {{"PopOpenWebPage", "Open Web Page", I::GlobeWithPointer, &F::M_OpenWebPageClick},
         {"PopPrintenveloppe", "Print personal enveloppe", I::Envelope,
          &F::M_PrintPersonalEnvelopeClick},
         {"PopPrintBEnveloppe", "Print business Enveloppe", I::Envelope,
          &F::M_PrintBusinessEnvelopeClick},
         {"PopShowInGoogleMaps", "Show in Google Maps ", I::Map, &F::M_ShowInGoogleMapsClick}});
    popUpOver(grid, *contacts, m_form);
}

void MainMenus::buildToolBar(Built& built, QToolBar& bar) {
    auto addButton = [this, &bar](const Button& button) {
        auto* tool = new QToolButton(&bar);
        tool->setObjectName(QString::fromUtf8(button.name));
        tool->setIcon(IconLibrary::smallIcon(button.icon));
        tool->setAutoRaise(true);
        tool->setFixedWidth(33);
        tool->setFocusPolicy(Qt::NoFocus);
        connectGuarded(tool, &QToolButton::clicked, &m_form, button.handler);
        bar.addWidget(tool);
        return tool;
    };

    for (const Button& button : {
             Button{"ToolButtonNewContact", I::SheetWithPlus, &F::M_NewContactClick},
             Button{"ToolButtonEditContact", I::Pencil, &F::M_EditContactClick},
             Button{"ToolButtonDeleteContact", I::RedCross, &F::M_DeleteContactClick},
             Button{"ToolButtonCall", I::TelephoneReceiver, &F::M_CallClick},
             Button{"ToolButtonSendEmail", I::EnvelopeWithArrow, &F::M_SendEmailClick},
             Button{"ToolButtonOpenWebPage", I::GlobeWithPointer, &F::M_OpenWebPageClick},
             Button{"ToolButtonBookPrint", I::Printer, &F::M_BookPrintPreviewClick},
             Button{"ToolButtonShowGoogleMaps", I::Map, &F::M_ShowInGoogleMapsClick},
         })
        addButton(button);

    auto* gap = new QWidget(&bar);
    gap->setObjectName(QStringLiteral("ToolBarSeparator"));
    gap->setFixedWidth(8);
    bar.addWidget(gap);

    // Stands where the telephony control sits; it has no action of its own.
    built.skype = new QWidget(&bar);
    built.skype->setObjectName(QStringLiteral("Skype"));
    built.skype->setFixedSize(32, 32);
    bar.addWidget(built.skype);

    QLineEdit* search = built.editsearch = new QLineEdit(&bar);
    search->setObjectName(QStringLiteral("Editsearch"));
    search->setAccessibleName(QObject::tr("Search"));
    search->setFixedWidth(121);
    search->installEventFilter(&m_form);
    connectGuarded(search, &QLineEdit::textChanged, &m_form, &F::EditsearchChange);
    bar.addWidget(search);

    built.toolButtonClearSearch =
        addButton(Button{"ToolButtonClearSearch", I::EraseKey, &F::ToolButtonClearSearchClick});
}

} // namespace adrelo
