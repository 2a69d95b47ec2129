// Each register a page reads, described once: one row per register, in the order the page reads
// them, with what every path needs to know of it. The placement, the read again after a restart
// or a preset, the read before a state file is saved or opened, the read tick's refresh, the
// record's bindings of the controls, what a value is converted through, the order rules and the
// composers of a word spread over several choices all walk the rows; none keeps a list of its
// own, so that a register is added in one place and no path misses it.
//
//   column      what it says of the register
//   command     its code, and name: the event log's word for it
//   paths       which reads read it (Path): the placement, a restart, a state file, the tick
//   through     the settings its real value is converted through (a current-limit setting, a sense
//               range or resistor): without them known the page has no value of it (ChipHolds)
//   keptAbove   limits it stays at or above, and keptBelow, at or below (the order rules); each
//               pair is named on both of its rows
//   controls    the controls that show it (a dock box or combo, its design-page twin, a register
//               page field); derived, the values the page derives from it
//   listeners   the controls that show it in a way of their own (a listener of the record's, not
//               the record's bindings: a block view's tint and button), which the bindings leave
//               alone; may be empty
//   unit        the unit its real value is shown in, for a register the page reads as a real value
//               through its coefficients (a limit); empty for one of choices
//   fields      its fields, each with the control that chooses it: one decode, one encode
//   read        reads it without writing, into the page's record and its controls; false when the
//               read did not come through (the read names itself to the tally it runs in)
#pragma once

#include "chipHolds.h"
#include "heldControls.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QWidget;

namespace registerTable {

// The reads that read a register.
enum Path : unsigned {
    Placement = 1u << 0,  // the page's set-up
    Restart = 1u << 1,    // the chip may hold other settings: it restarted, was preset, came back
    File = 1u << 2,       // before a state file is saved or opened
    Tick = 1u << 3,       // the read tick's refresh
};
// A setting or limit the page shows from the chip is read on each of these.
constexpr unsigned settingPaths = Placement | Restart | File;

// One field of a register word: the bits it takes, mask at shift.
struct Field
{
    uint32_t mask = 0;
    int shift = 0;

    uint32_t from(uint32_t word) const { return (word >> shift) & mask; }
    // The word with the field set to value, its other bits as they were.
    uint32_t into(uint32_t word, uint32_t value) const
    {
        return (word & ~(mask << shift)) | ((value & mask) << shift);
    }
};

template <class Page>
struct Row
{
    using Controls = std::function<QList<QWidget *>(Page &)>;
    // A field and the control that chooses it.
    struct Choice
    {
        Field field;
        std::function<QWidget *(Page &)> control;
    };

    uint8_t command = 0;
    const char *name = "";
    unsigned paths = 0;
    QList<uint8_t> through;
    QList<uint8_t> keptAbove;
    QList<uint8_t> keptBelow;
    Controls controls;
    Controls derived;
    Controls listeners;
    const char *unit = "";
    QList<Choice> fields;
    std::function<bool(Page &)> read;

    bool readOn(Path path) const { return (paths & path) != 0; }
    // Read as a real value through its coefficients (unit).
    bool isReal() const { return unit && *unit; }
};

template <class Page>
class Table
{
public:
    Table() = default;
    Table(std::initializer_list<Row<Page>> rows) : all(rows) {}
    explicit Table(QList<Row<Page>> rows) : all(std::move(rows)) {}

    const QList<Row<Page>> &rows() const { return all; }
    bool isEmpty() const { return all.isEmpty(); }

    // The row of the register; null for one the page does not read.
    const Row<Page> *row(uint8_t command) const
    {
        for (const Row<Page> &each : all)
            if (each.command == command)
                return &each;
        return nullptr;
    }
    QString nameOf(uint8_t command) const
    {
        const Row<Page> *found = row(command);
        return found ? QString::fromLatin1(found->name) : QString();
    }

    // The registers the path reads, in the order it reads them.
    QList<uint8_t> commands(Path path) const
    {
        QList<uint8_t> found;
        for (const Row<Page> &each : all)
            if (each.readOn(path))
                found << each.command;
        return found;
    }
    QList<uint8_t> commands() const
    {
        QList<uint8_t> found;
        for (const Row<Page> &each : all)
            found << each.command;
        return found;
    }

    // The registers whose real value is converted through setting.
    QList<uint8_t> convertedThrough(uint8_t setting) const
    {
        QList<uint8_t> found;
        for (const Row<Page> &each : all)
            if (each.through.contains(setting))
                found << each.command;
        return found;
    }

    // The limits the register is kept in order with: those it stays at or below (above it) and
    // those it stays at or above (below it), from both rows of each pair.
    QList<uint8_t> limitsAbove(uint8_t command) const
    {
        return partners(command, &Row<Page>::keptBelow, &Row<Page>::keptAbove);
    }
    QList<uint8_t> limitsBelow(uint8_t command) const
    {
        return partners(command, &Row<Page>::keptAbove, &Row<Page>::keptBelow);
    }

    // Binds every row to the page's record: its controls show the record's value of it, its
    // derived values need it (and so whatever it is converted through), and the record knows what
    // its value is converted through.
    void bind(Page &page, ChipHolds &record, HeldControls &held) const
    {
        for (const Row<Page> &each : all) {
            if (!each.through.isEmpty())
                record.convertedThrough(each.command, each.through);
            if (each.controls)
                held.shows(each.command, each.controls(page));
            // A derived value is no control of the register: a write that moves it puts no
            // doubt on the register it is derived from (HeldControls::derives).
            if (each.derived)
                for (QWidget *control : each.derived(page))
                    held.derives(control, {each.command});
        }
    }

    // Reads every register the path reads, in the table's order, without writing. The names of
    // those that did not come through, in that order.
    QStringList read(Page &page, Path path) const
    {
        QStringList failed;
        for (const Row<Page> &each : all)
            if (each.readOn(path) && each.read && !each.read(page))
                failed << QString::fromLatin1(each.name);
        return failed;
    }

    // The value of each field of the register in word, in the row's order.
    static QList<uint32_t> decode(const Row<Page> &row, uint32_t word)
    {
        QList<uint32_t> values;
        for (const auto &choice : row.fields)
            values << choice.field.from(word);
        return values;
    }
    // The word made of kept (the bits no field takes) and values, one per field.
    static uint32_t encode(const Row<Page> &row, uint32_t kept, const QList<uint32_t> &values)
    {
        uint32_t word = kept;
        for (int i = 0; i < row.fields.size() && i < values.size(); ++i)
            word = row.fields[i].field.into(word, values[i]);
        return word;
    }

private:
    // own: the row's list that names the partners on this side; onOther: the other rows' list
    // that names this one as theirs on the same side.
    QList<uint8_t> partners(uint8_t command, QList<uint8_t> Row<Page>::*own, QList<uint8_t> Row<Page>::*onOther) const
    {
        QList<uint8_t> found;
        if (const Row<Page> *mine = row(command))
            found = (*mine).*own;
        for (const Row<Page> &each : all)
            if (((each).*onOther).contains(command) && !found.contains(each.command))
                found << each.command;
        return found;
    }

    QList<Row<Page>> all;
};

} // namespace registerTable
