// Command ids and their handlers. Every window, document and the application are command
// targets; a frame routes a command through its targets in the framework's order (see
// frame.h) until one of them has a handler. Update handlers enable, check or rename the menu
// items and toolbar buttons of a command; a command that no target handles is disabled.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gui {

// What the update handlers of one command decide for its menu items and buttons.
class CCmdUI {
  public:
    explicit CCmdUI(int id) : m_nID(id) {}
    void Enable(bool on = true) {
        enabled = on;
        touched = true;
    }
    void SetCheck(int check = 1) {
        checked = check;
        touched = true;
    }
    void SetText(std::string_view newText) {
        text = std::string(newText);
        hasText = true;
        touched = true;
    }

    int m_nID;
    bool enabled = true;
    int checked = 0;
    bool hasText = false;
    std::string text;
    bool touched = false;  // an update handler ran
};

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    void OnCommand(int id, std::function<void()> handler);
    // One handler for the ids first..last; it gets the id.
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdateCommand(int id, std::function<void(CCmdUI&)> handler);

    // Runs this target's own handler of `id`; true when it has one.
    virtual bool OnCmdMsg(int id);
    // Runs this target's update handler of the command; true when it has one. A target with
    // only a command handler leaves the command enabled and gives true as well.
    virtual bool OnUpdateCmdMsg(CCmdUI& ui);
    bool HasCommand(int id) const;

  private:
    struct Range {
        int first;
        int last;
        std::function<void(int)> handler;
    };
    std::map<int, std::function<void()>> commands_;
    std::vector<Range> ranges_;
    std::map<int, std::function<void(CCmdUI&)>> updates_;
};

// The application object: the last command target of every route.
class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;
};

CWinApp* AfxGetApp();

// Routes a command (or its update) through `targets` in order; null entries are skipped.
bool RouteCommandThrough(const std::vector<CCmdTarget*>& targets, int id);
void RouteUpdateThrough(const std::vector<CCmdTarget*>& targets, CCmdUI& ui);

}  // namespace platform::gui
