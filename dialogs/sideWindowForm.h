// Pieces of the small non-modal windows the second-generation pages open beside themselves
// (detailed status registers, the extra voltages, the energy read-outs): the same window
// frame, and rows of a caption with its field in a two-column grid.
#pragma once

#include <QtCore/QSize>
#include <QtGui/QFont>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace sideWindowForm {

// A small font and room for at least one row, whatever the window then holds.
inline void setUpFrame(QDialog *window, const char *name)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QString::fromUtf8(name));
    QFont font;
    font.setPointSize(8);
    window->setFont(font);
    window->setMinimumSize(QSize(300, 100));
}

// The caption of a row, in the first column: never bold, and it wraps rather than widen the
// window.
inline QLabel *addCaption(QGridLayout *grid, int row, const char *name)
{
    QLabel *label = new QLabel(grid->parentWidget());
    label->setObjectName(QString::fromUtf8(name));
    QFont font;
    font.setBold(false);
    font.setWeight(50);
    label->setFont(font);
    label->setWordWrap(true);
    grid->addWidget(label, row, 0, 1, 1);
    return label;
}

// The field of a row, in the second column beside its caption.
template <class Field>
Field *addField(QGridLayout *grid, int row, Field *field)
{
    grid->addWidget(field, row, 1, 1, 1);
    return field;
}

} // namespace sideWindowForm
