// Holds the size the process's files may grow to for as long as it lives: a write past it fails
// with EFBIG ("File too large") the way a write to a full disk fails with ENOSPC, on any file
// system and for any user, root included, so a save can be made to fail half-way on any machine.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <iostream>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The kernel sends SIGXFSZ with the failed write, which would end the test.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        held_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        if (held_) {
            rlimit limit = saved_;
            limit.rlim_cur = bytes < saved_.rlim_max ? bytes : saved_.rlim_max;
            held_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (held_)
            setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
        // A capture of standard output or error is a file too: its streams may have failed
        // meanwhile and are made usable again.
        std::clearerr(stdout);
        std::clearerr(stderr);
        std::cout.clear();
        std::cerr.clear();
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool held() const { return held_; }

private:
    rlimit saved_{};
    bool held_ = false;
    void (*previousHandler_)(int) = SIG_DFL;
};
