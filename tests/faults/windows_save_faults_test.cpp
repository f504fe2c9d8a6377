#include "changed_mission.hpp"
#include "import_faults.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"
#include "storage/unfinished_save.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using tests::ReplacedImport;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool same_file(const fs::path& a, const fs::path& b) {
    return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

// One call of the system that the save made, and the file it concerned.
struct Call {
    std::string function;
    fs::path file;
    fs::path destination; // where a move puts the file
};

// The calls a save makes while it is watched; the first call of failing_function fails with error
// (of those that concern failing_file, where one is given).
struct Watch {
    std::vector<Call> calls;
    std::string failing_function;
    DWORD error = 0;
    fs::path failing_file;
    bool failed = false;
};

Watch* watch = nullptr;

// True when this call is the one to fail; the error is then set for the caller to find.
bool record_and_fail(const char* function, fs::path file, fs::path destination = {}) {
    if (!watch)
        return false;
    watch->calls.push_back({function, std::move(file), std::move(destination)});
    if (watch->failed || watch->failing_function != function ||
        (!watch->failing_file.empty() && !same_file(watch->calls.back().file, watch->failing_file)))
        return false;
    watch->failed = true;
    SetLastError(watch->error);
    return true;
}

fs::path file_of(HANDLE handle) {
    std::wstring name(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(handle, name.data(), 32768, VOLUME_NAME_DOS);
    name.resize(length < name.size() ? length : 0);
    if (name.starts_with(L"\\\\?\\"))
        name.erase(0, 4);
    return name;
}

decltype(&CreateFileW) real_create_file = nullptr;
decltype(&WriteFile) real_write_file = nullptr;
decltype(&FlushFileBuffers) real_flush_file_buffers = nullptr;
decltype(&MoveFileExW) real_move_file = nullptr;

HANDLE WINAPI create_file(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE model) {
    if (record_and_fail("CreateFileW", name))
        return INVALID_HANDLE_VALUE;
    return real_create_file(name, access, share, security, disposition, flags, model);
}

BOOL WINAPI write_file(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                       LPOVERLAPPED overlapped) {
    if (record_and_fail("WriteFile", file_of(file)))
        return FALSE;
    return real_write_file(file, bytes, count, written, overlapped);
}

BOOL WINAPI flush_file_buffers(HANDLE file) {
    if (record_and_fail("FlushFileBuffers", file_of(file)))
        return FALSE;
    return real_flush_file_buffers(file);
}

BOOL WINAPI move_file(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (record_and_fail("MoveFileExW", from, to))
        return FALSE;
    return real_move_file(from, to, flags);
}

template <typename Function> Function* original(const ReplacedImport& replaced) {
    return reinterpret_cast<Function*>(replaced.original());
}

// A changed mission whose save is watched at the calls that create, write, flush and move files.
class WindowsSave : public tests::ChangedMission {
  protected:
    WindowsSave() {
        real_create_file = original<decltype(CreateFileW)>(create_file_);
        real_write_file = original<decltype(WriteFile)>(write_file_);
        real_flush_file_buffers = original<decltype(FlushFileBuffers)>(flush_file_buffers_);
        real_move_file = original<decltype(MoveFileExW)>(move_file_);
    }

    // Saves the changed mission; the first call of failing_function (on failing_file, where one is
    // given) fails with error.
    Status save(const char* failing_function = "", DWORD error = 0,
                const fs::path& failing_file = {}) {
        watch_ = Watch{{}, failing_function, error, failing_file};
        watch = &watch_;
        const Status saved = mission_.write(game_path_);
        watch = nullptr;
        return saved;
    }

    // The mission keeps its old bytes and nothing was left beside it.
    void expect_kept() const {
        EXPECT_EQ(read_bytes(file_), old_bytes_);
        EXPECT_EQ(names_in(prefix_.maps_folder()), only_the_mission);
    }

    // The user is told which file and why.
    void expect_told(const Status& saved, const std::string& reason) const {
        ASSERT_FALSE(saved.ok());
        EXPECT_NE(saved.message().find("\"" + file_.string() + "\""), std::string::npos)
            << saved.message();
        EXPECT_NE(saved.message().find(reason), std::string::npos) << saved.message();
    }

    Watch watch_;

  private:
    ReplacedImport create_file_{"kernel32.dll", "CreateFileW",
                                reinterpret_cast<void*>(&create_file)};
    ReplacedImport write_file_{"kernel32.dll", "WriteFile", reinterpret_cast<void*>(&write_file)};
    ReplacedImport flush_file_buffers_{"kernel32.dll", "FlushFileBuffers",
                                       reinterpret_cast<void*>(&flush_file_buffers)};
    ReplacedImport move_file_{"kernel32.dll", "MoveFileExW", reinterpret_cast<void*>(&move_file)};
};

// A power cut after the move must find the new bytes on the disk, not an empty file.
TEST_F(WindowsSave, FlushesTheNewFileBeforeItTakesTheMissionsPlace) {
    ASSERT_TRUE(save().ok());
    EXPECT_EQ(read_bytes(file_), mission_.document().bytes());
    const std::vector<Call>& calls = watch_.calls;
    const auto move = std::find_if(calls.begin(), calls.end(), [&](const Call& call) {
        return call.function == "MoveFileExW" && same_file(call.destination, file_);
    });
    ASSERT_NE(move, calls.end()) << "the new file was not moved onto the mission";
    const auto concerns_new_file = [&](const char* function) {
        return [&, function](const Call& call) {
            return call.function == function && same_file(call.file, move->file);
        };
    };
    const auto last_write = std::find_if(std::make_reverse_iterator(move), calls.rend(),
                                         concerns_new_file("WriteFile"));
    const auto last_flush = std::find_if(std::make_reverse_iterator(move), calls.rend(),
                                         concerns_new_file("FlushFileBuffers"));
    ASSERT_NE(last_write, calls.rend()) << "the new file was not written";
    ASSERT_NE(last_flush, calls.rend()) << "the new file was not flushed before the move";
    EXPECT_LT(last_flush, last_write) << "bytes were written after the flush";
}

struct FailingStep {
    const char* name;
    const char* function;
    DWORD error;
};

class FailingSave : public WindowsSave, public ::testing::WithParamInterface<FailingStep> {};

// The reason is the one Windows gave for the step that failed: removing the new file afterwards
// must not put its own outcome in its place.
TEST_P(FailingSave, LeavesTheMissionAndGivesTheReason) {
    const FailingStep& step = GetParam();
    const Status saved = save(step.function, step.error);
    EXPECT_TRUE(watch_.failed) << "the save never called " << step.function;
    expect_told(saved, std::system_category().message(static_cast<int>(step.error)));
    expect_kept();
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, FailingSave,
    ::testing::Values(FailingStep{"Creating", "CreateFileW", ERROR_ACCESS_DENIED},
                      FailingStep{"Writing", "WriteFile", ERROR_DISK_FULL},
                      FailingStep{"Flushing", "FlushFileBuffers", ERROR_IO_DEVICE},
                      FailingStep{"Moving", "MoveFileExW", ERROR_SHARING_VIOLATION}),
    [](const auto& info) { return std::string(info.param.name); });

// The likeliest failure on Windows: a program that has the mission open without letting others
// replace it.
TEST_F(WindowsSave, AMissionThatAnotherProgramHoldsOpenIsNamedAsSuch) {
    const HANDLE held = CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Status saved = save();
    CloseHandle(held);
    expect_told(saved, "open in another program");
    EXPECT_EQ(saved.message().find("uccess"), std::string::npos) << saved.message();
    expect_kept();
}

TEST_F(WindowsSave, KeepsTheOldFilesAttributesAndCreationTime) {
    constexpr DWORD kept_attributes =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    ASSERT_TRUE(SetFileAttributesW(file_.c_str(), kept_attributes));
    const FILETIME created{0x12345600, 0x01c07400}; // in the year 2001
    const HANDLE old_file = CreateFileW(file_.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(old_file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(old_file, &created, nullptr, nullptr));
    CloseHandle(old_file);
    // What the file system keeps of them: Wine keeps no "not indexed".
    WIN32_FILE_ATTRIBUTE_DATA before{};
    ASSERT_TRUE(GetFileAttributesExW(file_.c_str(), GetFileExInfoStandard, &before));
    ASSERT_TRUE(before.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);

    ASSERT_TRUE(save().ok());
    WIN32_FILE_ATTRIBUTE_DATA after{};
    ASSERT_TRUE(GetFileAttributesExW(file_.c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(after.dwFileAttributes, before.dwFileAttributes);
    // Some file systems under Wine keep no creation time of their own.
    if (CompareFileTime(&before.ftCreationTime, &created) == 0)
        EXPECT_EQ(CompareFileTime(&after.ftCreationTime, &created), 0);
    EXPECT_EQ(read_bytes(file_), mission_.document().bytes());
}

TEST_F(WindowsSave, AReadOnlyMissionIsRefused) {
    ASSERT_TRUE(SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));
    expect_told(save(), "the file is read-only");
    SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
    expect_kept();
}

// A mission with a second name is rewritten in place; a failure part way leaves the whole new
// mission beside it, named in the message and found again when the mission is opened.
TEST_F(WindowsSave, ARewriteInPlaceThatFailsLeavesAWholeCopyToBeFound) {
    if (!CreateHardLinkW((prefix_.root() / L"Other.ota").c_str(), file_.c_str(), nullptr))
        GTEST_SKIP() << "this file system has no hard links";
    const Status saved = save("WriteFile", ERROR_DISK_FULL, file_);
    expect_told(saved, "the whole new mission is in \"");
    const std::vector<UnfinishedSave> found = unfinished_saves_of(file_);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(saved.message().find(found[0].copy.string()), std::string::npos) << saved.message();
    EXPECT_EQ(read_bytes(found[0].copy), mission_.document().bytes());
    ASSERT_TRUE(mission_.write(game_path_).ok());
    EXPECT_TRUE(fs::exists(found[0].copy)) << "a later save removed the only whole copy";
}

// The number of a process that has ended.
DWORD ended_process() {
    wchar_t command[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
}

// A save killed before its new file took the mission's place leaves that file behind; the next
// save of the mission removes it, but only once the process that wrote it has ended.
TEST_F(WindowsSave, RemovesTheFilesOfKilledSavesOnceTheirProcessHasEnded) {
    const DWORD ended = ended_process();
    ASSERT_NE(ended, 0u) << "no process could be started";
    const std::string killed = ".Cc01.ota.kestrel-" + std::to_string(ended) + "-0";
    const std::string running = ".Cc01.ota.kestrel-" + std::to_string(GetCurrentProcessId()) + "-9";
    const std::vector<std::string> kept = {".Ac01.ota.kestrel-" + std::to_string(ended) + "-0",
                                           ".Cc01.ota.kestrel-x-1", running};
    tests::write_bytes(prefix_.maps_folder() / killed, "half");
    for (const std::string& name : kept)
        tests::write_bytes(prefix_.maps_folder() / name, "other");

    ASSERT_TRUE(save().ok());
    std::vector<std::string> expected = kept;
    expected.push_back("Cc01.ota");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(prefix_.maps_folder()), expected);
}

} // namespace
} // namespace kestrel
