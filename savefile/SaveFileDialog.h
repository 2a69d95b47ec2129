// The one way the program saves a file: the save dialog the logs, the PDF export and the
// coefficient editor use, the write that checks every step down to the close, and the report
// the user gets when a save fails (a message box and the same line in the event log).
#pragma once

#include <QString>

class QByteArray;
class QWidget;

// Asks for a file to save into, in save mode, starting in the user's home folder, with the
// filter and default suffix given. Returns the name, or an empty text when the dialog was
// cancelled or no name was given.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &suffix);

// Writes content as the whole file at path: into a new file beside it, which replaces the file
// at path only once every byte is written, so a save that fails leaves an earlier file as it
// was (a device or pipe at path is written directly). A file that cannot be opened, a short
// write (a full disk), or a failed flush, sync or rename makes it return false with the file
// layer's reason in *reason; *opened (when given) tells whether the file could be opened at
// all. Nothing is shown or printed here.
bool writeWholeFile(const QString &path, const QByteArray &content, QString *reason, bool *opened = nullptr);

// Tells the user that what (for example "The event log") could not be saved to path: a warning
// box with the given title and parent, and the same words in the event log.
void reportSaveFailure(QWidget *parent, const QString &title, const QString &what, const QString &path,
                       const QString &reason);

// writeWholeFile, and reportSaveFailure when it fails. True when the whole file was written.
bool saveWholeFile(QWidget *parent, const QString &title, const QString &what, const QString &path,
                   const QByteArray &content);
