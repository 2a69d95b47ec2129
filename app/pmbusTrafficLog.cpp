#include "pmbusTrafficLog.h"
#include "SaveFileDialog.h"

#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTextStream>

pmbusTrafficLog::pmbusTrafficLog(QWidget *parent)
    : QDockWidget(parent)
{
    setupUi(this);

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
    connect(pushButton_clear, &QPushButton::clicked, this, &pmbusTrafficLog::clearHeldLines);
    connect(pushButton_help, &QPushButton::clicked, helpBox, &QMessageBox::show);
    connect(spinBox_maxLines, QOverload<int>::of(&QSpinBox::valueChanged), this, &pmbusTrafficLog::setMaxBlockCount);
}

pmbusTrafficLog::~pmbusTrafficLog() = default;

void pmbusTrafficLog::setMaxBlockCount(int numBlocks)
{
    textEdit->document()->setMaximumBlockCount(numBlocks);
    dropOldHeldLines();
}

void pmbusTrafficLog::appendPlainText(const QString &lines)
{
    if (isVisible()) {
        showHeldLines();
        textEdit->appendPlainText(lines);
        return;
    }
    // Hidden: laying the text out would cost the read loop most of its time for lines
    // nobody sees; only the newest ones that the view would keep are held.
    for (const QString &line : lines.split(QLatin1Char('\n')))
        heldLines.push_back(line);
    dropOldHeldLines();
}

void pmbusTrafficLog::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    showHeldLines();
}

void pmbusTrafficLog::showHeldLines()
{
    if (heldLines.empty())
        return;
    const int limit = textEdit->maximumBlockCount();
    // Held lines enough to fill the view replace all it showed, as they would have one by one.
    if (limit > 0 && int(heldLines.size()) >= limit)
        textEdit->clear();
    QStringList lines;
    lines.reserve(int(heldLines.size()));
    for (QString &line : heldLines)
        lines << std::move(line);
    heldLines.clear();
    textEdit->appendPlainText(lines.join(QLatin1Char('\n')));
}

void pmbusTrafficLog::dropOldHeldLines()
{
    const int limit = textEdit->maximumBlockCount();
    while (limit > 0 && int(heldLines.size()) > limit)
        heldLines.pop_front();
}

void pmbusTrafficLog::clearHeldLines()
{
    heldLines.clear();
}

void pmbusTrafficLog::saveToFile()
{
    QFile file;
    if (!openSaveFile(this, tr("Save File"), tr("*.txt"), QStringLiteral("txt"), file))
        return;
    // The file holds what the view would show, held lines included.
    showHeldLines();
    QTextStream out(&file);
    out << textEdit->toPlainText() << '\n';
}
