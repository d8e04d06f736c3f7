#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

namespace adrelo::test {

// The controls below `root` that a screen reader reaches but cannot name:
// every visible one a user can act on, by its role, whose accessible name is
// empty. Rows and cells of lists, trees and tables are named by their data
// and not walked. Each entry reads "role objectName (class)".
inline QStringList unnamedControls(QWidget& root) {
    static const QList<QAccessible::Role> kInteractive = {
        QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText,   QAccessible::SpinBox,
        QAccessible::Slider,     QAccessible::List,           QAccessible::Tree,
        QAccessible::Table,      QAccessible::PageTab,        QAccessible::Link,
        QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::MenuItem,
    };
    static const QList<QAccessible::Role> kItemViews = {QAccessible::List, QAccessible::Tree,
                                                        QAccessible::Table, QAccessible::ComboBox,
                                                        QAccessible::ScrollBar};
    QStringList unnamed;
    auto visit = [&](auto&& self, QAccessibleInterface* node, int depth) -> void {
        if (!node || !node->isValid() || depth > 40) return;
        const QAccessible::State state = node->state();
        if (state.invisible || state.offscreen) return;
        const QAccessible::Role role = node->role();
        if (kInteractive.contains(role) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            QObject* object = node->object();
            unnamed << QStringLiteral("role 0x%1 %2 (%3)")
                           .arg(QString::number(int(role), 16),
                                object ? object->objectName() : QString(),
                                object ? QString::fromLatin1(object->metaObject()->className())
                                       : QString());
        }
        if (kItemViews.contains(role)) return;
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i), depth + 1);
    };
    visit(visit, QAccessible::queryAccessibleInterface(&root), 0);
    return unnamed;
}

} // namespace adrelo::test
