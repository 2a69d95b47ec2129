/*
 * Runs a modal save dialog and returns the chosen name, or opens the caller's QFile under it,
 * where a cancelled dialog and a failed open both come back as false.
 */
#include "SaveFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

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

bool openSaveFile(QWidget *parent, const QString &caption, const QString &filter, const QString &suffix,
                  QFile &file)
{
    const QString name = askSaveFileName(parent, caption, filter, suffix);
    if (name.isEmpty())
        return false;
    file.setFileName(name);
    // Truncate empties an existing file right here, before the caller has written anything.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}
