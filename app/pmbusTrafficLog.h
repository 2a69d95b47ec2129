// Dock that shows the placed device's PMBus traffic, one trace line per row, with a
// line limit, a legend of the trace abbreviations, Clear and Save.
#pragma once

#include <QDockWidget>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

#include "ui_pmbusTrafficLog.h"

class QMessageBox;
class QShowEvent;

class pmbusTrafficLog : public QDockWidget, public Ui_pmbusTrafficLog
{
    Q_OBJECT

public:
    // Milliseconds since any fixed moment; never goes back.
    using Clock = std::function<qint64()>;

    // A shown dock adds the lines that came to its view at most once per this many
    // milliseconds: four times a second is as fast as a person reads a log scrolling by, while
    // at the fastest read interval the trace brings lines a hundred times a second, and each
    // addition lays the view out and paints it anew, at several times the CPU of the read
    // tick's bus transactions.
    static constexpr int showEveryMs = 250;

    explicit pmbusTrafficLog(QWidget *parent = nullptr);  // on the monotonic clock
    pmbusTrafficLog(QWidget *parent, Clock clock);
    ~pmbusTrafficLog() override;

    // The legend of the trace abbreviations, shown by the Help button.
    QMessageBox *helpBox;

    // Lines that came and wait to be shown: while the dock is hidden, or until its next
    // addition to the view.
    int pendingLineCount() const { return pendingTotal - pendingSkip; }

    // What the dock's timer runs: the pending lines are added to a shown view once a period has
    // gone by since the last addition; before that the timer is set for the rest of the period.
    void catchUp();

public slots:
    void saveToFile();
    void setMaxBlockCount(int numBlocks);
    // Trace lines from the traffic pipe: one or more lines joined by line feeds. The dock
    // holds them, only the newest up to the line limit and without laying out any text, and
    // adds them to the view in one edit: at once when the last addition is a period old,
    // else at the end of the period; a hidden dock when it is shown.
    void appendPlainText(const QString &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPendingLines();
    // Drops the view's oldest lines, in one edit, so that it holds at most keep.
    void dropOldestLines(int keep);
    void dropOldPendingLines();
    void clearPendingLines();

    // The batches as they came, oldest first, each with its count of lines. The oldest one
    // may begin with lines already over the limit: pendingSkip of them, cut when shown.
    struct PendingBatch
    {
        QString text;
        int lines;
    };
    std::deque<PendingBatch> pendingBatches;
    int pendingTotal = 0;
    int pendingSkip = 0;

    Clock clock;
    qint64 lastShown = -showEveryMs;
    QTimer showTimer;  // adds the pending lines at the end of the period
};
