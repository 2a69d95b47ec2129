// Collects what the code under test writes to standard error (file descriptor 2), including
// what it writes to the descriptor directly, bypassing stdio; DescriptorCapture does the same
// for any descriptor and its stdio stream (standard output: 1, stdout).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class DescriptorCapture
{
public:
    DescriptorCapture(int descriptor, std::FILE *stream) : descriptor_(descriptor), stream_(stream)
    {
        char name[] = "/tmp/hvn_fd_captureXXXXXX";
        file_ = mkstemp(name);
        unlink(name);
        std::fflush(stream_);
        saved_ = dup(descriptor_);
        dup2(file_, descriptor_);
    }
    ~DescriptorCapture()
    {
        restore();
        close(file_);
    }
    DescriptorCapture(const DescriptorCapture &) = delete;
    DescriptorCapture &operator=(const DescriptorCapture &) = delete;

    // Stops capturing and returns everything written meanwhile; asking again gives the same.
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
        std::fflush(stream_);
        dup2(saved_, descriptor_);
        close(saved_);
        saved_ = -1;
    }

    int descriptor_;
    std::FILE *stream_;
    int file_ = -1;
    int saved_ = -1;
};

class StderrCapture : public DescriptorCapture
{
public:
    StderrCapture() : DescriptorCapture(2, stderr) {}
};
