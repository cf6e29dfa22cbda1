#pragma once

// What keeps a window's menus from being used with the keyboard alone: an entry without a
// mnemonic, two entries of one menu (or of the menu bar) underlining the same letter, two
// actions answering the same shortcut. Each problem is one line naming the entries.

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace keyboardaccess {

// The underlined letter of a text ("" when none); "&&" is a plain ampersand.
inline QString mnemonic(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != '&')
            continue;
        if (text.at(i + 1) == '&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

inline void checkEntries(const QString &where, const QList<QAction *> &actions,
                         QStringList &problems)
{
    QHash<QString, QString> owners;
    for (QAction *act : actions) {
        if (act->isSeparator() || !act->isVisible())
            continue;
        const QString letter = mnemonic(act->text());
        if (letter.isEmpty())
            problems << where + ": no mnemonic in \"" + act->text() + "\"";
        else if (owners.contains(letter))
            problems << where + ": \"" + owners.value(letter) + "\" and \"" + act->text() +
                            "\" share " + letter;
        else
            owners.insert(letter, act->text());
        if (act->menu())
            checkEntries(act->text(), act->menu()->actions(), problems);
    }
}

inline QStringList problems(QMainWindow *window)
{
    QStringList found;
    checkEntries("menu bar", window->menuBar()->actions(), found);
    QHash<QString, QString> owners;
    for (const QAction *act : window->findChildren<QAction *>()) {
        for (const QKeySequence &key : act->shortcuts()) {
            const QString name = key.toString(QKeySequence::PortableText);
            if (owners.contains(name) && owners.value(name) != act->objectName())
                found << name + " for both " + owners.value(name) + " and " + act->objectName();
            owners.insert(name, act->objectName());
        }
    }
    return found;
}

} // namespace keyboardaccess
