#pragma once
// A window described as data: the window's own row and one row per control.

enum class ControlKind {
    WindowEx,       // skin of the window frame: caption strip and buttons
    LabelEx,        // skinned static text
    CheckListBox,   // owner-drawn list of fixed-height rows
    Timer,          // invisible; ticks on the window thread
    MinutesboxEx,   // skinned group box; holds other controls
    ButtonEx,       // skinned push button
    EditboxEx,      // skinned one-line text field
    SuperbuttonEx,  // skinned picture button
};

using EventHandler = void (*)();

constexpr int kNoParent = -1;  // the control sits on the window itself

struct FormControl {
    const char* name;
    ControlKind kind;
    int parent;  // index of the containing control, or kNoParent
    int x, y, width, height;
    const char* text;
    EventHandler onEvent;  // click or tick; may be null
};

// Controls are listed from the topmost to the bottommost.
struct Form {
    const char* title;
    int width, height;
    EventHandler onCreated;
    EventHandler onCloseRequest;
    const FormControl* controls;
    int controlCount;
};
