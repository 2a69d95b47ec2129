// Editor of the PMBus DIRECT coefficients of one placed device.
//
// The bus library is the store of record: the table shows, one row per command, the
// coefficient information the library holds for the device slot (real range, code range and
// the b, m and R fitted from them). A range edit is refitted and written back into the library
// at once and announced with updated(), on which the page re-reads its limit registers. A text
// that is no number in its column (typed, or met when every row is stored) is refused with a line
// in the event log: the cell shows its last number again, and nothing is refitted or stored.
// Cancel (or Escape, or the window's close control) puts back every record, the sense
// resistor and the current-limit setting as they were when the editor was shown; OK just
// closes, since every edit is already stored.
//
// The editor also keeps the table in a coefficient file (save and load), opens the two-point
// calibration wizard for a clicked command and takes its results back, optionally for every
// command that shares coefficients with it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtCore/QtGlobal>
#include <QtWidgets/QDialog>

#include <functional>

#include "CoeffRecordSnapshot.h"
#include "CoefficientTarget.h"
#include "Dialog_coefficient_form.h"

struct DetectedDevice;
class CoefficientCalculator;
class QTableWidget;
class QTableWidgetItem;

class Dialog_coefficient : public QDialog, public Ui_Dialog_coefficient, public CoefficientTarget
{
    Q_OBJECT

public:
    // The table's columns.
    enum Column {
        ColCode = 0,
        ColCommand,
        ColMfrCommand,
        ColRealMin,
        ColRealMax,
        ColCodeMin,
        ColCodeMax,
        ColB,
        ColM,
        ColR
    };

    // A coefficient file larger than this is refused whole, and at most MaxFileRows data lines
    // become rows: a saved table has one line per command code, 256 at most.
    enum { MaxFileBytes = 1024 * 1024, MaxFileRows = 256 };

    // device: the placed device's record (not owned; may be null, which acts like a device
    // without a slot). parent: the main window.
    Dialog_coefficient(DetectedDevice *device, QWidget *parent = nullptr);
    ~Dialog_coefficient() override;

    // Writes one cell, creating and formatting it by column when it does not exist yet.
    void setTableCell(QTableWidget *table, int row, int column, const QString &text);

    // The calibration wizard sits in this window.
    QWidget *targetWindow() override { return this; }

    // Calculator link: the commands the wizard may sample, and the groups of commands that share
    // coefficients (one call per group). Both are handed in once by the page.
    void setTelemetryCommands(const QVector<quint8> &commands);
    void addAssociatedCommands(const QVector<quint8> &commands);
    // Writes the real range that m, b and R give for the command's code range into its row,
    // which stores the row in the library. Does nothing unless exactly one cell of the table
    // reads "0x<code>", or when m is 0 (no real range follows from it). True when the row
    // took the range, so that the wizard never shows coefficients as applied that went nowhere.
    bool setCoefficientsForCommand(quint8 command, qint16 m, qint16 b, qint8 R) override;
    // Asks the user and applies m, b and R to every other member of the command's groups.
    // 0: applied, or nothing to apply; 1: the user did not choose OK.
    int applyToAssociatedCommands(quint8 command, qint16 m, qint16 b, qint8 R) override;

    // Coefficient file. The pick operations run the file dialogs and return the chosen path
    // (empty when cancelled); the others work on a given path.
    QString pickSaveFile();
    void writeCoeffFile(const QString &path);
    QString pickLoadFile();
    void openCoeffFile(const QString &path);
    void readCoeffFile(const QString &path);

    QString fileDialogCaption;
    QString coeffFileHeader;
    QString loadDirectory;
    QString coeffFilePath;
    DetectedDevice *device;
    CoefficientCalculator *calculator;
    QTableWidget *snapshotTable;
    QList<QVector<quint8>> associatedCommands;
    bool cancelled;
    // How Cancel puts the current-limit choice back on the item it opened with: the owning page's
    // way, which on a placed device gives the chip back the setting it held. Unset, the editor
    // sets its choice, and the page's handler follows it.
    std::function<void(int item)> putBackCurrentLimit;
    // Whether the owning page has no value of a command's record now: it is computed in a scale
    // the page does not know (the setting it follows was not read). Its row is not shown, and so
    // takes no input, until the page knows it (showRowsAgain). Unset: every row has a value.
    std::function<bool(quint8 command)> withoutValue;
    // Shows or hides each row as withoutValue says now.
    void showRowsAgain();

signals:
    void updated();
    // The editor was shown and took what its Cancel puts back.
    void opened();
    // Cancel could not put the current-limit setting back: the chip refused it and keeps the
    // setting the editor changed to. The records put back are those of the setting the editor
    // opened with; the page makes the current and power records of the kept setting again.
    void currentLimitKept();
    // Cancel put back these records, the user's own among them, as they were when the editor
    // was shown; they are the library's records now.
    void recordsRestored(const QVector<quint8> &commands);

public slots:
    void loadCoeffFromFile(int mode);
    void loadCoeffFromFile();
    void saveCoeffToFile();
    void setCoeffFromGUI();
    void getCoeffInfoFromHWtoGUI();
    void closeCancel();
    void closeOk();
    void updateCoefficientGUI(int row, int column);
    void showCoefficientCalculator(QTableWidgetItem *item);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Escape: the same as Cancel. The dialog's own reject() only hides it, keeping every edit.
    void reject() override;

private:
    int deviceHandle() const;
    QString cellText(int row, int column) const;
    bool rowComplete(int row, int lastColumn) const;
    void storeRow(int row);
    // Writes the row's cells from the library's record of command; a Code cell that is there
    // already keeps its text (a file may write the code without "0x").
    void showRecord(int row, quint8 command, const PMBusCoeffInfoRead &record);
    // A range edit that fits no coefficients: the library keeps its record, the row shows it
    // again, and a message box says why (unless refusals are held, see quietRefusals).
    void refuseRange(int row, quint8 command, float realMin, float realMax, int codeMin, int codeMax);
    void restoreOpenState();
    // Keeps text as what the cell last took, the text a refused entry goes back to.
    static void keepTakenText(QTableWidget *table, QTableWidgetItem *item, const QString &text);
    // Judges the cell's text by its column's rule. A text that is no number there is refused: the
    // cell goes back to the text it last took, and the event log quotes what was typed and says
    // what was not stored (stored). True when the text is taken.
    bool takesEntry(int row, int column, const QString &stored);
    // Tells the user, in a box and in the event log, that a coefficient file changed nothing.
    void refuseCoeffFile(const QString &path, const QString &why);
    QString mfrName(quint8 command) const;

    // Every coefficient record of the slot and the sense resistor as they stood when the editor
    // was shown: what Cancel restores.
    CoeffRecordSnapshot openRecords;
    double openRs = 0.0;
    // The current-limit choice: a setting of the chip (DEVICE_SETUP), written by the page, that
    // also scales the current and power records.
    int openCurrentLimit = -1;
    bool openStateTaken = false;
    // Above 0 while a range is written in two steps (the wizard's result): a pair that fits
    // nothing on the way is neither stored nor announced.
    int quietRefusals = 0;
};
