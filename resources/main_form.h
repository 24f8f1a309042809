#pragma once
// The main window as data: every control with its place, size, first text
// and handler. Places are client coordinates of the window (or of 分组框EX1
// for the controls inside it).
#include "app/framework/form.h"

// The controls, numbered in the order of the form table (topmost first).
enum MainFormControl : int {
    编辑框EX1,
    超级按钮EX1,
    编辑框1,
    编辑框2,
    时钟2,
    按钮3,
    标签EX3,
    时钟1,
    按钮2,
    列表框,
    标签EX2,
    按钮1,
    分组框EX1,
    标签EX1,
    窗口EX1,
    kMainFormControlCount
};

extern const Form kMainForm;
