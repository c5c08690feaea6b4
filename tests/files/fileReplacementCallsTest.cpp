// What a save asks of the system, which its result alone does not show: that the new file is on
// the disk before it takes the old one's name and the name after, that nobody but its owner can
// open the new file before it has the old one's permissions, that a name someone else took
// meanwhile is passed over, not opened, and what a save makes of a folder that fails to open or
// to sync.
//
// This program is linked with the system's calls that a save makes wrapped (-Wl,--wrap=...):
// open for the folder; openat, fchmod, fsync, close, renameat and unlinkat for the steps taken in
// it. While a test records, the wrappers note each call in order; a test may also have the wrapper
// put a file or a link at the name a save is about to create, as another process could, refuse to
// open the folder for reading, fail a change of permissions, or fail a sync or a closing.

#include "image/bmpImage.h"
#include "tests/support/fileBytes.h"
#include "tests/support/tempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Call { create, fsync, rename, unlink };

struct Event {
    Call call;
    dev_t device;
    ino_t inode;    // the file made, synced, renamed or removed
    mode_t mode;    // create: the permissions the new file has as it is made
    bool succeeded; // rename, unlink: whether it did
};

// What a name the save is about to create holds already.
enum class Decoy { none, file, linkToAFile, linkToNothing };

struct Recording {
    bool on = false;
    std::string folder; // creating calls in this folder get decoys
    Decoy decoy = Decoy::none;
    int decoysLeft = 0;
    std::string linkTarget;
    std::vector<std::string> decoys; // the names they were put at
    bool folderUnreadable = false;   // opening a folder for reading fails with EACCES
    int folderSyncError = 0;         // a folder's sync fails with this, when not 0
    int fileSyncError = 0;           // a regular file's sync fails with this, when not 0
    int fileCloseError = 0;          // closing a regular file fails with this, when not 0
    int failingModeChange = 0;       // the save's change of permissions that fails, from 1
    int modeChanges = 0;
    std::vector<Event> events;
};

Recording recording;

void note(Call call, const struct stat& status, bool succeeded = true) {
    recording.events.push_back(
        Event{call, status.st_dev, status.st_ino, status.st_mode & 07777, succeeded});
}

// The path of a name in the folder a descriptor holds open.
std::string pathIn(int folder, const char* name) {
    if (folder == AT_FDCWD || name[0] == '/') {
        return name;
    }
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(folder);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) + "/" + name : name;
}

void putDecoy(const std::string& path) {
    if (recording.decoy == Decoy::none || recording.decoysLeft == 0 ||
        path.compare(0, recording.folder.size(), recording.folder) != 0) {
        return;
    }
    --recording.decoysLeft;
    recording.decoys.push_back(path);
    if (recording.decoy == Decoy::file) {
        std::ofstream(path, std::ios::binary) << "decoy";
    } else {
        std::filesystem::create_symlink(recording.linkTarget, path);
    }
}

// The mode is passed only when flags ask to create a file.
mode_t modeArgument(int flags, va_list rest) {
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? static_cast<mode_t>(va_arg(rest, unsigned)) : 0;
}

int wrappedOpen(int (*real)(const char*, int, ...), const char* path, int flags, va_list rest) {
    const mode_t mode = modeArgument(flags, rest);
    // A folder that may be written and searched but not read; opening it only to name files in
    // it (O_PATH) still succeeds.
    if (recording.on && recording.folderUnreadable && (flags & O_DIRECTORY) != 0 &&
        (flags & O_PATH) == 0) {
        errno = EACCES;
        return -1;
    }
    return real(path, flags, mode);
}

int wrappedOpenat(int (*real)(int, const char*, int, ...), int folder, const char* name, int flags,
                  va_list rest) {
    const mode_t mode = modeArgument(flags, rest);
    const bool creates = recording.on && (flags & O_CREAT) != 0;
    if (creates) {
        putDecoy(pathIn(folder, name));
    }
    const int descriptor = real(folder, name, flags, mode);
    struct stat status = {};
    if (creates && descriptor >= 0 && ::fstat(descriptor, &status) == 0) {
        note(Call::create, status);
    }
    return descriptor;
}

} // namespace

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_open64(const char* path, int flags, ...);
extern "C" int __real_openat(int folder, const char* name, int flags, ...);
extern "C" int __real_openat64(int folder, const char* name, int flags, ...);
extern "C" int __real_fsync(int descriptor);
extern "C" int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
extern "C" int __real_unlinkat(int folder, const char* name, int flags);
extern "C" int __real_fchmod(int descriptor, mode_t mode);
extern "C" int __real_close(int descriptor);

extern "C" int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int descriptor = wrappedOpen(__real_open, path, flags, rest);
    va_end(rest);
    return descriptor;
}

// Where the build asks for 64-bit file offsets, open and openat are called by these names.
extern "C" int __wrap_open64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int descriptor = wrappedOpen(__real_open64, path, flags, rest);
    va_end(rest);
    return descriptor;
}

extern "C" int __wrap_openat(int folder, const char* name, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int descriptor = wrappedOpenat(__real_openat, folder, name, flags, rest);
    va_end(rest);
    return descriptor;
}

extern "C" int __wrap_openat64(int folder, const char* name, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int descriptor = wrappedOpenat(__real_openat64, folder, name, flags, rest);
    va_end(rest);
    return descriptor;
}

extern "C" int __wrap_fsync(int descriptor) {
    struct stat status = {};
    if (recording.on && ::fstat(descriptor, &status) == 0) {
        note(Call::fsync, status);
        const int error = S_ISDIR(status.st_mode)   ? recording.folderSyncError
                          : S_ISREG(status.st_mode) ? recording.fileSyncError
                                                    : 0;
        if (error != 0) {
            errno = error;
            return -1;
        }
    }
    return __real_fsync(descriptor);
}

// Some file systems report a failed write only as the file is closed; it is closed all the same.
extern "C" int __wrap_close(int descriptor) {
    struct stat status = {};
    const bool fails = recording.on && recording.fileCloseError != 0 &&
                       ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    const int result = __real_close(descriptor);
    if (fails) {
        errno = recording.fileCloseError;
        return -1;
    }
    return result;
}

// A file system may refuse permissions it cannot hold.
extern "C" int __wrap_fchmod(int descriptor, mode_t mode) {
    if (recording.on && ++recording.modeChanges == recording.failingModeChange) {
        errno = EPERM;
        return -1;
    }
    return __real_fchmod(descriptor, mode);
}

extern "C" int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    struct stat status = {};
    const bool known =
        recording.on && ::fstatat(fromFolder, from, &status, AT_SYMLINK_NOFOLLOW) == 0;
    const int result = __real_renameat(fromFolder, from, toFolder, to);
    if (known) {
        note(Call::rename, status, result == 0);
    }
    return result;
}

extern "C" int __wrap_unlinkat(int folder, const char* name, int flags) {
    struct stat status = {};
    const bool known = recording.on && ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0;
    const int result = __real_unlinkat(folder, name, flags);
    if (known) {
        note(Call::unlink, status, result == 0);
    }
    return result;
}

namespace {

struct stat statusOf(const std::string& path) {
    struct stat status = {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

bool isFile(const Event& event, const struct stat& status) {
    return event.device == status.st_dev && event.inode == status.st_ino;
}

// The index of the first event of a call on the file, or the count of events when there is none.
std::size_t firstEvent(Call call, const struct stat& status, std::size_t from = 0) {
    std::size_t k = from;
    while (k < recording.events.size() &&
           !(recording.events[k].call == call && isFile(recording.events[k], status))) {
        ++k;
    }
    return k;
}

// A small 24-bit picture, and what an old file held: longer than the new one.
void makePicture(CBmpImage& image) {
    ASSERT_EQ(image.create(24, 3, 2), 1);
    ASSERT_EQ(image.setPixel(1, 1, 0x123456), 1);
}
const std::vector<std::uint8_t> oldContents(5000, 0xAB);

// The folder as the wrappers see the folder a descriptor holds: no link on the way.
std::string folderPath(const CTempFolder& folder) {
    return std::filesystem::canonical(folder.path()).string() + "/";
}

// The bytes a save of the picture writes, saved where nothing is recorded.
std::vector<std::uint8_t> savedBytes(const CBmpImage& image) {
    const CTempFolder fresh("fresh");
    EXPECT_EQ(image.save((fresh / "picture.bmp").c_str()), 1);
    return readBytes(fresh / "picture.bmp");
}

// Saves while the wrappers record; returns the save's result.
int recordSave(const CBmpImage& image, const std::string& path) {
    recording.on = true;
    const int saved = image.save(path.c_str());
    recording.on = false;
    return saved;
}

// The new file's bytes must be on the disk before it takes the name: after a crash the name then
// holds the old file or the new one whole, never an empty or partial one. The rename itself is on
// the disk only once the folder that holds the name is synced after it; through a link that is
// the folder of the file the link leads to.
TEST(FileReplacementCalls, NewFileIsSyncedBeforeTheRenameAndItsFolderAfter) {
    struct Case {
        const char* what;
        bool oldFile;
        bool throughLink;
    };
    const Case cases[] = {
        {"over an old file", true, false},
        {"under a new name", false, false},
        {"through a link into another folder", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolder folder("synced");
        std::filesystem::create_directory(folder / "pictures");
        std::filesystem::create_directory(folder / "links");
        const std::string target = folder / "pictures/picture.bmp";
        if (c.oldFile) {
            writeBytes(target, oldContents);
        }
        const std::string path = c.throughLink ? std::string(folder / "links/link.bmp") : target;
        if (c.throughLink) {
            std::filesystem::create_symlink("../pictures/picture.bmp", path);
        }
        CBmpImage image;
        ASSERT_NO_FATAL_FAILURE(makePicture(image));
        recording = Recording{};
        ASSERT_EQ(recordSave(image, path), 1);

        const struct stat saved = statusOf(target);
        const struct stat savedIn = statusOf(folder / "pictures");
        const std::size_t renamed = firstEvent(Call::rename, saved);
        ASSERT_LT(renamed, recording.events.size()) << "the new file never took the name";
        EXPECT_TRUE(recording.events[renamed].succeeded);
        EXPECT_LT(firstEvent(Call::fsync, saved), renamed) << "not synced before the rename";
        EXPECT_LT(firstEvent(Call::fsync, savedIn, renamed + 1), recording.events.size())
            << "the folder is not synced after the rename";
    }
}

// Made readable by others, the new file could be opened by one of them before it takes the old
// file's permissions, and read through that descriptor as the bytes arrive. A name that held no
// file gets what creating any file gives.
TEST(FileReplacementCalls, NewFileIsMadeOpenToItsOwnerAloneWhenAnOldOneHasPermissionsToKeep) {
    struct Case {
        const char* what;
        bool oldFile;
        mode_t oldMode;
        mode_t madeWith; // under the mask 022
    };
    const Case cases[] = {
        {"an old file for its owner alone", true, 0600, 0600},
        {"an old file its group may read", true, 0640, 0600},
        {"an old file everyone may read and write", true, 0666, 0600},
        {"no old file", false, 0, 0644},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolder folder("made");
        const std::string path = folder / "picture.bmp";
        if (c.oldFile) {
            writeBytes(path, oldContents);
            ASSERT_EQ(::chmod(path.c_str(), c.oldMode), 0);
        }
        CBmpImage image;
        ASSERT_NO_FATAL_FAILURE(makePicture(image));
        recording = Recording{};
        EXPECT_EQ(recordSave(image, path), 1);

        const struct stat saved = statusOf(path);
        const std::size_t made = firstEvent(Call::create, saved);
        ASSERT_LT(made, recording.events.size()) << "the save made no new file";
        EXPECT_EQ(recording.events[made].mode, c.madeWith) << std::oct << c.madeWith;
        EXPECT_EQ(saved.st_mode & 07777, c.oldFile ? c.oldMode : 0644);
    }
    ::umask(mask);
}

// Another process may take the name the save picked for its new file before the save creates
// it. Whatever it put there is left as it was, a link is not followed, and the save goes on under
// another name.
TEST(FileReplacementCalls, NameTakenMeanwhileIsPassedOver) {
    struct Case {
        const char* what;
        Decoy decoy;
    };
    const Case cases[] = {
        {"a file", Decoy::file},
        {"a link to a file elsewhere", Decoy::linkToAFile},
        {"a link to where no file is", Decoy::linkToNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolder folder("taken");
        const CTempFolder elsewhere("elsewhere");
        const std::string path = folder / "picture.bmp";
        const std::string victim = elsewhere / "victim.bmp";
        writeBytes(path, oldContents);
        if (c.decoy == Decoy::linkToAFile) {
            writeBytes(victim, oldContents);
        }
        CBmpImage image;
        ASSERT_NO_FATAL_FAILURE(makePicture(image));
        const std::vector<std::uint8_t> expected = savedBytes(image);

        recording = Recording{};
        recording.folder = folderPath(folder);
        recording.decoy = c.decoy;
        recording.decoysLeft = 2; // the first name and the next one
        recording.linkTarget = victim;
        EXPECT_EQ(recordSave(image, path), 1);

        // Each taken name sends the save on to another, so that it meets both.
        EXPECT_EQ(recording.decoys.size(), 2u) << "a taken name was used, not passed over";
        EXPECT_TRUE(readBytes(path) == expected) << "the saved file differs";
        for (const std::string& decoy : recording.decoys) {
            SCOPED_TRACE(decoy);
            if (c.decoy == Decoy::file) {
                EXPECT_TRUE(
                    std::filesystem::is_regular_file(std::filesystem::symlink_status(decoy)));
                EXPECT_EQ(readBytes(decoy), (std::vector<std::uint8_t>{'d', 'e', 'c', 'o', 'y'}));
            } else {
                EXPECT_TRUE(std::filesystem::is_symlink(decoy));
            }
        }
        if (c.decoy == Decoy::linkToAFile) {
            EXPECT_TRUE(readBytes(victim) == oldContents) << "written through the link";
        } else {
            EXPECT_FALSE(std::filesystem::exists(victim)) << "made through the link";
        }
        // The decoys and the picture: no new file left behind.
        EXPECT_EQ(folder.names().size(), 3u);
    }
}

// A save that finds every name it tries taken fails, and whatever is at those names stays there:
// the save removes only a file it made itself.
TEST(FileReplacementCalls, SaveThatFindsEveryNameTakenFailsAndLeavesTheirFiles) {
    const CTempFolder folder("all-taken");
    const std::string path = folder / "picture.bmp";
    writeBytes(path, oldContents);
    CBmpImage image;
    ASSERT_NO_FATAL_FAILURE(makePicture(image));
    recording = Recording{};
    recording.folder = folderPath(folder);
    recording.decoy = Decoy::file;
    recording.decoysLeft = 100000; // more than any save tries
    EXPECT_EQ(recordSave(image, path), 0);

    EXPECT_GT(recording.decoys.size(), 1u) << "the save gave up before trying another name";
    EXPECT_TRUE(readBytes(path) == oldContents) << "the old file changed";
    for (const std::string& decoy : recording.decoys) {
        SCOPED_TRACE(decoy);
        EXPECT_EQ(readBytes(decoy), (std::vector<std::uint8_t>{'d', 'e', 'c', 'o', 'y'}));
    }
    // The decoys and the picture, nothing more, nothing less.
    EXPECT_EQ(folder.names().size(), recording.decoys.size() + 1);
}

// A file system that cannot sync a folder at all answers EINVAL: the name is as safe there as it
// gets, and the save succeeds. Any other failure of the sync fails the save, though the name
// already holds the new file.
TEST(FileReplacementCalls, FolderSyncFailsTheSaveUnlessTheFileSystemCannotSyncFolders) {
    struct Case {
        const char* what;
        int error;
        int saved;
    };
    const Case cases[] = {
        {"folders cannot be synced there", EINVAL, 1},
        {"the sync fails", EIO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolder folder("folder-sync");
        const std::string path = folder / "picture.bmp";
        writeBytes(path, oldContents);
        CBmpImage image;
        ASSERT_NO_FATAL_FAILURE(makePicture(image));
        const std::vector<std::uint8_t> expected = savedBytes(image);
        recording = Recording{};
        recording.folderSyncError = c.error;
        EXPECT_EQ(recordSave(image, path), c.saved);

        EXPECT_LT(firstEvent(Call::fsync, statusOf(folder.path())), recording.events.size())
            << "the folder was never synced";
        EXPECT_TRUE(readBytes(path) == expected) << "the name does not hold the new file";
        EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.bmp"});
    }
}

// A new file whose bytes may not be on the disk must not take the name: its sync or its closing
// failing fails the save, and the old file stays as it was, with no new one beside it.
TEST(FileReplacementCalls, NewFileThatMayNotBeOnTheDiskFailsTheSave) {
    struct Case {
        const char* what;
        int syncError;
        int closeError;
    };
    const Case cases[] = {
        {"its sync fails", EIO, 0},
        {"its closing fails", 0, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolder folder("file-sync");
        const std::string path = folder / "picture.bmp";
        writeBytes(path, oldContents);
        CBmpImage image;
        ASSERT_NO_FATAL_FAILURE(makePicture(image));
        recording = Recording{};
        recording.fileSyncError = c.syncError;
        recording.fileCloseError = c.closeError;
        EXPECT_EQ(recordSave(image, path), 0);

        for (const Event& event : recording.events) {
            EXPECT_NE(event.call, Call::rename) << "the new file was given the name";
        }
        EXPECT_TRUE(readBytes(path) == oldContents) << "the old file changed";
        EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.bmp"});
    }
}

// A folder that may be written but not read cannot be opened for its sync. The save goes on
// there all the same: the new file is synced before it takes the name, the folder never. As root
// the folder's permissions would not stop the open, so here the wrapper refuses it as the system
// refuses an ordinary user; the image tests save into such a folder as one.
TEST(FileReplacementCalls, FolderThatCannotBeReadTakesTheSaveWithoutItsSync) {
    const CTempFolder folder("drop-box");
    const std::string path = folder / "picture.bmp";
    writeBytes(path, oldContents);
    CBmpImage image;
    ASSERT_NO_FATAL_FAILURE(makePicture(image));
    const std::vector<std::uint8_t> expected = savedBytes(image);
    recording = Recording{};
    recording.folderUnreadable = true;
    EXPECT_EQ(recordSave(image, path), 1);

    const struct stat saved = statusOf(path);
    const std::size_t renamed = firstEvent(Call::rename, saved);
    ASSERT_LT(renamed, recording.events.size()) << "the new file never took the name";
    EXPECT_LT(firstEvent(Call::fsync, saved), renamed) << "not synced before the rename";
    EXPECT_EQ(firstEvent(Call::fsync, statusOf(folder.path())), recording.events.size())
        << "a folder that could not be opened was synced";
    EXPECT_TRUE(readBytes(path) == expected) << "the saved file differs";
    EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.bmp"});
}

// The new file takes the old one's permissions twice: as it is made, before any byte is in it,
// and again once they are written, since a write clears the set-id bits. Where either fails, the
// save fails, and the old file stays as it was, with no new one beside it.
TEST(FileReplacementCalls, PermissionsThatCannotBeSetFailTheSave) {
    struct Case {
        const char* what;
        int failing;
    };
    const Case cases[] = {
        {"as the new file is made", 1},
        {"once its bytes are written", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolder folder("modes");
        const std::string path = folder / "picture.bmp";
        writeBytes(path, oldContents);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        CBmpImage image;
        ASSERT_NO_FATAL_FAILURE(makePicture(image));
        recording = Recording{};
        recording.failingModeChange = c.failing;
        EXPECT_EQ(recordSave(image, path), 0);

        EXPECT_GE(recording.modeChanges, c.failing) << "the save never got that far";
        EXPECT_TRUE(readBytes(path) == oldContents) << "the old file changed";
        EXPECT_EQ(statusOf(path).st_mode & 07777, 0640u);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.bmp"});
    }
}

} // namespace
