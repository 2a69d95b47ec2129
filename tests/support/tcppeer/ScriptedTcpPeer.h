// A TCP server on 127.0.0.1 that plays a fixed script to the first client and records every
// byte the clients send, for testing the virtual I2C driver without the simulator.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ScriptedTcpPeer {
public:
    // Listens on the port at once; listening() tells whether that worked.
    explicit ScriptedTcpPeer(uint16_t port);
    ~ScriptedTcpPeer();
    ScriptedTcpPeer(const ScriptedTcpPeer &) = delete;
    ScriptedTcpPeer &operator=(const ScriptedTcpPeer &) = delete;

    bool listening() const { return listen_fd_ >= 0; }

    // Script steps for the first connection, played in order once start() is called. After the
    // last step the peer keeps reading (and recording) until the client closes.
    ScriptedTcpPeer &expect(size_t bytes);                 // wait for that many bytes from the client
    ScriptedTcpPeer &reply(std::vector<uint8_t> bytes);    // send these bytes
    ScriptedTcpPeer &pause(int milliseconds);              // let time pass (pieces arrive apart)
    ScriptedTcpPeer &hang_up();                            // close the connection
    ScriptedTcpPeer &hold();                               // answer nothing until release()
    void start();
    // Lets the script go on past its hold() step: a server that stopped runs again.
    void release();

    // Waits until the script has been played and the connection is gone (or the time is up).
    bool wait_finished(int timeout_ms);
    std::vector<uint8_t> received() const;
    int connections() const;

private:
    struct Step {
        enum Kind { Expect, Reply, Pause, HangUp, Hold } kind;
        size_t count;
        std::vector<uint8_t> bytes;
    };
    void run();
    void serve(int fd, bool scripted);
    bool read_into_log(int fd, size_t count);

    int listen_fd_ = -1;
    std::vector<Step> script_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable finished_cv_;
    bool finished_ = false;
    bool stopping_ = false;
    bool released_ = false;
    std::vector<uint8_t> received_;
    int connections_ = 0;
};
