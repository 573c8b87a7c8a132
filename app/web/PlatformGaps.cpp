// What the web page's C library lacks of the desktop's, for code both share.
#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <cstring>

// The page runs on one thread: the save writer's thread never starts there
// (see SaveSystem::WriteOnCallersThread), and this is the one call that
// thread would make first.
extern "C" int pthread_setschedparam(pthread_t, int, const struct sched_param*) {
    return ENOSYS;
}

// The GNU C library's name of an error number; here there are no names, and
// callers show the number instead.
extern "C" const char* strerrorname_np(int) noexcept {
    return nullptr;
}
