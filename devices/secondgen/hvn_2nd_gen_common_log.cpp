// hvn_2nd_gen_common: the telemetry log written when reading stops and the black-box readout.
#include "hvn_2nd_gen_common.h"

#include "MainWindow.h"
#include "telemetryDataLog.h"

#include <PMBusLib.h>

#include <QAction>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <iostream>

void hvn_2nd_gen_common::writeTelemetryLog()
{
    mainWindow->actionTelemetry_data->setEnabled(true);

    QString text = QDateTime::currentDateTime().toString(Qt::TextDate) + QLatin1Char('\n');
    text += deviceModel + QStringLiteral(" device telemetry data:\n\n\n");
    text += QStringLiteral("VOUT, VIN, VAUX, TEMP, PIN, IIN, Averaged VIN, Averaged VOUT, Averaged IIN, "
                           "Averaged PIN, Averaged TEMP\n\n");

    // What follows each column's value: the immediate columns but VOUT are joined by a bare
    // comma, VOUT and the averaged ones by a comma and a blank; the averaged TEMP ends the row.
    static const char *const after[PageTelemetrySeries::Count] = {", ", ",", ",", ",", ",", ",",
                                                                   ", ", ", ", ", ", ", ", "\n"};
    const size_t rows = series[PageTelemetrySeries::Vout].size();
    text.reserve(text.size() + int(80 * rows) + 64);
    for (size_t i = 0; i < rows; ++i) {
        for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
            const SampleSeries &column = series[s];
            // A series shorter than VOUT leaves its column out of the row.
            if (i >= column.size())
                continue;
            text += QString::number(column[i], 'f', s == PageTelemetrySeries::AvgTemp ? 1 : 3);
            text += QLatin1String(after[s]);
        }
        // Every row ends its line, also one whose last column was left out.
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    text += QStringLiteral(" ---------- End of the log --------------");

    mainWindow->dockWidget_telemetryDataLog->textEdit->setPlainText(text);
}

// The record's second value is the output voltage; the word is printed after "0x", and every
// diagnostic bit has its line.
const BlackBoxChip hvn_2nd_gen_common::blackBoxChip = {PMBusGetQP7140_BLACK_BOX_READ, "BB_VOUT_BLOCK: ", "0x", 0xFFFF};

void hvn_2nd_gen_common::readBlackBox()
{
    printBlackBox(deviceHandle, blackBoxChip, chipHolds, chipRecords, readRuns.blackBox);
}

void hvn_2nd_gen_common::reportAssertedAlert()
{
    reportAlertBlackBox(alertHold, deviceHandle, blackBoxChip, chipHolds, chipRecords, readRuns.blackBox);
}
