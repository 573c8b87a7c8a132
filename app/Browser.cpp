/*
 * Starts xdg-open as a child process and watches it briefly to tell a failure from an opened
 * browser. A child that outlives the wait goes into running_, and later calls of Open and the
 * destructor collect those that have ended, so that they don't linger as zombies.
 */
#include "app/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace akk {

SystemBrowser::~SystemBrowser() {
    reap();
}

void SystemBrowser::reap() {
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed; a pid or an
    // error drops the entry.
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool SystemBrowser::Open(const std::string& url) {
    reap();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); err != 0) {
        log_.Log("Adresse lässt sich nicht öffnen: " + url + " (xdg-open: " + std::strerror(err) + ")");
        return false;
    }
    // An opener that finds no browser ends at once with an error; one that
    // found a browser either ends well or keeps running beside the game.
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
    while (Clock::now() < until) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                return true;
            log_.Log("Adresse lässt sich nicht öffnen: " + url + " (xdg-open endet mit " +
                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
            return false;
        }
        // The child can no longer be waited for, so its exit status stays unknown and counts as
        // success. An interrupted call is just tried again.
        if (done < 0 && errno != EINTR)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running_.push_back(pid);
    return true;
}

} // namespace akk
