#include "pmbusTrafficLog.h"
#include "NewestLineFollower.h"
#include "SaveFileDialog.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

pmbusTrafficLog::Clock monotonicClock()
{
    QElapsedTimer started;
    started.start();
    return [started] { return started.elapsed(); };
}

} // namespace

pmbusTrafficLog::pmbusTrafficLog(QWidget *parent) : pmbusTrafficLog(parent, monotonicClock()) {}

pmbusTrafficLog::pmbusTrafficLog(QWidget *parent, Clock clock)
    : QDockWidget(parent), clock(std::move(clock))
{
    setupUi(this);
    showTimer.setSingleShot(true);
    connect(&showTimer, &QTimer::timeout, this, &pmbusTrafficLog::catchUp);
    new NewestLineFollower(textEdit);

    helpBox = new QMessageBox(this);
    helpBox->setIcon(QMessageBox::Information);
    helpBox->setWindowTitle(tr("PMBus Traffic Help"));
    helpBox->setModal(false);
    helpBox->setTextFormat(Qt::RichText);
    helpBox->setText(QStringLiteral(
        "<h2>SMBus Transaction Type</h2><p>BW - Block Write</p><p>WB - Write Byte</p>"
        "<p>WW - Write Word</p><p>SB - Send Byte</p><p>BR - Block Read</p><p>RW - Read Word</p>"
        "<p>RB - Read Byte</p><h2>Bus Events</h2><p>S - Start</p><p>R - Repeated Start</p>"
        "<p>P - Stop</p><p>* - NACK</p>"));

    connect(pushButton_saveFile, &QPushButton::clicked, this, &pmbusTrafficLog::saveToFile);
    connect(pushButton_clear, &QPushButton::clicked, textEdit, &QPlainTextEdit::clear);
    connect(pushButton_clear, &QPushButton::clicked, this, &pmbusTrafficLog::clearPendingLines);
    connect(pushButton_help, &QPushButton::clicked, helpBox, &QMessageBox::show);
    connect(spinBox_maxLines, QOverload<int>::of(&QSpinBox::valueChanged), this, &pmbusTrafficLog::setMaxBlockCount);
}

pmbusTrafficLog::~pmbusTrafficLog() = default;

void pmbusTrafficLog::setMaxBlockCount(int numBlocks)
{
    if (numBlocks > 0)
        dropOldestLines(numBlocks);
    textEdit->document()->setMaximumBlockCount(numBlocks);
    dropOldPendingLines();
}

void pmbusTrafficLog::appendPlainText(const QString &lines)
{
    // Only the newest lines that the view would keep wait, in the batches they came in, so
    // that holding them costs no more than counting their line feeds.
    const int count = int(lines.count(QLatin1Char('\n'))) + 1;
    pendingBatches.push_back(PendingBatch{lines, count});
    pendingTotal += count;
    dropOldPendingLines();
    catchUp();
}

void pmbusTrafficLog::catchUp()
{
    // Hidden, nobody sees them: they wait until the dock is shown.
    if (pendingBatches.empty() || !isVisible())
        return;
    const qint64 rest = lastShown + showEveryMs - clock();
    if (rest <= 0)
        showPendingLines();
    else if (!showTimer.isActive())
        showTimer.start(int(rest));
}

void pmbusTrafficLog::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    showPendingLines();
}

void pmbusTrafficLog::showPendingLines()
{
    if (pendingBatches.empty())
        return;
    const int limit = textEdit->maximumBlockCount();
    // Pending lines enough to fill the view replace all it showed, as they would have one by one;
    // fewer push out as many of the oldest lines, which go first in one edit.
    if (limit > 0 && pendingLineCount() >= limit)
        textEdit->clear();
    else if (limit > 0)
        dropOldestLines(limit - pendingLineCount());
    QString text = std::move(pendingBatches.front().text);
    if (pendingSkip > 0) {
        int from = 0;
        for (int i = 0; i < pendingSkip; ++i)
            from = text.indexOf(QLatin1Char('\n'), from) + 1;
        text.remove(0, from);
    }
    for (auto batch = pendingBatches.begin() + 1; batch != pendingBatches.end(); ++batch) {
        text += QLatin1Char('\n');
        text += batch->text;
    }
    clearPendingLines();
    textEdit->appendPlainText(text);
    lastShown = clock();
}

void pmbusTrafficLog::dropOldestLines(int keep)
{
    QTextDocument *document = textEdit->document();
    const int drop = document->blockCount() - keep;
    if (drop <= 0)
        return;
    // The document would drop the lines over its limit itself, but it steps its cursor over
    // them one line at a time, and each step lays the line out (shapes its text) only to
    // delete it: a few thousand trace lines cost tens of milliseconds, in which the read timer
    // misses its ticks. A selection made by position lays out nothing.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(document->findBlockByNumber(drop).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void pmbusTrafficLog::dropOldPendingLines()
{
    const int limit = textEdit->maximumBlockCount();
    if (limit <= 0)
        return;
    while (!pendingBatches.empty() && pendingTotal - pendingBatches.front().lines >= limit) {
        pendingTotal -= pendingBatches.front().lines;
        pendingBatches.pop_front();
        pendingSkip = 0;
    }
    // Lines once dropped stay dropped, even if the limit is raised afterwards.
    pendingSkip = std::max(pendingSkip, pendingTotal - limit);
}

void pmbusTrafficLog::clearPendingLines()
{
    showTimer.stop();
    pendingBatches.clear();
    pendingTotal = 0;
    pendingSkip = 0;
}

void pmbusTrafficLog::saveToFile()
{
    const QString name = askSaveFileName(this, tr("Save File"), tr("*.txt"), QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    // The file holds what the view would show, pending lines included.
    showPendingLines();
    saveWholeFile(this, tr("Error!!"), tr("The PMBus traffic log"), name,
                  (textEdit->toPlainText() + QLatin1Char('\n')).toLocal8Bit());
}
