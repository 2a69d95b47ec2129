#include "pmbusTrafficLog.h"
#include "SaveFileDialog.h"

#include <QFile>
#include <QMessageBox>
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
    connect(pushButton_help, &QPushButton::clicked, helpBox, &QMessageBox::show);
    connect(spinBox_maxLines, QOverload<int>::of(&QSpinBox::valueChanged), this, &pmbusTrafficLog::setMaxBlockCount);
}

pmbusTrafficLog::~pmbusTrafficLog() = default;

void pmbusTrafficLog::setMaxBlockCount(int numBlocks)
{
    textEdit->document()->setMaximumBlockCount(numBlocks);
}

void pmbusTrafficLog::saveToFile()
{
    QFile file;
    if (!openSaveFile(this, tr("Save File"), tr("*.txt"), QStringLiteral("txt"), file))
        return;
    QTextStream out(&file);
    out << textEdit->toPlainText() << '\n';
}
