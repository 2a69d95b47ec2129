// Stream buffer that turns everything written to standard output into lines of the
// event-log text view.
#pragma once

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

class QTextEdit;

class QDebugStream : public std::basic_streambuf<char>
{
public:
    // Installs itself as the buffer of stream. When stream is std::cout, C stdio's
    // stdout is pointed here too, so printf output reaches the same lines in order.
    QDebugStream(std::ostream &stream, QTextEdit *text_edit);
    // Shows a pending partial line, then gives the stream its previous buffer back.
    ~QDebugStream() override;

    QDebugStream(const QDebugStream &) = delete;
    QDebugStream &operator=(const QDebugStream &) = delete;

protected:
    std::streamsize xsputn(const char *p, std::streamsize n) override;
    int_type overflow(int_type v) override;

private:
    std::ostream &m_stream;
    std::streambuf *m_old_buf;
    std::string m_string;
    QTextEdit *log_window;
    FILE *m_old_stdout = nullptr;
    FILE *m_cookie_stdout = nullptr;
};
