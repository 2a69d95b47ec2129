/*
 * Turns widget lists that run from the top bit down into arrays indexed by bit number, through
 * which texts, marks and status values reach the cells. Tool tips overwrite each other, so order
 * counts: copyToolTipsToCaptions takes what the indicators hold at that moment, and the tip from
 * markUnsupported stays only if no later call replaces it.
 */
#include "statusBitCells.h"

// The header's extern declaration gives this array external linkage, which a namespace-scope const
// otherwise lacks.
const QString spinBoxStyleSheets[2] = {
    QString::fromLatin1("QSpinBox { background-color: white; }"),
    QString::fromLatin1("QSpinBox { background-color: orange; }"),
};

namespace {

const char notSupported[] = "Not supported -- always 0.";

} // namespace

StatusBitView::StatusBitView(std::initializer_list<QLabel *> captions,
                             std::initializer_list<QSpinBox *> indicators)
    : bits(static_cast<int>(captions.size()))
{
    Q_ASSERT(captions.size() == indicators.size() && bits <= maxBits);
    // Decrementing before use puts the first of 8 captions at index 7 and the last at 0.
    int bit = bits;
    for (QLabel *label : captions)
        caption[--bit] = label;
    bit = bits;
    for (QSpinBox *spinBox : indicators)
        indicator[--bit] = spinBox;
}

void StatusBitView::setTexts(const StatusBitText *rows) const
{
    const int top = bits - 1;
    for (int row = 0; row < bits; ++row)
        caption[top - row]->setText(QString::fromUtf8(rows[row].caption));
    for (int row = 0; row < bits; ++row) {
        if (rows[row].toolTip)
            indicator[top - row]->setToolTip(QString::fromUtf8(rows[row].toolTip));
    }
}

void StatusBitView::copyToolTipsToCaptions() const
{
    for (int bit = bits - 1; bit >= 0; --bit)
        caption[bit]->setToolTip(indicator[bit]->toolTip());
}

void StatusBitView::markUnsupported(unsigned mask) const
{
    const QString tip = QString::fromLatin1(notSupported);
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (!(mask & (1u << bit)))
            continue;
        caption[bit]->setToolTip(tip);
        indicator[bit]->setToolTip(tip);
        indicator[bit]->setEnabled(false);
    }
}

void StatusBitView::show(unsigned status) const
{
    for (int bit = bits - 1; bit >= 0; --bit) {
        QSpinBox *cell = indicator[bit];
        // A status of 0x05 gives 1 in bits 2 and 0 and 0 elsewhere; status bits above the box's
        // top bit are ignored.
        cell->setValue((status >> bit) & 1);
        cell->setStyleSheet(spinBoxStyleSheets[cell->value() ? 1 : 0]);
    }
}
