#include "scratch_missions.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace kestrel::fuzzing {
namespace fs = std::filesystem;
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

fs::path scratch_parent() {
    const fs::path memory = "/dev/shm";
    if (::access(memory.c_str(), W_OK) == 0)
        return memory;
    return fs::temp_directory_path();
}

} // namespace

ScratchMissions::ScratchMissions() {
    std::string pattern = (scratch_parent() / "kestrel-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("cannot create a scratch folder");
        std::abort();
    }
    root_ = pattern;
    fs::create_directories(file("").parent_path());
    ::setenv("WINEPREFIX", root_.c_str(), 1);
}

ScratchMissions::~ScratchMissions() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

fs::path ScratchMissions::file(std::string_view name) const {
    return root_ / "drive_c" / "cavedog" / "totala" / "maps" / name;
}

std::string ScratchMissions::put(std::string_view name, std::string_view bytes) const {
    const File out(std::fopen(file(name).c_str(), "wb"));
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
        std::perror("cannot write a scratch mission");
        std::abort();
    }
    return "c:\\cavedog\\totala\\maps\\" + std::string(name);
}

std::string ScratchMissions::read(std::string_view name) const {
    const File in(std::fopen(file(name).c_str(), "rb"));
    std::string bytes;
    char chunk[65536];
    for (std::size_t count; in && (count = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;)
        bytes.append(chunk, count);
    return bytes;
}

} // namespace kestrel::fuzzing
