#include "app/download_triggers.h"

#include <string>

#include "app/download_entries.h"
#include "app/framework/number_text.h"
#include "app/framework/random.h"
#include "app/framework/shell.h"
#include "app/framework/window.h"
#include "app/globals.h"
#include "download/download.h"
#include "resources/main_form.h"
#include "server_addresses.h"

namespace {

constexpr char kRowFolder[] = "新建文件夹\\";        // the second line of every row
constexpr char kBatchFolder[] = "小说下载目录\\";     // where the count-down saves
constexpr char kRandomFolder[] = "新建文件夹\\";      // where the random batch saves
constexpr char kProductFile[] = "Pellary_v3.9.3.zip";
constexpr char kProductPath[] = "/download/Plry_v3.9.3.zip";
constexpr char kStopCaption[] = "停止";
constexpr char kIdleCaption[] = "定时";
constexpr char kFirstIdleCaption[] = "定时下载";

// The desktop, asked anew for every path.
std::string Desktop() { return GetSpecialFolder(kDesktopFolder); }

std::string ReadText(int control) { return ReadControlProperty(control, kPropertyText).text; }

void SetPeriod(int timer, int period) { WriteControlProperty(timer, kPropertyText, {period, {}}); }

void SetText(int control, const std::string& text) { WriteControlProperty(control, kPropertyText, {0, text}); }

std::string ArchiveAddress(const std::string& number) {
    return std::string(kNovelServerUrl) + "/file/" + number + "_1.rar";
}

void StartRandomDownload() {
    // Three independent draws, in this order: the row's name, the address,
    // the file on disk.
    int r3 = RandomInteger(1, 999999);
    AddEntry("Veltrin_" + IntegerToText(r3) + ".rar", Desktop() + kRowFolder);
    int r1 = RandomInteger(1, 9999999);
    std::string address = ArchiveAddress(IntegerToText(r1));
    std::string folder = Desktop() + kRandomFolder;
    int r2 = RandomInteger(1, 99999);
    StartDownload(address, folder, IntegerToText(r2) + ".rar", ProgressCallback);
}

}  // namespace

void OnStartBatchClick() { SetPeriod(时钟2, 1000); }

void OnCountdownTick() {
    std::string text = ReadText(编辑框1);
    if (text == "1") {
        SetPeriod(时钟2, 0);
        return;
    }
    double next = ReadLeadingNumber(text) - 1;
    SetText(编辑框1, DoubleToText(next));

    std::string number = ReadText(编辑框1);
    AddEntry("Veltrin_" + number + ".rar", Desktop() + kRowFolder);
    std::string address = ArchiveAddress(ReadText(编辑框1));
    std::string folder = Desktop() + kBatchFolder;
    std::string fileName = "Veltrin_" + ReadText(编辑框1) + ".rar";
    StartDownload(address, folder, fileName, ProgressCallback);
}

void OnTimedBatchClick() {
    std::string caption = ReadText(按钮2);
    if (caption == kIdleCaption || caption == kFirstIdleCaption) {
        SetPeriod(时钟1, ReadLeadingInteger(ReadText(编辑框2)));
        SetText(按钮2, kStopCaption);
    } else if (caption == kStopCaption) {
        SetPeriod(时钟1, 0);
        SetText(按钮2, kIdleCaption);
    }
}

void OnRandomTick() { StartRandomDownload(); }

void OnPromotionClick() {
    AddEntry(kProductFile, Desktop() + kRowFolder);
    StartDownload(std::string(kProductServerUrl) + kProductPath, Desktop(), kProductFile, ProgressCallback);
    OpenWebAddress(kSharePageUrl);
}

void OnClearListClick() {
    ListBoxClear(列表框);
    // Rows added from now on show the entries added from now on.
    listRowOffset = downloadEntryList->Count();
}
