#include "q_io_redirect.h"

#include <PMBusLib.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The trace pipe holds 1024 bytes; a writer that gets ahead of the reader blocks
// until the reader thread has taken bytes out.
constexpr int kPipeSize = 1024;

int makePipe(int fds[2])
{
    const int rc = ::pipe2(fds, O_CLOEXEC);
    if (rc != 0) {
        fds[0] = fds[1] = -1;
        return rc;
    }
    // Linux rounds this up to a page; the point is only a small, bounded pipe.
    ::fcntl(fds[1], F_SETPIPE_SZ, kPipeSize);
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
    : QThread(parent), m_fd(fd)
{
}

void ReaderThread::run()
{
    QByteArray line;
    for (;;) {
        char c;
        const ssize_t n = ::read(m_fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        line.append(c);
        if (c == '\r' || c == '\n') {
            line.chop(1);
            emit dataAvailable(QString::fromLocal8Bit(line));
            line.clear();
        }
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
