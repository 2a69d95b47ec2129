// Checks shared by the tests of the Designer-made forms (the device page forms and the
// configuration docks of both generations). The page code reaches the forms' widgets through
// members and the state files through object names, so these tests look at the same things of
// every form: classes, captions, places in grids, fonts, pictures, item lists and translations.
//
// The functions that end in "Row" check one row of a data-driven test: they fetch the row's
// columns themselves, by the names the matching "...Columns" function adds or their comment gives.
#pragma once

#include <QtTest/QtTest>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTranslator>

#include "PictureCompare.h"

#include <functional>
#include <initializer_list>
#include <typeinfo>

namespace formcheck {

// A form set up on its widget, the way a chip page holds its page form.
template <class Ui, class Widget = QStackedWidget>
struct FormOn {
    Widget widget;
    Ui ui;
    FormOn() { ui.setupUi(&widget); }
};

// Rich text as the user reads it; plain text as it is.
inline QString plainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The caption a user sees: a group box's title, everything else's text; rich text as plain.
inline QString caption(QObject *object)
{
    return plainText(object->property(object->inherits("QGroupBox") ? "title" : "text").toString());
}

// Where a widget or a nested layout sits in a grid; (-1, -1, -1, -1) when it is not there.
inline QVector<int> gridPosition(QGridLayout *grid, QObject *item)
{
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem *entry = grid->itemAt(i);
        if (entry->widget() == item || entry->layout() == item) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            return {row, column, rowSpan, columnSpan};
        }
    }
    return {-1, -1, -1, -1};
}

inline QStringList comboItems(const QComboBox *combo)
{
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    return shown;
}

inline bool insideAnyOf(QObject *object, const QSet<QObject *> &boxes)
{
    for (QObject *up = object->parent(); up; up = up->parent())
        if (boxes.contains(up))
            return true;
    return false;
}

// Translates only the texts it is given, in the context it is given; records every lookup.
class RecordingTranslator : public QTranslator
{
public:
    QHash<QPair<QString, QString>, QString> entries;
    QSet<QPair<QString, QString>> lookups;

    void add(const char *context, const char *source, const char *translation)
    {
        entries.insert({QString::fromUtf8(context), QString::fromUtf8(source)}, QString::fromUtf8(translation));
    }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(n);
        const QPair<QString, QString> key(QString::fromUtf8(context), QString::fromUtf8(sourceText));
        const_cast<RecordingTranslator *>(this)->lookups.insert(key);
        if (disambiguation)
            return QString();
        return entries.value(key);
    }
};

// Every one of `sources` was looked up in `context`, as UTF-8 (so a translation file made from
// the sources finds it), and nothing at all in the `foreign` context.
inline void checkLookups(const RecordingTranslator &translator, const QString &context,
                         std::initializer_list<const char *> sources, const QString &foreign)
{
    for (const char *source : sources)
        QVERIFY2(translator.lookups.contains({context, QString::fromUtf8(source)}), source);
    for (const auto &lookup : translator.lookups)
        QVERIFY2(lookup.first != foreign, qPrintable(lookup.second));
}

// Stands for a translation: marks every text asked for in one context with a leading "~".
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const QString &context) : context_(context) {}

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QString::fromLatin1(context) == context_)
            return QStringLiteral("~") + QString::fromUtf8(sourceText);
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    QString context_;
};

// A form built while a marking translation for its context is installed shows every text of
// `texts` (what the form shows, with where) marked, in the same places as `plain` has them;
// with the translation taken away, retranslating brings the plain texts back. `whileTranslated`
// looks at the translated form before that.
template <class Form, class Texts, class Look>
void checkMarkedTranslation(const QString &context, const Texts &texts, const QList<QPair<QString, QString>> &plain,
                            const Look &whileTranslated)
{
    MarkingTranslator translator(context);
    QCoreApplication::installTranslator(&translator);
    QList<QPair<QString, QString>> translated;
    {
        Form form;
        translated = texts(form);
        whileTranslated(form);
        QCoreApplication::removeTranslator(&translator);
        if (QTest::currentTestFailed())
            return;
        form.retranslateUi(&form);
        QCOMPARE(texts(form), plain);
    }

    QCOMPARE(translated.size(), plain.size());
    for (int i = 0; i < plain.size(); ++i) {
        QCOMPARE(translated[i].first, plain[i].first);
        QCOMPARE(translated[i].second, QStringLiteral("~") + plain[i].second);
    }
}

// A member's class, caption and tool tip (columns "type", "text", "toolTip"). A null caption
// is not checked; a null tool tip means the widget has none.
inline void classCaptionAndTipRow(QObject *member)
{
    QFETCH(QByteArray, type);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    QCOMPARE(QByteArray(typeid(*member).name()), type);
    if (!text.isNull())
        QCOMPARE(caption(member), text);
    if (!toolTip.isNull())
        QCOMPARE(plainText(member->property("toolTip").toString()), toolTip);
    else
        QCOMPARE(member->property("toolTip").toString(), QString());
}

inline void fontColumns()
{
    QTest::addColumn<QWidget *>("widget");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
}

inline void font(const char *name, QWidget *widget, int pointSize, bool bold)
{
    QTest::newRow(name) << widget << pointSize << bold;
}

inline void fontRow()
{
    QFETCH(QWidget *, widget);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    QCOMPARE(widget->font().pointSize(), pointSize);
    QCOMPARE(widget->font().bold(), bold);
}

inline void styleSheetColumns()
{
    QTest::addColumn<QWidget *>("widget");
    QTest::addColumn<QString>("styleSheet");
}

inline void styleSheet(const char *name, QWidget *widget, const char *sheet)
{
    QTest::newRow(name) << widget << QString::fromUtf8(sheet);
}

inline void styleSheetRow()
{
    QFETCH(QWidget *, widget);
    QFETCH(QString, styleSheet);
    QCOMPARE(widget->styleSheet(), styleSheet);
}

inline void gridPlaceColumns()
{
    QTest::addColumn<QGridLayout *>("grid");
    QTest::addColumn<QObject *>("item");
    QTest::addColumn<QVector<int>>("place");
}

inline void gridPlace(const char *name, QGridLayout *grid, QObject *item, int row, int column, int rowSpan,
                      int columnSpan)
{
    QTest::newRow(name) << grid << item << QVector<int>{row, column, rowSpan, columnSpan};
}

inline void gridPlaceRow()
{
    QFETCH(QGridLayout *, grid);
    QFETCH(QObject *, item);
    QFETCH(QVector<int>, place);
    QCOMPARE(gridPosition(grid, item), place);
}

// A read-out and the widest text it can show (columns "readOut" and "text").
inline void readOutColumns()
{
    QTest::addColumn<QWidget *>("readOut");
    QTest::addColumn<QString>("text");
}

// The read-out set offscreen to that text: all of it fits, nothing is cut at the right edge or
// at the top and bottom. The read-out shows what it showed before afterwards.
inline void readOutFitsRow()
{
    QFETCH(QWidget *, readOut);
    QFETCH(QString, text);
    const QVariant kept = readOut->property("text");
    readOut->setProperty("text", text);
    const QSize needed = readOut->sizeHint();
    readOut->setProperty("text", kept);
    QVERIFY2(needed.width() <= readOut->width() && needed.height() <= readOut->height(),
             qPrintable(QString("%1 needs %2 x %3, has %4 x %5")
                            .arg(text)
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(readOut->width())
                            .arg(readOut->height())));
}

// The page form's five scroll areas: the block view and the plots on the home page, then the
// design, register and pin-demo pages; the two on the home page keep a minimum size.
template <class Ui>
void scrollAreaRows(const Ui &ui)
{
    QTest::addColumn<QScrollArea *>("area");
    QTest::addColumn<QWidget *>("content");
    QTest::addColumn<QWidget *>("pageWidget");
    QTest::addColumn<QSize>("minimum");

    QTest::newRow("block view") << ui.scrollArea << ui.scrollAreaWidgetContents << ui.homePage << QSize(780, 280);
    QTest::newRow("plots") << ui.scrollArea_2 << ui.scrollAreaWidgetContents_5 << ui.homePage << QSize(780, 400);
    QTest::newRow("design") << ui.scrollArea_4 << ui.scrollAreaWidgetContents_4 << ui.designPage << QSize(0, 0);
    QTest::newRow("register") << ui.scrollArea_3 << ui.scrollAreaWidgetContents_2 << ui.registerPage << QSize(0, 0);
    QTest::newRow("pin demo") << ui.scrollArea_6 << ui.scrollAreaWidgetContents_6 << ui.pinDemoPage << QSize(0, 0);
}

inline void scrollAreaRow()
{
    QFETCH(QScrollArea *, area);
    QFETCH(QWidget *, content);
    QFETCH(QWidget *, pageWidget);
    QFETCH(QSize, minimum);

    QCOMPARE(area->widget(), content);
    QVERIFY(area->widgetResizable());
    QCOMPARE(area->parentWidget(), pageWidget);
    QCOMPARE(content->minimumSize(), minimum);
}

// A button shows the picture of its path (column "path"), compared pixel for pixel with the
// resource in each mode given, at the icon size of column "iconSize" where that is valid.
inline void iconRow(QAbstractButton *button, std::initializer_list<QIcon::Mode> modes)
{
    QFETCH(QString, path);
    QFETCH(QSize, iconSize);

    QVERIFY2(QFile::exists(path), qPrintable(path));
    QVERIFY(!button->icon().isNull());
    const QIcon expected(path);
    for (QIcon::Mode mode : modes)
        COMPARE_PICTURES(button->icon().pixmap(16, 16, mode).toImage(), expected.pixmap(16, 16, mode).toImage());
    if (iconSize.isValid())
        QCOMPARE(button->iconSize(), iconSize);
}

// A spin box's range and step, its starting value, and whether it is for reading only (then
// without arrows): the columns "box", "minimum", "maximum", "decimals", "step", "value" and
// "readOnly" that spinBoxColumns adds.
inline void spinBoxColumns()
{
    QTest::addColumn<QDoubleSpinBox *>("box");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("readOnly");
}

inline void spinBoxSettingsRow()
{
    QFETCH(QDoubleSpinBox *, box);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(bool, readOnly);

    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->decimals(), decimals);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->isReadOnly(), readOnly);
    QCOMPARE(box->buttonSymbols(), readOnly ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
}

// A wire of the block view: a raised horizontal line on its ground colour, drawn black, its
// texts white while active (black when disabled).
inline void checkWire(QFrame *wire, const QColor &ground, std::initializer_list<QPalette::ColorRole> blackRoles,
                      std::initializer_list<QPalette::ColorRole> textRoles)
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    QCOMPARE(wire->frameShape(), QFrame::HLine);
    QCOMPARE(wire->frameShadow(), QFrame::Raised);
    const QPalette p = wire->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = g == QPalette::Disabled ? black : white;
        QCOMPARE(p.color(g, QPalette::Window), ground);
        QCOMPARE(p.color(g, QPalette::Base), ground);
        QCOMPARE(p.color(g, QPalette::Button), ground);
        for (QPalette::ColorRole role : blackRoles)
            QCOMPARE(p.color(g, role), black);
        for (QPalette::ColorRole role : textRoles)
            QCOMPARE(p.color(g, role), text);
        QCOMPARE(p.color(g, QPalette::BrightText), white);
        QCOMPARE(p.color(g, QPalette::ToolTipBase), QColor(255, 255, 220));
    }
}

// The tab pages by object name and caption, in order.
// The page at a tab, looking through the scroll area a dock puts each of its pages in.
inline QWidget *pageAt(QTabWidget *tabs, int index)
{
    QWidget *shown = tabs->widget(index);
    if (auto *area = qobject_cast<QScrollArea *>(shown))
        return area->widget();
    return shown;
}

inline void checkTabs(QTabWidget *tabs, const QStringList &pages, const QStringList &captions)
{
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(pageAt(tabs, i)->objectName(), pages[i]);
        QCOMPARE(tabs->tabText(i), captions[i]);
    }
}

inline void showPage(QTabWidget *tabs, QWidget *page)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (pageAt(tabs, i) == page)
            tabs->setCurrentIndex(i);
}

// A dock's pages, each scrolled to its end in turn: the side tabs neither move nor leave the
// dock, every tab shows whole in the tab bar, and only the page scrolls, never the tabs.
inline void checkTabsStayPut(QDockWidget &dock, QScrollArea *tabsArea, QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    const QPoint barAt = bar->mapTo(&dock, QPoint());
    QVERIFY(bar->mapTo(&dock, QPoint(0, bar->height())).y() <= dock.height());
    for (int j = 0; j < tabs->count(); ++j)
        QVERIFY2(bar->rect().contains(bar->tabRect(j)), qPrintable(tabs->tabText(j) + " is out of sight"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto *page = qobject_cast<QScrollArea *>(tabs->widget(i));
        QVERIFY2(page, qPrintable(tabs->tabText(i) + " does not scroll on its own"));
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(bar->mapTo(&dock, QPoint()), barAt);
        QCOMPARE(tabsArea->verticalScrollBar()->maximum(), 0);
        QVERIFY(!page->horizontalScrollBar()->isVisible());
        // A click where a tab is drawn opens that tab.
        for (int j = 0; j < tabs->count(); ++j)
            QCOMPARE(bar->tabAt(bar->tabRect(j).center()), j);
    }
}

// Every caption, choice and value of a dock's pages shows whole at the dock's own width:
// no label, combo box or spin box narrower than its text needs.
inline void checkTextsShowWhole(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // A page the form lays out at fixed spots keeps the sizes the form gave it.
        if (!pageAt(tabs, i)->layout())
            continue;
        for (QWidget *w : pageAt(tabs, i)->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // Widgets the form places at fixed spots, or caps in width, keep the size it gave.
            const QLayout *layout = w->parentWidget() ? w->parentWidget()->layout() : nullptr;
            if (!layout || layout->indexOf(w) < 0 || w->maximumWidth() < w->minimumSizeHint().width())
                continue;
            const QString where = tabs->tabText(i) + ": " + w->objectName();
            if (auto *label = qobject_cast<QLabel *>(w)) {
                if (label->text().isEmpty())
                    continue;
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height()
                                 + label->contentsMargins().top() + label->contentsMargins().bottom(),
                             qPrintable(where + " \"" + label->text() + "\" is cut"));
                else
                    QVERIFY2(label->width() >= label->minimumSizeHint().width(),
                             qPrintable(where + " \"" + label->text() + "\" is cut"));
            } else if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)) {
                QVERIFY2(w->width() >= w->minimumSizeHint().width(),
                         qPrintable(where + QString(" is %1 wide, needs %2").arg(w->width()).arg(w->minimumSizeHint().width())));
            }
        }
    }
}

// An object's Qt properties as the table gives them; keys that start with "@" name a check of
// the test's own, which `special` makes. Stops at the first failure and says at which key.
inline void checkProperties(QObject *object, const QVariantMap &props,
                            const std::function<void(const QString &, const QVariant &)> &special)
{
    for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
        const QString key = it.key();
        if (key.startsWith('@')) {
            special(key, it.value());
            if (QTest::currentTestFailed())
                qWarning() << "while checking" << key;
        } else {
            const QVariant shown = object->property(qPrintable(key));
            QVERIFY2(shown.isValid(), qPrintable("no property " + key));
            if (it.value().type() == QVariant::Double)
                QVERIFY2(qFuzzyCompare(shown.toDouble(), it.value().toDouble()),
                         qPrintable(key + ": " + shown.toString()));
            else if (it.value().type() == QVariant::Int && shown.canConvert<int>())
                QVERIFY2(shown.toInt() == it.value().toInt(), qPrintable(key + ": " + shown.toString()));
            else
                QVERIFY2(shown == it.value(), qPrintable(key + ": " + shown.toString()));
        }
        if (QTest::currentTestFailed())
            return;
    }
}

// A label in rich text that reads `shown`, in 8 points; hands back the format of its first
// fragment where the caller checks more of it.
inline void checkRichText8pt(QObject *object, const QString &shown, QTextCharFormat *first = nullptr)
{
    auto *label = qobject_cast<QLabel *>(object);
    QCOMPARE(label->textFormat(), Qt::RichText);
    QTextDocument document;
    document.setHtml(label->text());
    QCOMPARE(document.toPlainText(), shown);
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    QCOMPARE(format.fontPointSize(), 8.0);
    if (first)
        *first = format;
}

// A table of a form's objects: by object name, the exact class and what it must show (Qt
// properties and "@" checks, as checkProperties takes them).
inline void formObjectColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QVariantMap>("props");
}

// One row of that table: the object of that name under `root` (or `root` itself), of exactly
// that class, showing what the row says; `special(object, key, expected)` makes the "@" checks.
template <class Special>
void formObjectRow(QObject *root, const Special &special)
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QVariantMap, props);

    QObject *object = root->objectName() == name ? root : root->findChild<QObject *>(name);
    QVERIFY2(object, "no such object");
    QCOMPARE(QString::fromLatin1(typeid(*object).name()), cls);
    checkProperties(object, props, [&](const QString &key, const QVariant &expected) {
        special(object, key, expected);
    });
}

// The "@" checks both configuration docks make alike. Other objects are named relative to the
// dock.
inline bool isDockKey(const QString &key)
{
    static const QStringList keys = {"@icon", "@features", "@dockWidget", "@layoutOf", "@scroll",
                                     "@scrollAreaWidget", "@columns"};
    return keys.contains(key);
}

inline void checkDockKey(QDockWidget &dock, QObject *object, const QString &key, const QVariant &expected)
{
    QWidget *widget = qobject_cast<QWidget *>(object);
    auto named = [&dock](const QString &name) { return dock.findChild<QWidget *>(name); };
    if (key == "@icon") {
        const QString path = expected.toString();
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(!widget->windowIcon().isNull());
        COMPARE_PICTURES(widget->windowIcon().pixmap(32, 32).toImage(), QIcon(path).pixmap(32, 32).toImage());
    } else if (key == "@features") {
        QCOMPARE(int(dock.features()), expected.toInt());
    } else if (key == "@dockWidget") {
        QCOMPARE(dock.widget(), widget);
    } else if (key == "@layoutOf") {
        QWidget *owner = named(expected.toString());
        QVERIFY(owner);
        QCOMPARE(static_cast<QObject *>(owner->layout()), object);
    } else if (key == "@scroll") {
        auto *area = qobject_cast<QScrollArea *>(object);
        QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    } else if (key == "@scrollAreaWidget") {
        auto *area = qobject_cast<QScrollArea *>(named(expected.toString()));
        QVERIFY(area);
        QCOMPARE(area->widget(), widget);
    } else if (key == "@columns") {
        QCOMPARE(qobject_cast<QGridLayout *>(object)->columnCount(), expected.toInt());
    } else {
        QFAIL(qPrintable("no such check: " + key));
    }
}

} // namespace formcheck
