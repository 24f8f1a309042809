#include <windows.h>

#include "app/framework/runtime.h"
#include "app/main_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The exit routines run also when the loop ends without a close request.
    EndProgram(ProgramEntry());
}
