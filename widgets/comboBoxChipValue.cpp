#include "comboBoxChipValue.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVariant>

namespace comboBoxChipValue {

namespace {

const char *const unlistedProperty = "hvnUnlistedChipValue";
const char *const unlistedIndexProperty = "hvnUnlistedChipIndex";
const char *const painterName = "hvnUnlistedChipValuePainter";

// Paints the box's label with the chip's value while no choice is current. The box's own
// placeholder text would do it, but the Fusion style of Qt 5 does not draw it.
class UnlistedValuePainter : public QObject
{
public:
    explicit UnlistedValuePainter(QComboBox *combo) : QObject(combo), combo(combo)
    {
        setObjectName(QLatin1String(painterName));
        combo->installEventFilter(this);
        // A choice made, by the user or by a read, ends the unlisted value. The box's present
        // index decides, not the signal's: a refused choice whose slot put the chip's unlisted
        // value back reaches this receiver after that, still carrying the refused index.
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [combo] {
            if (combo->currentIndex() >= 0) {
                combo->setProperty(unlistedProperty, QVariant());
                combo->setProperty(unlistedIndexProperty, QVariant());
            }
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != combo || event->type() != QEvent::Paint || combo->isEditable()
            || combo->currentIndex() >= 0)
            return false;
        const QString text = combo->property(unlistedProperty).toString();
        if (text.isEmpty())
            return false;
        // As the box paints an item of its own.
        QStylePainter painter(combo);
        painter.setPen(combo->palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        if (combo->hasFocus())
            option.state |= QStyle::State_Selected;
        option.subControls = QStyle::SC_All;
        option.currentText = text;
        option.iconSize = combo->iconSize();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }

private:
    QComboBox *combo;
};

// The box sizes itself for its choices only; the chip's value is no choice, and a box made
// for "1" to "64" cut "Code 13 (unlisted)" short. It is given the room that text needs, as a
// choice of that length would, whatever width its form capped it at. Never narrowed again:
// the box would jump each time the chip's value comes and goes.
void makeRoomFor(QComboBox *combo, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QFontMetrics metrics = combo->fontMetrics();
    const int needed =
        combo->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(metrics.horizontalAdvance(text), metrics.height()),
                               combo)
            .width();
    if (combo->maximumWidth() < needed)
        combo->setMaximumWidth(needed);
    if (combo->minimumWidth() < needed)
        combo->setMinimumWidth(needed);
}

// index: the value's place in the box's numbering, or an invalid variant where it has none.
void showUnlisted(QComboBox *combo, const QString &text, const QVariant &index)
{
    if (!combo->findChild<UnlistedValuePainter *>(QLatin1String(painterName), Qt::FindDirectChildrenOnly))
        new UnlistedValuePainter(combo);
    makeRoomFor(combo, text);
    combo->setProperty(unlistedProperty, text);
    combo->setProperty(unlistedIndexProperty, index);
    combo->setCurrentIndex(-1);
    combo->update();
}

} // namespace

void show(QComboBox *combo, int index, long code)
{
    if (!combo)
        return;
    if (index >= 0 && index < combo->count()) {
        combo->setProperty(unlistedProperty, QVariant());
        combo->setProperty(unlistedIndexProperty, QVariant());
        combo->setCurrentIndex(index);
        return;
    }
    showUnlisted(combo, QStringLiteral("Code %1 (unlisted)").arg(code), index);
}

void showNone(QComboBox *combo)
{
    if (!combo)
        return;
    const bool unlisted = combo->property(unlistedProperty).isValid();
    combo->setProperty(unlistedProperty, QVariant());
    combo->setProperty(unlistedIndexProperty, QVariant());
    if (combo->currentIndex() >= 0)
        combo->setCurrentIndex(-1);
    else if (unlisted)
        combo->update();
}

std::optional<int> shownIndex(const QComboBox *combo)
{
    if (!combo)
        return std::nullopt;
    if (combo->currentIndex() >= 0)
        return combo->currentIndex();
    const QVariant index = combo->property(unlistedIndexProperty);
    if (!index.isValid() || combo->property(unlistedProperty).toString().isEmpty())
        return std::nullopt;
    return index.toInt();
}

QString shownText(const QComboBox *combo)
{
    if (!combo)
        return QString();
    if (combo->currentIndex() >= 0)
        return combo->currentText();
    return combo->property(unlistedProperty).toString();
}

void showSameAs(QComboBox *target, const QComboBox *source)
{
    if (!target || !source || source->currentIndex() >= 0)
        return;
    const QString text = source->property(unlistedProperty).toString();
    if (!text.isEmpty())
        showUnlisted(target, text, QVariant());
}

} // namespace comboBoxChipValue
