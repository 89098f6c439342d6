/*
 * Runs a tool through posix_spawnp, with its standard input read from /dev/null and both standard
 * output and error going into one pipe. It collects everything the tool writes, then waits for the
 * tool and records its exit code. DescribeFailure turns such a run into a one-message text. Pipe
 * and SpawnActions release the pipe ends and the spawn actions on every return path, including the
 * early ones.
 */
#include "packer/external_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The child is started with the packer's own environment.
extern char** environ;

namespace qvpack {

namespace {

// The two ends of a pipe, closed when they go out of scope.
class Pipe {
public:
    // When pipe() fails, ok_ stays false and both ends stay -1, so Close never touches a
    // descriptor.
    Pipe() { ok_ = ::pipe(ends_) == 0; }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return ok_; }
    int read() const { return ends_[0]; }
    int write() const { return ends_[1]; }
    void CloseWrite() { Close(ends_[1]); }
    void CloseRead() { Close(ends_[0]); }

private:
    // The end is set to -1 after closing, so CloseWrite followed by the destructor closes each
    // descriptor only once.
    void Close(int& end)
    {
        if (ok_ && end >= 0)
            ::close(end);
        end = -1;
    }
    int ends_[2] = {-1, -1};
    bool ok_ = false;
};

// Pairs posix_spawn_file_actions_init with destroy, whichever way RunTool returns.
class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

bool RunTool(const std::vector<std::string>& arguments, ToolRun& run)
{
    // The reset means a run that fails early leaves exitCode -1 and empty output, which
    // DescribeFailure reports as "could not be run".
    run = ToolRun();
    if (arguments.empty())
        return false;
    // The pointers refer to the caller's strings, which live until the spawn is done; argv must
    // end with the null pushed below.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    Pipe output;
    if (!output.ok())
        return false;
    SpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), output.write(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.get(), output.write(), STDERR_FILENO);
    ::posix_spawn_file_actions_addclose(actions.get(), output.read());
    pid_t child = 0;
    int error = ::posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
    // The parent must drop its own write end, or read below would never see end-of-file while the
    // parent itself still holds a writer.
    output.CloseWrite();
    if (error != 0) {
        // The spawn error's text becomes the output, and exitCode stays -1.
        run.output = std::strerror(error);
        return false;
    }
    // Read until every writer is gone, so that a talkative tool never
    // blocks on a full pipe.
    char buffer[4096];
    for (;;) {
        // Only EINTR retries; end-of-file or any other read error ends the loop with the output
        // gathered so far.
        ssize_t got = ::read(output.read(), buffer, sizeof buffer);
        if (got > 0)
            run.output.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    // A child ended by a signal gets exitCode -1 below; a waitpid failure other than EINTR returns
    // false and keeps the collected output.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // A tool that cannot be found ends with 127 from the spawned child.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

std::string DescribeFailure(const std::vector<std::string>& arguments, const ToolRun& run)
{
    // Example: {"xorriso", ...} with exit code 1 and output "bad\n" gives "xorriso ended with exit
    // code 1:\nbad". Trailing line ends are stripped, so the message does not end in a blank line.
    std::string text = arguments.empty() ? std::string("(no tool)") : arguments[0];
    text += run.exitCode >= 0 ? " ended with exit code " + std::to_string(run.exitCode) : " could not be run";
    std::string output = run.output;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    if (!output.empty())
        text += ":\n" + output;
    return text;
}

}  // namespace qvpack
