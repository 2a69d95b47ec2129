// Dock that shows the placed device's PMBus traffic, one trace line per row, with a
// line limit, a legend of the trace abbreviations, Clear and Save.
#pragma once

#include <QDockWidget>
#include <QString>

#include <deque>

#include "ui_pmbusTrafficLog.h"

class QMessageBox;
class QShowEvent;

class pmbusTrafficLog : public QDockWidget, public Ui_pmbusTrafficLog
{
    Q_OBJECT

public:
    explicit pmbusTrafficLog(QWidget *parent = nullptr);
    ~pmbusTrafficLog() override;

    // The legend of the trace abbreviations, shown by the Help button.
    QMessageBox *helpBox;

    // Lines that arrived while the dock was hidden and wait to be shown.
    int heldLineCount() const { return heldTotal - heldSkip; }

public slots:
    void saveToFile();
    void setMaxBlockCount(int numBlocks);
    // Trace lines from the traffic pipe: one or more lines joined by line feeds. A shown
    // dock adds them to the view; a hidden one keeps only the newest up to the line limit,
    // without laying out any text, and adds them when it is shown.
    void appendPlainText(const QString &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showHeldLines();
    void dropOldHeldLines();
    void clearHeldLines();

    // The batches as they came, oldest first, each with its count of lines. The oldest one
    // may begin with lines already over the limit: heldSkip of them, cut when shown.
    struct HeldBatch
    {
        QString text;
        int lines;
    };
    std::deque<HeldBatch> heldBatches;
    int heldTotal = 0;
    int heldSkip = 0;
};
