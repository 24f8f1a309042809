#include "app/framework/shell.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

int MakeDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) ? 1 : 0; }

std::string GetSpecialFolder(int folder) {
    if (folder != kDesktopFolder) return {};
    char path[MAX_PATH] = "";
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE)) return {};
    // Aware of double-byte characters whose second byte looks like "\".
    PathAddBackslashA(path);
    return path;
}

// Window thread only: the shell needs COM, which InitRuntime entered there.
void OpenWebAddress(const std::string& address) {
    // A browser window, when one is open, owns whatever the shell shows.
    HWND owner = FindWindowExA(nullptr, nullptr, nullptr, "Microsoft Internet Explorer");
    ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
