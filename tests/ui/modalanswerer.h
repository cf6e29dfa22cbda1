#pragma once

// Answers the modal boxes that a dialog opens from inside a click, so that a test never
// blocks in a nested event loop. Each action is run on the next modal widget that appears;
// a box that appears with no action left is cancelled and recorded as unexpected.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

class ModalAnswerer : public QObject
{
  public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    ModalAnswerer()
    {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(5);
    }

    // Queues a click on this button of the next message box.
    void answer(QMessageBox::StandardButton button)
    {
        actions.append([button](QWidget *widget) {
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                if (QAbstractButton *b = box->button(button)) {
                    b->click();
                    return;
                }
            }
            widget->close();
        });
    }

    // Queues any action on the next modal widget (a nested dialog, for instance).
    void handle(std::function<void(QWidget *)> action) { actions.append(std::move(action)); }

    QList<Box> boxes;
    int unexpected = 0;

  private:
    void poll()
    {
        QWidget *widget = QApplication::activeModalWidget();
        if (!widget || widget == handled || !widget->isVisible())
            return;
        handled = widget;
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            boxes.append({box->windowTitle(), box->text(), box->icon()});
        if (actions.isEmpty()) {
            ++unexpected;
            widget->close(); // a question box closes as if cancelled

            return;
        }
        auto action = actions.takeFirst();
        action(widget);
    }

    QTimer timer;
    QList<std::function<void(QWidget *)>> actions;
    QPointer<QWidget> handled;
};
