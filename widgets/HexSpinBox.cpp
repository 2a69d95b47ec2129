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
    // The range is left to QSpinBox when the text is taken, not checked per key.
    return validator->validate(text, pos);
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
