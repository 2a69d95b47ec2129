// The controls that show what the page's record holds (ChipHolds), in one of the record's three
// states per register, and nothing else sets that look: a dock box or combo, its twin on the
// design page, the coefficient editor's copy, a register-page field, and a design value the page
// derives from a register all show the record's value, or no value and take no input while the
// record has none.
//
//   state (ChipHolds::Shown)   what a control of the register looks like
//   Unread                     disabled; its number fields show no text (whatever value, range or
//                              style sheet the page gives them meanwhile), its choices no item; a
//                              limit box keeps the range its coefficients give
//   Known                      enabled as the page left it, its value shown
//   Stale                      enabled, its value shown with the text greyed
//
// The record moves a register between the states (see chipHolds.h); every change is put on the
// register's controls at once. A control shown from several registers (a design value derived
// from the sense resistor and the current-limit range) is Unread while any of them is, Stale while
// any is, Known only when all are. The page's writes (pageWrite::Writer) tell the record through
// here what their controls leave in doubt (doubt) and what a read back confirmed (confirm); the
// state file asks here which controls have a value to save (shownFromChip).
#pragma once

#include "chipHolds.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

class QWidget;

class HeldControls : public QObject
{
public:
    explicit HeldControls(ChipHolds &record);
    ~HeldControls() override;
    HeldControls(const HeldControls &) = delete;
    HeldControls &operator=(const HeldControls &) = delete;

    // The controls show the register's value (a null control is skipped). Each is shown at once
    // as the record says.
    void shows(uint8_t command, std::initializer_list<QWidget *> controls);
    void shows(uint8_t command, const QList<QWidget *> &controls);
    // The control shows a value the page derives from every one of the registers.
    void derives(QWidget *control, std::initializer_list<uint8_t> commands);

    // The state of what the control shows: that of its registers, or of the nearest control
    // around it that shows one (a limit box's fields). Known for a control that shows none.
    ChipHolds::Shown state(const QWidget *control) const;
    // Whether the control, or one around it, shows a register of the record.
    bool showsRegister(const QWidget *control) const;
    // The registers the control shows, or the nearest control around it that shows one; none for
    // a value the page derives from registers (it writes none of them).
    QList<uint8_t> registers(const QWidget *control) const;

    // The registers the controls show (a write the chip may not have carried, whose read back
    // failed), or that a read back confirmed (ChipHolds::doubt, ChipHolds::confirm). A value the
    // page derives names none of its registers here: a write moves it with the control of the
    // register it writes, and the others it follows were not asked of the chip.
    void doubt(const QList<QWidget *> &controls);
    void confirm(const QList<QWidget *> &controls);
    // The registers the control shows cannot be converted now (ChipHolds::forget).
    void forget(const QWidget *control);
    // The chip took value in the register the control shows (a write of it came through): the
    // record holds it (ChipHolds::holds). Nothing for a control that shows several registers, or
    // none.
    void took(const QWidget *control, uint32_t value);

    // The page's record of a control's registers: the one that shows it, or null for a control
    // that shows no register (a design input, a page without a chip).
    static HeldControls *of(const QWidget *control);

    // The entries of a page's state map whose widgets have a value the chip gave; the keys of the
    // others (no read of their register came through) are added to leftOut.
    template <class W>
    QMap<QString, W *> shownFromChip(const QMap<QString, W *> &map, QStringList &leftOut) const
    {
        QMap<QString, W *> shown;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (state(it.value()) == ChipHolds::Shown::Unread)
                leftOut << it.key();
            else
                shown.insert(it.key(), it.value());
        }
        return shown;
    }

protected:
    // A control held without a value that something enables meanwhile is held again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls bound to a register, in the order they were named, and the registers each
    // control shows.
    const QWidget *boundAround(const QWidget *control) const;
    // The registers the controls show themselves (not through a value derived from them), each
    // once, in the order the controls name them.
    QList<uint8_t> registersShownBy(const QList<QWidget *> &controls) const;
    ChipHolds::Shown stateOfBound(const QWidget *control) const;
    void showState(QWidget *control);
    void registerShown(uint8_t command);

    ChipHolds &record;
    QHash<uint8_t, QList<QPointer<QWidget>>> controlsOf;
    QHash<const QWidget *, QList<uint8_t>> registersOf;
    QSet<const QWidget *> derived;
};
