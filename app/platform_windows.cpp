#include "command_line_output.h"
#include "platform.h"

#include <windows.h>

namespace {

// Qt's rule: a console, or standard handles handed over by whoever started the program
// (a shell's redirection, a test), take the text; otherwise nobody would see it.
bool ShowsMessageBox()
{
    if (GetConsoleWindow())
        return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return !(startup.dwFlags & STARTF_USESTDHANDLES);
}

} // namespace

void ShowCommandLineText(const QString& text, bool isError)
{
    if (ShowsMessageBox()) {
        const UINT flags =
            MB_OK | MB_TOPMOST | MB_SETFOREGROUND | (isError ? MB_ICONERROR : MB_ICONINFORMATION);
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"butterfly-antenna",
                    flags);
        return;
    }
    // A console shows the characters themselves (Qt's words in Norwegian have å, «, »), whatever
    // its code page; a redirection gets UTF-8, the program's code page by its manifest.
    const HANDLE handle = GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
    WriteCommandLineText(text, isError);
}

// A Windows program always starts on its session's desktop, and Qt has one platform there.
bool PrepareDesktopSession(int, char**)
{
    return true;
}

int LeaveDesktopSession(int status)
{
    return status;
}
