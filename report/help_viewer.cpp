/*
 * Reads the help file in two passes. ShowHelpContents lists the line after each "*---" marker as a
 * title and stores the topic number, from 0, as the item's tail record. ShowHelpTopic counts the
 * markers again and copies the lines of topic n into the report file, then shows it.
 */
#include "report/help_viewer.h"

#include <cstring>

#include "mapdata/text_file.h"
#include "picklist/pick_list_dlg.h"
#include "platform/messages.h"
#include "report/report_file.h"
#include "texts/user_texts.h"

namespace {

constexpr size_t kListTextLimit = 49;
constexpr size_t kShownWhole = 46;

bool StartsTopic(const char* line) {
    return std::strncmp(line, "*---", 4) == 0;
}

}  // namespace

std::string HelpTopicListText(std::string_view title) {
    std::string text(title.substr(0, kListTextLimit));
    // A 60-character title is first cut to 49 characters; from character 46 the rest is replaced
    // by "...", which again gives 49.
    if (text.size() > kShownWhole) text.replace(kShownWhole, std::string::npos, "...");
    return text;
}

void ShowHelpContents(std::string_view path) {
    CPickListDlg list;
    {
        TextFile help;
        if (!help.Open(path, "rb")) return;  // "Can't open file: %s" is shown
        char line[TextFile::kLimit + 1];
        int32_t topic = 0;
        while (help.ReadLine(line)) {
            if (!StartsTopic(line)) continue;
            // A marker on the last line gives no topic.
            if (!help.ReadLine(line)) break;
            PickListItem item{};
            const std::string text = HelpTopicListText(line);
            std::memcpy(item.text, text.data(), text.size());
            item.SetTailRecord(topic++);
            list.Add(&item);
        }
    }
    list.SetTitle(texts::kHelpContentsTitle);
    if (list.Count() == 0) return;
    PickListItem chosen{};
    while (list.Choose(&chosen)) {
        ShowHelpTopic(chosen.TailRecord(), path);
        // A single topic is taken without asking, so offering it again would never end.
        if (list.Count() == 1) return;
    }
}

void ShowHelpTopic(int32_t n, std::string_view path) {
    TextFile help;
    if (!help.Open(path, "rb")) {
        ErrorBox(texts::kHelpFileCannotBeFound);
        return;
    }
    g_ReportFile.Reset();
    int32_t topic = -1;
    char line[TextFile::kLimit + 1];
    while (help.ReadLine(line)) {
        if (StartsTopic(line)) {
            ++topic;
        } else if (topic == n) {
            g_ReportFile.AddLine(line);
        } else if (topic > n) {
            g_ReportFile.Show();
            return;
        }
    }
    // topic >= n covers topic n running to the end of the file, and also a marker for topic n+1 on
    // the last line; fewer markers mean there is no topic n.
    if (topic >= n) {
        g_ReportFile.Show();
    } else {
        ErrorBox(texts::kHelpInformationNotFound);
    }
}
