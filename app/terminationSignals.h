#pragma once

#include <memory>

class QSocketNotifier;

// Makes SIGINT and SIGTERM end the run the way closing the window does: every open dialog is
// closed, innermost first, so that each modal run returns and the program ends normally with
// everything released. The signal handler only writes a byte to a socket; the closing happens
// in the event loop, when the socket's notifier fires.
class CTerminationSignals {
  public:
    // Needs the application object; installs the handlers for the life of the object.
    CTerminationSignals();
    // Puts back the default handlers before the socket closes.
    ~CTerminationSignals();
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

    // False when the socket could not be made, or another object is installed; signals then
    // act as they did before.
    bool isActive() const { return notifier_ != nullptr; }

  private:
    void onSignalReceived();

    int sockets_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
