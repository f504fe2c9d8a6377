#pragma once

namespace kestrel::tests {

// While it lives, this program's calls of a function that it imports from a DLL of Windows go to
// a replacement of the same type. Its own code and the C++ runtime linked into it call through
// its import table; calls from within the DLLs of Windows are not replaced.
class ReplacedImport {
  public:
    ReplacedImport(const char* dll, const char* function, void* replacement);
    ~ReplacedImport();
    ReplacedImport(const ReplacedImport&) = delete;
    ReplacedImport& operator=(const ReplacedImport&) = delete;

    // The function that was replaced, for the replacement to call; null when this program does not
    // import it.
    [[nodiscard]] void* original() const { return original_; }

  private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

} // namespace kestrel::tests
