/*
 * Builds the small widgets, fonts, icons and palettes that device pages are put together from, so
 * that pages share one look. The builders that return a widget create it under the parent they are
 * given, and Qt's parent then deletes it; callers keep only a plain pointer. The table-driven
 * builders loop over rows that hold addresses of the caller's own pointers, and fill those in as
 * they create the widgets. No state is kept between calls, but texts can be set only after the
 * widgets they belong to exist.
 */
#include "formBuilders.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSizePolicy>

namespace formBuilders {

// A negative weight leaves the weight unset, so the widget can still take it from its parent.
// setBold() sets a weight of its own, so the exact number has to follow it: 60 would otherwise end
// as 75.
QFont pointFont(int points, int weight)
{
    QFont font;
    font.setPointSize(points);
    if (weight >= 0) {
        font.setBold(weight > 50);
        font.setWeight(weight);
    }
    return font;
}

// No size is set here, so a widget given this font keeps the size it inherits.
QFont weightFont(int weight)
{
    QFont font;
    font.setBold(weight > 50);
    font.setWeight(weight);
    return font;
}

QIcon picture(const char *path)
{
    QIcon icon;
    icon.addFile(QString::fromUtf8(path), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

// The explicit weight of 50 keeps the label normal even under a parent with a bold font, such as
// the one setupConfigDock() sets.
QLabel *normalLabel(QWidget *parent, const char *name)
{
    QLabel *label = named(new QLabel(parent), name);
    label->setFont(weightFont(50));
    return label;
}

QFrame *horizontalLine(QWidget *parent, const char *name)
{
    QFrame *line = named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    return line;
}

// Without statusTip, a status tip the widget already has stays as it is.
void setTips(QWidget *widget, const QString &text, bool statusTip)
{
    widget->setToolTip(text);
    widget->setWhatsThis(text);
    if (statusTip)
        widget->setStatusTip(text);
}

QPalette wirePalette(const QColor &ground)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    QPalette palette;
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    for (QPalette::ColorGroup group : groups) {
        // Only the disabled group gets black text; BrightText stays white in all three groups.
        const QColor text = group == QPalette::Disabled ? black : white;
        palette.setBrush(group, QPalette::WindowText, text);
        palette.setBrush(group, QPalette::Button, ground);
        palette.setBrush(group, QPalette::Light, black);
        palette.setBrush(group, QPalette::Midlight, black);
        palette.setBrush(group, QPalette::Dark, black);
        palette.setBrush(group, QPalette::Mid, black);
        palette.setBrush(group, QPalette::Text, text);
        palette.setBrush(group, QPalette::BrightText, white);
        palette.setBrush(group, QPalette::ButtonText, text);
        palette.setBrush(group, QPalette::Base, ground);
        palette.setBrush(group, QPalette::Window, ground);
        palette.setBrush(group, QPalette::Shadow, black);
        palette.setBrush(group, QPalette::AlternateBase, black);
        palette.setBrush(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setBrush(group, QPalette::ToolTipText, black);
    }
    return palette;
}

QToolButton *statusLamp(QWidget *parent, const char *name, int x, int y)
{
    QToolButton *lamp = named(new QToolButton(parent), name);
    lamp->setGeometry(x, y, 15, 15);
    lamp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lamp->setMaximumSize(15, 15);
    // Grey is the look of a lamp until something gives it another colour.
    lamp->setStyleSheet(QString::fromUtf8("background-color: rgb(141,141,141);"));
    return lamp;
}

QLabel *lampCaption(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    QLabel *caption = named(new QLabel(parent), name);
    caption->setGeometry(x, y, w, h);
    caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    caption->setFont(pointFont(10));
    return caption;
}

QToolButton *iconButton(QWidget *parent, const char *name, const char *path)
{
    QToolButton *button = named(new QToolButton(parent), name);
    button->setIcon(picture(path));
    button->setIconSize(QSize(20, 20));
    return button;
}

QGroupBox *chipBox(QWidget *view, const char *name)
{
    QGroupBox *box = named(new QGroupBox(view), name);
    box->setGeometry(226, 4, 241, 251);
    box->setMinimumSize(237, 230);
    box->setMaximumSize(400, 400);
    box->setFont(pointFont(20));
    // The style has no selector, so child widgets take this background too unless they set their
    // own.
    box->setStyleSheet(QString::fromUtf8("background-color:rgb(219, 230, 255)"));
    return box;
}

// Each label is stored through r.member, which must point to a live pointer of the caller.
void placeReadOuts(QWidget *view, std::initializer_list<ReadOut> readOuts)
{
    const QFont readOut = pointFont(11, 75);
    for (const ReadOut &r : readOuts) {
        *r.member = named(new QLabel(view), r.name);
        (*r.member)->setGeometry(r.x, r.y, r.w, r.h);
        (*r.member)->setFont(readOut);
        (*r.member)->setStyleSheet(QString::fromUtf8(r.style));
    }
}

// Lamp and caption carry the same tip, so hovering over either explains it. The texts are looked
// up anew on each call, so a repeat call follows a changed translation.
void setLampTexts(const char *context, std::initializer_list<LampText> lamps)
{
    for (const LampText &l : lamps) {
        const QString tip = QCoreApplication::translate(context, l.tip);
        setTips(l.lamp, tip);
        setTips(l.caption, tip);
        l.caption->setText(QCoreApplication::translate(context, l.text));
    }
}

// Label, value and unit share a row, with the unit behind the value's span: a valueSpan of 2 puts
// the value in columns 1 and 2 and the unit in column 3.
void addResultRows(QGroupBox *group, QGridLayout *grid, int firstRow, std::initializer_list<ResultRow> rows,
                   const QFont &font, int valueSpan)
{
    int row = firstRow;
    for (const ResultRow &r : rows) {
        *r.label = normalLabel(group, r.labelName);
        grid->addWidget(*r.label, row, 0);
        QDoubleSpinBox *result = named(new QDoubleSpinBox(group), r.resultName);
        result->setFont(font);
        // Read-only stops typing alone; setValue() from code still works.
        result->setReadOnly(true);
        result->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Decimals first: the range is rounded to them.
        result->setDecimals(r.decimals);
        // The minimum stays at Qt's default of 0, so a negative result would show as 0.
        result->setMaximum(r.maximum);
        *r.result = result;
        grid->addWidget(result, row, 1, 1, valueSpan);
        *r.unit = normalLabel(group, r.unitName);
        grid->addWidget(*r.unit, row, 1 + valueSpan);
        ++row;
    }
}

void setupConfigDock(QDockWidget *dock, int maximumHeight)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QString::fromUtf8("dockWidgetDeviceConfigPage"));
    // The page enables the dock once it has filled it from the device.
    dock->setEnabled(false);
    // Equal minimum and maximum widths lock the dock at 320; only its height can change, from 500
    // up to maximumHeight.
    dock->setMinimumSize(QSize(320, 500));
    dock->setMaximumSize(QSize(320, maximumHeight));
    // The small size of the limit boxes throughout, so the texts fit the narrow dock.
    dock->setFont(pointFont(8, 75));
    dock->setWindowIcon(picture(":/newPrefix/images/config.png"));
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
}

// The argument becomes the area's parent, not its scrolled widget, which the caller still has to
// set. With the horizontal bar off, content that cannot shrink to the area's width is cut off.
QScrollArea *configScrollArea(QWidget *contents)
{
    QScrollArea *area = named(new QScrollArea(contents), "scrollArea_deviceConfig");
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    return area;
}

} // namespace formBuilders
