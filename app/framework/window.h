#pragma once
// The loaded window of a form, its message loop and its controls'
// properties. Everything here runs on the window thread.
#include <windows.h>

#include <string>

#include "app/framework/form.h"

// Control numbers are indexes into the form's table; the window itself is
// kMainWindow.
constexpr int kMainWindow = -1;

enum ControlProperty {
    kPropertyVisible = 5,
    kPropertyText = 8,  // edit text, caption, or a timer's period in ms
    kPropertySelection = 14,
};

// A property's value: a number (visible, period, selection) or a text.
struct PropertyValue {
    int number = 0;
    std::string text;
};

bool LoadWindow(const Form& form, HWND parent, bool modal);
// Delivers messages until the loaded window is gone; returns at once when
// no window is loaded. Once a fatal error is under way it delivers none and
// never returns: the fatal-error box ends the program.
void RunMessageLoop();

HWND GetControlHandle(int control);
PropertyValue ReadControlProperty(int control, int property);
void WriteControlProperty(int control, int property, const PropertyValue& value);
LRESULT SendControlMessage(int control, UINT message, WPARAM wParam, LPARAM lParam);
int GetClientWidth(int control);
int GetClientHeight(int control);

int ListBoxGetCount(int list);
int ListBoxAddItem(int list, const std::string& text, LPARAM data = 0);
void ListBoxClear(int list);

// Stops every timer of the loaded window; their periods read 0.
void StopTimers();

// Closes the loaded window and forgets it (tests load a form repeatedly).
void UnloadWindow();
