// Runs one of the game's programs as a player, a script or a bug report would, through the shell,
// and reads back what it printed.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

namespace hh::test {

/// The whole of the file at `path` (empty when there is none).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// `s` as one word of the shell, whatever it holds.
inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

struct ProgramOutput {
    int status = -1;  ///< the exit status; -1 when the program did not exit
    std::string out;
    std::string err;
    long peakKib = 0;  ///< the most memory the run held at once (resident)
};

/// Runs `program` with `args` (each one word), standard input `input`, after `environment`
/// ("NAME=value " settings, which the shell expands); its output goes through files in `dir`.
inline ProgramOutput runProgram(const TempDir& dir, const std::string& program,
                                const std::vector<std::string>& args, const std::string& input = "",
                                const std::string& environment = "") {
    const std::string out = dir.file("out.txt"), err = dir.file("err.txt"), in = dir.file("in.txt");
    std::ofstream(in, std::ios::binary) << input;
    std::string command = environment + shellQuoted(program);
    for (const std::string& a : args) {
        command += ' ';
        command += shellQuoted(a);
    }
    command += " <" + shellQuoted(in) + " >" + shellQuoted(out) + " 2>" + shellQuoted(err);
    ProgramOutput r;
    int raw = -1;
    rusage usage{};
    const pid_t shell = fork();
    if (shell == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (shell > 0 && wait4(shell, &raw, 0, &usage) == shell) {
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.peakKib = usage.ru_maxrss;  // the shell's and every child's it waited for
    }
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

}  // namespace hh::test
