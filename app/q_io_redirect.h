// Pipes that carry text written to a descriptor into a text view: o_redirect gives
// the bus library a descriptor for the placed device's trace, io_redirect re-points
// an existing descriptor. A ReaderThread turns the pipe's bytes into lines and hands
// them over in batches, at most about once per screen frame.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

class ReaderThread : public QThread
{
    Q_OBJECT

public:
    explicit ReaderThread(int fd, QObject *parent = nullptr);

    // How long lines gather before they are handed over; takes effect from the next batch.
    void setFrameMs(int ms) { m_frameMs.store(ms); }

signals:
    // One or more complete lines, oldest first, joined by line feeds (no final one).
    void dataAvailable(QString lines);

protected:
    void run() override;

private:
    int m_fd;
    std::atomic<int> m_frameMs;
};

class o_redirect : public QObject
{
    Q_OBJECT

public:
    // target must have an appendPlainText(QString) slot that takes one or more lines
    // joined by line feeds (a QPlainTextEdit, or the traffic-log dock).
    explicit o_redirect(QObject *target);
    ~o_redirect() override;

    // Write end of the pipe, or -1 when the pipe could not be made.
    int writeFd() const { return m_pipe[1]; }

    // Hands lines over about once per screen frame (false: for a view that adds them as they
    // come), or several times less often (true: for a target that gathers them and shows them
    // at its own pace, as the traffic-log dock does).
    void setPacedTarget(bool paced);

private:
    int m_pipe[2] = {-1, -1};
    QObject *m_target;
    ReaderThread *m_reader = nullptr;
};

class io_redirect : public QObject
{
    Q_OBJECT

public:
    io_redirect(int fd, QObject *target);
    ~io_redirect() override;

private:
    int m_fd;
    int m_savedFd = -1;
    int m_pipe[2] = {-1, -1};
    QObject *m_target;
    ReaderThread *m_reader = nullptr;
};
