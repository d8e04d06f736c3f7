// Edit menu: Undo and Redo, and the status bar's offer to undo a delete.
#include "MainWindow.h"

#include "contacts/ContactList.h"
#include "contacts/GroupList.h"
#include "store/Database.h"
#include "store/UndoJournal.h"
#include "widgets/ErrorBox.h"
#include "widgets/GuardedConnect.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace adrelo {

namespace {

// Long enough to read the note and reach for the mouse.
constexpr int kUndoOfferMs = 8000;

UndoJournal::Direction direction(bool undo) {
    return undo ? UndoJournal::Direction::Undo : UndoJournal::Direction::Redo;
}

} // namespace

void MainWindow::M_EditClick() {
    updateUndoCommands();
}

void MainWindow::M_UndoClick() {
    takeStep(true);
}

void MainWindow::M_RedoClick() {
    takeStep(false);
}

void MainWindow::buildUndoOffer() {
    m_undoOffer = new QToolButton(stats);
    m_undoOffer->setObjectName(QStringLiteral("ButtonUndoDelete"));
    m_undoOffer->setText(tr("Undo"));
    m_undoOffer->setAutoRaise(true);
    m_undoOffer->hide();
    stats->addPermanentWidget(m_undoOffer);
    m_undoOfferTimer = new QTimer(this);
    m_undoOfferTimer->setSingleShot(true);
    m_undoOfferTimer->setInterval(kUndoOfferMs);
    connect(m_undoOfferTimer, &QTimer::timeout, m_undoOffer, &QWidget::hide);
    connectGuarded(m_undoOffer, &QToolButton::clicked, this, [this] {
        m_undoOffer->hide();
        takeStep(true);
    });
    // A step recorded, undone or redone: the menu follows, whoever wrote it.
    connect(db.get(), &Database::tableChanged, this, [this](const QString& table) {
        if (table != UndoJournal::tableName().toCaseFolded()) return;
        ErrorBox::guard(this, [this] {
            updateUndoCommands();
            offerUndo();
        });
    });
}

void MainWindow::offerUndo() {
    const UndoJournal::Recorded last = db->undoJournal().lastRecorded();
    const bool recorded = last.id != m_seenStep;
    m_seenStep = last.id;
    // Only a delete just made is offered; an undo or a later step ends the offer.
    if (!recorded || !last.label.startsWith(QStringLiteral("Delete "))) {
        m_undoOffer->hide();
        m_undoOfferTimer->stop();
        return;
    }
    m_undoOffer->setToolTip(tr("Undo %1").arg(last.label));
    m_undoOffer->show();
    m_undoOfferTimer->start();
}

void MainWindow::updateUndoCommands() {
    const bool writable = db->isOpen() && !m_readOnly;
    for (const bool undo : {true, false}) {
        const CommandId id = undo ? CommandId::Undo : CommandId::Redo;
        const QString step = writable ? db->undoJournal().next(direction(undo)) : QString();
        const Command& command = MainCommands::command(id);
        QString caption = QString::fromUtf8(command.caption);
        // A '&' in a contact's name is text, not an access key.
        if (!step.isEmpty()) caption += u' ' + QString(step).replace(u'&', QStringLiteral("&&"));
        for (QAction* item : m_commands.items.values(id)) {
            item->setEnabled(!step.isEmpty());
            item->setText(MainCommands::withAccessKey(caption, command.key));
        }
    }
}

void MainWindow::takeStep(bool undo) {
    if (!db->isOpen() || m_readOnly) return;
    UndoJournal& journal = db->undoJournal();
    const UndoJournal::Preview preview = journal.preview(direction(undo));
    if (preview.label.isEmpty()) return;
    if (preview.verdict == UndoJournal::Verdict::Refuse) {
        MessageBoxes::warning(this, preview.text);
        return;
    }
    // No is the default: Enter alone must not throw a later change away.
    if (preview.verdict == UndoJournal::Verdict::Ask &&
        !MessageBoxes::yesNo(this, preview.text, MessageBoxes::DefaultNo))
        return;
    journal.apply(direction(undo), preview.verdict == UndoJournal::Verdict::Ask);
    // Groups may have come back, gone or changed their names.
    m_groups->reload();
    m_list->commandDone();
    announce((undo ? tr("Undone: %1") : tr("Redone: %1")).arg(preview.label));
}

} // namespace adrelo
