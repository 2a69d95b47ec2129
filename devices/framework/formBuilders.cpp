#include "formBuilders.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSizePolicy>
#include <QtCore/QVariant>

#include <algorithm>

namespace formBuilders {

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
    box->setStyleSheet(QString::fromUtf8("background-color:rgb(219, 230, 255)"));
    return box;
}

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

namespace widestReadOuts {
namespace {
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}
} // namespace

const QStringList &iin()
{
    static const QStringList t = texts({"IIN: -888.888A", "IIN: ----A"});
    return t;
}
const QStringList &vin()
{
    static const QStringList t = texts({"VIN: -88.888V", "VIN: ----V"});
    return t;
}
const QStringList &vout()
{
    static const QStringList t = texts({"VOUT: -88.888V", "VOUT: ----V"});
    return t;
}
const QStringList &pin()
{
    static const QStringList t = texts({"PIN: -88888.888W", "PIN: 88888.888W", "PIN: ----W"});
    return t;
}
const QStringList &peakPin()
{
    static const QStringList t = texts({"PEAK PIN: -8888.888W", "PEAK PIN: 88888.888W", "PEAK PIN: ----W"});
    return t;
}
const QStringList &vaux()
{
    static const QStringList t = texts({"VAUX1: -888.888V", "VAUX: -88.888V", "VAUX1: ----V"});
    return t;
}
const QStringList &vauxPin()
{
    static const QStringList t = texts({"VAUX: -88.888V", "VAUX: ----V"});
    return t;
}
const QStringList &vaux1()
{
    static const QStringList t = texts({"VAUX1: -88.888V", "VAUX1: ----V"});
    return t;
}
const QStringList &vshunt()
{
    static const QStringList t = texts({"VSHUNT: -888.8mV", "VSHUNT: 8888.8mV", "VSHUNT: ----mV"});
    return t;
}
const QStringList &voutMax()
{
    static const QStringList t = texts({"VOUT MAX: -88.888V", "VOUT MAX: ----V"});
    return t;
}
const QStringList &voutMin()
{
    static const QStringList t = texts({"VOUT MIN: -88.888V", "VOUT MIN: ----V"});
    return t;
}
const QStringList &temperature()
{
    static const QStringList t = texts({"TEMP: -888.8\u00b0C", "TEMP: -888.8\u00b0F", "TEMP: ----\u00b0C"});
    return t;
}
const QStringList &ein()
{
    static const QStringList t = texts({"EIN: 88888.888W", "EIN: -8888.888W"});
    return t;
}
} // namespace widestReadOuts

void fitToWidestText(QWidget *readOut, const QStringList &texts)
{
    const QVariant shown = readOut->property("text");
    QSize needed = readOut->size();
    for (const QString &text : texts) {
        readOut->setProperty("text", text);
        needed = needed.expandedTo(readOut->sizeHint());
    }
    readOut->setProperty("text", shown);
    readOut->resize(needed);
}

void setLampTexts(const char *context, std::initializer_list<LampText> lamps)
{
    for (const LampText &l : lamps) {
        const QString tip = QCoreApplication::translate(context, l.tip);
        setTips(l.lamp, tip);
        setTips(l.caption, tip);
        l.caption->setText(QCoreApplication::translate(context, l.text));
    }
}

void addResultRows(QGroupBox *group, QGridLayout *grid, int firstRow, std::initializer_list<ResultRow> rows,
                   const QFont &font, int valueSpan)
{
    int row = firstRow;
    for (const ResultRow &r : rows) {
        *r.label = normalLabel(group, r.labelName);
        grid->addWidget(*r.label, row, 0);
        QDoubleSpinBox *result = named(new QDoubleSpinBox(group), r.resultName);
        result->setFont(font);
        result->setReadOnly(true);
        result->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Decimals first: the range is rounded to them.
        result->setDecimals(r.decimals);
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
    dock->setMinimumSize(QSize(320, 500));
    // As wide as its pages need (keepDockWideEnough), which 320 pixels were only with other
    // font metrics.
    dock->setMaximumSize(QSize(QWIDGETSIZE_MAX, maximumHeight));
    // The small size of the limit boxes throughout, so the texts fit the narrow dock.
    dock->setFont(pointFont(8, 75));
    dock->setWindowIcon(picture(":/newPrefix/images/config.png"));
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
}

QScrollArea *configScrollArea(QWidget *contents)
{
    QScrollArea *area = named(new QScrollArea(contents), "scrollArea_deviceConfig");
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    return area;
}

namespace {

// A tab page's own scroll area. It asks for the width the page's widest row needs with the
// vertical bar shown, so that a long page never squeezes its captions to make room for it.
class PageScrollArea : public QScrollArea
{
public:
    explicit PageScrollArea(QWidget *page)
    {
        setObjectName(QStringLiteral("scrollArea_") + page->objectName());
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(true);
        // A page placed without a layout reaches as far as its children do.
        if (!page->layout()) {
            QRect reach;
            for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                reach |= child->geometry();
            page->setMinimumSize(reach.right() + 10, reach.bottom() + 10);
        }
        setWidget(page);
    }

    QSize minimumSizeHint() const override
    {
        QSize hint = QScrollArea::minimumSizeHint();
        if (QWidget *page = widget())
            hint.setWidth(qMax(page->minimumSizeHint().width(), page->minimumWidth())
                          + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return hint;
    }

    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        hint.setWidth(minimumSizeHint().width());
        return hint;
    }
};

const char *const formGeometryProperty = "_hvn_formGeometry";

// The width a plain caption needs to show its longest line whole; a rich-text one sizes itself.
int captionWidth(const QLabel *label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return 0;
    int widest = 0;
    for (const QString &line : label->text().split(QLatin1Char('\n')))
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
    const QMargins margins = label->contentsMargins();
    return widest + 2 * label->margin() + margins.left() + margins.right() + 2 * label->frameWidth();
}

// A box the form capped in width, or told to size for a few characters, still shows its
// longest choice or value whole with the fonts in use. True when a box was given new limits.
bool uncapBoxes(QWidget *root)
{
    bool changed = false;
    for (QComboBox *combo : root->findChildren<QComboBox *>()) {
        if (combo->count() == 0)
            continue;
        // Measured here: a box's own size hint may date from before its choices were filled in.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) {
            int width = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (!combo->itemIcon(i).isNull())
                width += combo->iconSize().width() + 4;
            widest = qMax(widest, width);
        }
        const int needed = combo->style()
                               ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                  QSize(widest, combo->fontMetrics().height()), combo)
                               .width();
        if (combo->maximumWidth() < needed) {
            combo->setMaximumWidth(needed);
            changed = true;
        }
        if (combo->minimumWidth() < needed && combo->minimumSizeHint().width() < needed) {
            combo->setMinimumWidth(needed);
            changed = true;
        }
    }
    // A value box made narrow by its form hides its widest value under its arrows once the
    // page gives it the chip's range; let it take the room that value needs.
    for (QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>()) {
        const int needed = box->minimumSizeHint().width();
        if (box->maximumWidth() < needed) {
            box->setMaximumWidth(needed);
            changed = true;
        }
        if (box->minimumWidth() > 0 && box->minimumWidth() < needed) {
            box->setMinimumWidth(needed);
            changed = true;
        }
    }
    return changed;
}

// A page placed without a layout: its captions take the width of their longest line (a
// caption that wraps into a cell one line high is cut), its groups keep the form's places and
// sizes as the least and grow to what their contents need, and a group that grew pushes the
// ones below it down by as much, so that no two overlap. The page then reaches as far as its
// groups do, for its scroll area. True when anything on the page was moved or resized.
bool fitPlacedPage(QWidget *page)
{
    bool changed = false;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (!label->wordWrap())
            continue;
        const int needed = captionWidth(label);
        if (needed > label->minimumWidth()) {
            label->setMinimumWidth(needed);
            changed = true;
        }
    }
    QList<QWidget *> placed;
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->property(formGeometryProperty).isValid())
            child->setProperty(formGeometryProperty, child->geometry());
        placed << child;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const QWidget *a, const QWidget *b) {
        return a->property(formGeometryProperty).toRect().y() < b->property(formGeometryProperty).toRect().y();
    });
    int pushedDown = 0;
    QRect reach;
    for (QWidget *child : placed) {
        const QRect form = child->property(formGeometryProperty).toRect();
        QSize size = form.size();
        if (child->layout())
            size = size.expandedTo(child->minimumSizeHint()).boundedTo(child->maximumSize());
        const QRect now(form.topLeft() + QPoint(0, pushedDown), size);
        pushedDown += size.height() - form.height();
        if (child->geometry() != now) {
            child->setGeometry(now);
            changed = true;
        }
        reach |= now;
    }
    const QSize minimum(reach.right() + 10, reach.bottom() + 10);
    if (page->minimumSize() != minimum) {
        page->setMinimumSize(minimum);
        changed = true;
    }
    return changed;
}

// Widens the dock when a page asks for more room than it has. It runs on the layout requests
// of the pages and of the tab widget, and passes on only what changed: a fit that told the
// layouts above it of sizes that stayed the same would bring the next layout request, and the
// dock would lay itself out and repaint over and over while nothing happens.
class DockWidthKeeper : public QObject
{
public:
    DockWidthKeeper(QDockWidget *dock, QScrollArea *area, QTabWidget *tabs, int floor)
        : QObject(dock), dock(dock), area(area), tabs(tabs), floor(floor)
    {
    }

    void fit()
    {
        bool changed = uncapBoxes(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            if (QWidget *page = tabPage(tabs, i); page && !page->layout())
                changed = fitPlacedPage(page) || changed;
        // A page's scroll area asks for the room its page needs; the tab widget reads that
        // through a cached size, which only a change of the page's needs makes stale.
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *shown = tabs->widget(i);
            const QSize hint = shown->minimumSizeHint();
            auto known = pageHints.find(shown);
            if (known != pageHints.end() && *known == hint)
                continue;
            pageHints.insert(shown, hint);
            shown->updateGeometry();
            changed = true;
        }
        const int needed = tabs->minimumSizeHint().width() + 2 * area->frameWidth();
        if (area->minimumWidth() != needed) {
            area->setMinimumWidth(needed);
            changed = true;
        }
        if (changed)
            if (QLayout *layout = area->parentWidget() ? area->parentWidget()->layout() : nullptr)
                layout->invalidate();
        const int width = qMax(floor, dock->minimumSizeHint().width());
        if (dock->minimumWidth() != width)
            dock->setMinimumWidth(width);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QDockWidget *dock;
    QScrollArea *area;
    QTabWidget *tabs;
    int floor;
    // The room each tab's widget asked for when last told to the tab widget.
    QHash<QWidget *, QSize> pageHints;
};

} // namespace

void scrollEachTabPage(QTabWidget *tabs)
{
    const int current = tabs->currentIndex();
    // The tab bar never pushes the dock's content out of sight: with more tabs than its
    // height shows, it offers its arrows.
    tabs->setUsesScrollButtons(true);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *page = tabs->widget(i);
        if (dynamic_cast<PageScrollArea *>(page))
            continue;
        const QString text = tabs->tabText(i);
        tabs->removeTab(i);
        tabs->insertTab(i, new PageScrollArea(page), text);
    }
    tabs->setCurrentIndex(current);
}

int tabIndexOf(const QTabWidget *tabs, const QWidget *page)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabPage(tabs, i) == page)
            return i;
    return -1;
}

QWidget *tabPage(const QTabWidget *tabs, int index)
{
    QWidget *shown = tabs->widget(index);
    if (auto *area = qobject_cast<QScrollArea *>(shown))
        return area->widget();
    return shown;
}

void keepDockWideEnough(QDockWidget *dock, QScrollArea *tabsArea, QTabWidget *tabs, int floor)
{
    auto *keeper = new DockWidthKeeper(dock, tabsArea, tabs, floor);
    for (int i = 0; i < tabs->count(); ++i)
        if (QWidget *page = tabPage(tabs, i))
            page->installEventFilter(keeper);
    tabs->installEventFilter(keeper);
    keeper->fit();
}

} // namespace formBuilders
