// Answers the next modal dialog from inside its own event loop: a timer polls for
// the active modal widget and hands it to the given function, again while it stays open.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

inline void answerNextModal(std::function<void(QWidget *)> answer)
{
    struct State
    {
        bool answered = false;
        QPointer<QWidget> dialog;
        int repeats = 0;
    };
    auto timer = new QTimer;
    auto state = std::make_shared<State>();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, state]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (state->answered) {
            // A dialog that was not ready for its answer stays open (a file dialog whose folder
            // is still being listed ignores the accept): answer it again until it closes.
            if (!state->dialog || !state->dialog->isVisible() || modal != state->dialog || ++state->repeats > 500) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            answer(modal);
            return;
        }
        if (!modal)
            return;
        state->answered = true;
        state->dialog = modal;
        answer(modal);
    });
    timer->start();
}

// Types name into the next file dialog and accepts it; cancel instead when name is empty.
inline void answerNextFileDialog(const QString &name, QString *title = nullptr)
{
    answerNextModal([name, title](QWidget *w) {
        auto dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            w->close();
            return;
        }
        if (title)
            *title = dialog->windowTitle();
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed, as a user would: selectFile() leaves a name box that has the focus alone.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(name);
        else
            dialog->selectFile(name);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
    });
}

// Presses the given standard button of the next message box and records its texts.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString *title = nullptr,
                                 QString *text = nullptr)
{
    answerNextModal([button, title, text](QWidget *w) {
        auto box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            w->close();
            return;
        }
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->accept();
    });
}
