// The one reading of HVN_VI2C_BASE_PORT.
#include "vi2cBasePort.h"

#include <cstdio>
#include <cstdlib>

int vi2cParseBasePort(const char *text)
{
    if (!text || !*text)
        return -1;
    long value = 0;
    for (const char *c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return -1;
        value = value * 10 + (*c - '0');
        // Stop before a long run of digits could overflow: it is beyond 65535 already.
        if (value > 65535)
            return -1;
    }
    // The lower bound has to wait for the last digit: "4000" passes through 4, 40 and 400 on its
    // way, and "03200" ends as 3200.
    return value < 1024 ? -1 : static_cast<int>(value);
}

int vi2cBasePortFromEnvironment(const char *who)
{
    const char *text = std::getenv("HVN_VI2C_BASE_PORT");
    // An empty variable counts as unset: the default is used without a message, although the
    // parser alone would refuse empty text with -1.
    if (!text || !*text)
        return VI2C_DEFAULT_BASE_PORT;
    const int port = vi2cParseBasePort(text);
    if (port < 0) {
        std::fprintf(stderr, "%s: HVN_VI2C_BASE_PORT=%s is not a port from 1024 to 65535; port %d is used\n", who,
                     text, VI2C_DEFAULT_BASE_PORT);
        return VI2C_DEFAULT_BASE_PORT;
    }
    return port;
}
