#pragma once
// The program's spine: its entry routine, the main window's created event
// and its close request.
#include <cstdint>

// Called once by the framework; returns 0 when the message loop ends.
int ProgramEntry();

void OnWindowCreated();
void OnCloseRequest();

// Window set-up on creation: GDI+, both subclasses, the list's rows.
void SetUpWindow();
int StartGdiplus();

// "小说下载目录" on the desktop, where the count-down batch saves.
constexpr char kDownloadFolderName[] = "小说下载目录";
