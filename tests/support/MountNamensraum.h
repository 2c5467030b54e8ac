#pragma once
// A mount namespace of the calling process alone, for tests that mount small
// tmpfs folders: made so that they run for every user and no mount is seen
// outside.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kvtest {

namespace mountdetail {

inline bool Schreiben(const char* Pfad, const char* Text)
{
    const int fd = ::open(Pfad, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = ::write(fd, Text, std::strlen(Text));
    ::close(fd);
    return n == ssize_t(std::strlen(Text));
}

} // namespace mountdetail

// Puts this process into a mount namespace of its own (and, without root, a
// user namespace in which this user may mount). Called while the process has
// one thread only.
inline void EigenerMountNamensraum()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            std::perror("unshare(CLONE_NEWNS)");
            return;
        }
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            std::perror("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
            return;
        }
        char map[64];
        std::snprintf(map, sizeof map, "%u %u 1\n", unsigned(uid), unsigned(uid));
        mountdetail::Schreiben("/proc/self/setgroups", "deny");
        if (!mountdetail::Schreiben("/proc/self/uid_map", map))
            std::perror("uid_map");
        std::snprintf(map, sizeof map, "%u %u 1\n", unsigned(gid), unsigned(gid));
        if (!mountdetail::Schreiben("/proc/self/gid_map", map))
            std::perror("gid_map");
    }
    // Mounts made here stay here. In a chroot "/" may be no mount point
    // (EINVAL): the mounts are then seen outside while a test runs, as
    // without a namespace, and each test removes its own.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 && errno != EINVAL)
        std::perror("mount --make-rprivate /");
}

} // namespace kvtest
