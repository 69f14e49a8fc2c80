/*
 * Serves and requests fixed-size frames over loopback TCP with blocking calls. cRawReplier listens
 * on a port chosen by the system and gives each accepted connection its own thread; a client
 * connects to Port() with ConnectLoopback and then calls AskForFrame with a buffer of FrameSize()
 * bytes. One request byte yields one frame, and nothing in the stream marks where a frame ends, so
 * both sides must agree on the size.
 */
#pragma once

// Plain blocking sockets on 127.0.0.1 for the baselines of the network benchmarks: a
// replier that answers every byte it receives with one whole frame, and the asking
// side, which reads each frame into one buffer.
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

// Turns off Nagle's algorithm, which could hold back small segments such as the one-byte request
// until earlier data is acknowledged.
inline void SetLowDelay(int socket)
{
    const int one = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

inline bool SendAll(int socket, const char* data, std::size_t size)
{
    while (size) {
        // send may take only part of the data: of 1000 bytes it may accept 600, and the next round
        // sends 400. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE
        // that would end the process.
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

// A connected socket to 127.0.0.1:port with low delay, or -1.
inline int ConnectLoopback(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    SetLowDelay(socket);
    return socket;
}

// One byte out, then exactly `size` bytes back into `buffer`.
inline bool AskForFrame(int socket, char* buffer, std::size_t size)
{
    if (!SendAll(socket, "?", 1))
        return false;
    std::size_t have = 0;
    while (have < size) {
        // TCP may deliver a frame in pieces. Asking for no more than size - have keeps the read
        // inside the buffer and off the next frame.
        const ssize_t count = ::recv(socket, buffer + have, size - have, 0);
        if (count <= 0)
            return false;
        have += std::size_t(count);
    }
    return true;
}

// Accepts up to `connections` connections, each served on its own thread: every byte
// received asks for one copy of the frame.
class cRawReplier
{
public:
    cRawReplier(QByteArray frame, int connections)
        : mFrame(std::move(frame))
    {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at 0, so the system picks a free one. If bind or listen fails, no
        // thread starts and Port() stays 0.
        if (::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(mListener, connections) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mAcceptor = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) {
                const int connection = ::accept(mListener, nullptr, nullptr);
                if (connection < 0)
                    return;
                SetLowDelay(connection);
                // Only the acceptor thread touches both vectors until the destructor has joined
                // it, so they need no lock.
                mConnections.push_back(connection);
                mServers.emplace_back([this, connection] { Serve(connection); });
            }
        });
    }
    // The order matters: shutting down the listener wakes a blocked accept, and joining the
    // acceptor fixes the list of connections. Shutting those down then wakes their servers, and
    // descriptors are closed only after the joins, so no thread can use a reused number.
    ~cRawReplier()
    {
        ::shutdown(mListener, SHUT_RDWR);
        if (mAcceptor.joinable())
            mAcceptor.join();
        for (int connection : mConnections)
            ::shutdown(connection, SHUT_RDWR);
        for (std::thread& server : mServers)
            server.join();
        for (int connection : mConnections)
            ::close(connection);
        ::close(mListener);
    }
    cRawReplier(const cRawReplier&) = delete;
    cRawReplier& operator=(const cRawReplier&) = delete;

    quint16 Port() const { return mPort; }
    std::size_t FrameSize() const { return std::size_t(mFrame.size()); }

private:
    void Serve(int connection)
    {
        char request[64];
        for (;;) {
            const ssize_t count = ::recv(connection, request, sizeof request, 0);
            if (count <= 0)
                return;
            // Requests may arrive together: three bytes from one recv are answered with three
            // frames.
            for (ssize_t i = 0; i < count; ++i) {
                if (!SendAll(connection, mFrame.constData(), std::size_t(mFrame.size())))
                    return;
            }
        }
    }

    // Not changed after construction, so all server threads read it without a lock.
    QByteArray mFrame;
    int mListener = -1;
    quint16 mPort = 0;
    std::thread mAcceptor;
    std::vector<int> mConnections;
    std::vector<std::thread> mServers;
};
