// Test support: a LAN full of search answers. SearchFlooder listens for the
// library's search requests on a loopback port of its own and answers the
// newest one from several threads as fast as it can, each answer a different
// device. Every answer carries a loopback address (127.x.y.z), and a flood
// ends by itself after its time or its number of answers.
//
//     SearchFlooder flood;                       // before Telvo_Client_Init:
//     flood.pointLibraryHere();                  // TELVO_SEARCH_* to its port
//     ...
//     flood.start(3, 4000, 2000000);             // 3 threads, 4 s, at most 2e6 answers
//     Telvo_Client_SearchDevice(0, &n, 0, 6000); // the flood answers it
//     flood.stop();
#pragma once

#include "telvo/wire/WireMessages.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class SearchFlooder
{
public:
    SearchFlooder();
    ~SearchFlooder();
    SearchFlooder(const SearchFlooder&) = delete;
    SearchFlooder& operator=(const SearchFlooder&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    uint16_t port() const { return m_port; }
    // Sets TELVO_SEARCH_PORT and TELVO_SEARCH_ADDRESSES (127.0.0.1) to this
    // flooder; call before Telvo_Client_Init.
    void pointLibraryHere() const;

    // Waits up to timeoutMs for a search request; its id and sender become
    // the ones answered. False when none came.
    bool waitForRequest(int timeoutMs);
    uint32_t searchId() const { return m_searchId.load(); }
    // One answer to the newest request (searchIdDelta shifts its id).
    bool answer(const kova::wire::DeviceIdentity& identity, int32_t searchIdDelta = 0);

    // Floods from `threads` threads until durationMs passed or maxAnswers
    // were sent; stop() ends it early and waits for the threads.
    void start(int threads, int durationMs, uint64_t maxAnswers);
    void stop();
    uint64_t answersSent() const { return m_sent.load(); }

    // The flood's n-th device: serial "FLOOD%08X", a loopback address.
    static kova::wire::DeviceIdentity floodDevice(uint64_t n);

private:
    void flood(int64_t deadlineMs, uint64_t maxAnswers);
    bool readRequests();

    int m_fd = -1;
    uint16_t m_port = 0;
    std::atomic<uint32_t> m_searchId{0};
    std::atomic<uint32_t> m_clientAddress{0}; // network order
    std::atomic<uint16_t> m_clientPort{0};    // network order
    std::atomic<bool> m_stopping{false};
    std::atomic<uint64_t> m_sent{0};
    std::atomic<uint64_t> m_next{0};
    std::vector<std::thread> m_threads;
};
