#include "QDebugStream.h"

#include <QString>
#include <QTextEdit>

#include <stdio.h>

namespace {

// glibc lets stdout be replaced by a stream with our own write function; printf then
// lands in the same stream buffer as std::cout, line by line and in program order.
ssize_t cookieWrite(void *cookie, const char *buf, size_t size)
{
    static_cast<std::streambuf *>(cookie)->sputn(buf, static_cast<std::streamsize>(size));
    return static_cast<ssize_t>(size);
}

} // namespace

QDebugStream::QDebugStream(std::ostream &stream, QTextEdit *text_edit)
    : m_stream(stream), log_window(text_edit)
{
    m_old_buf = stream.rdbuf();
    stream.rdbuf(this);

    if (&stream == &std::cout) {
        std::fflush(stdout);
        cookie_io_functions_t io = {nullptr, cookieWrite, nullptr, nullptr};
        m_cookie_stdout = fopencookie(static_cast<std::streambuf *>(this), "w", io);
        if (m_cookie_stdout) {
            // Unbuffered: printf and std::cout may be mixed and must keep their order.
            setvbuf(m_cookie_stdout, nullptr, _IONBF, 0);
            m_old_stdout = stdout;
            stdout = m_cookie_stdout;
        }
    }
}

QDebugStream::~QDebugStream()
{
    if (m_cookie_stdout) {
        stdout = m_old_stdout;
        std::fclose(m_cookie_stdout);
    }
    if (!m_string.empty())
        log_window->append(QString::fromLocal8Bit(m_string.c_str(), static_cast<int>(m_string.size())));
    m_stream.rdbuf(m_old_buf);
}

std::streamsize QDebugStream::xsputn(const char *p, std::streamsize n)
{
    m_string.append(p, p + n);
    std::string::size_type pos;
    while ((pos = m_string.find('\n')) != std::string::npos) {
        log_window->append(QString::fromLocal8Bit(m_string.data(), static_cast<int>(pos)));
        m_string.erase(0, pos + 1);
    }
    return n;
}

QDebugStream::int_type QDebugStream::overflow(int_type v)
{
    if (traits_type::eq_int_type(v, traits_type::eof()))
        return traits_type::not_eof(v);
    if (v == '\n') {
        log_window->append(QString::fromLocal8Bit(m_string.data(), static_cast<int>(m_string.size())));
        m_string.clear();
    } else {
        m_string += traits_type::to_char_type(v);
    }
    return v;
}
