// State files: what is written, what comes back, and which files or values are refused.
#include "StateFileReader.h"
#include "StateFileWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

// Captures what is written to a standard stream while it lives.
class StreamCapture
{
public:
    // The stream is a parameter because the state file classes use two of them: the reader reports
    // on std::cout, the writer on std::cerr. The members are constructed in the order stream,
    // buffer, old, so buffer is ready when it is installed.
    explicit StreamCapture(std::ostream &s) : stream(s), old(s.rdbuf(buffer.rdbuf())) {}
    // The old buffer goes back before the string buffer is destroyed, so the stream is not left
    // pointing at a dead one.
    ~StreamCapture() { stream.rdbuf(old); }
    QString text() const { return QString::fromStdString(buffer.str()); }

private:
    std::ostream &stream;
    std::ostringstream buffer;
    std::streambuf *old;
};

// One widget of every kind, mapped under its object name as the pages do.
struct Page
{
    // The object names become the element names in the file, so they have to be set before the
    // maps are filled from them. The maps hold plain pointers to the members below and are valid
    // as long as the Page lives.
    Page()
    {
        dsb.setObjectName("doubleSpinBox_actualRs");
        dsb.setRange(-1e7, 1e7);
        dsb.setDecimals(4);
        dsb2.setObjectName("doubleSpinBox_faultTimeoutPeriod");
        dsb2.setRange(0, 100);
        sb.setObjectName("spinBox_count");
        sb.setRange(-100, 100);
        combo.setObjectName("comboBox_faultBehavior");
        combo.addItems({"latch", "retry", "ignore"});
        label.setObjectName("label_note");
        check.setObjectName("checkBox_enable");
        // Without the third state the box could not hold PartiallyChecked, which the round trip
        // stores.
        check.setTristate(true);
        slider.setObjectName("horizontalSlider_inputOverCurrent");
        // The file carries a slider's maximum and not its position, so 4095 is the value this one
        // would be saved with.
        slider.setRange(0, 4095);
        doubles = {{dsb.objectName(), &dsb}, {dsb2.objectName(), &dsb2}};
        ints = {{sb.objectName(), &sb}};
        combos = {{combo.objectName(), &combo}};
        labels = {{label.objectName(), &label}};
        checks = {{check.objectName(), &check}};
        sliders = {{slider.objectName(), &slider}};
    }
    void save(const QString &file, const QString &root = "QP7140_GUI")
    {
        // The writer is a local object, so it is finished and gone when save() returns and the
        // file can be read.
        StateFileWriter w(file, root, &doubles, &ints, &combos, &labels, &checks, &sliders);
    }
    // Returns why the file was refused (empty when it was applied).
    QString load(const QString &file, const QString &root = "QP7140_GUI")
    {
        // The constructor reads and applies the file; loaded() and refusal() just tell how that
        // went. Signals of the widgets therefore fire inside this line.
        StateFileReader r(file, root, &doubles, &ints, &combos, &labels, &checks, &sliders);
        return r.loaded() ? QString() : r.refusal();
    }

    QDoubleSpinBox dsb, dsb2;
    QSpinBox sb;
    QComboBox combo;
    QLabel label;
    QCheckBox check;
    QSlider slider;
    // QMap iterates in key order, which is what sorts the elements of a group by name in the
    // written file.
    QMap<QString, QDoubleSpinBox *> doubles;
    QMap<QString, QSpinBox *> ints;
    QMap<QString, QComboBox *> combos;
    QMap<QString, QLabel *> labels;
    QMap<QString, QCheckBox *> checks;
    QMap<QString, QSlider *> sliders;
};

// A file that cannot be opened gives an empty array, the same as an empty file. The tests compare
// with non-empty content, so either case fails them.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Truncating matters because data rows reuse a file name, and a shorter text would leave the end
// of the longer one behind. The file is closed on return, so it can be read right after. A failed
// QVERIFY ends this helper, not the calling test.
void writeFile(const QString &name, const QByteArray &content)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray stateFile(const QByteArray &children, const QByteArray &root = "<QP7140_GUI version=\"1.0\">")
{
    // Takes the element name out of the start tag. In <QP7140_GUI version="1.0"> the space is at
    // index 11, so 10 characters from index 1 are taken. <QP7140_GUI> has no space, and its 12
    // characters less the two brackets give the same 10.
    QByteArray rootEnd = root.mid(1, root.indexOf(' ') > 0 ? root.indexOf(' ') - 1 : root.size() - 2);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + root + "\n" + children + "\n</" + rootEnd + ">\n";
}

} // namespace

class TestStateFile : public QObject
{
    Q_OBJECT

private slots:
    void writesPagesFileLayout();
    void realsWrittenInCGeneralForm_data();
    void realsWrittenInCGeneralForm();
    void emptyMapsWriteEmptyRoot();
    void roundTripOfEveryKind();
    void loadAppliesWithSignalsInFileOrder();
    void namedElementsApplyFirst_data();
    void namedElementsApplyFirst();
    void admitIsAskedAtEachElementsTurn();
    void foreignOrVersionlessFilesChangeNothing_data();
    void foreignOrVersionlessFilesChangeNothing();
    void badValuesAreSkippedAndReported_data();
    void badValuesAreSkippedAndReported();
    void acceptedEdgeValues_data();
    void acceptedEdgeValues();
    void rangeEndsComeBackUnclamped_data();
    void rangeEndsComeBackUnclamped();
    void brokenFilesApplyNothing_data();
    void brokenFilesApplyNothing();
    void readFileAppliesOnlyThatElement();
    void missingFileIsReportedOnEveryRead();
    void unwritableFileIsReportedAndLeftAlone();

private:
    // One folder is shared by all tests and is removed with the test object. Tests keep apart by
    // using different file names.
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

void TestStateFile::writesPagesFileLayout()
{
    // What a page saves: double spin boxes, combo boxes and sliders only, each group
    // sorted by name, with the %.6g form for reals.
    QDoubleSpinBox rs, max;
    rs.setRange(0, 10);
    // The default of two decimals could not hold 0.005, so the precision is raised before the
    // value is set.
    rs.setDecimals(4);
    rs.setValue(0.005);
    max.setRange(0, 1e7);
    max.setDecimals(4);
    max.setValue(1234.5678);
    QComboBox combo;
    combo.addItems({"a", "b"});
    combo.setCurrentIndex(1);
    QSlider slider;
    // The position stays at 0, yet 4095 is expected in the file: a slider is stored by its
    // maximum.
    slider.setRange(0, 4095);
    // The keys are given in the wrong order on purpose of the check: the file must list
    // doubleSpinBox_ before label_. The second key also shows that the map decides the kind, since
    // a spin box is stored under a label_ name.
    QMap<QString, QDoubleSpinBox *> doubles{{"label_inputUnderVoltage_max", &max}, {"doubleSpinBox_actualRs", &rs}};
    QMap<QString, QComboBox *> combos{{"comboBox_faultBehavior", &combo}};
    QMap<QString, QLabel *> labels;
    QMap<QString, QCheckBox *> checks;
    QMap<QString, QSlider *> sliders{{"horizontalSlider_inputOverCurrent", &slider}};
    {
        // This form of the constructor takes no map for integer spin boxes. The empty label and
        // check box maps add nothing to the file.
        StateFileWriter w(path("page.xml"), "QP7140_GUI", &doubles, &combos, &labels, &checks, &sliders);
    }
    QCOMPARE(readAll(path("page.xml")), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<QP7140_GUI version=\"1.0\">\n"
                                                   "    <doubleSpinBox_actualRs>0.005</doubleSpinBox_actualRs>\n"
                                                   "    <label_inputUnderVoltage_max>1234.57</label_inputUnderVoltage_max>\n"
                                                   "    <comboBox_faultBehavior>1</comboBox_faultBehavior>\n"
                                                   "    <horizontalSlider_inputOverCurrent>4095</horizontalSlider_inputOverCurrent>\n"
                                                   "</QP7140_GUI>\n"));
}

void TestStateFile::realsWrittenInCGeneralForm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("six digits kept") << 1234.5678 << 4 << QByteArray("1234.57");
    // The %g form turns to an exponent once the decimal exponent reaches the precision, here 6, so
    // a million is no longer written out.
    QTest::newRow("million as exponent") << 1e6 << 0 << QByteArray("1e+06");
    // At the small end the exponent form starts below 1e-4.
    QTest::newRow("small as exponent") << 0.00001 << 5 << QByteArray("1e-05");
    QTest::newRow("negative") << -2.5 << 1 << QByteArray("-2.5");
    // Exact halfway values round to even, as %.6g does.
    QTest::newRow("halfway in the fractions") << 123456.5 << 1 << QByteArray("123456");
    // 1234565 is 1.234565e6. The sixth digit is 6 and the rest is exactly half, so it stays at the
    // even 6 and gives 1.23456e+06.
    QTest::newRow("halfway with exponent") << 1234565.0 << 0 << QByteArray("1.23456e+06");
}

void TestStateFile::realsWrittenInCGeneralForm()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, text);
    QDoubleSpinBox box;
    // The decimals come first because the box rounds its range and its value to them.
    box.setDecimals(decimals);
    box.setRange(-1e7, 1e7);
    box.setValue(value);
    // Makes sure the box did not round the value, as otherwise the text would show the box's
    // rounding and not the writer's.
    QCOMPARE(box.value(), value);
    QMap<QString, QDoubleSpinBox *> doubles{{"doubleSpinBox_actualRs", &box}};
    {
        // A null map is accepted and simply gives no elements.
        StateFileWriter w(path("real.xml"), "QP7140_GUI", &doubles, nullptr, nullptr, nullptr, nullptr);
    }
    QCOMPARE(readAll(path("real.xml")), stateFile("    <doubleSpinBox_actualRs>" + text + "</doubleSpinBox_actualRs>"));
}

void TestStateFile::emptyMapsWriteEmptyRoot()
{
    {
        // All six maps are null here, and the root still appears with its version, closed in a
        // single tag.
        StateFileWriter w(path("empty.xml"), "QP7310_GUI", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    QCOMPARE(readAll(path("empty.xml")),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QP7310_GUI version=\"1.0\"/>\n"));
}

void TestStateFile::roundTripOfEveryKind()
{
    Page saved;
    // Goes through the file as 1e+06, so the reader has to take the exponent form that the writer
    // produces.
    saved.dsb.setValue(1e6);
    saved.dsb2.setValue(0.00001); // rounded to the box's 2 decimals: 0
    saved.sb.setValue(-42);
    saved.combo.setCurrentIndex(2);
    // The characters <, & and the quotes have to be escaped on writing and restored on reading.
    saved.label.setText("a < b & \"c\"");
    saved.check.setCheckState(Qt::PartiallyChecked);
    // The maximum is what gets stored. loaded starts with its position at 4000, and Qt moves that
    // to 1023 when the range shrinks.
    saved.slider.setMaximum(1023);
    saved.save(path("trip.xml"));

    Page loaded;
    loaded.combo.setCurrentIndex(0);
    loaded.slider.setValue(4000);
    loaded.load(path("trip.xml"));
    QCOMPARE(loaded.dsb.value(), 1e6);
    QCOMPARE(loaded.dsb2.value(), 0.0);
    QCOMPARE(loaded.sb.value(), -42);
    QCOMPARE(loaded.combo.currentIndex(), 2);
    QCOMPARE(loaded.label.text(), QString("a < b & \"c\""));
    QCOMPARE(loaded.check.checkState(), Qt::PartiallyChecked);
    QCOMPARE(loaded.slider.maximum(), 1023);
    QCOMPARE(loaded.slider.value(), 1023); // pulled into the new range

    // A box without a current item comes back without one.
    Page none;
    // A fresh Page has its first item selected, so ending at -1 in the second page proves that the
    // stored -1 was applied and not skipped as invalid.
    none.combo.setCurrentIndex(-1);
    none.save(path("none.xml"));
    QVERIFY(readAll(path("none.xml")).contains("<comboBox_faultBehavior>-1</comboBox_faultBehavior>"));
    Page back;
    back.load(path("none.xml"));
    QCOMPARE(back.combo.currentIndex(), -1);
}

void TestStateFile::loadAppliesWithSignalsInFileOrder()
{
    // A page handler reacting to one element may set a widget that a later element
    // overwrites; the stored value must win.
    Page page;
    // Stands for a page's own reaction to a change: setting the spin box puts the combo box back
    // to its first item.
    connect(&page.dsb, QOverload<double>::of(&QDoubleSpinBox::valueChanged), &page.combo,
            [&page](double) { page.combo.setCurrentIndex(0); });
    QSignalSpy spy(&page.combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    writeFile(path("order.xml"), stateFile("<doubleSpinBox_actualRs>2.5</doubleSpinBox_actualRs>\n"
                                           "<comboBox_faultBehavior>1</comboBox_faultBehavior>"));
    // Starting at index 2 makes both later steps real changes, 2 to 0 and 0 to 1. A combo box
    // sends no signal when it is set to the index it already has.
    page.combo.setCurrentIndex(2);
    // Setting the start index was recorded by the spy too and must not be counted.
    spy.clear();
    page.load(path("order.xml"));
    QCOMPARE(page.dsb.value(), 2.5);
    QCOMPARE(page.combo.currentIndex(), 1);
    QCOMPARE(spy.count(), 2); // the handler's 0, then the file's 1
}

// The settings that give other values their scale are applied before everything else, in the
// order the page names them, whatever order the file lists them in; the rest follow in file
// order, and an element given twice is applied twice, the last one winning.
void TestStateFile::namedElementsApplyFirst_data()
{
    // first is the list of names handed to the reader, applied the order in which the widgets are
    // expected to change.
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("applied");
    QTest::addColumn<int>("comboAtEnd");
    // The stored values all differ from what a fresh Page holds, for the order is recorded through
    // change signals and an unchanged widget would be missing from it.
    const QByteArray rs = "<doubleSpinBox_actualRs>2.5</doubleSpinBox_actualRs>\n";
    const QByteArray timeout = "<doubleSpinBox_faultTimeoutPeriod>7</doubleSpinBox_faultTimeoutPeriod>\n";
    const QByteArray combo = "<comboBox_faultBehavior>1</comboBox_faultBehavior>\n";
    const QByteArray slider = "<horizontalSlider_inputOverCurrent>2000</horizontalSlider_inputOverCurrent>\n";
    const QString r = "doubleSpinBox_actualRs", t = "doubleSpinBox_faultTimeoutPeriod", c = "comboBox_faultBehavior",
                  s = "horizontalSlider_inputOverCurrent";
    // With no names given, the order of the file is kept.
    QTest::newRow("none named") << rs + timeout + combo + slider << QStringList() << QStringList{r, t, c, s} << 1;
    QTest::newRow("a setting the file lists late") << rs + timeout + combo + slider << QStringList{c}
                                                   << QStringList{c, r, t, s} << 1;
    // The file has the timeout before the slider, but the names are given the other way round, and
    // the given order wins.
    QTest::newRow("two settings in the named order") << rs + timeout + combo + slider << QStringList{s, t}
                                                     << QStringList{s, t, r, c} << 1;
    // actualRs is named first but is not in the file; it is passed over and the next name takes
    // its turn.
    QTest::newRow("a name the file lacks") << timeout + combo << QStringList{r, c} << QStringList{c, t} << 1;
    // In the file the resistor stands between the two combo elements. Both combo elements move
    // ahead of it and keep their own order, so 1 is set first and 2 remains.
    QTest::newRow("a setting given twice")
        << combo + rs + "<comboBox_faultBehavior>2</comboBox_faultBehavior>\n" << QStringList{c}
        << QStringList{c, c, r} << 2;
}

void TestStateFile::namedElementsApplyFirst()
{
    QFETCH(QByteArray, children);
    QFETCH(QStringList, first);
    QFETCH(QStringList, applied);
    QFETCH(int, comboAtEnd);
    Page page;
    QStringList order;
    // The handlers note each widget's name at the moment it changes, which turns the order of
    // application into a list.
    connect(&page.dsb, QOverload<double>::of(&QDoubleSpinBox::valueChanged), [&] { order << page.dsb.objectName(); });
    connect(&page.dsb2, QOverload<double>::of(&QDoubleSpinBox::valueChanged), [&] { order << page.dsb2.objectName(); });
    connect(&page.combo, QOverload<int>::of(&QComboBox::currentIndexChanged), [&] { order << page.combo.objectName(); });
    // The stored value sets the slider's maximum, so the range signal is the one to watch; the
    // position stays at 0 and sends nothing.
    connect(&page.slider, &QSlider::rangeChanged, [&] { order << page.slider.objectName(); });
    writeFile(path("first.xml"), stateFile(children));

    StateFileReader reader(path("first.xml"), "QP7140_GUI", &page.doubles, &page.combos, &page.labels, &page.checks,
                           &page.sliders, first);
    QVERIFY(reader.loaded());
    QCOMPARE(order, applied);
    QCOMPARE(page.combo.currentIndex(), comboAtEnd);
}

// The page decides at each element's turn whether it is applied, from what the elements before it
// left: here the timeout goes in only while the sense resistor already holds the file's value, as
// a limit goes to the chip only while its partner holds what lets it. A held-back element leaves
// its widget as it was, and the elements after it are applied.
void TestStateFile::admitIsAskedAtEachElementsTurn()
{
    const QByteArray rs = "<doubleSpinBox_actualRs>2.5</doubleSpinBox_actualRs>\n";
    const QByteArray timeout = "<doubleSpinBox_faultTimeoutPeriod>7</doubleSpinBox_faultTimeoutPeriod>\n";
    const QByteArray combo = "<comboBox_faultBehavior>1</comboBox_faultBehavior>\n";
    // The same three elements are loaded in both orders. With the resistor first it already holds
    // 2.5 when the timeout is asked about, and 7 goes in. With the timeout first the resistor is
    // still 0, so the timeout keeps its 3.
    for (const bool rsFirst : {true, false}) {
        Page page;
        // 3 is neither the box's default nor the file's 7, so a held-back element can be told from
        // a reset one.
        page.dsb2.setValue(3);
        page.combo.setCurrentIndex(2);
        writeFile(path("admit.xml"), stateFile(rsFirst ? rs + timeout + combo : timeout + rs + combo));
        QStringList asked;
        // The callback gets the element's name and its text as stored. Returning false holds back
        // that element alone. It reads the live widget, so its answer depends on what has been
        // applied so far.
        const StateFileReader::Admit admit = [&](const QString &name, const QString &text) {
            asked << name + "=" + text;
            return name != page.dsb2.objectName() || page.dsb.value() == 2.5;
        };
        StateFileReader reader(path("admit.xml"), "QP7140_GUI", &page.doubles, &page.combos, &page.labels,
                               &page.checks, &page.sliders, {}, {}, {}, admit);
        QVERIFY(reader.loaded());
        // The question is put for each of the three elements, the held-back one included.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(page.dsb.value(), 2.5);
        QCOMPARE(page.dsb2.value(), rsFirst ? 7.0 : 3.0);
        QCOMPARE(page.combo.currentIndex(), 1);
    }
}

void TestStateFile::foreignOrVersionlessFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // A valid element goes into the files with a wrong root, so the value 7 would show up if the
    // root check let one through.
    const QByteArray child = "<doubleSpinBox_actualRs>7</doubleSpinBox_actualRs>";
    QTest::newRow("other device") << stateFile(child, "<QP7310_GUI version=\"1.0\">");
    // The root name is compared with regard to case.
    QTest::newRow("root in other case") << stateFile(child, "<qp7140_GUI version=\"1.0\">");
    QTest::newRow("version 2.0") << stateFile(child, "<QP7140_GUI version=\"2.0\">");
    // The version is compared as text: 1.00 is the same number as 1.0 and is refused all the same.
    QTest::newRow("version 1.00") << stateFile(child, "<QP7140_GUI version=\"1.00\">");
    QTest::newRow("no version") << stateFile(child, "<QP7140_GUI>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not XML") << QByteArray("doubleSpinBox_actualRs=7\n");
}

void TestStateFile::foreignOrVersionlessFilesChangeNothing()
{
    QFETCH(QByteArray, content);
    writeFile(path("foreign.xml"), content);
    Page page;
    page.dsb.setValue(1.25);
    // The reader itself prints nothing about these files; the refusal is left to the caller, who
    // gets it from load().
    StreamCapture out(std::cout);
    page.load(path("foreign.xml"));
    QCOMPARE(page.dsb.value(), 1.25);
    QCOMPARE(out.text(), QString());
}

void TestStateFile::badValuesAreSkippedAndReported_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("text");
    // Builds the element and passes the bare text on as a second column, because the report quotes
    // that text.
    auto row = [](const char *name, const char *element, const char *text) {
        QTest::newRow(name) << QByteArray("<") + element + ">" + text + "</" + element + ">" << QString(text);
    };
    row("real: word", "doubleSpinBox_actualRs", "abc");
    row("real: empty", "doubleSpinBox_actualRs", "");
    // Qt's text conversion takes nan and inf as numbers, so refusing them needs a check of its
    // own.
    row("real: nan", "doubleSpinBox_actualRs", "nan");
    row("real: inf", "doubleSpinBox_actualRs", "inf");
    // Integers are decimal digits with an optional sign; a base prefix is not understood.
    row("integer: hexadecimal", "spinBox_count", "0x10");
    row("integer: fraction", "spinBox_count", "12.5");
    // Beyond the 2147483647 that a 32-bit int can hold.
    row("integer: too large", "spinBox_count", "99999999999");
    // The digits alone would be valid. The text has to be a number from end to end, and the line
    // end after it is enough to refuse it.
    row("integer: line end after the digits", "spinBox_count", "12\n");
    row("check: line end after the digits", "checkBox_enable", "0\n");
    // retry is one of the box's items, but a combo box is stored by index and not by text.
    row("combo: word", "comboBox_faultBehavior", "retry");
    // The box has three items, so 2 is the last index; at the other end -1 is allowed for no
    // current item and -2 is not.
    row("combo: past the items", "comboBox_faultBehavior", "3");
    row("combo: below -1", "comboBox_faultBehavior", "-2");
    // The check states are 0, 1 and 2, the values of Qt::CheckState.
    row("check: 3", "checkBox_enable", "3");
    row("check: -1", "checkBox_enable", "-1");
    row("check: word", "checkBox_enable", "on");
    row("slider: word", "horizontalSlider_inputOverCurrent", "max");
    // The stored number becomes the slider's maximum, which must not lie below its minimum of 0.
    row("slider: below its minimum", "horizontalSlider_inputOverCurrent", "-5");
    // 65535 is the largest 16-bit number, so this is the first one past it.
    row("slider: past a 16-bit code", "horizontalSlider_inputOverCurrent", "65536");
}

void TestStateFile::badValuesAreSkippedAndReported()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, text);
    // The bad element stands between two good ones: both of those still apply.
    writeFile(path("bad.xml"), stateFile("<doubleSpinBox_faultTimeoutPeriod>3</doubleSpinBox_faultTimeoutPeriod>\n"
                                         + element + "\n<label_note>after</label_note>"));
    Page page;
    // The starting values differ from the defaults of a fresh Page, so a widget that was reset
    // would fail the checks just like one that took the bad value.
    page.dsb.setValue(1.5);
    page.sb.setValue(7);
    page.combo.setCurrentIndex(1);
    page.check.setCheckState(Qt::Checked);
    page.slider.setRange(0, 4095);
    page.slider.setValue(100);
    StreamCapture out(std::cout);
    page.load(path("bad.xml"));

    QCOMPARE(page.dsb.value(), 1.5);
    QCOMPARE(page.sb.value(), 7);
    QCOMPARE(page.combo.currentIndex(), 1);
    QCOMPARE(page.check.checkState(), Qt::Checked);
    QCOMPARE(page.slider.minimum(), 0);
    QCOMPARE(page.slider.maximum(), 4095);
    QCOMPARE(page.slider.value(), 100);
    QCOMPARE(page.dsb2.value(), 3.0);
    QCOMPARE(page.label.text(), QString("after"));
    const QString report = out.text();
    // One report is one line, but the quoted text may bring line ends of its own: for "12\n" two
    // are expected.
    QCOMPARE(report.count('\n'), 1 + text.count('\n'));
    QVERIFY2(report.startsWith("Error: Invalid value \"" + text + "\""), qPrintable(report));
}

void TestStateFile::acceptedEdgeValues_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::newRow("exponent and sign") << QByteArray("<doubleSpinBox_actualRs>-1.5e+03</doubleSpinBox_actualRs>");
    // The box goes from 0 to 100, so 500 is not refused but ends as 100 and is reported.
    QTest::newRow("real clamped to range") << QByteArray("<doubleSpinBox_faultTimeoutPeriod>500</doubleSpinBox_faultTimeoutPeriod>");
    QTest::newRow("integer with plus") << QByteArray("<spinBox_count>+12</spinBox_count>");
    QTest::newRow("last combo item") << QByteArray("<comboBox_faultBehavior>2</comboBox_faultBehavior>");
    QTest::newRow("unchecked") << QByteArray("<checkBox_enable>0</checkBox_enable>");
    QTest::newRow("empty label") << QByteArray("<label_note></label_note>");
    // A maximum equal to the minimum is still a valid range, 0 to 0, while the -5 of the bad
    // values is not.
    QTest::newRow("slider down to its minimum") << QByteArray("<horizontalSlider_inputOverCurrent>0</horizontalSlider_inputOverCurrent>");
    // The unknown element hides one with a known name. It has to be skipped with all it holds, so
    // the 9 does not reach the box, and the element after it still applies.
    QTest::newRow("unknown element with children skipped")
        << QByteArray("<unknown><doubleSpinBox_actualRs>9</doubleSpinBox_actualRs></unknown>"
                      "<spinBox_count>12</spinBox_count>");
}

void TestStateFile::acceptedEdgeValues()
{
    QFETCH(QByteArray, children);
    writeFile(path("edge.xml"), stateFile(children));
    Page page;
    page.dsb.setValue(1.5);
    page.dsb2.setValue(1);
    page.sb.setValue(7);
    page.check.setCheckState(Qt::Checked);
    page.label.setText("before");
    page.slider.setValue(50);
    StreamCapture out(std::cout);
    page.load(path("edge.xml"));
    // The rows carry no expected values. The checks below pick them by the row's name, so renaming
    // a row changes what is expected of it.
    const QByteArray tag = QTest::currentDataTag();
    // A clamped value is applied, and named.
    QCOMPARE(out.text(), tag == "real clamped to range"
                             ? ">> State file " + path("edge.xml") +
                                   ": doubleSpinBox_faultTimeoutPeriod = 500 is beyond its range 0.00 to 100.00; "
                                   "100.00 was set.\n"
                             : QString());

    QCOMPARE(page.dsb.value(), tag == "exponent and sign" ? -1500.0 : 1.5);
    QCOMPARE(page.dsb2.value(), tag == "real clamped to range" ? 100.0 : 1.0);
    // Two rows bring an integer, the one with a plus sign and the one with the unknown element,
    // and both give 12.
    QCOMPARE(page.sb.value(), tag.startsWith("integer") || tag.startsWith("unknown") ? 12 : 7);
    QCOMPARE(page.combo.currentIndex(), tag == "last combo item" ? 2 : 0);
    QCOMPARE(page.check.checkState(), tag == "unchecked" ? Qt::Unchecked : Qt::Checked);
    // An empty text is a proper value for a label and clears it, while the same empty text is
    // refused for a real number.
    QCOMPARE(page.label.text(), tag == "empty label" ? QString() : QString("before"));
    QCOMPARE(page.slider.maximum(), tag.startsWith("slider") ? 0 : 4095);
}

// Six digits do not hold every end of a range: 1121.739 is stored as 1121.74, past the range it
// ends. What the writer made of a value inside the range comes back as that value or the range's
// end, and is not told as a clamp; a value truly beyond the range still is.
void TestStateFile::rangeEndsComeBackUnclamped_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("saved");    // the box's value when saved; NaN: the file holds text
    QTest::addColumn<QString>("text");    // the stored text
    QTest::addColumn<double>("loaded");
    QTest::addColumn<bool>("told");
    // Marks the rows whose text is written by hand because no value in the range would be saved
    // that way. It has to be tested with qIsNaN(), as NaN is not equal to itself.
    const double none = qQNaN();
    QTest::newRow("top end stored above itself") << 8.967 << 1121.739 << 3 << 1121.739 << "1121.74" << 1121.739 << false;
    // Six digits of 1.2345649 are 1.23456, which is below the minimum it came from.
    QTest::newRow("bottom end stored below itself") << 1.2345649 << 9.0 << 7 << 1.2345649 << "1.23456" << 1.2345649 << false;
    QTest::newRow("negative bottom end stored below itself") << -1121.739 << 0.0 << 3 << -1121.739 << "-1121.74" << -1121.739 << false;
    // 1121.738 and 1121.739 share the stored form 1121.74, so the reader cannot tell them apart
    // and gives the end of the range. The value moves by 0.001 without a report.
    QTest::newRow("value next to the end stored as the end's form") << 8.967 << 1121.739 << 3 << 1121.738 << "1121.74" << 1121.739 << false;
    QTest::newRow("top end stored as itself") << 0.0 << 100.0 << 2 << 100.0 << "100" << 100.0 << false;
    // 1121.75 is not what the end of the range is stored as, so it counts as a real excess.
    QTest::newRow("beyond the stored end") << 8.967 << 1121.739 << 3 << none << "1121.75" << 1121.739 << true;
    // 1121.7395 is closer to the end than 1121.74 is, but it has eight digits and cannot come from
    // the writer. What counts is the stored form, not the distance.
    QTest::newRow("between the end and its stored form") << 8.967 << 1121.739 << 3 << none << "1121.7395" << 1121.739 << true;
    QTest::newRow("below the bottom end") << 8.967 << 1121.739 << 3 << none << "8.96" << 8.967 << true;
}

void TestStateFile::rangeEndsComeBackUnclamped()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, decimals);
    QFETCH(double, saved);
    QFETCH(QString, text);
    QFETCH(double, loaded);
    QFETCH(bool, told);

    Page page;
    // The range is rounded to the decimals in force when it is set, so with the default two
    // 1121.739 would not survive as the upper end.
    page.dsb2.setDecimals(decimals);
    page.dsb2.setRange(low, high);
    // Leaves dsb2 as the single real in the file, so the search for the stored text below cannot
    // match the other box.
    page.doubles.remove(page.dsb.objectName());
    if (qIsNaN(saved)) {
        writeFile(path("ends.xml"),
                  stateFile("<doubleSpinBox_faultTimeoutPeriod>" + text.toLatin1() + "</doubleSpinBox_faultTimeoutPeriod>"));
    } else {
        page.dsb2.setValue(saved);
        page.save(path("ends.xml"));
        // Checks the row's claim about the stored text before it is loaded, so a change in the
        // writer is not mistaken for one in the reader.
        QVERIFY2(readAll(path("ends.xml")).contains(">" + text.toLatin1() + "<"), readAll(path("ends.xml")).constData());
        // Moves the box to the middle of its range, to 565.353 in the first row, so the expected
        // value has to come from the file.
        page.dsb2.setValue((low + high) / 2);
    }

    StreamCapture out(std::cout);
    StateFileReader reader(path("ends.xml"), "QP7140_GUI", &page.doubles, &page.ints, &page.combos, &page.labels,
                           &page.checks, &page.sliders);
    QVERIFY(reader.loaded());
    QCOMPARE(page.dsb2.value(), loaded);
    const QString bound = page.dsb2.textFromValue(loaded);
    const QString clamp = "doubleSpinBox_faultTimeoutPeriod = " + text + " is beyond its range " +
                          page.dsb2.textFromValue(page.dsb2.minimum()) + " to " +
                          page.dsb2.textFromValue(page.dsb2.maximum()) + "; " + bound + " was set";
    // clamped() holds the bare sentence for the caller; the printed line adds the file's path in
    // front and a full stop at the end.
    QCOMPARE(reader.clamped(), told ? QStringList{clamp} : QStringList());
    QCOMPARE(out.text(), told ? ">> State file " + path("ends.xml") + ": " + clamp + ".\n" : QString());
}

// A file that cannot be read to its end is applied not at all: no value of it reaches a widget,
// and so none reaches the chip.
void TestStateFile::brokenFilesApplyNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each broken file starts with a good element. Its 5 must not reach the spin box, which shows
    // that the file is checked to its end before the first value is applied.
    const QByteArray start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QP7140_GUI version=\"1.0\">\n"
                             "    <spinBox_count>5</spinBox_count>\n";
    // This is well-formed XML. It is refused because a known element has to hold text alone, while
    // an unknown element with children is merely skipped.
    QTest::newRow("element holding an element")
        << start + "    <doubleSpinBox_actualRs>4<b>x</b></doubleSpinBox_actualRs>\n"
                   "    <label_note>late</label_note>\n</QP7140_GUI>\n";
    QTest::newRow("cut in the middle of an element") << start + "    <doubleSpinBox_actualRs>4.";
    QTest::newRow("cut in a tag") << start + "    <label_no";
    // All elements are complete here and just the root's end tag is lacking, so the fault shows at
    // the very end of the file.
    QTest::newRow("cut before the root's end") << start + "    <label_note>late</label_note>\n";
    // An XML document has a single root, so a second one after it makes the whole file invalid.
    QTest::newRow("more after the root")
        << start + "    <label_note>late</label_note>\n</QP7140_GUI>\n<QP7140_GUI version=\"1.0\"/>\n";
}

void TestStateFile::brokenFilesApplyNothing()
{
    QFETCH(QByteArray, content);
    writeFile(path("broken.xml"), content);
    Page page;
    page.dsb.setValue(1.5);
    page.sb.setValue(7);
    page.label.setText("before");
    // Comparing values at the end would miss a value that was set and put back; counting the
    // signals does not.
    QSignalSpy changed(&page.sb, SIGNAL(valueChanged(int)));
    const QString refusal = page.load(path("broken.xml"));
    QVERIFY2(refusal.startsWith("it is broken at line "), qPrintable(refusal));
    QVERIFY2(refusal.endsWith("; nothing was applied"), qPrintable(refusal));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(page.sb.value(), 7);
    QCOMPARE(page.dsb.value(), 1.5);
    QCOMPARE(page.label.text(), QString("before"));

    // Nor does the second pass over one element.
    StateFileReader again(path("broken.xml"), "QP7140_GUI", &page.doubles, &page.ints, &page.combos,
                          &page.labels, &page.checks, &page.sliders);
    // readFile() goes back to the file for one element, which would be a way round the refusal.
    // The element asked for is the good one ahead of the break.
    again.readFile("spinBox_count");
    QCOMPARE(page.sb.value(), 7);
}

void TestStateFile::readFileAppliesOnlyThatElement()
{
    writeFile(path("again.xml"), stateFile("<spinBox_count>5</spinBox_count>\n"
                                           "<label_note>x</label_note>\n"
                                           "<doubleSpinBox_actualRs>2.5</doubleSpinBox_actualRs>"));
    Page page;
    // The constructor applies the whole file once; readFile() is a later pass over a single
    // element with the same maps.
    StateFileReader reader(path("again.xml"), "QP7140_GUI", &page.doubles, &page.combos, &page.labels, &page.checks,
                           &page.sliders);
    QCOMPARE(page.dsb.value(), 2.5);
    QCOMPARE(page.sb.value(), 0); // no integer map in the five-map form
    // Both widgets are moved away from the file's values, so the next call shows which of them it
    // touches.
    page.dsb.setValue(9);
    page.label.setText("changed");
    reader.readFile("doubleSpinBox_actualRs");
    QCOMPARE(page.dsb.value(), 2.5);
    QCOMPARE(page.label.text(), QString("changed"));
    page.dsb.setValue(9);
    // A name that the file does not contain changes nothing, and that includes the elements which
    // are there.
    reader.readFile("doubleSpinBox_missing");
    QCOMPARE(page.dsb.value(), 9.0);
    QCOMPARE(page.label.text(), QString("changed"));
}

void TestStateFile::missingFileIsReportedOnEveryRead()
{
    Page page;
    page.dsb.setValue(1.5);
    StreamCapture out(std::cout);
    {
        StateFileReader reader(path("missing.xml"), "QP7140_GUI", &page.doubles, &page.combos, &page.labels,
                               &page.checks, &page.sliders);
        // The reader looks for the file again on this call. One report from the constructor and
        // one from here make the two lines expected below.
        reader.readFile("doubleSpinBox_actualRs");
    }
    QCOMPARE(page.dsb.value(), 1.5);
    const QStringList lines = out.text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QVERIFY2(line.startsWith("Error: Cannot read file " + path("missing.xml") + ": "), qPrintable(line));
}

void TestStateFile::unwritableFileIsReportedAndLeftAlone()
{
    // A folder of that name cannot be opened for writing, not even by root; a
    // read-only file can, by root, so that case runs only for other users.
    QVERIFY(QDir(dir.path()).mkpath("taken.xml"));
    QStringList names{dir.filePath("taken.xml")};
    const QString readOnly = dir.filePath("readonly.xml");
    writeFile(readOnly, "old content");
    // Done after the content is written, as the file could not be opened for writing any more.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    if (geteuid() != 0)
        names << readOnly;

    for (const QString &name : names) {
        Page page;
        // Both streams are captured because the writer's message belongs on std::cerr, with
        // nothing on std::cout.
        StreamCapture err(std::cerr);
        StreamCapture out(std::cout);
        page.save(name);
        QVERIFY2(err.text().startsWith("Error: Cannot open file for writing " + name + ": "), qPrintable(err.text()));
        QCOMPARE(err.text().count('\n'), 1);
        QCOMPARE(out.text(), QString());
    }
    QVERIFY(QFileInfo(dir.filePath("taken.xml")).isDir());
    // Holds for root as well, since the read-only file was not in the list of names to save to.
    QCOMPARE(readAll(readOnly), QByteArray("old content"));
}

QTEST_MAIN(TestStateFile)
#include "tst_statefile.moc"
