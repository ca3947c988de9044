// Cases of the map program's windows: each case makes its own QApplication first and destroys
// it last, and starts as a run of its own: the start and program folders are not yet chosen
// (names are taken in the current folder, the case's own), settings and project are as before
// they are read, views are numbered from 1 and no label files are bound.
// Fixtures with more to set up call QtAppTest's SetUp first and its TearDown last.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/labels/label_editor_dlg.h"
#include "app/view/vexmoor_view.h"
#include "labels/label_adder.h"
#include "labels/label_record.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"

namespace testing_support {

template <class Base = testing::Test>
class QtAppTest : public Base {
  protected:
    void SetUp() override {
        g_StartDir.clear();
        g_ProgramDir.clear();
        g_Settings = SettingsRecord{};
        g_Project = ProjectRecord{};
        g_ViewCount = 0;
        app_ = std::make_unique<QApplication>(argc_, argv_);
        InstallLabelEditor();  // as the program does at start
    }
    void TearDown() override {
        // The label files a project bound are let go while the case's folder is still the
        // current one (a dirty header is written there): the next case starts without them,
        // as a run does.
        g_AutoLabelFile.OpenLabels("");
        g_UserLabelFile.OpenLabels("");
        SetLabelAdder({});
        app_.reset();
    }

    int argc_ = 1;
    char arg0_[8] = "test";
    char* argv_[1] = {arg0_};
    std::unique_ptr<QApplication> app_;
};

}  // namespace testing_support
