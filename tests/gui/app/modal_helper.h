// Answers the next modal dialog from inside its own event loop: a timer polls for
// the active modal widget and hands it to the given function once.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

inline void answerNextModal(std::function<void(QWidget *)> answer)
{
    auto timer = new QTimer;
    auto done = std::make_shared<bool>(false);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, done]() {
        if (*done)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        *done = true;
        timer->stop();
        timer->deleteLater();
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
