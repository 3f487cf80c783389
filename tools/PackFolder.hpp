// The folder a pack tool writes into: files under their game names, each name once, and
// MANIFEST.txt listing them. Shared by the placeholder pack and the demo pack.
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <utility>

namespace hh::tools {

/// Writes files into the pack folder and remembers their names for the manifest.
class PackFolder {
  public:
    /// `program` starts every error line.
    PackFolder(std::filesystem::path dir, std::string program)
        : dir_(std::move(dir)), program_(std::move(program)) {}

    const std::filesystem::path& dir() const { return dir_; }
    bool ok() const { return ok_; }

    void file(const std::string& name, const std::string& bytes) {
        record(name);
        const std::filesystem::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fail("cannot write " + path.string());
        }
    }

    /// Names a file written some other way (a picture, or a sound made by an encoder).
    void record(const std::string& name) {
        if (!names_.insert(name).second) {
            fail("written twice: " + name);
        }
    }

    void fail(const std::string& message) {
        std::cerr << program_ << ": " << message << "\n";
        ok_ = false;
    }

    /// MANIFEST.txt: every file of the pack but itself, one a line, in byte order.
    void writeManifest() {
        std::string text;
        for (const std::string& name : names_) {
            text += name + "\n";
        }
        std::ofstream out(dir_ / "MANIFEST.txt", std::ios::binary);
        out << text;
        if (!out) {
            fail("cannot write the manifest");
        }
    }

  private:
    std::filesystem::path dir_;
    std::string program_;
    std::set<std::string> names_;
    bool ok_ = true;
};

}  // namespace hh::tools
