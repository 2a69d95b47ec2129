// The TCP port of virtual I2C port 0, as HVN_VI2C_BASE_PORT sets it for the program's virtual
// adapter and the simulator alike.
#pragma once

// Virtual port N is served on 127.0.0.1 at this port + N unless the environment moves it.
#define VI2C_DEFAULT_BASE_PORT 2080

// A base port as HVN_VI2C_BASE_PORT gives it: decimal digits alone, making a port from 1024 to
// 65535. Returns that port, or -1 for any other text: empty, with a sign, a space or anything
// after the digits, below 1024 (the ports only root may listen on), or beyond 65535 however many
// digits it has. A number past the last port is refused, never taken modulo 65536: that would
// put the program on some other local port, where another program may well be listening.
int vi2cParseBasePort(const char *text);

// HVN_VI2C_BASE_PORT from the environment when it holds a base port, else
// VI2C_DEFAULT_BASE_PORT. A value that is not a base port is told on standard error, after
// `who` (the program or library that reads it), with the port used instead.
int vi2cBasePortFromEnvironment(const char *who);
