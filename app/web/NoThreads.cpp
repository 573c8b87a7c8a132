// The web page runs on one thread: the save writer's thread never starts
// there (see SaveSystem::WriteOnCallersThread), and emscripten's C library
// without threads lacks the one call that thread would make first.
#include <pthread.h>
#include <sched.h>

#include <cerrno>

extern "C" int pthread_setschedparam(pthread_t, int, const struct sched_param*) {
    return ENOSYS;
}
