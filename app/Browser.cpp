/*
 * Starts xdg-open as a child process for a web address and collects its exit status later without
 * blocking. Open enters each started child in running_; TakeFailed polls that list, drops the
 * children that ended and hands back the addresses that failed early. Apart from that, the share
 * folder is worked out from the running program's own path.
 */
#include "app/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

// Where the share folder lies from the program's folder (set by the build).
#ifndef AKK_SHARE_FROM_PROGRAM
#define AKK_SHARE_FROM_PROGRAM "../share/akkuwerk"
#endif

namespace akk {

SystemBrowser::~SystemBrowser() {
    // Openers still running are not waited for; those that ended are collected.
    TakeFailed();
}

bool SystemBrowser::Open(const std::string& url) {
    std::string program = "xdg-open";
    // No shell is involved, so characters such as & or ? in the address reach the opener
    // unchanged.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        log_.Log("Adresse lässt sich nicht öffnen: " + url + " (xdg-open: " + std::strerror(err) + ")");
        return false;
    }
    running_.push_back({pid, url, std::chrono::steady_clock::now()});
    return true;
}

std::vector<std::string> SystemBrowser::TakeFailed() {
    std::vector<std::string> failed;
    if (running_.empty())
        return failed;
    std::erase_if(running_, [&](const Running& r) {
        int status = 0;
        const pid_t done = waitpid(r.pid, &status, WNOHANG);
        if (done == 0)
            return false; // still running
        // Being killed by a signal counts as failure too and is logged as -1. An error exit after
        // 1 s is reported; the same exit after 6 s is dropped silently.
        if (done == r.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) &&
            std::chrono::steady_clock::now() - r.started < kFailWithin) {
            log_.Log("Adresse lässt sich nicht öffnen: " + r.url + " (xdg-open endet mit " +
                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
            failed.push_back(r.url);
        }
        return true;
    });
    return failed;
}

std::string GameShareFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return {};
    // With the default setting, a program in /opt/game/bin gives /opt/game/share/akkuwerk.
    return (self.parent_path() / AKK_SHARE_FROM_PROGRAM).lexically_normal().string();
}

} // namespace akk
