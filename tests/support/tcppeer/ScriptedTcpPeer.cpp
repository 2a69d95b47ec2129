// A TCP server on 127.0.0.1 that plays a fixed script to its first client.
#include "ScriptedTcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

// When any step fails, listen_fd_ stays -1; listening() then reports false and start() launches no
// thread.
ScriptedTcpPeer::ScriptedTcpPeer(uint16_t port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    int on = 1;
    // Lets a test bind the port again while connections of an earlier peer still linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    listen_fd_ = fd;
}

ScriptedTcpPeer::~ScriptedTcpPeer()
{
    {
        // Setting the flag under the mutex means a thread about to wait in a hold step either sees
        // it or gets the notification. The join comes before the close because run() still polls
        // the listening socket.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        finished_cv_.notify_all();
    }
    if (thread_.joinable())
        thread_.join();
    if (listen_fd_ >= 0)
        close(listen_fd_);
}

// Like the other step methods, appends to script_ and returns the peer for chaining. The server
// thread reads script_ without the mutex, so the script must be complete before start().
ScriptedTcpPeer &ScriptedTcpPeer::expect(size_t bytes)
{
    script_.push_back({Step::Expect, bytes, {}});
    return *this;
}

ScriptedTcpPeer &ScriptedTcpPeer::reply(std::vector<uint8_t> bytes)
{
    script_.push_back({Step::Reply, 0, std::move(bytes)});
    return *this;
}

ScriptedTcpPeer &ScriptedTcpPeer::pause(int milliseconds)
{
    // For a pause, the step's count field carries milliseconds instead of bytes.
    script_.push_back({Step::Pause, static_cast<size_t>(milliseconds), {}});
    return *this;
}

ScriptedTcpPeer &ScriptedTcpPeer::hang_up()
{
    script_.push_back({Step::HangUp, 0, {}});
    return *this;
}

ScriptedTcpPeer &ScriptedTcpPeer::hold()
{
    script_.push_back({Step::Hold, 0, {}});
    return *this;
}

// The flag is never cleared: a release that comes before the hold step lets it pass at once, and
// later hold steps pass too.
void ScriptedTcpPeer::release()
{
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    finished_cv_.notify_all();
}

// Call it once: assigning to a std::thread that is still joinable ends the process.
void ScriptedTcpPeer::start()
{
    if (listening())
        thread_ = std::thread(&ScriptedTcpPeer::run, this);
}

// The condition is tested before waiting, so a script that finished earlier returns true at once.
bool ScriptedTcpPeer::wait_finished(int timeout_ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return finished_cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return finished_; });
}

std::vector<uint8_t> ScriptedTcpPeer::received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

int ScriptedTcpPeer::connections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

// Polls in short steps so the destructor can stop the thread.
static bool readable(int fd)
{
    // poll also reports a hang-up or an error as an event, so the caller goes on to recv or accept
    // and learns of it there.
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 20) > 0;
}

// Takes one client at a time. The first gets the script; later ones are only recorded. finished_
// is set after serve() has closed the first connection, and the loop goes on until the destructor
// sets stopping_.
void ScriptedTcpPeer::run()
{
    bool scripted = true;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
        }
        if (!readable(listen_fd_))
            continue;
        int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
        }
        serve(fd, scripted);
        if (scripted) {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
            finished_cv_.notify_all();
        }
        scripted = false;
    }
}

// Never takes more than count bytes, so what belongs to a later expect step stays in the socket.
// For 600 bytes it asks for at most 512, then for the remainder. Returns false when the peer is
// stopping, the client closes or recv fails.
bool ScriptedTcpPeer::read_into_log(int fd, size_t count)
{
    uint8_t buffer[512];
    while (count > 0) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return false;
        }
        if (!readable(fd))
            continue;
        ssize_t n = recv(fd, buffer, count < sizeof buffer ? count : sizeof buffer, 0);
        if (n <= 0)
            return false;
        std::lock_guard<std::mutex> lock(mutex_);
        received_.insert(received_.end(), buffer, buffer + n);
        count -= static_cast<size_t>(n);
    }
    return true;
}

// Closes fd on every way out, so the caller must not touch it afterwards.
void ScriptedTcpPeer::serve(int fd, bool scripted)
{
    if (scripted) {
        for (const Step &step : script_) {
            switch (step.kind) {
            case Step::Expect:
                if (!read_into_log(fd, step.count)) {
                    close(fd);
                    return;
                }
                break;
            case Step::Reply:
                // With MSG_NOSIGNAL a client that has already gone causes an error return, not a
                // SIGPIPE that would kill the test.
                if (!step.bytes.empty())
                    send(fd, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL);
                break;
            case Step::Pause:
                // The sleep cannot be cut short, so the destructor waits for a running pause to
                // end.
                std::this_thread::sleep_for(std::chrono::milliseconds(step.count));
                break;
            case Step::HangUp:
                close(fd);
                return;
            case Step::Hold: {
                // Reads nothing either: what the client sends meanwhile stays in the socket, as
                // with a server process that has been stopped.
                std::unique_lock<std::mutex> lock(mutex_);
                // Waiting gives up the mutex, so release(), received() and the destructor can take
                // it meanwhile.
                finished_cv_.wait(lock, [this] { return released_ || stopping_; });
                if (stopping_) {
                    lock.unlock();
                    close(fd);
                    return;
                }
                break;
            }
            }
        }
    }
    // Record whatever else comes until the client closes.
    read_into_log(fd, SIZE_MAX);
    close(fd);
}
