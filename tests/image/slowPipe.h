#pragma once

#include "tests/image/tempFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A named pipe whose reader takes what is written slowly: in small, uneven amounts, with a pause
// now and then. A writer meets a full pipe again and again, and one large write goes through in
// many parts. The reader thread blocks SIGALRM, so that interval signals land in the writer.
class CSlowPipe {
  public:
    explicit CSlowPipe(const std::string& name) : file_(name) {
        if (::mkfifo(file_.path().c_str(), 0600) != 0) {
            return;
        }
        // The read end opens without waiting for a writer. The pipe's own write end then keeps
        // reads waiting for data, not ending, until finish(), whenever the writer comes and goes.
        readEnd_ = ::open(file_.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (readEnd_ < 0) {
            return;
        }
        heldWriteEnd_ = ::open(file_.path().c_str(), O_WRONLY | O_CLOEXEC);
        if (heldWriteEnd_ < 0 || ::fcntl(readEnd_, F_SETFL, 0) != 0) {
            return;
        }
        sigset_t alarm;
        sigset_t previous;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        // A new thread starts with the mask of the thread that makes it.
        pthread_sigmask(SIG_BLOCK, &alarm, &previous);
        reader_ = std::thread([this] { readSlowly(); });
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    ~CSlowPipe() {
        finish();
        if (readEnd_ >= 0) {
            ::close(readEnd_);
        }
    }
    CSlowPipe(const CSlowPipe&) = delete;
    CSlowPipe& operator=(const CSlowPipe&) = delete;

    bool isOpen() const { return reader_.joinable(); }
    std::string path() const { return file_.path(); }

    // Closes the pipe's own write end, waits until the reader has taken all that was written,
    // and returns it.
    std::vector<std::uint8_t> finish() {
        if (heldWriteEnd_ >= 0) {
            ::close(heldWriteEnd_);
            heldWriteEnd_ = -1;
        }
        if (reader_.joinable()) {
            reader_.join();
        }
        return received_;
    }

  private:
    static constexpr int silenceLimitMilliseconds = 30000;

    void readSlowly() {
        // Odd sizes, so that the writer's parts end anywhere, not on its own boundaries.
        constexpr std::size_t amounts[] = {1, 4093, 7, 600, 16384, 3, 1500, 65536, 2, 9000};
        constexpr std::size_t bytesBetweenPauses = 48 * 1024;
        std::vector<std::uint8_t> buffer(65536);
        std::size_t next = 0;
        std::size_t sincePause = 0;
        for (;;) {
            // A writer that never closes its end would keep the reader waiting for ever: after
            // long silence it stops, and the test sees what arrived until then.
            pollfd waiting = {readEnd_, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, silenceLimitMilliseconds);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                return;
            }
            const std::size_t amount = amounts[next++ % std::size(amounts)];
            const ssize_t got = ::read(readEnd_, buffer.data(), amount);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return;
            }
            received_.insert(received_.end(), buffer.begin(), buffer.begin() + got);
            sincePause += static_cast<std::size_t>(got);
            if (sincePause >= bytesBetweenPauses) {
                sincePause = 0;
                // Several signal intervals long: the writer waits at a full pipe meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    CTempFile file_;
    int readEnd_ = -1;
    int heldWriteEnd_ = -1;
    std::vector<std::uint8_t> received_;
    std::thread reader_;
};
