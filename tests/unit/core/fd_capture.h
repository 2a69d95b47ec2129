// Captures what the library writes to a descriptor (standard error) into a string.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class FdCapture
{
public:
    explicit FdCapture(int fd = 2) : fd_(fd)
    {
        char name[] = "/tmp/hvn_core_captureXXXXXX";
        file_ = mkstemp(name);
        unlink(name);
        fflush(stderr);
        saved_ = dup(fd_);
        dup2(file_, fd_);
    }
    ~FdCapture()
    {
        restore();
        close(file_);
    }
    // Stops capturing and returns everything written meanwhile.
    std::string text()
    {
        restore();
        std::string out;
        char buffer[4096];
        lseek(file_, 0, SEEK_SET);
        for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<size_t>(n));
        return out;
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        fflush(stderr);
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }
    int fd_;
    int file_ = -1;
    int saved_ = -1;
};
