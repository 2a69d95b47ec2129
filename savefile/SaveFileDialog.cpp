#include "SaveFileDialog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <iostream>

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent, caption, QDir::toNativeSeparators(QDir::homePath()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList names = dialog.selectedFiles();
    return names.isEmpty() ? QString() : names.first();
}

bool writeWholeFile(const QString &path, const QByteArray &content, QString *reason, bool *opened)
{
    QFile file(path);
    const bool open = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (opened)
        *opened = open;
    if (!open) {
        *reason = file.errorString();
        return false;
    }
    // The file layer buffers: a full disk shows only when the rest is flushed, and some file
    // systems only at the close.
    const bool written = file.write(content) == content.size() && file.flush();
    if (!written) {
        *reason = file.errorString();
        file.close();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

void reportSaveFailure(QWidget *parent, const QString &title, const QString &what, const QString &path,
                       const QString &reason)
{
    const QString text = QStringLiteral("%1 could not be saved to %2: %3").arg(what, path, reason);
    std::cout << "! " << text.toLocal8Bit().constData() << "." << std::endl;
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Close, parent);
    box.exec();
}

bool saveWholeFile(QWidget *parent, const QString &title, const QString &what, const QString &path,
                   const QByteArray &content)
{
    QString reason;
    if (writeWholeFile(path, content, &reason))
        return true;
    reportSaveFailure(parent, title, what, path, reason);
    return false;
}
