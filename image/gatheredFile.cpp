#include "image/gatheredFile.h"

#include "image/ioVectors.h"

// Talks to the system directly: the standard streams cannot hand many separate pieces to one
// write.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

CGatheredFile::CGatheredFile(const char* path) {
    if (path == nullptr) {
        return;
    }
    // The permissions of std::fopen(path, "wb"). An existing file is not emptied first but
    // written over and cut to its new length on closing: the system then reuses the file's
    // cached pages instead of freeing them all and taking fresh ones.
    descriptor_ = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    // Without the buffer every copied piece is written at once instead.
    copies_.reset(new (std::nothrow) std::uint8_t[copyBufferBytes]);
}

CGatheredFile::~CGatheredFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool CGatheredFile::appendInPlace(const void* bytes, std::size_t count) {
    if (count == 0) {
        return !failed_;
    }
    if (pieceCount_ == maxPieces && !flush()) {
        return false;
    }
    pieces_[pieceCount_++] = Piece{bytes, count};
    return !failed_;
}

bool CGatheredFile::appendCopy(const void* bytes, std::size_t count) {
    if (!copies_ || count > copyBufferBytes) {
        // Written before returning, so the bytes need not outlive the call.
        return appendInPlace(bytes, count) && flush();
    }
    // Flushed first, so that the copy and its piece land in an empty queue.
    if ((pieceCount_ == maxPieces || count > copyBufferBytes - copiedBytes_) && !flush()) {
        return false;
    }
    std::uint8_t* destination = copies_.get() + copiedBytes_;
    std::memcpy(destination, bytes, count);
    copiedBytes_ += count;
    if (pieceCount_ > 0) {
        // Copies that follow each other in the buffer go out as one piece.
        Piece& last = pieces_[pieceCount_ - 1];
        if (static_cast<const std::uint8_t*>(last.bytes) + last.count == destination) {
            last.count += count;
            return !failed_;
        }
    }
    return appendInPlace(destination, count);
}

bool CGatheredFile::flush() {
    iovec vectors[maxPieces];
    for (std::size_t k = 0; k < pieceCount_; ++k) {
        vectors[k] = iovec{const_cast<void*>(pieces_[k].bytes), pieces_[k].count};
    }
    std::size_t first = 0;
    while (first < pieceCount_ && !failed_) {
        const ssize_t written =
            ::writev(descriptor_, vectors + first, static_cast<int>(pieceCount_ - first));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            break;
        }
        writtenBytes_ += static_cast<std::uint64_t>(written);
        first = skipTransferred(vectors, first, pieceCount_, static_cast<std::size_t>(written));
    }
    pieceCount_ = 0;
    copiedBytes_ = 0;
    return !failed_;
}

bool CGatheredFile::close() {
    if (descriptor_ < 0) {
        return false;
    }
    const bool flushed = flush();
    // What an earlier, longer file held beyond the new end goes. Only a regular file has an end
    // to cut; a device or a pipe takes the bytes as they come.
    struct stat status = {};
    const bool regular = ::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
    const bool cut =
        flushed && (!regular || ::ftruncate(descriptor_, static_cast<off_t>(writtenBytes_)) == 0);
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return flushed && cut && closed;
}
