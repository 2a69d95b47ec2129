#include "telemetryDataLog.h"
#include "SaveFileDialog.h"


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
    const QString name = askSaveFileName(this, tr("Save File"), tr("*.csv"), QStringLiteral("csv"));
    if (name.isEmpty())
        return;
    const QString text = textEdit->toPlainText();
    QString content;
    // The pages append the heading themselves when they start a log; only add it
    // when the log does not already begin with it, so it is never written twice.
    if (!heading.isEmpty() && text.section(QLatin1Char('\n'), 0, 0) != heading)
        content += heading + QLatin1Char('\n');
    content += text + QLatin1Char('\n');
    // The system's 8-bit encoding, as a text stream would write it.
    saveWholeFile(this, tr("Error!!"), tr("The %1").arg(windowTitle()), name, content.toLocal8Bit());
}
