#include "q_io_redirect.h"

#include <PMBusLib.h>

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// The pipe holds several frames of the busiest trace (a second-generation read tick writes
// about 4 kB, a hundred times a second, and several hundred times with the read timer at
// 0 ms), so the reader can sleep out a frame, a long one too, while the read loop goes on
// writing. A writer that gets a whole pipe ahead of the reader still blocks until the reader
// has taken bytes out. Where the system allows no pipe this large, the default one is used.
constexpr int kPipeSize = 1024 * 1024;
constexpr int kSmallPipeSize = 64 * 1024;

// The reader takes up to this much of the pipe in one read.
constexpr int kReadChunk = 64 * 1024;

// Lines are handed to the view at most once per this many milliseconds: about one frame of
// the screen, so the view lays out once per frame whatever the trace's rate. A target that
// gathers the lines and shows them at its own pace lays nothing out when they come; its lines
// come in longer frames, which spares the reader and the target's thread most of their
// wake-ups.
constexpr int kFrameMs = 16;
constexpr int kPacedFrameMs = 100;

int makePipe(int fds[2])
{
    const int rc = ::pipe2(fds, O_CLOEXEC);
    if (rc != 0) {
        fds[0] = fds[1] = -1;
        return rc;
    }
    // Bounded, so a runaway writer is held back rather than filling memory.
    if (::fcntl(fds[1], F_SETPIPE_SZ, kPipeSize) < 0)
        ::fcntl(fds[1], F_SETPIPE_SZ, kSmallPipeSize);
    return 0;
}

void closeFd(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// The reader thread hands each line that arrives at the pipe's read end to the target's
// appendPlainText slot, queued into the target's thread.
ReaderThread *startReader(int readFd, QObject *target)
{
    ReaderThread *reader = new ReaderThread(readFd);
    const bool connected =
        QObject::connect(reader, SIGNAL(dataAvailable(QString)), target, SLOT(appendPlainText(QString)));
    Q_ASSERT(connected);
    Q_UNUSED(connected);
    reader->start(QThread::InheritPriority);
    return reader;
}

// Ends the reader by closing the last write end: its blocking read then sees the end
// of the data, hands over any line still in the pipe and returns. Terminating the
// thread instead could kill it in the middle of a read or an emit.
void stopReader(ReaderThread *&reader, int &writeFd)
{
    if (reader)
        reader->disconnect();
    closeFd(writeFd);
    if (reader) {
        reader->wait();
        delete reader;
        reader = nullptr;
    }
}

} // namespace

ReaderThread::ReaderThread(int fd, QObject *parent)
    : QThread(parent), m_fd(fd), m_frameMs(kFrameMs)
{
}

void ReaderThread::run()
{
    // What the pipe holds is taken in reads of up to kReadChunk, and the complete lines gathered
    // over one frame go out together: each line handed over on its own costs the GUI thread a
    // queued event and a text layout. Once lines are pending the thread sleeps out the rest of
    // the frame instead of waiting on the pipe, so the writer's lines go into the pipe without
    // waking it line by line; the reads after the sleep then take them all.
    QByteArray batch;     // complete lines, each ended by a line feed
    QByteArray partial;   // the start of a line whose terminator has not come yet
    QElapsedTimer sinceHandOver;
    sinceHandOver.start();
    std::vector<char> buffer(static_cast<size_t>(kReadChunk));

    auto handOver = [&] {
        if (batch.isEmpty())
            return;
        batch.chop(1);  // the lines are joined by line feeds; the last one needs none
        emit dataAvailable(QString::fromLocal8Bit(batch));
        batch.clear();
        sinceHandOver.restart();
    };

    // Takes what the pipe holds into the batch; false at the end of the data (every write end
    // closed, or the pipe broke).
    auto readSome = [&]() -> bool {
        ssize_t n;
        do
            n = ::read(m_fd, buffer.data(), buffer.size());
        while (n < 0 && errno == EINTR);
        if (n <= 0)
            return false;
        // A carriage return ends a line as a line feed does, so CR LF gives the line and
        // then an empty one.
        const char *p = buffer.data();
        const char *const end = p + n;
        while (p < end) {
            const char *t = p;
            while (t < end && *t != '\r' && *t != '\n')
                ++t;
            if (t == end) {
                partial.append(p, int(end - p));
                break;
            }
            if (!partial.isEmpty()) {
                batch += partial;
                partial.clear();
            }
            batch.append(p, int(t - p));
            batch += '\n';
            p = t + 1;
        }
        return true;
    };

    for (;;) {
        // Nothing pending: wait for data as long as it takes.
        if (batch.isEmpty()) {
            pollfd waitFor{m_fd, POLLIN, 0};
            const int ready = ::poll(&waitFor, 1, -1);
            if (ready < 0 && errno != EINTR)
                return;
            if (ready <= 0)
                continue;
            if (!readSome()) {
                // The lines read so far still go out; a line without its terminator is dropped.
                handOver();
                return;
            }
            if (batch.isEmpty())
                continue;  // only the start of a line so far
        }
        // Lines pending: the rest of the frame passes without the writer waking this thread.
        const int frameMs = m_frameMs.load();
        const qint64 left = frameMs - sinceHandOver.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
        // Then everything that came meanwhile joins the batch, a read at a time.
        for (;;) {
            pollfd waiting{m_fd, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, 0);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            if (!readSome()) {
                handOver();
                return;
            }
            if (!(waiting.revents & POLLIN))
                break;
            // A frame's worth at the most a view can take in: show it now, the rest follows
            // next frame. A longer frame takes as much more, so the rate the trace can
            // sustain stays the same.
            if (batch.size() >= qint64(kReadChunk) * frameMs / kFrameMs)
                break;
        }
        handOver();
    }
}

o_redirect::o_redirect(QObject *target)
    : m_target(target)
{
    const int rc = makePipe(m_pipe);
    if (rc != 0) {
        PMBusStatusReport(nullptr, rc,
                          "q_io_redirect:179:GENERIC_FACILITY-E-status(%d): o_redirect() - Unable to open pipe\n", rc);
        return;
    }
    m_reader = startReader(m_pipe[0], m_target);
}

void o_redirect::setPacedTarget(bool paced)
{
    if (m_reader)
        m_reader->setFrameMs(paced ? kPacedFrameMs : kFrameMs);
}

o_redirect::~o_redirect()
{
    stopReader(m_reader, m_pipe[1]);
    closeFd(m_pipe[0]);
}

io_redirect::io_redirect(int fd, QObject *target)
    : m_fd(fd), m_target(target)
{
    m_savedFd = ::dup(fd);
    const int rc = makePipe(m_pipe);
    if (rc != 0) {
        PMBusStatusReport(nullptr, rc,
                          "q_io_redirect:95:GENERIC_FACILITY-E-status(%d): io_redirect() - Unable to open pipe\n", rc);
        return;
    }
    ::dup2(m_pipe[1], fd);
    m_reader = startReader(m_pipe[0], m_target);
}

io_redirect::~io_redirect()
{
    if (m_reader) {
        // The redirected descriptor is a second write end: point it back first, or
        // the reader would never see the end of the data.
        ::dup2(m_savedFd, m_fd);
    }
    stopReader(m_reader, m_pipe[1]);
    closeFd(m_savedFd);
    closeFd(m_pipe[0]);
}
