#pragma once

#include <cstddef>
#include <span>

// Watches the program's global allocation functions. While recording, every block handed to
// operator delete is logged with the size the caller gave (0 when it gave none), so a test can
// tell which blocks were released, how often, in what order and as what type. It can also make
// allocations fail, to show what is left after memory runs out.
namespace allocationLog {

struct Release {
    const void* block;
    std::size_t size;
};

void startRecording();
void stopRecording();
std::span<const Release> releases();

// The next `granted` allocations succeed and every one after them throws std::bad_alloc, until
// stopFailing.
void failAfter(std::size_t granted);
void stopFailing();

} // namespace allocationLog
