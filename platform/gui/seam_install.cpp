/*
 * Chooses the program's modal seam from two environment variables: with no answer script it
 * installs the plain Qt seam, otherwise a ScriptSeam over the loaded script. The seam is owned
 * here and kept installed until the next call.
 */
#include "platform/gui/seam_install.h"

#include <cstdlib>
#include <memory>

#include "platform/gui/script_seam.h"

namespace platform::gui {
namespace {

std::unique_ptr<QtSeam> g_Installed;
// Non-owning; points into g_Installed only while it holds a ScriptSeam.
ScriptSeam* g_ScriptSeam = nullptr;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

QtSeam& InstallSeamFromEnvironment() {
    // Uninstalled first, so the old seam is never installed while its replacement destroys it.
    SetSeam(nullptr);
    g_ScriptSeam = nullptr;
    const std::string scriptPath = Variable("VX_ANSWER_SCRIPT");
    const std::string transcriptPath = Variable("VX_TRANSCRIPT");
    if (scriptPath.empty()) {
        g_Installed = std::make_unique<QtSeam>(transcriptPath);
    } else {
        AnswerScript script;
        const int loaded = script.Load(scriptPath);
        auto seam = std::make_unique<ScriptSeam>(std::move(script), transcriptPath);
        // An unreadable script still gets a ScriptSeam, and the failure goes into its transcript.
        if (!loaded) seam->Notes().Line("script cannot be read: " + scriptPath);
        g_ScriptSeam = seam.get();
        g_Installed = std::move(seam);
    }
    SetSeam(g_Installed.get());
    return *g_Installed;
}

void SetScriptCommandHandler(std::function<void(int)> handler, std::function<bool(int)> enabled) {
    if (g_ScriptSeam) g_ScriptSeam->SetCommandHandler(std::move(handler), std::move(enabled));
}

}  // namespace platform::gui
