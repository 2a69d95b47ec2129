// Answers the print dialogs as a user printing into a file would: the print dialog gets
// "Print to File" and the file's name, typed into it; a print preview has its Print button
// pressed. Links Qt5::PrintSupport (hvn_app brings it).
#pragma once

#include "ModalAnswerer.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

// On top of answerer's file dialogs (answerFileDialogs), so the box asking whether to replace a
// file is answered as before. `chosen` must outlive the answerer.
inline void answerPrintsToFile(ModalAnswerer &answerer, const QString &chosen)
{
    answerer.answerFileDialogs(chosen);
    const std::function<bool(QWidget *)> fileDialogs = answerer.inspect;
    // A poll that comes round again before the press has run sees the same preview: it is
    // pressed once, as a user presses it once.
    auto pressed = std::make_shared<QPointer<QPrintPreviewDialog>>();
    answerer.inspect = [&chosen, fileDialogs, pressed](QWidget *modal) {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
            if (*pressed == preview)
                return true;
            for (QAction *a : preview->findChildren<QAction *>())
                if (a->text() == QLatin1String("Print")) {
                    *pressed = preview;
                    // From the event loop: the print dialog it opens is answered by the next poll.
                    QTimer::singleShot(0, a, &QAction::trigger);
                    return true;
                }
            return false;
        }
        auto *print = qobject_cast<QPrintDialog *>(modal);
        if (!print)
            return fileDialogs(modal);
        // The file is chosen first, so that a machine with printers never prints on one.
        auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileBox = print->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !fileBox)
            return false;
        const int toFile = printers->findText(QStringLiteral("Print to File"), Qt::MatchStartsWith);
        if (toFile < 0)
            return false;
        printers->setCurrentIndex(toFile);
        fileBox->setText(chosen);
        QTimer::singleShot(0, print, [print] { print->accept(); });
        return true;
    };
}
