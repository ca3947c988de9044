// vxproject: writes a project file as the map program makes a new one (every style at its
// default, file names in the current folder) with the given maps in slots 0, 1, ...:
//
//   vxproject PROJECT MAP [MAP ...]
//
// Run it in the program folder of the map program (its current folder), which it takes as its
// own: the macro and log names of the project lie there, and map names without a folder are
// found there. The demo build of scripts/run.sh writes "Default.PJ1" naming the demo map this
// way. Exit status 0 when the file was written, 1 when not, 2 on a wrong command line.
#include <cstdio>
#include <cstring>

#include "platform/locale_setup.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "styles/colour_table.h"
#include "texts/user_texts.h"

int main(int argc, char** argv) {
    platform::UseCLocale();
    if (argc < 3 || argc - 2 > ProjectRecord::kMapSlots) {
        std::fwrite(texts::kVxprojectUsage.data(), 1, texts::kVxprojectUsage.size(), stderr);
        return 2;
    }
    InitStartDir();
    InitProgramDir();
    // The styles take their colours from the colour table, as in the map program at start.
    g_ColorTable.SetDefaults();
    g_Project.Initialize();
    for (int i = 2; i < argc; ++i) {
        if (std::strlen(argv[i]) >= ProjectRecord::kPathSize) {
            std::fprintf(stderr, texts::kVxprojectNameTooLongFormat, argv[i]);
            return 1;
        }
        char(&slot)[ProjectRecord::kPathSize] = g_Project.mapList[i - 2];
        std::memset(slot, 0, sizeof slot);
        std::strcpy(slot, argv[i]);
    }
    if (!g_Project.Write(argv[1])) {
        std::fprintf(stderr, texts::kVxprojectCannotWriteFormat, argv[1]);
        return 1;
    }
    std::printf(texts::kVxprojectWrittenFormat, argv[1], argc - 2);
    return 0;
}
