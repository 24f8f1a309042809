#pragma once
// Folders and web addresses, with ANSI (code page 936) texts.
#include <string>

constexpr int kDesktopFolder = 3;

// Makes one folder level; 1 when made, 0 otherwise (already there too).
int MakeDirectory(const std::string& path);

// The desktop directory (kDesktopFolder) ending in "\"; empty on failure or
// for any other folder number.
std::string GetSpecialFolder(int folder);

// Opens the address with the shell's "open" verb; the result is ignored.
void OpenWebAddress(const std::string& address);
