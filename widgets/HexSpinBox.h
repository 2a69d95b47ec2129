// Integer spin box that shows and accepts its value in hexadecimal (register codes, counts). Its
// text is its value from construction on, shown or not.
#pragma once

#include <QtWidgets/QSpinBox>

class QRegExpValidator;

class HexSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HexSpinBox(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private:
    // One to eight hex digits of either case: no sign, no "0x", no blanks.
    QRegExpValidator *validator;
};
