#pragma once

#include "ContactAvatar.h"
#include "ContactCard.h"

#include <QColor>
#include <QList>
#include <QSize>

class QImage;
class QLabel;
class QTextEdit;
class QTextDocument;

namespace adrelo {

// Writes the runs of a contact card into the card pane, each with its size,
// bold, italic and colour; the face stays the pane's own. A card the pane
// already shows, in the same colours and size, is left as it is: typing in
// the search box often keeps the same contact current, and the pane then
// keeps its scroll position and selection.
class CardPane {
public:
    // The avatar, when given, stands before the name.
    void show(QTextEdit& pane, const QList<CardRun>& runs, const ContactAvatar& avatar = {});
    // The size the pane needs to show `runs` without breaking a line, its
    // frame and scroll bar and an avatar before the first line included.
    static QSize wholeSize(const QTextEdit& pane, const QList<CardRun>& runs);
    // The avatar's side in logical pixels at the card's 8-point design size.
    static constexpr int kAvatarSide = 48;
    // The label that shows the avatar over the pane ("CardPhoto"); null
    // before the first avatar.
    static QLabel* avatarLabel(const QTextEdit& pane);

private:
    static void showAvatar(QTextEdit& pane, const QImage& image);
    static void placeAvatar(const QTextEdit& pane, QLabel& label);

    struct Shown {
        QList<CardRun> runs;
        ContactAvatar avatar;
        qreal ratio = 0;
        QColor body;
        QColor heading;
        qreal scale = 0;
        const QTextDocument* document = nullptr;
        int characters = -1;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown m_shown;
};

} // namespace adrelo
