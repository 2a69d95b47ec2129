#include "HexSpinBox.h"

#include <QtCore/QRegExp>
#include <QtGui/QRegExpValidator>

HexSpinBox::HexSpinBox(QWidget *parent)
    : QSpinBox(parent),
      validator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9A-Fa-f]{1,8}"), Qt::CaseSensitive), this))
{
    // A spin box writes its text when it is first shown or when its value changes. A register
    // read that gives the value the box starts from changes nothing, so a box not shown yet
    // (a dock that is closed, a tab behind another) would read back as empty text although the
    // chip answered. The text follows the value from the start.
    setValue(value());
}

QValidator::State HexSpinBox::validate(QString &text, int &pos) const
{
    const QValidator::State state = validator->validate(text, pos);
    if (state != QValidator::Acceptable)
        return state;
    // Not checked per key: "1000" passes "100" on its way. A code beyond the range is kept in
    // the field as typed, and refused as a whole when it is taken (the box goes back to its
    // value): QSpinBox would otherwise cut it to the range's end, and a limit written at its
    // end is no choice of the user's.
    bool ok = false;
    const qlonglong code = text.toLongLong(&ok, 16);
    return ok && code >= minimum() && code <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int HexSpinBox::valueFromText(const QString &text) const
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

QString HexSpinBox::textFromValue(int value) const
{
    return QString::number(value, 16).toUpper();
}
