// The check boxes of the telemetry boxes: each says whether the page reads one value, and
// together they decide the IO mode that the box's title shows.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QCheckBox>

namespace telemetryChecks {

// Check box i switches read-out i. Only a user's click greys the read-out; state changes made
// by code leave it alone. Every change of state, by code or by hand, redoes the title.
template <class Box>
void wire(Box *box, const QList<QCheckBox *> &checks, const QList<QWidget *> &readOuts)
{
    for (int i = 0; i < checks.size(); ++i) {
        QObject::connect(checks[i], &QCheckBox::clicked, readOuts[i], &QWidget::setEnabled);
        QObject::connect(checks[i], &QCheckBox::stateChanged, box, &Box::set_IO_mode);
    }
}

inline int countChecked(const QList<QCheckBox *> &checks)
{
    int checked = 0;
    for (QCheckBox *check : checks)
        checked += check->isChecked();
    return checked;
}

// `name` followed by the IO mode: disabled with nothing checked, `allMode` (the time-aligned
// block read) with everything checked, discrete reads in between.
inline QString ioModeTitle(const QString &name, const QList<QCheckBox *> &checks, const QString &allMode)
{
    const int checked = countChecked(checks);
    QString suffix;
    if (checked == 0)
        suffix = QStringLiteral(" (IO Mode: disabled)");
    else if (checked == checks.size())
        suffix = allMode;
    else
        suffix = QStringLiteral(" (IO Mode: discrete -- not time aligned)");
    return name + suffix;
}

// Switching the box off remembers which values were chosen (in `saved`, one per check box)
// and unchecks them all; switching it on again restores the choice.
inline void switchAll(bool on, const QList<QCheckBox *> &checks, bool *saved)
{
    if (!on) {
        for (int i = 0; i < checks.size(); ++i)
            saved[i] = checks[i]->isChecked();
        for (QCheckBox *check : checks)
            check->setChecked(false);
    } else {
        for (int i = 0; i < checks.size(); ++i)
            checks[i]->setChecked(saved[i]);
    }
}

} // namespace telemetryChecks
