// Both generations' configuration docks, shown at the width they give themselves with the fonts
// in use: every caption and check box text fits its width on one line, every choice box shows
// its widest item and every value box its widest value, also on the tabs whose groups sit at
// fixed places; and there no two widgets beside each other overlap.
#include <QtTest/QtTest>

#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <memory>

#include "DockWidgetDeviceConfig.h"
#include "DockWidgetDeviceConfigGrp2.h"
#include "FormChecks.h"

namespace {

// A dock as a page shows it: floating, enabled, at its own width.
struct ShownDock
{
    std::unique_ptr<QWidget> owner;
    QDockWidget *dock = nullptr;
    QTabWidget *tabs = nullptr;
};

using DockMaker = std::function<ShownDock()>;

template <class Dock>
ShownDock makeDock()
{
    ShownDock shown;
    shown.owner = std::make_unique<QWidget>();
    auto *dock = new Dock(shown.owner.get());
    // The first-generation pages with an energy accumulator show the input-energy group.
    if (auto *first = dynamic_cast<DockWidgetDeviceConfig *>(static_cast<QDockWidget *>(dock))) {
        first->groupBox_EIN->setVisible(true);
        first->label_einEoutSampleRate->setVisible(true);
        first->doubleSpinBox_einEoutSampleRate->setVisible(true);
    }
    dock->setEnabled(true);
    dock->setFloating(true);
    shown.dock = dock;
    shown.tabs = dock->tabWidget_deviceConfig;
    return shown;
}

// The widest line of a plain text in the widget's font.
int widestLine(const QWidget *widget, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

QString where(QTabWidget *tabs, int index, const QWidget *w)
{
    return tabs->tabText(index) + ": " + w->objectName();
}

// A caption fits on its lines; rich-text units are left to their own size hints. A caption the
// form lets wrap in a laid-out page may take two lines when its row is high enough for them; on
// a page placed at fixed spots its row is one line high, so it must fit on one.
void checkLabel(QTabWidget *tabs, int index, QLabel *label, bool laidOut)
{
    if (label->text().isEmpty() || Qt::mightBeRichText(label->text()) || label->textFormat() == Qt::RichText)
        return;
    if (laidOut && label->wordWrap()) {
        const QRect inside = label->contentsRect();
        QVERIFY2(label->heightForWidth(inside.width()) <= label->height(),
                 qPrintable(where(tabs, index, label) + " \"" + label->text() + "\" is cut below"));
        return;
    }
    const int needs = widestLine(label, label->text()) + 2 * label->margin();
    QVERIFY2(label->contentsRect().width() >= needs,
             qPrintable(where(tabs, index, label) + QString(" \"%1\" is %2 wide, needs %3")
                                                        .arg(label->text())
                                                        .arg(label->contentsRect().width())
                                                        .arg(needs)));
}

void checkCheckBox(QTabWidget *tabs, int index, QCheckBox *box)
{
    if (box->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(box);
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box)
                          + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    const int needs = indicator + widestLine(box, box->text());
    QVERIFY2(box->contentsRect().width() >= needs,
             qPrintable(where(tabs, index, box) + QString(" \"%1\" is %2 wide, needs %3")
                                                      .arg(box->text())
                                                      .arg(box->contentsRect().width())
                                                      .arg(needs)));
}

// The width a box of the same font and items needs to show its widest item whole, whatever
// size policy or cap the form gave the box itself.
void checkCombo(QTabWidget *tabs, int index, QComboBox *combo)
{
    if (combo->count() == 0)
        return;
    QComboBox probe;
    probe.setFont(combo->font());
    probe.setStyle(combo->style());
    probe.setEditable(combo->isEditable());
    for (int i = 0; i < combo->count(); ++i)
        probe.addItem(combo->itemIcon(i), combo->itemText(i));
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int needs = probe.minimumSizeHint().width();
    QVERIFY2(combo->width() >= needs, qPrintable(where(tabs, index, combo) + QString(" is %1 wide, its items need %2")
                                                                          .arg(combo->width())
                                                                          .arg(needs)));
}

// A box with the same range, decimals, prefix and suffix asks for the width of its widest value.
void checkSpinBox(QTabWidget *tabs, int index, QAbstractSpinBox *box)
{
    int needs = box->minimumSizeHint().width();
    if (auto *spin = qobject_cast<QSpinBox *>(box)) {
        QSpinBox probe;
        probe.setFont(spin->font());
        probe.setButtonSymbols(spin->buttonSymbols());
        probe.setRange(spin->minimum(), spin->maximum());
        probe.setPrefix(spin->prefix());
        probe.setSuffix(spin->suffix());
        needs = qMax(needs, probe.minimumSizeHint().width());
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(box)) {
        QDoubleSpinBox probe;
        probe.setFont(spin->font());
        probe.setButtonSymbols(spin->buttonSymbols());
        probe.setDecimals(spin->decimals());
        probe.setRange(spin->minimum(), spin->maximum());
        probe.setPrefix(spin->prefix());
        probe.setSuffix(spin->suffix());
        needs = qMax(needs, probe.minimumSizeHint().width());
    }
    QVERIFY2(box->width() >= needs, qPrintable(where(tabs, index, box) + QString(" is %1 wide, its values need %2")
                                                                        .arg(box->width())
                                                                        .arg(needs)));
}

// On a page placed without a layout, the widgets that share a parent never overlap: a group
// that grew pushes the ones below it down, a caption that grew its neighbour over.
void checkNoOverlap(QTabWidget *tabs, int index, QWidget *parent)
{
    QList<QWidget *> shown;
    for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().startsWith(QLatin1String("qt_")))
            shown << child;
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                     qPrintable(where(tabs, index, shown[i]) + " overlaps " + shown[j]->objectName()));
        checkNoOverlap(tabs, index, shown[i]);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

Q_DECLARE_METATYPE(DockMaker)

class TestDockTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void textsFitTheirWidgets_data();
    void textsFitTheirWidgets();
};

void TestDockTextsFit::textsFitTheirWidgets_data()
{
    QTest::addColumn<DockMaker>("make");
    QTest::newRow("first generation (QP7140)") << DockMaker(&makeDock<DockWidgetDeviceConfig>);
    QTest::newRow("second generation (QP7410)") << DockMaker(&makeDock<DockWidgetDeviceConfigGrp2>);
}

void TestDockTextsFit::textsFitTheirWidgets()
{
    QFETCH(DockMaker, make);
    ShownDock shown = make();
    shown.dock->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.dock));
    QCoreApplication::processEvents();
    shown.dock->resize(shown.dock->minimumWidth(), 900);
    QCoreApplication::processEvents();

    QTabWidget *tabs = shown.tabs;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget *page = formcheck::pageAt(tabs, i);
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (auto *label = qobject_cast<QLabel *>(w))
                checkLabel(tabs, i, label, page->layout() != nullptr);
            else if (auto *box = qobject_cast<QCheckBox *>(w))
                checkCheckBox(tabs, i, box);
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                checkCombo(tabs, i, combo);
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
                checkSpinBox(tabs, i, spin);
            if (QTest::currentTestFailed())
                return;
        }
        if (!page->layout())
            checkNoOverlap(tabs, i, page);
        // The page still scrolls on its own, never sideways.
        auto *area = qobject_cast<QScrollArea *>(tabs->widget(i));
        QVERIFY(area);
        QCOMPARE(area->widget(), page);
        QVERIFY2(area->viewport()->width() >= page->width(), qPrintable(tabs->tabText(i) + " is cut at its right"));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestDockTextsFit)
#include "tst_dock_texts_fit.moc"
