// Answers the modal boxes and dialogs a test runs into: while it lives, a timer looks
// for the active modal widget, records its title and text and presses the button with
// the chosen text (or closes it when no button has that text).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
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

    // Answers every file dialog with the name `chosen` holds at that moment (cancels it while
    // `chosen` is empty); `seen`, when given, looks at each file dialog first. Other modals get
    // the usual answer. `chosen` must outlive the answerer.
    void answerFileDialogs(const QString &chosen, std::function<void(QFileDialog *)> seen = {})
    {
        inspect = [&chosen, seen](QWidget *modal) {
            auto *fileDialog = qobject_cast<QFileDialog *>(modal);
            if (!fileDialog)
                return false;
            if (seen)
                seen(fileDialog);
            // Answered from the event loop, not from inside the answerer's own timer.
            const QString name = chosen;
            QTimer::singleShot(0, fileDialog, [fileDialog, name] {
                if (name.isEmpty()) {
                    fileDialog->reject();
                } else {
                    // Typed, as a user would: selectFile() leaves a focused name box alone.
                    fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
                    static_cast<QDialog *>(fileDialog)->accept();  // public there
                }
            });
            return true;
        };
    }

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
