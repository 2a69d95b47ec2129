// Title switch of the checkable boxes that show a fixed title while they are switched off.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>

// Unchecked: the box shows `disabledTitle`; the title it has at its first switch-off (the one
// its building form gave it) is kept in `enabledTitle`. Checked: back to `enabledTitle`.
inline void switchCheckableTitle(QGroupBox *box, bool checked, QString &enabledTitle,
                                 const QString &disabledTitle)
{
    if (checked) {
        box->setTitle(enabledTitle);
        return;
    }
    if (enabledTitle.isEmpty())
        enabledTitle = box->title();
    box->setTitle(disabledTitle);
}
