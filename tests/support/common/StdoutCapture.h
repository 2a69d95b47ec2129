// Collects what the code under test writes to std::cout, the stream the event log shows.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class StdoutCapture
{
public:
    StdoutCapture() : saved(std::cout.rdbuf(buffer.rdbuf())) {}
    ~StdoutCapture() { std::cout.rdbuf(saved); }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    std::string text() const { return buffer.str(); }
    void clear() { buffer.str(std::string()); }

private:
    std::ostringstream buffer;
    std::streambuf *saved;
};
