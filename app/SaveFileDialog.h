// The save dialog the main window's logs and its PDF export use.
#pragma once

#include <QString>

class QFile;
class QWidget;

// Asks for a file to save into, in save mode, starting in the user's home folder, with the
// filter and default suffix given. Returns the name, or an empty text when the dialog was
// cancelled or no name was given.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &suffix);

// The same, then opens the file for writing as text. A cancelled dialog, an empty name or a
// file that cannot be opened returns false and is otherwise ignored.
bool openSaveFile(QWidget *parent, const QString &caption, const QString &filter, const QString &suffix,
                  QFile &file);
