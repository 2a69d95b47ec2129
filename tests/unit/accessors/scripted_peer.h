// A virtual I2C server that answers read requests from a script, byte for byte, so a test can
// hand the library answers no well-behaved chip would send (a zero slope, a count byte that
// promises more than follows). Writes are acknowledged; every request is recorded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "vI2C.h"

// Runs a thread that accepts one connection at a time and answers each request frame on it. The
// test queues answers with answer() and looks at the recorded requests with requests(); both share
// the queues with the thread through m_mutex. Answers and records belong to the peer, not to a
// connection, so they carry over when the client reconnects.
class ScriptedPeer
{
public:
    struct Request
    {
        uint8_t address;  // 7-bit
        bool read;
        std::vector<uint8_t> payload;
    };

    // Listens on 127.0.0.1 where the virtual adapter's port N connects (base port + N).
    explicit ScriptedPeer(int port)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(vI2C_base_port() + port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The thread starts only when both calls succeed; otherwise listening() is false and the
        // destructor has nothing to join.
        m_ok = ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_listen, 4) == 0;
        if (m_ok)
            m_thread = std::thread([this] { serve(); });
    }

    ~ScriptedPeer()
    {
        // waitReadable() looks at this flag between polls of 50 ms. The thread is joined before
        // the listening socket is closed, because it still polls that socket.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listen);
    }

    bool listening() const { return m_ok; }

    // The answer to the next read request: the reply status and the data bytes.
    void answer(std::vector<uint8_t> data, uint32_t status = 0)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Answers are used first in, first out, one for each read request; writes take none.
        m_script.push_back({status, std::move(data)});
    }

    std::vector<Request> requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    struct Reply
    {
        uint32_t status;
        std::vector<uint8_t> data;
    };

    // TCP may deliver a frame in pieces, so this loops until all n bytes are there. False means
    // the client closed or recv failed.
    static bool readAll(int fd, uint8_t *p, size_t n)
    {
        while (n > 0) {
            ssize_t r = ::recv(fd, p, n, 0);
            if (r <= 0)
                return false;
            p += r;
            n -= size_t(r);
        }
        return true;
    }

    // Returns false when the peer is stopping or poll fails, which ends the loop that called it.
    bool waitReadable(int fd)
    {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, 50);
            if (r > 0)
                return true;
            if (r < 0)
                return false;
        }
        return false;
    }

    void serve()
    {
        while (waitReadable(m_listen)) {
            int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                continue;
            while (waitReadable(fd) && serveOne(fd)) {
            }
            ::close(fd);
        }
    }

    // Handles one frame: a two-byte length with the high byte first, then that many bytes of body.
    // False makes serve() close the connection and wait for the next one.
    bool serveOne(int fd)
    {
        uint8_t head[2];
        if (!readAll(fd, head, 2))
            return false;
        // The bytes 00 05 announce a body of 5: three header bytes and two of payload.
        size_t size = size_t(head[0]) << 8 | head[1];
        // The address is read from bytes 1 and 2 of the body, so a shorter body cannot be decoded.
        if (size < 3)
            return false;
        std::vector<uint8_t> body(size);
        if (!readAll(fd, body.data(), size))
            return false;
        Request req;
        // The lowest bit tells a read from a write and the rest is the address: 0x81 is a read at
        // 0x40, 0x80 a write there.
        uint16_t addr = uint16_t(body[1] << 8 | body[2]);
        req.address = uint8_t(addr >> 1);
        req.read = addr & 1;
        req.payload.assign(body.begin() + 3, body.end());

        // Stands for writes, and for reads once the script is used up: status 0 and no data.
        Reply reply{0, {}};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(req);
            if (req.read && !m_script.empty()) {
                reply = m_script.front();
                m_script.pop_front();
            }
        }
        std::vector<uint8_t> out;
        // Counts the four status bytes and the data, not the length field itself: two data bytes
        // give 6, sent as 00 06.
        size_t replySize = 4 + reply.data.size();
        out.push_back(uint8_t(replySize >> 8));
        out.push_back(uint8_t(replySize));
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(reply.status >> shift));
        out.insert(out.end(), reply.data.begin(), reply.data.end());
        return ::send(fd, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size());
    }

    int m_listen = -1;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Guards m_script and m_requests; mutable so that the const requests() can lock it.
    mutable std::mutex m_mutex;
    std::deque<Reply> m_script;
    std::vector<Request> m_requests;
};
