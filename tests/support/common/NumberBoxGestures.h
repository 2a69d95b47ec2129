// The gestures that end an entry in a number box besides its keys: a notch of the wheel over it,
// a click on its arrow button, its context menu's step, and clicks on what lies around it.
#pragma once

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QtTest>

#include "WindowMouse.h"

namespace numberBoxGestures {

inline QLineEdit *fieldOf(QAbstractSpinBox *box)
{
    return box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// Where an arrow button of the box lies, in the box's own coordinates.
inline QPoint arrowOf(QAbstractSpinBox *box, QStyle::SubControl which)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                         | QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, which, box).center();
}

// A click on the box's up arrow.
inline void clickUpArrow(QAbstractSpinBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrowOf(box, QStyle::SC_SpinBoxUp));
}

// One notch of the wheel (away from the user) over the box's field, as the window system hands
// it to the box's window.
inline void turnWheelOver(QAbstractSpinBox *box)
{
    QWidget *window = box->window();
    WindowMouse mouse(window);
    QLineEdit *field = fieldOf(box);
    mouse.wheel(field->mapTo(window, field->rect().center()), 1);
}

// The box's own context menu, opened by a right click on its field, with its "Step up" chosen.
inline void stepUpFromOwnMenu(QAbstractSpinBox *box)
{
    const QString item = QCoreApplication::translate("QAbstractSpinBox", "&Step up");
    QTimer::singleShot(0, [item] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            if (action->text() == item) {
                QVERIFY(action->isEnabled());
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
        QFAIL(qPrintable("no item " + item));
    });
    QLineEdit *field = fieldOf(box);
    const QPoint at = field->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &request);
}

// A click on a group box's title.
inline void clickTitleOf(QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    const QPoint title =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group).center();
    QTest::mouseClick(group, Qt::LeftButton, Qt::NoModifier, title);
}

} // namespace numberBoxGestures
