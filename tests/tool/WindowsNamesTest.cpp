// vantrel-codec.exe as a Windows user runs it: files named in several scripts, none of which the ANSI
// code page can spell all at once, and standard streams that carry bytes unchanged.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/") + 1); }

std::wstring ThisProgramsFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Folder(std::wstring(path, length));
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

std::string ReadFile(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

HANDLE Inheritable(const std::wstring& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the tool with `arguments`, standard input from `input` (or none) and standard output into
// `output`; returns its exit status.
DWORD RunTool(const std::wstring& arguments, const std::wstring& input, const std::wstring& output) {
    const std::wstring tool = ThisProgramsFolder() + L"vantrel-codec.exe";
    std::wstring commandLine = L"\"" + tool + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.empty() ? GetStdHandle(STD_INPUT_HANDLE) : Inheritable(input, false);
    startup.hStdOutput = Inheritable(output, true);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    DWORD status = 999;
    if (CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (!input.empty()) CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    return status;
}

class WindowsNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"vantrel-names-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
    }

    void TearDown() override {
        for (const std::wstring& name : created_) DeleteFileW((folder_ + name).c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    std::wstring Path(const std::wstring& name) {
        created_.push_back(name);
        return folder_ + name;
    }

    std::wstring folder_;
    std::vector<std::wstring> created_;
};

TEST_F(WindowsNamesTest, RoundTripThroughFilesNamedInThreeScripts) {
    // Line ends and a 0x1A byte: text-mode streams would turn "\n" into "\r\n" or stop at 0x1A.
    const std::string text = "d\xC3\xB6n\xC3\xBC\xC5\x9F line\nsecond line\r\nend of file \x1A and after";
    const std::wstring plain = Path(L"d\u00f6n\u00fc\u015f_\u6587\u4ef6_\u0444\u0430\u0439\u043b.txt");
    const std::wstring key = Path(L"anahtar_\u5bc6\u94a5_\u043a\u043b\u044e\u0447.txt");
    const std::wstring cipher = Path(L"\u015fifre_\u5bc6\u6587_\u0448\u0438\u0444\u0440.txt");
    const std::wstring back = Path(L"geri_\u8fd8\u539f_\u043d\u0430\u0437\u0430\u0434.txt");
    WriteFile(plain, text);
    WriteFile(key, "mole52KWD\r\n");

    ASSERT_EQ(RunTool(L"encrypt \"" + plain + L"\"", L"", cipher), 0u);
    const std::string armoured = ReadFile(cipher);
    ASSERT_GT(armoured.size(), text.size());
    EXPECT_EQ(armoured.find('\r'), std::string::npos) << "the line end after the cipher text is \\n alone";

    // The cipher text comes in on standard input, the key from the file with the foreign name.
    ASSERT_EQ(RunTool(L"decrypt --key-file \"" + key + L"\" -", cipher, back), 0u);
    EXPECT_EQ(ReadFile(back), text);

    ASSERT_EQ(RunTool(L"decrypt --key-file \"" + key + L"\" \"" + cipher + L"\"", L"", back), 0u);
    EXPECT_EQ(ReadFile(back), text) << "FILE named in three scripts";
}

// Lines past the bound go through a temporary file: made in the user's temporary folder (TMP), gone
// once the run is over, and the output the same as with every line held.
TEST_F(WindowsNamesTest, LongLinesSpoolInTheTemporaryFolderAndLeaveNothing) {
    const std::string longLine(300, 'L');
    const std::string text = "short\n" + longLine + "\r\n" + longLine + std::string(1, '\0') + "\n" + longLine;
    const std::wstring plain = Path(L"lines.txt");
    const std::wstring held = Path(L"held.txt");
    const std::wstring streamed = Path(L"streamed.txt");
    const std::wstring back = Path(L"back.txt");
    WriteFile(plain, text);
    ASSERT_EQ(RunTool(L"encrypt --lines \"" + plain + L"\"", L"", held), 1u) << "the zero byte fails line 3";

    wchar_t userTemp[MAX_PATH];
    const DWORD userTempLength = GetEnvironmentVariableW(L"TMP", userTemp, MAX_PATH);
    SetEnvironmentVariableW(L"TMP", folder_.c_str());
    SetEnvironmentVariableW(L"VANTREL_CODEC_LONG_LINE_BYTES", L"16");
    const DWORD encrypted = RunTool(L"encrypt --lines -j 2 \"" + plain + L"\"", L"", streamed);
    const DWORD decrypted = RunTool(L"decrypt --lines -k mole52KWD \"" + streamed + L"\"", L"", back);
    SetEnvironmentVariableW(L"VANTREL_CODEC_LONG_LINE_BYTES", nullptr);
    SetEnvironmentVariableW(L"TMP", userTempLength > 0 && userTempLength < MAX_PATH ? userTemp : nullptr);

    EXPECT_EQ(encrypted, 1u);
    EXPECT_EQ(ReadFile(streamed), ReadFile(held));
    EXPECT_EQ(decrypted, 0u);
    EXPECT_EQ(ReadFile(back), "short\n" + longLine + "\n\n" + longLine + "\n");
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder_ + L"*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_F(WindowsNamesTest, AMissingFileIsAUsageError) {
    EXPECT_EQ(RunTool(L"encrypt \"" + folder_ + L"\u4e0d\u5b58\u5728.txt\"", L"", Path(L"out.txt")), 2u);
}

}  // namespace
