// What a control shows in its number fields, as the user sees it: the text a spin box displays
// (empty while the page shows no value there), and the fields of a control that show its value
// (a limit box's number and code, not the read-outs of its range).
#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>

namespace shownfields {

inline QString displayed(QAbstractSpinBox *field)
{
    auto *edit = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return edit ? edit->displayText() : field->text();
}

inline QList<QAbstractSpinBox *> valueFields(QWidget *control)
{
    QList<QAbstractSpinBox *> fields;
    if (auto *own = qobject_cast<QAbstractSpinBox *>(control))
        fields << own;
    for (QAbstractSpinBox *field : control->findChildren<QAbstractSpinBox *>())
        if (!field->isReadOnly())
            fields << field;
    return fields;
}

} // namespace shownfields
