#pragma once

// Small helpers shared by the dialog tests: find the widgets of a dialog the way a user sees
// them (by their text) and press its buttons.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace dialogtest {

inline QPushButton *button(QWidget *dialog, const QString &text)
{
    for (auto *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

inline void click(QWidget *dialog, const QString &text)
{
    QPushButton *b = button(dialog, text);
    QVERIFY2(b, qPrintable("no button " + text));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks a check box or radio button on its indicator: a box stretched by its layout only
// reacts on its indicator and text, not in the middle of its width.
inline void clickIndicator(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

template <typename T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

inline QStringList labelTexts(QWidget *dialog)
{
    QStringList texts;
    for (auto *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace dialogtest
