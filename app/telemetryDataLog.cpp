#include "telemetryDataLog.h"
#include "SaveFileDialog.h"

#include <QFile>
#include <QTextStream>

telemetryDataLog::telemetryDataLog(QWidget *parent)
    : QDockWidget(parent)
{
    setupUi(this);
    connect(pushButton_saveFile, &QPushButton::clicked, this, &telemetryDataLog::saveToFile);
}

telemetryDataLog::~telemetryDataLog() = default;

int telemetryDataLog::maximumBlockCount() const
{
    return textEdit->document()->maximumBlockCount();
}

void telemetryDataLog::setMaximumBlockCount(int count)
{
    textEdit->document()->setMaximumBlockCount(count);
}

void telemetryDataLog::saveToFile()
{
    QFile file;
    if (!openSaveFile(this, tr("Save File"), tr("*.csv"), QStringLiteral("csv"), file))
        return;
    const QString text = textEdit->toPlainText();
    QTextStream out(&file);
    // The pages append the heading themselves when they start a log; only add it
    // when the log does not already begin with it, so it is never written twice.
    if (!heading.isEmpty() && text.section(QLatin1Char('\n'), 0, 0) != heading)
        out << heading << '\n';
    out << text << '\n';
}
