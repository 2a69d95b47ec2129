// Answers the modal boxes and dialogs a test runs into: while it lives, a timer looks
// for the active modal widget, records its title and text and presses the button with
// the chosen text (or closes it when no button has that text).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalAnswerer
{
public:
    explicit ModalAnswerer(const QString &buttonText = QStringLiteral("OK")) : answer(buttonText)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    // Called with the dialog before the answer; may answer it itself (return true).
    std::function<bool(QWidget *)> inspect;
    QString answer;
    QStringList titles;
    QStringList texts;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == last)
            return;
        last = modal;
        titles << modal->windowTitle();
        auto box = qobject_cast<QMessageBox *>(modal);
        texts << (box ? box->text() : QString());
        if (inspect && inspect(modal))
            return;
        if (box) {
            for (QAbstractButton *b : box->buttons())
                if (b->text().remove('&') == answer) {
                    b->click();
                    return;
                }
        }
        if (auto dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer timer;
    QPointer<QWidget> last;
};
