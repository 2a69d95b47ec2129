// The bench of the tests of what a placed chip page writes for its user.
#include "WindowWritesBench.h"

#include "BaseDeviceStackedWidget.h"
#include "Dialog_coefficient.h"
#include "ModalAnswerer.h"
#include "ShellTreeSupport.h"
#include "chipPages.h"
#include "hvn_1st_gen_common.h"
#include "hvn_2nd_gen_common.h"

#include <PMBusLib.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QtTest>

#include <cmath>
#include <map>

namespace writetest {

namespace {

// The registers a page writes, as the chip holds them: a refused write changes none of them.
const std::vector<int> firstGenRegisters = {0x01, 0x43, 0x4F, 0x51, 0x57, 0x58, 0x5D, 0xD3,
                                            0xD4, 0xD7, 0xD8, 0xD9, 0xDB, 0xE3, 0xE4};
// chipState reads this list for a second-generation page. A register missing from it can change
// without a test noticing, so a newly written one belongs here.
const std::vector<int> secondGenRegisters = {0x01, 0x35, 0x38, 0x39, 0x43, 0x47, 0x4F, 0x51, 0x55, 0x57, 0x58,
                                             0x59, 0x5B, 0x5D, 0x5E, 0x5F, 0x68, 0xD4, 0xD8, 0xD9, 0xDB, 0xE3,
                                             0xE4, 0xE7, 0xE8, 0xE9, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1};

// The first generation converts with coefficients the page computes from its design values.
const std::vector<int> firstGenCoefficients = {0x43, 0x4F, 0x51, 0x57, 0x58, 0x5D, 0x88, 0x89, 0x8B, 0x8D,
                                               0x97, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xDE, 0xDF, 0xE3, 0xE4};

} // namespace

// The address is hexadecimal text without a prefix. The pointer refers to a string literal and
// stays valid; a model not in the table makes at() throw std::out_of_range.
const char *addressOf(const QString &model)
{
    static const std::map<QString, const char *> addresses = {
        {"QP7140", "40"}, {"QP7140I", "41"}, {"QP7240", "42"}, {"QP7250", "43"},
        {"QP7310", "44"}, {"QP7320", "45"}, {"QP7410", "46"}, {"QP7420", "47"}};
    return addresses.at(model);
}

// Only the keys of before are visited. A control that is gone afterwards is compared with a
// default Shown, and one that is new in after is not reported. Shown's own comparison decides, so
// an entry need not follow from the texts alone.
QStringList differences(const QMap<QString, Shown> &before, const QMap<QString, Shown> &after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(": ") + it.value().text + QStringLiteral(" -> ") +
                           after.value(it.key()).text;
    return changed;
}

// True as soon as one enabled part, the control itself or a descendant, has the palette of greyed
// text. Disabled parts are skipped because grey is their proper look.
bool greyedText(QWidget *control)
{
    QList<QWidget *> parts = control->findChildren<QWidget *>();
    // findChildren returns descendants only, so the control itself is added by hand.
    parts.prepend(control);
    for (QWidget *part : parts) {
        if (!part->isEnabled())
            continue;
        // Both roles have to match their disabled colour: a part whose Text is grey but whose
        // ButtonText is not does not count.
        const QPalette palette = part->palette();
        bool grey = true;
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
            grey = grey && palette.color(QPalette::Active, role) == palette.color(QPalette::Disabled, role);
        if (grey)
            return true;
    }
    return false;
}

void WindowWritesBench::startBench()
{
    // Set before the window exists, so that the lookup is there for every placement through it.
    MainWindow::setDevicePageLookup(&chipPageClassFor);
    // The options are set before the start, and the noise is zero so that readings repeat from one
    // comparison to the next.
    sim.options().ports = {0};
    sim.options().noise = 0;
    std::string error;
    QVERIFY2(sim.start(&error), error.c_str());
    w = windowtest::newMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(shelltree::deviceRow(w, "40"));
}

void WindowWritesBench::stopBench()
{
    // The order matters: the page is unplaced while its window and the simulator still exist, then
    // the window goes, and the simulator stops last.
    unplace();
    delete w;
    w = nullptr;
    sim.stop();
}

void WindowWritesBench::endRow()
{
    // Injections are cleared first, so that an unplacing below, and the next row, meet a chip that
    // answers normally.
    QVERIFY(sim.clearInjections());
    // A failed row may leave its page out of step with the chip: the next row starts afresh.
    if (QTest::currentTestFailed())
        unplace();
}

void WindowWritesBench::unplace()
{
    // The window is null when the bench failed to start, and stopBench still comes through here.
    if (w && w->devicePlaced)
        w->unplaceDevice();
    // Cleared even when nothing was placed, so the next place() cannot take the shortcut for a
    // page that is already there.
    placedModel.clear();
}

// Returns the register's code, or 0x10000 when the reply holds no hexadecimal number. That value
// needs 17 bits, so it cannot be mistaken for the content of a 16-bit register.
uint WindowWritesBench::chipCode(int command)
{
    // The code is what follows the first space of the reply: a second word of 1A gives 26.
    const QString held = QString::fromStdString(
        sim.command(QStringLiteral("GET 0x%1 0x%2").arg(chipAddress, 0, 16).arg(command, 0, 16).toStdString()));
    bool ok = false;
    const uint code = held.section(' ', 1).toUInt(&ok, 16);
    return ok ? code : 0x10000u;
}

// Returns an empty string when everything agrees, otherwise the disagreements joined by
// semicolons. The limit box is looked up in the dock and its optional twin on the page.
QString WindowWritesBench::boxAgainstChip(const QString &name, int command, const char *twin)
{
    QWidget *box = root(Dock)->findChild<QWidget *>(name);
    auto *hex = box ? box->findChild<QSpinBox *>(QStringLiteral("hexSpinBox")) : nullptr;
    auto *value = box ? box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox")) : nullptr;
    if (!hex || !value)
        return name + QStringLiteral(": no such limit box");
    QStringList wrong;
    // A mismatch is reported only if both the value cut to 16 bits and the displayed text differ
    // from the chip: a box holding -2 becomes FFFE and agrees with a register of FFFE.
    const uint code = chipCode(command);
    // The signed boxes show a negative code in two's complement; the register holds 16 bits.
    if ((uint(hex->value()) & 0xFFFFu) != code && hex->text() != QString::number(code, 16).toUpper())
        wrong << QStringLiteral("%1 shows code %2, the chip holds %3").arg(name, hex->text()).arg(code, 0, 16);
    // The twin may differ by half a step of the limit box, with 1e-9 added for floating-point
    // error: with a step of 0.1 a gap of 0.05 passes and 0.06 is reported.
    if (twin) {
        auto *other = root(Page)->findChild<QDoubleSpinBox *>(QString::fromLatin1(twin));
        if (!other)
            wrong << QStringLiteral("%1: no such twin").arg(twin);
        else if (std::abs(other->value() - value->value()) > value->singleStep() / 2.0 + 1e-9)
            wrong << QStringLiteral("%1 shows %2, its box %3").arg(twin).arg(other->value()).arg(value->value());
    }
    return wrong.join(QStringLiteral("; "));
}

void WindowWritesBench::setLimit(const QString &name, double fraction)
{
    QWidget *box = root(Dock)->findChild<QWidget *>(name);
    auto *value = box ? box->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox")) : nullptr;
    QVERIFY2(value, qPrintable(name));
    value->setValue(value->minimum() + fraction * (value->maximum() - value->minimum()));
    // Lets reactions that were queued by the change run before the caller looks at the chip or the
    // page.
    QCoreApplication::processEvents();
}

bool WindowWritesBench::place(const QString &model)
{
    // A page of the same model is kept as it stands, without a reset, so changes made by earlier
    // rows carry over.
    if (placedModel == model && w->devicePlaced)
        return true;
    unplace();
    // Parsed as base 16, so "40" becomes 64; chipCode and chipState print it as hexadecimal again
    // for the simulator.
    chipAddress = QString(addressOf(model)).toInt(nullptr, 16);
    const std::string address = "0x" + std::string(addressOf(model));
    // The chip is reset before the page is built, so that the set-up reads its starting values and
    // not what the last page wrote.
    if (!sim.ok("RESET " + address) || !sim.ok("CLEARFAULTS " + address) || !sim.clearInjections())
        return false;
    // Matches both QP7410 and QP7420. It comes after the reset, which would undo it, and before
    // the placement, so that the page finds the value at set-up.
    if (model.startsWith(QLatin1String("QP74")) && !sim.ok("SET " + address + " 0x47 0x81"))
        return false;
    {
        // Lives just for the placement. A modal box raised there runs its own event loop and would
        // hold up the test until something answered it.
        ModalAnswerer boxes;
        w->placeDevices(shelltree::deviceRow(w, addressOf(model)));
    }
    if (!w->devicePlaced || !w->devicePage)
        return false;
    // Recorded only after success; a failed attempt leaves the name empty, as unplace() set it.
    placedModel = model;
    return true;
}

// The top widget of one part of the page, or null where the part does not exist: a
// second-generation page has no Editor here. Callers have to expect the null.
QWidget *WindowWritesBench::root(Root which) const
{
    if (which == Page)
        return w->devicePage;
    // The casts give both arms of the conditional the common type QWidget, which the two different
    // pointer types would otherwise lack.
    if (auto *first = qobject_cast<hvn_1st_gen_common *>(w->devicePage))
        return which == Dock ? static_cast<QWidget *>(first->deviceConfigDock)
                             : static_cast<QWidget *>(first->coefficientEditor);
    if (auto *second = qobject_cast<hvn_2nd_gen_common *>(w->devicePage))
        return which == Dock ? static_cast<QWidget *>(second->deviceConfigDock) : nullptr;
    return nullptr;
}

// Takes a snapshot that differences() can compare with a later one. It needs a placed page, since
// the page is used without a null check.
QMap<QString, Shown> WindowWritesBench::pageState() const
{
    QMap<QString, Shown> state;
    auto *stack = qobject_cast<QStackedWidget *>(w->devicePage);
    // On these two pages read-only spin boxes and line edits are left out below, because they show
    // readings and not settings.
    const QList<QWidget *> readOutPages = {
        stack->findChild<QWidget *>(QStringLiteral("homePage"), Qt::FindDirectChildrenOnly),
        stack->findChild<QWidget *>(QStringLiteral("registerPage"), Qt::FindDirectChildrenOnly)};
    auto onReadOutPage = [&readOutPages](QWidget *widget) {
        for (QWidget *page : readOutPages)
            if (page && page->isAncestorOf(widget))
                return true;
        return false;
    };
    // A control by the names of the named widgets it sits in; Qt's own parts of a view (its
    // corner button, its editors) are no controls of the page.
    auto keyOf = [](QWidget *top, QWidget *widget) {
        // The key is the path of named widgets below the top one, such as
        // groupBox_x/doubleSpinBox, which tells apart inner boxes that share a name. Widgets
        // without a name, or inside an item view, give an empty key and are skipped; the view
        // itself is not treated that way.
        QStringList parts;
        for (QWidget *up = widget; up && up != top; up = up->parentWidget()) {
            if (qobject_cast<QAbstractItemView *>(up) && up != widget)
                return QString();
            if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
                parts.prepend(up->objectName());
        }
        return widget->objectName().isEmpty() ? QString() : parts.join('/');
    };
    for (Root which : {Page, Dock, Editor}) {
        QWidget *top = root(which);
        if (!top)
            continue;
        // The number of the root goes in front, so equal paths on the page, in the dock and in the
        // editor stay separate.
        const QString prefix = QString::number(int(which)) + QLatin1Char(':');
        for (QWidget *widget : top->findChildren<QWidget *>()) {
            const QString key = keyOf(top, widget);
            if (key.isEmpty())
                continue;
            const QString enabled = widget->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" disabled");
            QString shown;
            // Only double spin boxes replace these; all other controls keep a tolerance of -1 and
            // a number of 0.
            double number = 0.0, tolerance = -1.0;
            if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                shown = QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
            } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
                if (spin->isReadOnly() && onReadOutPage(spin))
                    continue;
                if (auto *box = qobject_cast<QDoubleSpinBox *>(spin)) {
                    shown = QString::number(box->value(), 'f', box->decimals());
                    number = box->value();
                    // The larger of half a step and one and a half units of the last decimal. With
                    // two decimals, a step of 0.1 gives 0.05 and a step of 0.01 gives 0.015.
                    tolerance = std::max(box->singleStep() / 2.0, 1.5 * std::pow(10.0, -box->decimals()));
                } else if (auto *whole = qobject_cast<QSpinBox *>(spin))
                    shown = QString::number(whole->value());
                else
                    shown = spin->text();
            } else if (auto *slider = qobject_cast<QSlider *>(widget)) {
                shown = QString::number(slider->value());
            } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
                // The editor inside a spin box or combo box is skipped, as its owner already
                // stands for it.
                if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) ||
                    qobject_cast<QComboBox *>(edit->parentWidget()) || (edit->isReadOnly() && onReadOutPage(edit)))
                    continue;
                shown = edit->text();
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                shown = button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
            } else {
                continue;
            }
            // The enabled state is part of the text, so a control that is only greyed out still
            // changes its entry.
            state[prefix + key] = Shown{shown + enabled, number, tolerance};
        }
    }
    // isHidden asks about the label itself; isVisible would also be false whenever a parent is not
    // shown, for instance on another page of the stack.
    state[QStringLiteral("offLabel")] = Shown{
        w->devicePage->findChild<QWidget *>(QStringLiteral("label_deviceOff"))->isHidden() ? QStringLiteral("hidden")
                                                                                          : QStringLiteral("shown")};
    for (QAction *action : {w->actionApplyConfig, w->actionReset_sampling})
        state[action->objectName()] =
            Shown{action->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")};
    if (qobject_cast<hvn_1st_gen_common *>(w->devicePage)) {
        // The status is stored with the numbers, so a conversion that starts or stops failing
        // shows up as a difference as well.
        for (int command : firstGenCoefficients) {
            int status = 0;
            int16_t b = 0, m = 0;
            int8_t R = 0;
            PMBusGetCoefficients(&status, w->placedDeviceHandle, uint8_t(command), &b, &m, &R);
            state[QStringLiteral("coefficients %1").arg(command, 2, 16)] =
                Shown{QStringLiteral("%1 m=%2 b=%3 R=%4").arg(status).arg(m).arg(b).arg(R)};
        }
    }
    return state;
}

// One entry per register in the fixed order of the list, so two results can be compared directly.
// The simulator's whole reply is kept, not only the code.
QStringList WindowWritesBench::chipState() const
{
    QStringList state;
    const bool second = qobject_cast<hvn_2nd_gen_common *>(w->devicePage) != nullptr;
    // This method is const but sending a command is not, hence the cast; it sends only GET
    // requests.
    auto &simulator = const_cast<hvnsim::SimLauncher &>(sim);
    for (int command : second ? secondGenRegisters : firstGenRegisters)
        state << QStringLiteral("%1=%2").arg(command, 2, 16).arg(QString::fromStdString(simulator.command(
                     QStringLiteral("GET 0x%1 0x%2").arg(chipAddress, 0, 16).arg(command, 0, 16).toStdString())));
    return state;
}

bool WindowWritesBench::saveState(const QString &path)
{
    QString chosen = path;
    // The answerer has to be ready before the slot runs, because the file dialog blocks inside
    // that call.
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen);
    w->devicePage->metaObject()->invokeMethod(w->devicePage, "saveAsStateToFile");
    // Tells only that a file is there, so the path should be one where no file existed before.
    return QFile::exists(path);
}

bool WindowWritesBench::loadState(const QString &path)
{
    QString chosen = path;
    ModalAnswerer answerer;
    answerer.answerFileDialogs(chosen);
    // True means that the slot was found and called; whether the file was accepted has to be read
    // from the page or the chip.
    return w->devicePage->metaObject()->invokeMethod(w->devicePage, "loadStateFile");
}

} // namespace writetest
