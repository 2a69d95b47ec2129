// The text colours that mark a value against its limits: the device pages and the SOA
// fault-timeout check colour their labels with these.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QWidget>

// The red and black text brushes are made once for the whole program and shared by every
// page.
inline const QBrush textBrushRed{QColor(255, 0, 0, 255), Qt::SolidPattern};
inline const QBrush textBrushBlack{QColor(0, 0, 0, 255), Qt::SolidPattern};

// Gives the widget's window text in every colour group the brush; the rest of its
// palette stays as it is.
inline void setTextColor(QWidget *widget, const QBrush &brush)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, brush);
    widget->setPalette(palette);
}

// Red marks a value that breaks a limit.
inline void setTextColorRed(QWidget *widget) { setTextColor(widget, textBrushRed); }
// Black is the normal look.
inline void setTextColorBlack(QWidget *widget) { setTextColor(widget, textBrushBlack); }
// Orange marks a value close to a limit.
inline void setTextColorOrange(QWidget *widget)
{
    setTextColor(widget, QBrush(QColor(238, 154, 0, 255), Qt::SolidPattern));
}
