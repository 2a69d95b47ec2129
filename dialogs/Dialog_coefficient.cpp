#include "Dialog_coefficient.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QShowEvent>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "CoefficientCalculator.h"
#include "DetectedDevice.h"
#include "PMBusLib.h"
#include "SaveFileDialog.h"
#include "numericEntry.h"
#include "shownValues.h"

namespace {

// Everything the editor reports about a refused file, line or row goes to the event log
// (standard output), one line each: the user has to learn why a load or a save did less than
// asked, and standard error is shown nowhere in the window.
void reportError(const QString &text)
{
    std::fprintf(stdout, ">> %s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// A command code as the table and the file write it: hexadecimal with an optional "0x", naming
// one of the 256 PMBus command codes. Anything else names no command; taking its low 8 bits (or
// 0 for a non-number) would put the values into some other command's record.
bool parseCommandCode(const QString &text, quint8 *code)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    for (QChar c : digits) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok || value > 0xFF)
        return false;
    *code = quint8(value);
    return true;
}

// A real value; infinities and NaN are no values for a range.
float parseReal(const QString &text, bool *ok)
{
    const float value = text.toFloat(ok);
    if (!*ok || !std::isfinite(value)) {
        *ok = false;
        return 0.0f;
    }
    return value;
}

// An integer of the given range, written in decimal.
bool parseInteger(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// A code of a range: a whole number that fits a signed 16-bit code.
bool parseCode(const QString &text, int *code)
{
    return parseInteger(text, -32768, 32767, code);
}

// What each column holds as its number, one rule for a typed entry, the store of every row and a
// coefficient file alike: the command code is one of the 256 PMBus codes, a real range a finite
// number a float holds (the library keeps floats), a code range a whole 16-bit number. b, m and R
// are only shown (the library fits its own from the range) and the names are no numbers: any
// text stands there. A text the rule refuses is never read as 0: coefficients fitted from a
// number nobody typed would convert every reading and limit of the command.
bool columnTakes(int column, const QString &text)
{
    quint8 command = 0;
    bool ok = false;
    int code = 0;
    switch (column) {
    case Dialog_coefficient::ColCode:
        return parseCommandCode(text, &command);
    case Dialog_coefficient::ColRealMin:
    case Dialog_coefficient::ColRealMax:
        parseReal(text, &ok);
        return ok;
    case Dialog_coefficient::ColCodeMin:
    case Dialog_coefficient::ColCodeMax:
        return parseCode(text, &code);
    default:
        return true;
    }
}

// The notation a refusal names for the column.
QString notationOf(int column)
{
    switch (column) {
    case Dialog_coefficient::ColCode:
        return QStringLiteral("a command code from 0x0 to 0xff");
    case Dialog_coefficient::ColRealMin:
    case Dialog_coefficient::ColRealMax:
        return QStringLiteral("a finite decimal number, such as 20.48 or 2.048e1");
    default:
        return QStringLiteral("a whole number from -32768 to 32767");
    }
}

// Where a cell keeps the text it last took: what the editor wrote into it, or what the user
// typed and the column's rule accepted. A refused entry goes back to it.
const int takenTextRole = Qt::UserRole;

QString realText(float value)
{
    return QString::asprintf("%.8g", double(value));
}

// A value as the user typed it: the fewest significant digits that read back as the same float.
// Eight digits, as the table shows a value, also show the digits a float adds to most decimal
// fractions (0.05 is 0.050000001, 25.05 is 25.049999), which the user never typed.
QString typedText(float value)
{
    for (int digits = 1; digits < 9; ++digits) {
        const QString text = QString::asprintf("%.*g", digits, double(value));
        if (text.toFloat() == value)
            return text;
    }
    return QString::asprintf("%.9g", double(value));
}

// Why a range fits no coefficients, in the user's terms.
QString unfitReason(float realMin, float realMax, int codeMin, int codeMax)
{
    if (!(realMax > realMin))
        return QStringLiteral("Real Max must be above Real Min");
    if (!(codeMax > codeMin))
        return QStringLiteral("Code Max must be above Code Min");
    return QStringLiteral("the range is so wide that m rounds to 0");
}

}  // namespace

Dialog_coefficient::Dialog_coefficient(DetectedDevice *device, QWidget *parent)
    : QDialog(parent),
      fileDialogCaption(QStringLiteral("Pick Coefficient File Path")),
      coeffFileHeader(QStringLiteral(
          "#PMBusCmdCode, PMBusCmdName, PMBusMfrCmdName, REAL_MIN, REAL_MAX, COUNT_MIN, COUNT_MAX, b, m, R")),
      loadDirectory(QDir::homePath()),
      device(device),
      calculator(nullptr),
      snapshotTable(nullptr),
      cancelled(false)
{
    calculator = new CoefficientCalculator(deviceHandle(), this);
    snapshotTable = new QTableWidget();
    setupUi(this);
    lineEditDeviceName->setText(device ? device->model : QString());

    connect(pushButtonLoad, SIGNAL(clicked()), this, SLOT(loadCoeffFromFile()));
    connect(pushButtonSave, SIGNAL(clicked()), this, SLOT(saveCoeffToFile()));
    connect(pushButtonOk, SIGNAL(clicked()), this, SLOT(closeOk()));
    connect(pushButtonCancel, SIGNAL(clicked()), this, SLOT(closeCancel()));
    connect(tableCoefficient, SIGNAL(cellChanged(int, int)), this, SLOT(updateCoefficientGUI(int, int)));
    connect(tableCoefficient, SIGNAL(itemClicked(QTableWidgetItem *)), this,
            SLOT(showCoefficientCalculator(QTableWidgetItem *)));
    // Results the wizard worked out for a record that has since been replaced are cleared.
    connect(this, SIGNAL(updated()), calculator, SLOT(recordsChanged()));

    tableCoefficient->setRowCount(0);
    tableCoefficient->setAlternatingRowColors(true);
    // The real ranges are read in the C notation; a comma typed there is their decimal point.
    numericEntry::cellsTakeNumbers(tableCoefficient);
}

Dialog_coefficient::~Dialog_coefficient()
{
    delete calculator;
    calculator = nullptr;
    associatedCommands.clear();
    delete snapshotTable;
    snapshotTable = nullptr;
}

int Dialog_coefficient::deviceHandle() const
{
    return device ? device->PMBusDeviceHandle : -1;
}

QString Dialog_coefficient::cellText(int row, int column) const
{
    const QTableWidgetItem *item = tableCoefficient->item(row, column);
    return item ? item->text() : QString();
}

// True when the row exists and has cells in every column up to lastColumn.
bool Dialog_coefficient::rowComplete(int row, int lastColumn) const
{
    if (row < 0 || row >= tableCoefficient->rowCount())
        return false;
    for (int column = 0; column <= lastColumn; ++column)
        if (!tableCoefficient->item(row, column))
            return false;
    return true;
}

void Dialog_coefficient::setTableCell(QTableWidget *table, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = table->item(row, column)) {
        keepTakenText(table, item, text);
        item->setText(text);
        return;
    }
    auto *item = new QTableWidgetItem();
    const Qt::Alignment horizontal =
        (column == ColCommand || column == ColMfrCommand) ? Qt::AlignLeft : Qt::AlignRight;
    item->setTextAlignment(int(horizontal | Qt::AlignVCenter));
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    switch (column) {
    case ColCode:
        // Editable like any new cell; a click opens the calibration wizard.
        font.setUnderline(true);
        item->setToolTip(tr("Click for coefficient calculator"));
        break;
    case ColRealMin:
    case ColRealMax:
        font.setWeight(75);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        break;
    default:
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        break;
    }
    item->setFont(font);
    // Before the cell is placed: this raises no change notification.
    item->setData(takenTextRole, text);
    table->setItem(row, column, item);
    item->setText(text);
}

// The keeping itself is no change of the cell: the edit handler is not run for it.
void Dialog_coefficient::keepTakenText(QTableWidget *table, QTableWidgetItem *item, const QString &text)
{
    shownValues::showOn(table, [item, &text] { item->setData(takenTextRole, text); });
}

bool Dialog_coefficient::takesEntry(int row, int column, const QString &stored)
{
    QTableWidgetItem *item = tableCoefficient->item(row, column);
    if (!item)
        return false;
    const QString typed = item->text();
    if (columnTakes(column, typed))
        return true;
    // Back to the text the cell last took, without running the edit handler for it: nothing is
    // refitted, stored or announced.
    const QString taken = item->data(takenTextRole).toString();
    shownValues::showOn(tableCoefficient, [item, &taken] { item->setText(taken); });
    QString name = cellText(row, ColMfrCommand);
    quint8 command = 0;
    if (parseCommandCode(column == ColCode ? taken : cellText(row, ColCode), &command))
        name += QStringLiteral(" (") + QString::number(command, 16).toUpper() + QStringLiteral("h)");
    const QTableWidgetItem *header = tableCoefficient->horizontalHeaderItem(column);
    std::printf("! Coefficient editor, %s, %s: \"%s\" is not a number this cell takes (%s) and is not taken; %s, "
                "the cell shows %s again.\n",
                name.toLocal8Bit().constData(), (header ? header->text() : QString()).toLocal8Bit().constData(),
                typed.toLocal8Bit().constData(), notationOf(column).toLocal8Bit().constData(),
                stored.toLocal8Bit().constData(), taken.toLocal8Bit().constData());
    std::fflush(stdout);
    return false;
}

void Dialog_coefficient::getCoeffInfoFromHWtoGUI()
{
    tableCoefficient->setRowCount(0);
    const int handle = deviceHandle();
    if (handle < 0)
        return;
    for (int code = 0; code < 256; ++code) {
        const PMBusCoeffInfoRead record = PMBusReadCoeffInfo(handle, uint8_t(code));
        if (!record.ok)
            continue;
        const int row = tableCoefficient->rowCount();
        tableCoefficient->insertRow(row);
        showRecord(row, quint8(code), record);
    }
    tableCoefficient->resizeColumnsToContents();
    emit updated();
    if (tableCoefficient->rowCount() == 0) {
        QMessageBox box(QMessageBox::Information, tr("Error"), tr("please check the connection"),
                        QMessageBox::Close, this);
        box.exec();
    }
}

void Dialog_coefficient::showRecord(int row, quint8 command, const PMBusCoeffInfoRead &record)
{
    if (!tableCoefficient->item(row, ColCode))
        setTableCell(tableCoefficient, row, ColCode, QStringLiteral("0x") + QString::number(command, 16));
    setTableCell(tableCoefficient, row, ColCommand, QString::fromLatin1(record.cmd_name));
    setTableCell(tableCoefficient, row, ColMfrCommand, QString::fromLatin1(record.name));
    setTableCell(tableCoefficient, row, ColRealMin, realText(record.real_min));
    setTableCell(tableCoefficient, row, ColRealMax, realText(record.real_max));
    setTableCell(tableCoefficient, row, ColCodeMin, QString::number(record.code_min));
    setTableCell(tableCoefficient, row, ColCodeMax, QString::number(record.code_max));
    setTableCell(tableCoefficient, row, ColB, QString::number(record.b));
    setTableCell(tableCoefficient, row, ColM, QString::number(record.m));
    setTableCell(tableCoefficient, row, ColR, QString::number(int(record.R)));
}

void Dialog_coefficient::updateCoefficientGUI(int row, int column)
{
    if (row < 0 || !rowComplete(row, ColCodeMax))
        return;
    // The code only names the row's command: taken, it changes nothing until the range is
    // edited. A text that names no command is refused like a range that is no number.
    if (column == ColCode) {
        if (takesEntry(row, column, QStringLiteral("nothing is stored")))
            keepTakenText(tableCoefficient, tableCoefficient->item(row, column), cellText(row, column));
        return;
    }
    if (column != ColRealMin && column != ColRealMax)
        return;
    if (!takesEntry(row, column, QStringLiteral("nothing is stored")))
        return;
    // Normalise the edited text. When that changes it, the table notifies again and this
    // handler runs once more inside this call, storing the row; the outer run stores it too.
    bool ok = false;
    const float value = parseReal(cellText(row, column), &ok);
    const QString normal = realText(value);
    setTableCell(tableCoefficient, row, column, normal);
    // A slot behind updated() may have rebuilt the table meanwhile.
    if (!rowComplete(row, ColCodeMax))
        return;
    // The inner run refused the range and put the stored one back: nothing left to store.
    if (cellText(row, column) != normal)
        return;
    storeRow(row);
}

// Refits b, m and R from the row's ranges, shows them and stores the row in the library.
void Dialog_coefficient::storeRow(int row)
{
    bool okMin = false, okMax = false;
    const float realMin = parseReal(cellText(row, ColRealMin), &okMin);
    const float realMax = parseReal(cellText(row, ColRealMax), &okMax);
    int codeMin = 0, codeMax = 0;
    if (!okMin || !okMax || !parseCode(cellText(row, ColCodeMin), &codeMin) ||
        !parseCode(cellText(row, ColCodeMax), &codeMax))
        return;
    quint8 command = 0;
    if (!parseCommandCode(cellText(row, ColCode), &command)) {
        reportError(QStringLiteral("Coefficient editor: \"%1\" in row %2 is no PMBus command code; row not stored.")
                        .arg(cellText(row, ColCode))
                        .arg(row + 1));
        return;
    }
    int16_t b = 0, m = 0;
    int8_t R = 0;
    PMBusCalcCoefficients(realMin, realMax, codeMin, codeMax, &b, &m, &R);
    // A range that fits no coefficients would leave the command without any: nothing converts
    // with it, and the table would drop its row at the next refill. The stored record stays.
    if (m == 0) {
        refuseRange(row, command, realMin, realMax, codeMin, codeMax);
        return;
    }
    setTableCell(tableCoefficient, row, ColB, QString::number(b));
    setTableCell(tableCoefficient, row, ColM, QString::number(m));
    setTableCell(tableCoefficient, row, ColR, QString::number(R));
    // The library fits the same coefficients from the same range.
    PMBusSetCoeffInfo(nullptr, deviceHandle(), command, realMin, realMax, int16_t(codeMin), int16_t(codeMax),
                      cellText(row, ColMfrCommand).toLatin1().constData());
    emit updated();
}

void Dialog_coefficient::refuseRange(int row, quint8 command, float realMin, float realMax, int codeMin, int codeMax)
{
    // While Cancel writes the old range back, or the wizard writes a new one, Real Min is
    // written before Real Max and the pair in between may be crossed: only the final pair counts.
    if (quietRefusals > 0)
        return;

    // Show the stored record again, without running the edit handler for it.
    const PMBusCoeffInfoRead stored = PMBusReadCoeffInfo(deviceHandle(), command);
    if (stored.ok)
        shownValues::showOn(tableCoefficient, [&] {
            setTableCell(tableCoefficient, row, ColRealMin, realText(stored.real_min));
            setTableCell(tableCoefficient, row, ColRealMax, realText(stored.real_max));
            setTableCell(tableCoefficient, row, ColB, QString::number(stored.b));
            setTableCell(tableCoefficient, row, ColM, QString::number(stored.m));
            setTableCell(tableCoefficient, row, ColR, QString::number(stored.R));
        });
    const QString text = QStringLiteral("No coefficients fit Real Min %1 and Real Max %2 of %3 (%4h): %5. The "
                                        "coefficients are not changed.")
                             .arg(typedText(realMin), typedText(realMax), cellText(row, ColMfrCommand),
                                  QString::number(command, 16).toUpper(),
                                  unfitReason(realMin, realMax, codeMin, codeMax));
    reportError(text);
    QMessageBox box(QMessageBox::Warning, tr("Error"), text, QMessageBox::Close, this);
    box.exec();
}

void Dialog_coefficient::setCoeffFromGUI()
{
    const int handle = deviceHandle();
    if (handle < 0)
        return;
    // Every row is judged before any is stored: a text that is no number is refused whole, as a
    // coefficient file with such a line is, and no row of the table reaches the library.
    bool refused = false;
    for (int row = 0; row < tableCoefficient->rowCount(); ++row)
        if (rowComplete(row, ColCodeMax))
            for (int column : {int(ColCode), int(ColRealMin), int(ColRealMax), int(ColCodeMin), int(ColCodeMax)})
                if (!takesEntry(row, column, QStringLiteral("no row of the table is stored")))
                    refused = true;
    if (refused)
        return;
    for (int row = 0; row < tableCoefficient->rowCount(); ++row) {
        quint8 command = 0;
        int codeMin = 0, codeMax = 0;
        bool okMin = false, okMax = false;
        const float realMin = parseReal(cellText(row, ColRealMin), &okMin);
        const float realMax = parseReal(cellText(row, ColRealMax), &okMax);
        if (!rowComplete(row, ColCodeMax) || !parseCommandCode(cellText(row, ColCode), &command) || !okMin ||
            !okMax || !parseCode(cellText(row, ColCodeMin), &codeMin) || !parseCode(cellText(row, ColCodeMax), &codeMax)) {
            reportError(QStringLiteral("Coefficient editor: row %1 is incomplete or holds no number; not stored.")
                            .arg(row + 1));
            continue;
        }
        PMBusSetCoeffInfo(nullptr, handle, command, realMin, realMax, int16_t(codeMin), int16_t(codeMax),
                          cellText(row, ColMfrCommand).toLatin1().constData());
    }
    emit updated();
}

void Dialog_coefficient::showEvent(QShowEvent *event)
{
    getCoeffInfoFromHWtoGUI();
    tableCoefficient->resizeColumnsToContents();

    snapshotTable->clear();
    snapshotTable->setRowCount(tableCoefficient->rowCount());
    snapshotTable->setColumnCount(tableCoefficient->columnCount());
    for (int row = 0; row < tableCoefficient->rowCount(); ++row)
        for (int column = 0; column < tableCoefficient->columnCount(); ++column)
            if (const QTableWidgetItem *item = tableCoefficient->item(row, column))
                snapshotTable->setItem(row, column, new QTableWidgetItem(item->text()));
    cancelled = true;
    // What Cancel puts back.
    openRecords.take(deviceHandle());
    openRs = doubleSpinBox_actualRs->value();
    openCurrentLimit = comboBox_currentLimitThreshold->currentIndex();
    openStateTaken = true;
    emit opened();

    // Open wide enough for every column as the fonts in use measure them: the columns, the row
    // numbers, the table's frame and its vertical scroll bar, and the margins around the table.
    // A fixed allowance for all but the columns leaves the last column behind a horizontal
    // scroll bar where the system font is wider than the one it was made for.
    int width = 0;
    for (int column = 0; column < tableCoefficient->columnCount(); ++column)
        width += tableCoefficient->columnWidth(column);
    const QHeaderView *rowHeader = tableCoefficient->verticalHeader();
    const int tableWidth = width + (rowHeader->isHidden() ? 0 : rowHeader->sizeHint().width()) +
                           2 * tableCoefficient->frameWidth() +
                           tableCoefficient->verticalScrollBar()->sizeHint().width();
    const QMargins margins = gridLayout->contentsMargins();
    resize(std::max(width + 67, tableWidth + margins.left() + margins.right()), height());

    QDialog::showEvent(event);
}

void Dialog_coefficient::closeEvent(QCloseEvent *event)
{
    calculator->hide();
    if (cancelled)
        restoreOpenState();
    event->accept();
}

// Puts back what held when the editor was shown: first the current-limit setting, which the
// page gives back to the chip as the chip held it (telling a refusal, after which every choice
// shows the chip's setting again) and which switches the current and power scales; then the
// sense resistor in every box that shows it (the page keeps its boxes in step with this one, and
// rebuilds the current and power records from it); then every coefficient record exactly as it
// was, whatever was done meanwhile (edits, Default Values, files, the wizard), and the page names
// the user's own records among them. The table then shows the library again. Records, Rs and the
// chip's setting agree afterwards: a setting the chip kept gets its own records back from the
// page.
void Dialog_coefficient::restoreOpenState()
{
    if (!openStateTaken)
        return;
    openStateTaken = false;
    QComboBox *currentLimit = comboBox_currentLimitThreshold;
    const bool settingChanged = openCurrentLimit >= 0 && currentLimit->currentIndex() != openCurrentLimit;
    if (settingChanged) {
        if (putBackCurrentLimit)
            putBackCurrentLimit(openCurrentLimit);
        else
            currentLimit->setCurrentIndex(openCurrentLimit);
    }
    const bool settingKept = settingChanged && currentLimit->currentIndex() != openCurrentLimit;
    if (doubleSpinBox_actualRs->value() != openRs)
        doubleSpinBox_actualRs->setValue(openRs);
    const int handle = deviceHandle();
    if (handle < 0)
        return;
    std::vector<uint8_t> restored;
    const int changed = openRecords.restoreAll(handle, &restored);
    if (settingKept)
        emit currentLimitKept();
    // What a kept setting made again is no longer what the editor put back.
    QVector<quint8> putBack;
    for (const uint8_t command : restored)
        if (CoeffRecordSnapshot::sameRecord(PMBusReadCoeffInfo(handle, command), openRecords.record(command)))
            putBack << command;
    if (!putBack.isEmpty())
        emit recordsRestored(putBack);
    bool tableAsOpened = tableCoefficient->rowCount() == snapshotTable->rowCount() &&
                         tableCoefficient->columnCount() == snapshotTable->columnCount();
    for (int row = 0; tableAsOpened && row < snapshotTable->rowCount(); ++row)
        for (int column = 0; tableAsOpened && column < snapshotTable->columnCount(); ++column) {
            const QTableWidgetItem *shown = snapshotTable->item(row, column);
            tableAsOpened = (shown ? shown->text() : QString()) == cellText(row, column);
        }
    if (changed > 0 || settingKept || !tableAsOpened)
        getCoeffInfoFromHWtoGUI();
}

void Dialog_coefficient::closeOk()
{
    cancelled = false;
    close();
}

void Dialog_coefficient::closeCancel()
{
    cancelled = true;
    close();
}

void Dialog_coefficient::reject()
{
    closeCancel();
}

// ---- Coefficient file -------------------------------------------------------------------

void Dialog_coefficient::saveCoeffToFile()
{
    writeCoeffFile(pickSaveFile());
}

QString Dialog_coefficient::pickSaveFile()
{
    QString path = askSaveFileName(this, fileDialogCaption, tr("*.txt"), QStringLiteral("txt"));
    if (path.isEmpty())
        return QString();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The writer needs a file there: a new one is made empty now. A file that is there already is
    // left as it is until the writer's whole table replaces it, so a save that fails keeps it.
    if (!QFileInfo::exists(path) && !saveWholeFile(this, tr("Error"), tr("The coefficients"), path, QByteArray()))
        return QString();
    coeffFilePath = path;
    return path;
}

void Dialog_coefficient::writeCoeffFile(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    QByteArray text = coeffFileHeader.toLatin1() + '\n';
    for (int row = 0; row < tableCoefficient->rowCount(); ++row) {
        if (!rowComplete(row, ColR)) {
            reportError(QStringLiteral("Coefficient editor: row %1 is incomplete; not written to %2.")
                            .arg(row + 1)
                            .arg(path));
            continue;
        }
        QStringList fields;
        for (int column = 0; column < ColumnCount; ++column)
            fields << cellText(row, column);
        text += fields.join(QStringLiteral(", ")).toLatin1() + '\n';
    }
    // A table that did not reach its file must not pass silently: the user may rely on the file.
    saveWholeFile(this, tr("Error"), tr("The coefficients"), path, text);
}

void Dialog_coefficient::loadCoeffFromFile()
{
    openCoeffFile(pickLoadFile());
}

void Dialog_coefficient::loadCoeffFromFile(int mode)
{
    if (mode == 1)
        openCoeffFile(QString());
    else
        loadCoeffFromFile();
}

QString Dialog_coefficient::pickLoadFile()
{
    QString path = QFileDialog::getOpenFileName(this, fileDialogCaption, loadDirectory, tr("*.txt *.coeff"));
    if (path.isEmpty())
        return QString();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    coeffFilePath = path;
    return path;
}

void Dialog_coefficient::openCoeffFile(const QString &path)
{
    if (!path.isEmpty())
        readCoeffFile(path);
}

void Dialog_coefficient::readCoeffFile(const QString &path)
{
    if (!QFile::exists(path)) {
        QMessageBox box(QMessageBox::Information, tr("Error"), tr("File does not exist: ") + path,
                        QMessageBox::Close, this);
        box.exec();
        return;
    }

    // Read at most one byte past the limit: enough to tell a file that is too large, also one
    // whose size the file system does not know (a pipe, a device).
    QFile file(path);
    QByteArray content;
    const bool readable = file.open(QIODevice::ReadOnly);
    if (readable)
        content = file.read(qint64(MaxFileBytes) + 1);
    // A file read only in part changes nothing: the table and the library keep what they hold.
    if (!readable || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        reportError(QStringLiteral("Error: Cannot read file %1: %2").arg(path, reason));
        refuseCoeffFile(path, tr("it cannot be read (%1)").arg(reason));
        return;
    }
    if (content.size() > MaxFileBytes) {
        reportError(QStringLiteral("Coefficient file %1 is larger than %2 bytes; not loaded.")
                        .arg(path)
                        .arg(int(MaxFileBytes)));
        refuseCoeffFile(path, tr("it is larger than %1 bytes").arg(int(MaxFileBytes)));
        return;
    }

    // The whole file is checked before anything is taken: a file with a refused line changes
    // neither the table nor the library.
    struct DataLine
    {
        QStringList fields;
        quint8 command;
    };
    QVector<DataLine> lines;
    QStringList refused;
    QTextStream in(&content, QIODevice::ReadOnly);
    in.setCodec("ISO-8859-1");
    int lineNumber = 0;
    int overflow = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().simplified();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        for (QString &field : fields)
            field = field.simplified();

        // Each field as its column takes it when typed or stored.
        QString fault;
        quint8 command = 0;
        if (fields.size() < ColumnCount)
            fault = QStringLiteral("%1 fields, 10 expected").arg(fields.size());
        else if (!columnTakes(ColCode, fields[ColCode]))
            fault = QStringLiteral("command code \"%1\" is not one of 0x00 to 0xff").arg(fields[ColCode]);
        else if (!columnTakes(ColRealMin, fields[ColRealMin]))
            fault = QStringLiteral("REAL_MIN \"%1\" is not a number").arg(fields[ColRealMin]);
        else if (!columnTakes(ColRealMax, fields[ColRealMax]))
            fault = QStringLiteral("REAL_MAX \"%1\" is not a number").arg(fields[ColRealMax]);
        else if (!columnTakes(ColCodeMin, fields[ColCodeMin]))
            fault = QStringLiteral("COUNT_MIN \"%1\" is not an integer from -32768 to 32767").arg(fields[ColCodeMin]);
        else if (!columnTakes(ColCodeMax, fields[ColCodeMax]))
            fault = QStringLiteral("COUNT_MAX \"%1\" is not an integer from -32768 to 32767").arg(fields[ColCodeMax]);
        else {
            parseCommandCode(fields[ColCode], &command);
            // The range must fit coefficients: stored, one that fits none would leave the
            // command without any. b, m and R are only shown (the library fits its own from the
            // range), so whatever stands there is taken as it is.
            int codeMin = 0, codeMax = 0;
            bool ok = false;
            const float realMin = parseReal(fields[ColRealMin], &ok);
            const float realMax = parseReal(fields[ColRealMax], &ok);
            parseCode(fields[ColCodeMin], &codeMin);
            parseCode(fields[ColCodeMax], &codeMax);
            int16_t fitB = 0, fitM = 0;
            int8_t fitR = 0;
            PMBusCalcCoefficients(realMin, realMax, codeMin, codeMax, &fitB, &fitM, &fitR);
            if (fitM == 0)
                fault = QStringLiteral("no coefficients fit REAL_MIN %1 to REAL_MAX %2 over COUNT_MIN %3 to COUNT_MAX "
                                       "%4 (%5)")
                            .arg(fields[ColRealMin], fields[ColRealMax], fields[ColCodeMin], fields[ColCodeMax],
                                 unfitReason(realMin, realMax, codeMin, codeMax));
        }
        if (!fault.isEmpty()) {
            reportError(QStringLiteral("Coefficient file %1, line %2: %3; line refused.").arg(path).arg(lineNumber).arg(fault));
            refused << tr("Line %1: %2").arg(lineNumber).arg(fault);
            continue;
        }
        if (lines.size() >= MaxFileRows) {
            ++overflow;
            continue;
        }
        lines.append({fields, command});
    }
    if (!refused.isEmpty()) {
        refuseCoeffFile(path, tr("these lines are refused:\n%1").arg(refused.join(QLatin1Char('\n'))));
        return;
    }
    if (overflow > 0)
        reportError(QStringLiteral("Coefficient file %1: %2 further data lines skipped; the table takes at most %3.")
                        .arg(path)
                        .arg(overflow)
                        .arg(int(MaxFileRows)));

    // Files move between chips: a line for a command this chip does not have is left out, not
    // added to the chip's records, where it would convert nothing but sit in the table. The
    // chip's commands are those its page keeps coefficients for; a slot that holds none has
    // nothing to go by and takes every line.
    const int handle = deviceHandle();
    bool chipHasRecords = false;
    for (int code = 0; code < 256 && handle >= 0 && !chipHasRecords; ++code)
        chipHasRecords = PMBusReadCoeffInfo(handle, quint8(code)).ok;
    QStringList foreign;
    if (chipHasRecords) {
        QVector<DataLine> own;
        for (const DataLine &line : lines) {
            if (PMBusReadCoeffInfo(handle, line.command).ok) {
                own.append(line);
                continue;
            }
            const QString entry = line.fields[ColMfrCommand] + QStringLiteral(" (") +
                                  QString::number(line.command, 16).toUpper() + QStringLiteral("h)");
            if (!foreign.contains(entry))
                foreign << entry;
        }
        lines = own;
    }

    // The commands the library holds that the file names no line for keep their coefficients;
    // their rows are not in the table until it is filled from the library again.
    QStringList unnamed;
    for (int code = 0; code < 256 && handle >= 0; ++code) {
        const bool named = std::any_of(lines.cbegin(), lines.cend(),
                                       [code](const DataLine &line) { return line.command == code; });
        if (!named && PMBusReadCoeffInfo(handle, quint8(code)).ok)
            unnamed << mfrName(quint8(code)) + QStringLiteral(" (") + QString::number(code, 16).toUpper() +
                           QStringLiteral("h)");
    }

    tableCoefficient->setRowCount(0);
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList &fields = lines[row].fields;
        if (tableCoefficient->rowCount() < row + 1)
            tableCoefficient->setRowCount(row + 1);
        for (int column = 0; column < ColumnCount; ++column)
            setTableCell(tableCoefficient, row, column, fields[column]);
        if (fields.size() > ColumnCount) {
            QMessageBox box(QMessageBox::Information, tr("Skipping!!!"),
                            tr("Line ") + QString::number(11) + tr(" has more then ") + QString::number(10) +
                                tr(" values:") + path,
                            QMessageBox::Close, this);
            box.exec();
        }
    }

    file.close();
    setCoeffFromGUI();
    // The library fits b, m and R from each line's ranges; the file's own b, m and R are no part
    // of what it stores. Each row shows what the library now holds for its command, the
    // coefficients the page converts with from now on, as the next refill would show them (a
    // slot behind updated() may have refilled the table already).
    shownValues::showOn(tableCoefficient, [&] {
        for (int row = 0; row < tableCoefficient->rowCount(); ++row) {
            quint8 command = 0;
            if (!parseCommandCode(cellText(row, ColCode), &command))
                continue;
            const PMBusCoeffInfoRead record = PMBusReadCoeffInfo(handle, command);
            if (record.ok)
                showRecord(row, command, record);
        }
    });
    tableCoefficient->resizeColumnsToContents();

    // One box for both: what the file leaves out and what it brings that this chip lacks.
    if (!unnamed.isEmpty() || !foreign.isEmpty()) {
        QString text = tr("The coefficient file %1").arg(path);
        if (!unnamed.isEmpty())
            text += tr(" has no line for %1. Their coefficients are kept.").arg(unnamed.join(QStringLiteral(", ")));
        if (!foreign.isEmpty())
            text += (unnamed.isEmpty() ? QStringLiteral(" has") : tr(" It has")) +
                    tr(" lines for %1, which this chip does not have. They are left out.")
                        .arg(foreign.join(QStringLiteral(", ")));
        reportError(text);
        QMessageBox box(QMessageBox::Information, tr("Warning"), text, QMessageBox::Close, this);
        box.exec();
    }
}

// One box in the editor, the same words in the event log: the user is looking at the editor, not
// at the event log.
void Dialog_coefficient::refuseCoeffFile(const QString &path, const QString &why)
{
    const QString text = tr("The coefficient file %1 was not loaded; nothing was changed: %2").arg(path, why);
    reportError(text);
    QMessageBox box(QMessageBox::Warning, tr("Error"), text, QMessageBox::Close, this);
    box.exec();
}

// ---- Calibration wizard link ----------------------------------------------------------------

void Dialog_coefficient::setTelemetryCommands(const QVector<quint8> &commands)
{
    calculator->setTelemetryCommands(commands);
}

void Dialog_coefficient::addAssociatedCommands(const QVector<quint8> &commands)
{
    associatedCommands.append(commands);
}

void Dialog_coefficient::showCoefficientCalculator(QTableWidgetItem *item)
{
    if (!item || item->tableWidget() != tableCoefficient || item->column() != ColCode)
        return;
    const QString text = item->text();
    QString digits = text;
    digits.remove(QStringLiteral("0x"));
    quint8 command = 0;
    if (!parseCommandCode(digits, &command)) {
        std::printf("Dialog_coefficient(%d): Programming error.  Invalid command code %s.\n", __LINE__,
                    text.toLocal8Bit().constData());
        std::fflush(stdout);
        return;
    }
    calculator->setCommand(command);
    if (!calculator->isVisible())
        calculator->checkBox_editable->setChecked(false);
    calculator->show();
}

bool Dialog_coefficient::setCoefficientsForCommand(quint8 command, qint16 m, qint16 b, qint8 R)
{
    if (m == 0) {
        reportError(QStringLiteral("Coefficient editor: m = 0 gives no real range; coefficients for 0x%1 not applied.")
                        .arg(command, 2, 16, QLatin1Char('0')));
        return false;
    }
    const QString wanted = QStringLiteral("0x") + QString::number(command, 16);
    int found = 0;
    int row = -1;
    for (int r = 0; r < tableCoefficient->rowCount(); ++r)
        for (int c = 0; c < tableCoefficient->columnCount(); ++c)
            if (cellText(r, c) == wanted && tableCoefficient->item(r, c)) {
                ++found;
                row = r;
            }
    if (found != 1 || !rowComplete(row, ColCodeMax))
        return false;

    int codeMin = 0, codeMax = 0;
    if (!parseCode(cellText(row, ColCodeMin), &codeMin) || !parseCode(cellText(row, ColCodeMax), &codeMax)) {
        reportError(QStringLiteral("Coefficient editor: the code range \"%1\" to \"%2\" of 0x%3 is no pair of whole "
                                   "numbers; coefficients not applied.")
                        .arg(cellText(row, ColCodeMin), cellText(row, ColCodeMax))
                        .arg(command, 2, 16, QLatin1Char('0')));
        return false;
    }
    const double scale = std::pow(10.0, -double(R));
    const float realMin = float((codeMin * scale - b) / m);
    const float realMax = float((codeMax * scale - b) / m);
    // A range that fits no coefficients (a negative m gives a reversed one) is not applied: the
    // command would be left without coefficients.
    int16_t fitB = 0, fitM = 0;
    int8_t fitR = 0;
    PMBusCalcCoefficients(realMin, realMax, codeMin, codeMax, &fitB, &fitM, &fitR);
    if (fitM == 0) {
        reportError(QStringLiteral("Coefficient editor: no coefficients fit the range %1 to %2 that m = %3, b = %4, "
                                   "R = %5 give for 0x%6 (%7); not applied.")
                        .arg(typedText(realMin), typedText(realMax))
                        .arg(m)
                        .arg(b)
                        .arg(R)
                        .arg(command, 2, 16, QLatin1Char('0'))
                        .arg(unfitReason(realMin, realMax, codeMin, codeMax)));
        return false;
    }
    // Each write runs the cell-edit handler, which normalises, refits and stores the row. The
    // new Real Min with the old Real Max may be crossed; that pair is passed over quietly.
    ++quietRefusals;
    setTableCell(tableCoefficient, row, ColRealMin, QString::asprintf("%.8e", double(realMin)));
    --quietRefusals;
    if (!rowComplete(row, ColCodeMax) || cellText(row, ColCode) != wanted)
        return false;
    setTableCell(tableCoefficient, row, ColRealMax, QString::asprintf("%.8e", double(realMax)));
    return true;
}

QString Dialog_coefficient::mfrName(quint8 command) const
{
    // A command without coefficient information keeps its command-table name.
    char name[257] = {0};
    qstrncpy(name, PMBusCommandTable[command].name ? PMBusCommandTable[command].name : "", sizeof name);
    char commandName[257] = {0};
    float realMin = 0.0f, realMax = 0.0f;
    int16_t codeMin = 0, codeMax = 0;
    PMBusGetCoeffInfo(nullptr, deviceHandle(), command, &realMin, &realMax, &codeMin, &codeMax, nullptr, nullptr,
                      nullptr, 256, commandName, 256, name);
    return QString::fromLatin1(name);
}

int Dialog_coefficient::applyToAssociatedCommands(quint8 command, qint16 m, qint16 b, qint8 R)
{
    const QString name = mfrName(command);
    QString list;
    QVector<quint8> targets;
    for (const QVector<quint8> &group : associatedCommands) {
        if (!group.contains(command))
            continue;
        QString pending;
        bool hasPending = false;
        for (quint8 member : group) {
            if (member == command)
                continue;
            const QString memberName = mfrName(member);
            if (hasPending)
                list += QStringLiteral("\n\t") + pending + QStringLiteral(", ");
            pending = memberName + QStringLiteral(" (") + QString::number(member, 16).toUpper() + QStringLiteral("h)");
            hasPending = true;
            targets.append(member);
        }
        if (hasPending)
            list += QStringLiteral("and\n\t") + pending;
    }
    if (targets.isEmpty())
        return 0;

    QMessageBox box(QMessageBox::Question, tr("Associated Commands"),
                    tr("Apply calculated coefficients for ") + name + tr(" to commands ") + list + QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    if (box.exec() != QMessageBox::Ok)
        return 1;
    QStringList skipped;
    for (quint8 target : targets) {
        if (setCoefficientsForCommand(target, m, b, R))
            continue;
        const QString entry =
            mfrName(target) + QStringLiteral(" (") + QString::number(target, 16).toUpper() + QStringLiteral("h)");
        if (!skipped.contains(entry))
            skipped << entry;
    }
    // The user was asked about every listed command: say which of them got nothing.
    if (!skipped.isEmpty()) {
        const QString text = tr("The calculated coefficients were not applied to ") +
                             skipped.join(QStringLiteral(", ")) +
                             tr(": the Coefficient Editor has no single row for them, or no coefficients fit "
                                "their range.");
        reportError(text);
        QMessageBox warning(QMessageBox::Warning, tr("Associated Commands"), text, QMessageBox::Close, this);
        warning.exec();
    }
    return 0;
}
