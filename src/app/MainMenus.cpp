#include "MainMenus.h"

#include "TFormMain.h"
#include "widgets/ErrorBox.h"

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

using Handler = void (TFormMain::*)();

struct Item {
    const char* name;
    const char* caption; // "-": a separator line
    int icon;            // -1: none
    Handler handler;
};

struct Button {
    const char* name;
    int icon;
    Handler handler;
};

constexpr int kNoIcon = -1;

QAction* addItem(QMenu& menu, TFormMain& form, const Item& item) {
    const QString caption = QString::fromUtf8(item.caption);
    QAction* action = nullptr;
    if (caption == QLatin1String("-")) {
        action = menu.addSeparator();
    } else {
        action = menu.addAction(caption);
        if (item.icon != kNoIcon) action->setIcon(form.ImageList1.value(item.icon));
        const Handler handler = item.handler;
        QObject::connect(action, &QAction::triggered, &form,
                         [&form, handler] { (form.*handler)(); });
    }
    action->setObjectName(QString::fromUtf8(item.name));
    return action;
}

void addItems(QMenu& menu, TFormMain& form, std::initializer_list<Item> items) {
    for (const Item& item : items)
        addItem(menu, form, item);
}

QMenu* addMenu(QMenuBar& bar, const QString& name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

void MainMenus::build(TFormMain& form) {
    buildMenuBar(form);
    buildPopupMenus(form);
    buildToolBar(form);
}

QMenu* MainMenus::addSubMenu(QMenu& parent, const QString& name, const QString& caption,
                             TFormMain& form, int icon) {
    QMenu* menu = parent.addMenu(form.ImageList1.value(icon), caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

void MainMenus::buildMenuBar(TFormMain& form) {
    QMenuBar* bar = form.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    using F = TFormMain;

    QMenu* file = addMenu(*bar, QStringLiteral("M_File"), QStringLiteral("File"));
    addItems(*file, form,
             {{"M_BookPrintPreview", "Book Print", 7, &F::M_BookPrintPreviewClick},
              {"M_NewGroup", "New Group", 0, &F::M_NewGroupClick},
              {"N1", "-", kNoIcon, nullptr},
              {"M_Quit", "Quit", 5, &F::M_QuitClick}});

    QMenu* contacts = addMenu(*bar, QStringLiteral("M_Contacts"), QStringLiteral("Contacts"));
    QObject::connect(contacts, &QMenu::aboutToShow, &form, [&form] { form.M_ContactsClick(); });
    addItems(*contacts, form,
             {{"M_NewContact", "New Contact", 4, &F::M_NewContactClick},
              {"M_EditContact", "Edit Contact", 3, &F::M_EditContactClick},
              {"M_DeleteContact", "Delete Contact", 19, &F::M_DeleteContactClick},
              {"M_Call", "Call", 9, &F::M_CallClick},
              {"M_SendEmail", "Send Email", 11, &F::M_SendEmailClick},
              {"M_OpenWebPage", "Open Web Page", 14, &F::M_OpenWebPageClick}});
    addSubMenu(*contacts, QStringLiteral("M_MoveContactTo"), QStringLiteral("Move Contact To"),
               form, 20);
    addItems(*contacts, form,
             {{"M_PrintPersonalEnvelope", "Print Personal Envelope", 10,
               &F::M_PrintPersonalEnvelopeClick},
              {"M_PrintBusinessEnvelope", "Print Business Envelope", 10,
               &F::M_PrintBusinessEnvelopeClick},
              {"M_ShowInGoogleMaps", "Show in Google Maps", 8, &F::M_ShowInGoogleMapsClick},
              {"M_Annif", "Upcoming Anniversaries", 24, &F::M_AnnifClick}});

    QMenu* data = addMenu(*bar, QStringLiteral("M_Data"), QStringLiteral("Data"));
    addItems(*data, form,
             {{"M_BackupDatas", "Save as Database Backup", kNoIcon, &F::M_BackupDatasClick},
              {"M_RestoreDatas", "Restore a Database Backup", kNoIcon, &F::M_RestoreDatasClick}});

    QMenu* settings = addMenu(*bar, QStringLiteral("M_Settings"), QStringLiteral("Settings"));
    addItems(*settings, form, {{"M_SetColumns", "Set Columns", 15, &F::M_SetColumnsClick}});

    QMenu* help = addMenu(*bar, QStringLiteral("M_Help"), QStringLiteral("Help"));
    addItems(*help, form,
             {{"M_OnlineHelp", "Online Help", 18, &F::M_OnlineHelpClick},
              {"M_AboutProgram", "About Program", 17, &F::M_AboutProgramClick}});
}

void MainMenus::buildPopupMenus(TFormMain& form) {
    using F = TFormMain;

    form.PopupMenuCategories = new QMenu(&form);
    form.PopupMenuCategories->setObjectName(QStringLiteral("PopupMenuCategories"));
    addItems(*form.PopupMenuCategories, form,
             {{"PopopNewContact", "New Contact", 4, &F::M_NewContactClick},
              {"PopupNewGroup", "New Group", 0, &F::M_NewGroupClick},
              {"PopupRenameGroup", "Rename Group", 3, &F::PopupRenameGroupClick},
              {"PopupDeleteGroup", "Delete Group", 19, &F::PopupDeleteGroupClick}});
    QObject::connect(form.Tree, &QWidget::customContextMenuRequested, &form,
                     [&form](const QPoint& pos) {
                         form.PopupMenuCategories->popup(form.Tree->viewport()->mapToGlobal(pos));
                     });

    QMenu* grid = form.PopupMenuGrid = new QMenu(&form);
    grid->setObjectName(QStringLiteral("PopupMenuGrid"));
    QObject::connect(grid, &QMenu::aboutToShow, &form, [&form] { form.PopupMenuGridPopup(); });
    addItems(*grid, form,
             {{"PopupNewContact", "New Contact", 4, &F::M_NewContactClick},
              {"PopupEditContact", "Edit Contact", 3, &F::M_EditContactClick},
              {"PopDeleteContact", "Delete Contact", 19, &F::M_DeleteContactClick},
              {"PopCallContact", "Call", 9, &F::M_CallClick},
              {"PopSendEmail", "Send Email", 11, &F::M_SendEmailClick}});
    addSubMenu(*grid, QStringLiteral("M_MoveContactTo2"), QStringLiteral("Move Contact To"), form,
               20);
    addItems(
        *grid, form,
        {{"PopOpenWebPage", "Open Web Page", 14, &F::M_OpenWebPageClick},
         {"PopPrintenveloppe", "Print personal enveloppe", 10, &F::M_PrintPersonalEnvelopeClick},
         {"PopPrintBEnveloppe", "Print business Enveloppe", 10, &F::M_PrintBusinessEnvelopeClick},
         {"PopShowInGoogleMaps", "Show in Google Maps ", 8, &F::M_ShowInGoogleMapsClick}});
    QObject::connect(form.DBGrid1, &QWidget::customContextMenuRequested, &form,
                     [&form](const QPoint& pos) {
                         form.PopupMenuGrid->popup(form.DBGrid1->viewport()->mapToGlobal(pos));
                     });
}

void MainMenus::buildToolBar(TFormMain& form) {
    using F = TFormMain;
    QToolBar& bar = *form.sToolBar1;
    auto addButton = [&form, &bar](const Button& button) {
        auto* tool = new QToolButton(&bar);
        tool->setObjectName(QString::fromUtf8(button.name));
        tool->setIcon(form.ImageList1.value(button.icon));
        tool->setAutoRaise(true);
        tool->setFixedWidth(33);
        tool->setFocusPolicy(Qt::NoFocus);
        const Handler handler = button.handler;
        QObject::connect(tool, &QToolButton::clicked, &form,
                         [&form, handler] { (form.*handler)(); });
        bar.addWidget(tool);
        return tool;
    };

    for (const Button& button : {
             Button{"ToolButtonNewContact", 4, &F::M_NewContactClick},
             Button{"ToolButtonEditContact", 3, &F::M_EditContactClick},
             Button{"ToolButtonDeleteContact", 19, &F::M_DeleteContactClick},
             Button{"ToolButtonCall", 9, &F::M_CallClick},
             Button{"ToolButtonSendEmail", 11, &F::M_SendEmailClick},
             Button{"ToolButtonOpenWebPage", 14, &F::M_OpenWebPageClick},
             Button{"ToolButtonBookPrint", 6, &F::M_BookPrintPreviewClick},
             Button{"ToolButtonShowGoogleMaps", 8, &F::M_ShowInGoogleMapsClick},
         })
        addButton(button);

    auto* gap = new QWidget(&bar);
    gap->setObjectName(QStringLiteral("ToolBarSeparator"));
    gap->setFixedWidth(8);
    bar.addWidget(gap);

    // Stands where the telephony control sits; it has no action of its own.
    form.Skype = new QWidget(&bar);
    form.Skype->setObjectName(QStringLiteral("Skype"));
    form.Skype->setFixedSize(32, 32);
    bar.addWidget(form.Skype);

    form.Editsearch = new QLineEdit(&bar);
    form.Editsearch->setObjectName(QStringLiteral("Editsearch"));
    form.Editsearch->setAccessibleName(QObject::tr("Search"));
    form.Editsearch->setFixedWidth(121);
    form.Editsearch->installEventFilter(&form);
    QObject::connect(form.Editsearch, &QLineEdit::textChanged, &form,
                     [&form] { ErrorBox::guard(&form, [&form] { form.EditsearchChange(); }); });
    bar.addWidget(form.Editsearch);

    form.ToolButtonClearSearch =
        addButton(Button{"ToolButtonClearSearch", 21, &F::ToolButtonClearSearchClick});
}

} // namespace adrelo
