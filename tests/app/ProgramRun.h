#pragma once
// Runs a shell command line (the real program, as a player or a script starts
// it) and keeps what it printed, for the tests that drive the program whole.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProgramRun {
    int exitCode;        // -1 when the program could not start or a signal ended it
    std::string output;  // stdout and stderr together
};

inline ProgramRun runCommand(const std::string& command) {
    ProgramRun run{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
