// Every command of the map program's menus and toolbar, with the answer script's lines that
// answer what it opens (Cancel for a dialog, No for a question, OK for a message) and end a tool
// it starts, in each of three states of the program: a map open, the Point Group Search window
// open over it (which greys the main menus), no map open. File, Exit is left out: a run ends
// with it. tests/app/menu_commands_test.cpp checks that the list holds exactly the commands of
// the menus and the toolbar.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

enum class ProgramState { kMap, kToolWindow, kNoMap };

struct MenuCommand {
    int id;
    const char* name;  // as its menu item or button says
    // The answers with a map open; with the tool window open and without a map, the answers
    // when they differ (nullptr: the same).
    const char* withMap;
    const char* withToolWindow = nullptr;
    const char* withoutMap = nullptr;

    std::string Answers(ProgramState state) const {
        const char* answers = withMap;
        if (state == ProgramState::kToolWindow && withToolWindow) answers = withToolWindow;
        if (state == ProgramState::kNoMap && withoutMap) answers = withoutMap;
        return answers;
    }
};

inline constexpr int kExitCommand = 57665;

inline const std::vector<MenuCommand>& MenuCommands() {
    static const std::vector<MenuCommand> commands = {
        // File (the map window's menu, then the main frame's own).
        {32772, "Open Map Files:", "press CANCEL\n"},
        {57607, "Print...", "press CANCEL\n"},
        {57609, "Print Preview", "press CANCEL\n"},
        {57606, "Print Setup...", "press CANCEL\n"},
        {32878, "Print Size", "press CANCEL\n"},
        {32880, "New Window (no map window)", ""},
        // Edit.
        {57634, "Copy", ""},
        {32905, "Edit points...", "press CANCEL\n"},
        {32909, "Edit Lost Points...", "press CANCEL\n"},
        {32903, "Import... (points)", "press CANCEL\n"},
        {32904, "Export... (points)", "press CANCEL\n"},
        {32908, "AutoPlace...", "press CANCEL\n"},
        // Without a map there is no map to choose: the dialog ends as it opens.
        {32910, "Edit Info Titles...", "press CANCEL\n", nullptr, ""},
        {32906, "Import... (streets / lines)", "press CANCEL\n"},
        {32907, "Export... (streets / lines)", "press CANCEL\n"},
        {32917, "Map Parameters...", "press CANCEL\n", nullptr, ""},
        // View: each switch twice, so the bar shows again.
        {59392, "Toolbar", "command 59392\n"},
        {59393, "Status Bar", "command 59393\n"},
        // Draw.
        {32796, "Draw Overall Map", ""},
        {32797, "Update Screen (full)", ""},
        {32798, "Update Screen Labels", ""},
        {32801, "Show All Streets / Lines", ""},
        {32802, "Show Only Major Streets", ""},
        {32803, "Use OPTIONS menu (default)", ""},
        {32821, "Save Screen Picture A.", "press CANCEL\n"},
        {32822, "Save Screen Picture B.", "press CANCEL\n"},
        {32823, "Save Screen Picture C.", "press CANCEL\n"},
        {32824, "Save Screen Picture D.", "press CANCEL\n"},
        {32825, "Save Screen Picture E.", "press CANCEL\n"},
        {32826, "Save Screen Picture F.", "press CANCEL\n"},
        {32818, "Save Screen Picture G.", "press CANCEL\n"},
        {32819, "Save Screen Picture H.", "press CANCEL\n"},
        {32820, "Save Screen Picture I.", "press CANCEL\n"},
        {32844, "Save Screen Picture J.", "press CANCEL\n"},
        {32845, "Save Screen Picture K.", "press CANCEL\n"},
        {32846, "Save Screen Picture L.", "press CANCEL\n"},
        {32847, "Save Screen Picture M.", "press CANCEL\n"},
        {32848, "Save Screen Picture N.", "press CANCEL\n"},
        {32849, "Save Screen Picture O.", "press CANCEL\n"},
        {32836, "Restore Screen Picture A.", ""},
        {32837, "Restore Screen Picture B.", ""},
        {32838, "Restore Screen Picture C.", ""},
        {32839, "Restore Screen Picture D.", ""},
        {32840, "Restore Screen Picture E.", ""},
        {32841, "Restore Screen Picture F.", ""},
        {32833, "Restore Screen Picture G.", ""},
        {32834, "Restore Screen Picture H.", ""},
        {32835, "Restore Screen Picture I.", ""},
        {32850, "Restore Screen Picture J.", ""},
        {32851, "Restore Screen Picture K.", ""},
        {32852, "Restore Screen Picture L.", ""},
        {32853, "Restore Screen Picture M.", ""},
        {32854, "Restore Screen Picture N.", ""},
        {32855, "Restore Screen Picture O.", ""},
        {32857, "Delete Screen Picture A.", "press NO\n"},
        {32858, "Delete Screen Picture B.", "press NO\n"},
        {32859, "Delete Screen Picture C.", "press NO\n"},
        {32860, "Delete Screen Picture D.", "press NO\n"},
        {32861, "Delete Screen Picture E.", "press NO\n"},
        {32862, "Delete Screen Picture F.", "press NO\n"},
        {32863, "Delete Screen Picture G.", "press NO\n"},
        {32864, "Delete Screen Picture H.", "press NO\n"},
        {32865, "Delete Screen Picture I.", "press NO\n"},
        {32866, "Delete Screen Picture J.", "press NO\n"},
        {32867, "Delete Screen Picture K.", "press NO\n"},
        {32868, "Delete Screen Picture L.", "press NO\n"},
        {32869, "Delete Screen Picture M.", "press NO\n"},
        {32870, "Delete Screen Picture N.", "press NO\n"},
        {32871, "Delete Screen Picture O.", "press NO\n"},
        // Options, Scroll.
        {32778, "Options", "press CANCEL\n"},
        {32785, "Scroll", "dialog 154 press CANCEL\n"},
        // Id.
        {32786, "Street / Line", ""},
        {32787, "Point", ""},
        {32788, "Boundary", ""},
        {32790, "Address (single point)", ""},
        {32791, "Address Range", ""},
        {32793, "X,Y Coordinates", ""},
        {32794, "Lat/Long (deg:min:sec)", ""},
        {32795, "Lat/Long (decimal)", ""},
        // Search.
        {32872, "Street Name Search", "press CANCEL\n"},
        {32873, "Street Address", "press CANCEL\n"},
        {32911, "Cross Street Search", "press CANCEL\n"},
        {32875, "Point Search (single)", "press CANCEL\n"},
        // The window of the second state: shown again while it is open.
        {32901, "Point Search (multiple)", "dialog 179 press CANCEL\n", ""},
        {32915, "Point Search Info", "press CANCEL\n"},
        {32913, "Zip Code Search", "press CANCEL\n"},
        {32916, "Latitude /Longitude", "press CANCEL\n"},
        // Route, GPS, Labels, Zoom.
        {32877, "Route", "dialog 172 press CANCEL\n"},
        {32897, "GPS", "press CANCEL\n"},
        {32898, "Labels", "dialog 178 press CANCEL\n"},
        {32783, "Zoom", "command 32783\n"},
        // Window.
        {57648, "New Window", ""},
        {57650, "Cascade", ""},
        {57651, "Tile", ""},
        {57649, "Arrange Icons", ""},
        // @Clear, Help.
        {32876, "@Clear", ""},
        {32899, "Contents...", "press OK\n"},
        {57664, "About Vexmoor...", "press CANCEL\n"},
        // The toolbar's own commands; Open Map Files is greyed while the tool window is open.
        {32896, "Open Map Files", "press CANCEL\n", ""},
        {32886, "Zoom (toolbar)", "command 32886\n"},
        {32887, "Scroll Up", ""},
        {32889, "Scroll Down", ""},
        {32890, "Scroll Left", ""},
        {32891, "Scroll Right", ""},
        {32893, "Draw Overall Map (toolbar)", ""},
        {32894, "Update Screen (toolbar)", ""},
        {32895, "Update Screen Labels (toolbar)", ""},
    };
    return commands;
}

}  // namespace testing_support
