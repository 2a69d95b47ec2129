// How much of a text a combo box shows where it stands: the width its style paints the current
// text in, inside the edit field, at the box's present size. Measured with the box's own font
// and style, so a check against it holds whatever fonts the machine has. bringIntoView() opens
// what the box sits in, so that it has the size it has on screen.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace combotext {

// The label is drawn one pixel in from each side of the edit field.
inline int room(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.rect = combo->rect();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
}

inline int needs(const QComboBox *combo, const QString &text)
{
    return combo->fontMetrics().horizontalAdvance(text);
}

inline bool showsWhole(const QComboBox *combo, const QString &text)
{
    return room(combo) >= needs(combo, text);
}

// Opens what a widget sits in as the user would (its dock, the stacked page or tab it is on),
// so that it is laid out at the size it has on screen.
inline void bringIntoView(QWidget *widget)
{
    for (QWidget *child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
            stack->setCurrentWidget(child);
        if (auto *dock = qobject_cast<QDockWidget *>(child->parentWidget()))
            dock->show();
    }
    QCoreApplication::processEvents();
}

} // namespace combotext
