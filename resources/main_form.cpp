#include "resources/main_form.h"

#include "app/download_triggers.h"
#include "app/main_window.h"

namespace {

using K = ControlKind;

// name, kind, parent, x, y, width, height, first text, click or tick handler
const FormControl kControls[kMainFormControlCount] = {
    {"编辑框EX1", K::EditboxEx, kNoParent, 0, 456, 264, 32, "Veltrin 出品 · 仅供学习交流", nullptr},
    {"超级按钮EX1", K::SuperbuttonEx, kNoParent, 248, 456, 280, 32, "免费下载 Pellary v3.9.3 阅读器", OnPromotionClick},
    {"编辑框1", K::EditboxEx, kNoParent, 64, 420, 56, 24, "9999", nullptr},
    {"编辑框2", K::EditboxEx, kNoParent, 272, 420, 48, 24, "1000", nullptr},
    {"时钟2", K::Timer, kNoParent, 216, 368, 0, 0, "", OnCountdownTick},
    {"按钮3", K::ButtonEx, 分组框EX1, 440, 8, 80, 32, "全部删除", OnClearListClick},
    {"标签EX3", K::LabelEx, 分组框EX1, 208, 8, 144, 32, "定时循环：      秒", nullptr},
    {"时钟1", K::Timer, kNoParent, 272, 376, 0, 0, "", OnRandomTick},
    {"按钮2", K::ButtonEx, 分组框EX1, 352, 8, 80, 32, "定时下载", OnTimedBatchClick},
    {"列表框", K::CheckListBox, kNoParent, 1, 40, 527, 368, "", nullptr},
    {"标签EX2", K::LabelEx, 分组框EX1, 0, 8, 120, 32, "下载本数：", nullptr},
    {"按钮1", K::ButtonEx, 分组框EX1, 122, 8, 78, 32, "一键下载", OnStartBatchClick},
    {"分组框EX1", K::MinutesboxEx, kNoParent, 0, 408, 528, 48, "", nullptr},
    {"标签EX1", K::LabelEx, kNoParent, 112, 0, 280, 48, "Veltrin小说批量下载工具", nullptr},
    {"窗口EX1", K::WindowEx, kNoParent, 0, 0, 60, 60, "", nullptr},
};

}  // namespace

const Form kMainForm = {
    "Veltrin小说下载器V1.0", 527, 489, OnWindowCreated, OnCloseRequest, kControls, kMainFormControlCount,
};
