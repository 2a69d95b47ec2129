// Fuzz target: the XML state-file reader on arbitrary files. Users hand state files to each
// other, so any byte sequence may arrive. The page is played by a small set of widgets of
// every kind, one of them with a handler that changes others while the file is applied, as
// the device pages' handlers do.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <cstdint>
#include <cstdlib>

#include "StateFileReader.h"
#include "fuzz_input.h"

namespace {

// Feeds each fuzz input to a StateFileReader through a file on disk and traps if a widget ends up
// in an impossible state. The entry point resets one long-lived page, takes the first byte as
// option bits, writes the remaining bytes to a per-process file and points the reader at it. The
// page lives across inputs, so the reset must come before every load for a result to depend on its
// input alone.
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct Page {
    QDoubleSpinBox actualRs, current;
    QSpinBox samples;
    QComboBox faultBehavior, empty;
    QLabel caption;
    QCheckBox enable;
    QSlider overCurrent;
    QMap<QString, QDoubleSpinBox *> doubles{{"doubleSpinBox_actualRs", &actualRs},
                                            {"label_inputUnderVoltage_max", &current}};
    QMap<QString, QSpinBox *> spins{{"spinBox_samples", &samples}};
    QMap<QString, QComboBox *> combos{{"comboBox_faultBehavior", &faultBehavior}, {"comboBox_empty", &empty}};
    QMap<QString, QLabel *> labels{{"label_caption", &caption}};
    QMap<QString, QCheckBox *> checks{{"checkBox_enable", &enable}};
    // The same name in two kinds: the double spin box wins.
    QMap<QString, QSlider *> sliders{{"horizontalSlider_inputOverCurrent", &overCurrent},
                                     {"doubleSpinBox_actualRs", &overCurrent}};

    Page()
    {
        faultBehavior.addItems({"latch", "retry", "ignore"});
        // A handler that reshapes other widgets mid-load.
        QObject::connect(&actualRs, QOverload<double>::of(&QDoubleSpinBox::valueChanged), [this](double v) {
            faultBehavior.clear();
            for (int i = 0; i < 1 + int(v) % 4; ++i)
                faultBehavior.addItem(QString::number(i));
            overCurrent.setRange(0, int(v * 100) % 5000);
        });
    }
    void reset()
    {
        // Keeps the handler from running on the reset's own changes; the combo and slider it would
        // touch are rebuilt below.
        const QSignalBlocker b1(actualRs);
        actualRs.setRange(0.001, 10.0);
        // Must precede setValue: a spin box rounds to its decimals, and the default two cannot
        // hold 0.005.
        actualRs.setDecimals(3);
        actualRs.setValue(0.005);
        current.setRange(-100.0, 100.0);
        current.setValue(1.0);
        samples.setRange(1, 1024);
        samples.setValue(4);
        faultBehavior.clear();
        faultBehavior.addItems({"latch", "retry", "ignore"});
        faultBehavior.setCurrentIndex(1);
        caption.setText("caption");
        enable.setTristate(true);
        enable.setCheckState(Qt::Checked);
        // The handler may have left a narrower range, which would clamp the 100 if the value were
        // set first.
        overCurrent.setRange(0, 4095);
        overCurrent.setValue(100);
    }
    void checkConsistent()
    {
        check(faultBehavior.currentIndex() >= -1 && faultBehavior.currentIndex() < faultBehavior.count());
        check(empty.currentIndex() == -1);
        check(overCurrent.minimum() <= overCurrent.value() && overCurrent.value() <= overCurrent.maximum());
        // A NaN fails both comparisons, so it traps as well.
        check(actualRs.value() >= actualRs.minimum() && actualRs.value() <= actualRs.maximum());
        check(samples.value() >= samples.minimum() && samples.value() <= samples.maximum());
        check(int(enable.checkState()) >= 0 && int(enable.checkState()) <= 2);
    }
};

QString stateFilePath()
{
    static const QString path = [] {
        const char *tmp = std::getenv("TMPDIR");
        QString dir = tmp && *tmp ? QString::fromLocal8Bit(tmp) : QDir::tempPath();
        return dir + QString("/hvn_fuzz_state_%1.xml").arg(QCoreApplication::applicationPid());
    }();
    static const bool removedAtExit = [] {
        // Registered after path is constructed, so at exit it runs before path is destroyed.
        std::atexit([] { QFile::remove(path); });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

}  // namespace

extern "C" int HVN_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    if (!qApp) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for its whole life, so both are
        // static.
        static int argc = 1;
        static char name[] = "fuzz_statefile";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    static Page *page = new Page;
    page->reset();

    FuzzInput in(data, size);
    // Bit 0 picks the root name, bits 1 to 3 pass or withhold the spin, label and slider maps, and
    // bits 4 and 5 ask for extra reads. With 0x0E all maps are passed and no extra read follows.
    // An empty input gives mode 0 and an empty file.
    const uint8_t mode = in.byte();
    size_t n = 0;
    const uint8_t *text = in.rest(&n);
    {
        // The inner scope closes the file, flushing its bytes before the reader opens it.
        QFile file(stateFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(text), qint64(n));
    }

    const QString root = (mode & 1) ? "QP7140_GUI" : "QP7410_GUI";
    {
        StateFileReader reader(stateFilePath(), root, &page->doubles, (mode & 2) ? &page->spins : nullptr,
                               &page->combos, (mode & 4) ? &page->labels : nullptr, &page->checks,
                               (mode & 8) ? &page->sliders : nullptr);
        page->checkConsistent();
        if (mode & 0x10)
            reader.readFile("doubleSpinBox_actualRs");
        if (mode & 0x20)
            reader.readFile("horizontalSlider_inputOverCurrent");
        page->checkConsistent();
    }
    return 0;
}
