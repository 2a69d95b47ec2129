#include "SaveFileDialog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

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

namespace {

// Unbuffered, so each failure shows at its own write. A disk that fills part-way takes the
// bytes that fit and says nothing; only the next write tells why, so the rest is written
// until it is all there or a write fails.
bool writeAll(QFileDevice &file, const QByteArray &content)
{
    qint64 done = 0;
    while (done < content.size()) {
        const qint64 n = file.write(content.constData() + done, content.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The old way, for what cannot be replaced by a rename: a device (/dev/full, a printer's
// port), a pipe, a folder. Such a target holds no earlier file to lose.
bool writeInPlace(const QString &path, const QByteArray &content, QString *reason, bool *opened)
{
    QFile file(path);
    const bool open = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (opened)
        *opened = open;
    if (!open) {
        *reason = file.errorString();
        return false;
    }
    if (!writeAll(file, content)) {
        *reason = file.errorString();
        file.close();
        return false;
    }
    // Some file systems tell a full disk only at the close.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &content, QString *reason, bool *opened)
{
    // Follows links: a link to a regular file has that file replaced and stays a link.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return writeInPlace(path, content, reason, opened);

    // The content goes to a temporary file beside the target, which takes the target's name
    // only once all of it is on the disk: a save that fails half-way (a full disk) leaves the
    // file saved before as it was, not emptied or cut. Where no temporary file can be made (a
    // folder the user may not write in) the save fails and says so, rather than truncating the
    // earlier file in place.
    QSaveFile file(path);
    const bool open = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (opened)
        *opened = open;
    if (!open) {
        *reason = file.errorString();
        return false;
    }
    if (!writeAll(file, content)) {
        *reason = file.errorString();
        // Discarded with the temporary file when it goes out of scope.
        file.cancelWriting();
        return false;
    }
    // Synced to the disk and renamed into place here; a failure leaves the earlier file too.
    if (!file.commit()) {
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
