// What the web page's C library lacks of the desktop's, for code both share.
#include <pthread.h>
#include <sched.h>

#include <cerrno>

// The page runs on one thread: the save writer's thread never starts there
// (see SaveSystem::WriteOnCallersThread), and this is the one call that
// thread would make first.
extern "C" int pthread_setschedparam(pthread_t, int, const struct sched_param*) {
    return ENOSYS;
}
