/*
 * Keeps each target's command, range and update handlers, and routes a command or its update
 * through an ordered list of targets until one of them answers. The application registers itself
 * as the single global object that AfxGetApp gives.
 */
#include "platform/gui/cmd_target.h"

namespace platform::gui {
namespace {

CWinApp* g_App = nullptr;

}  // namespace

void CCmdTarget::OnCommand(int id, std::function<void()> handler) {
    // Registering an id again replaces its handler. Single-id handlers are looked up before any
    // range, both here and in HasCommand.
    commands_[id] = std::move(handler);
}

void CCmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
    // Ranges include both ends and are kept in the order they were added, so where two overlap the
    // earlier one wins: 1..10 and then 5..6 sends 5 to the first.
    ranges_.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommand(int id, std::function<void(CCmdUI&)> handler) {
    updates_[id] = std::move(handler);
}

bool CCmdTarget::HasCommand(int id) const {
    if (commands_.count(id)) return true;
    for (const Range& r : ranges_) {
        if (id >= r.first && id <= r.last) return true;
    }
    return false;
}

bool CCmdTarget::OnCmdMsg(int id) {
    if (auto it = commands_.find(id); it != commands_.end()) {
        // A copy: the handler may replace itself while it runs.
        const std::function<void()> handler = it->second;
        handler();
        return true;
    }
    for (const Range& r : ranges_) {
        if (id >= r.first && id <= r.last) {
            // Copied for the same reason as above: the handler may add a range, and push_back can
            // then reallocate ranges_ while r still points into it.
            const std::function<void(int)> handler = r.handler;
            handler(id);
            return true;
        }
    }
    return false;
}

bool CCmdTarget::OnUpdateCmdMsg(CCmdUI& ui) {
    if (auto it = updates_.find(ui.m_nID); it != updates_.end()) {
        it->second(ui);
        return true;
    }
    // A target without an update handler that still handles the command claims the update and
    // leaves ui enabled, so routing stops here.
    return HasCommand(ui.m_nID);
}

CWinApp::CWinApp() {
    g_App = this;
}

CWinApp::~CWinApp() {
    // The global is cleared only while it still points here, so destroying an older application
    // after a newer one was made leaves the newer one in place.
    if (g_App == this) g_App = nullptr;
}

CWinApp* AfxGetApp() {
    return g_App;
}

bool RouteCommandThrough(const std::vector<CCmdTarget*>& targets, int id) {
    for (CCmdTarget* target : targets) {
        if (target && target->OnCmdMsg(id)) return true;
    }
    return false;
}

void RouteUpdateThrough(const std::vector<CCmdTarget*>& targets, CCmdUI& ui) {
    for (CCmdTarget* target : targets) {
        if (target && target->OnUpdateCmdMsg(ui)) return;
    }
    // Reached only when no target answered, so a command with neither an update handler nor a
    // command handler anywhere is shown disabled.
    ui.Enable(false);
}

}  // namespace platform::gui
