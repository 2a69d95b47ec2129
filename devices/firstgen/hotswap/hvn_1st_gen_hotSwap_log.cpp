// hvn_1st_gen_hotSwap: stopping the telemetry collection and writing its log.
#include "hvn_1st_gen_hotSwap.h"

#include "MainWindow.h"
#include "hvn_telemetry_plots.h"
#include "pageSteps.h"
#include "telemetryDataLog.h"

#include <QAction>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QString>

#include <iostream>

void hvn_1st_gen_hotSwap::stopReadBoard()
{
    pageSteps::stopReading(this, telemetrySeries);
}

// Builds the whole log as one string and hands it to the dock's text box in a single call, which
// replaces whatever log stood there. With no samples the result is just the headings and the end
// line.
void hvn_1st_gen_hotSwap::writeTelemetryLog()
{
    mainWindow->actionTelemetry_data->setEnabled(true);

    QString text = QDateTime::currentDateTime().toString(Qt::TextDate) + QLatin1Char('\n');
    text += deviceModel + QStringLiteral(" device telemetry data:\n");
    text += QStringLiteral("\n\n");
    // The names must keep the order of the sample array in HotSwapReads::show, because the rows
    // below are written by series index alone.
    text += QStringLiteral("VOUT, VIN, VAUX, TEMP, PIN, IIN, Averaged VIN, Averaged VOUT, Averaged IIN, "
                           "Averaged PIN, Averaged TEMP\n");
    text += QLatin1Char('\n');

    const SampleSeries &vout = telemetrySeries[PageTelemetrySeries::Vout];
    const size_t rows = vout.size();
    // Only a size estimate to spare repeated reallocation while appending; longer rows still fit,
    // as the string grows.
    text.reserve(text.size() + int(74 * rows) + 64);

    for (size_t i = 0; i < rows; ++i) {
        for (int s = 0; s < PageTelemetrySeries::Count; ++s) {
            const SampleSeries &series = telemetrySeries[s];
            // A series shorter than VOUT leaves its column out of the row.
            if (i >= series.size())
                continue;
            // The averaged temperature is the last column, so it ends the line instead of adding a
            // comma: 25.04 becomes 25.0 and a line break, while 12.3456 in another column becomes
            // 12.346 and a comma.
            if (s == PageTelemetrySeries::AvgTemp) {
                text += QString::number(series[i], 'f', 1);
                text += QLatin1Char('\n');
            } else {
                text += QString::number(series[i], 'f', 3);
                text += QLatin1Char(',');
            }
        }
        // Every row ends its line, also one whose last column was left out.
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    text += QStringLiteral(" ---------- End of the log --------------");

    mainWindow->dockWidget_telemetryDataLog->textEdit->setPlainText(text);
}
