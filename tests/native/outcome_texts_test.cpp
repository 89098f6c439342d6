// What the user is told at the end of a run: the same texts in the classic
// message boxes and on the wizard's finish page.
#include <gtest/gtest.h>

#include "ui/outcome_texts.h"
#include "ui/resource_ids.h"

namespace {

using namespace quorvex;

constexpr OutcomeView kBox = OutcomeView::kMessageBox;
constexpr OutcomeView kPage = OutcomeView::kFinishPage;

struct Case {
    int code;
    bool restart;
    OutcomeView view;
    unsigned first;
    unsigned second;
    bool withFolder;
    bool offersRestart;
};

void ExpectText(const OutcomeText& text, const Case& c)
{
    const int view = c.view == kBox ? 0 : 1;
    EXPECT_EQ(text.first, c.first) << c.code << " " << c.restart << " view " << view;
    EXPECT_EQ(text.second, c.second) << c.code << " " << c.restart << " view " << view;
    EXPECT_EQ(text.withFolder, c.withFolder) << c.code << " " << c.restart << " view " << view;
    EXPECT_EQ(text.offersRestart, c.offersRestart) << c.code << " " << c.restart << " view " << view;
}

TEST(OutcomeTexts, AfterTheInstallWork)
{
    const Case cases[] = {
        {0, false, kBox, IDS_INSTALL_DONE, 0, false, false},
        {0, false, kPage, IDS_INSTALL_DONE, 0, false, false},
        // The restart question says that the drivers were installed: a box
        // shows it alone, the page under the success text.
        {0, true, kBox, 0, IDS_INSTALL_DONE_REBOOT, false, true},
        {0, true, kPage, IDS_INSTALL_DONE, IDS_INSTALL_DONE_REBOOT, false, true},
        {5, true, kBox, IDS_INSTALL_DONE_NO_GROUP, 0, false, false},
        {5, true, kPage, IDS_INSTALL_DONE_NO_GROUP, 0, false, false},
        {6, false, kBox, IDS_INSTALL_FAILED, 0, false, false},
        {6, false, kPage, IDS_FOLDER_NOT_CREATED, 0, true, false},
        {1, true, kBox, IDS_INSTALL_FAILED, 0, false, false},
        {1, true, kPage, IDS_INSTALL_FAILED, 0, false, false},
        {3, false, kPage, IDS_INSTALL_FAILED, 0, false, false},
        {4, false, kBox, IDS_INSTALL_FAILED, 0, false, false},
        // A record that could not be registered: the installation is not complete.
        {7, true, kBox, IDS_INSTALL_FAILED, 0, false, false},
        {7, true, kPage, IDS_INSTALL_FAILED, 0, false, false},
    };
    for (const Case& c : cases)
        ExpectText(InstallOutcomeText(c.code, c.restart, c.view), c);
}

// Changes that were taken back are told instead of any failure, folder and
// group texts included; a run that ended well had nothing taken back.
TEST(OutcomeTexts, AfterTheInstallWorkWasTakenBack)
{
    const Case cases[] = {
        {0, false, kBox, IDS_INSTALL_DONE, 0, false, false},
        {0, true, kPage, IDS_INSTALL_DONE, IDS_INSTALL_DONE_REBOOT, false, true},
        {1, false, kBox, IDS_CHANGES_TAKEN_BACK, 0, false, false},
        {3, true, kPage, IDS_CHANGES_TAKEN_BACK, 0, false, false},
        {5, false, kBox, IDS_CHANGES_TAKEN_BACK, 0, false, false},
        {6, false, kPage, IDS_CHANGES_TAKEN_BACK, 0, false, false},
        {7, true, kBox, IDS_CHANGES_TAKEN_BACK, 0, false, false},
    };
    for (const Case& c : cases)
        ExpectText(InstallOutcomeText(c.code, c.restart, c.view, ChangesTaken::kTakenBack), c);
}

TEST(OutcomeTexts, AfterTheRemovalWork)
{
    const Case cases[] = {
        {0, false, kBox, IDS_REMOVE_DONE, 0, false, false},
        {0, false, kPage, IDS_REMOVE_DONE, 0, false, false},
        {0, true, kBox, 0, IDS_REMOVE_DONE_REBOOT, false, true},
        {0, true, kPage, IDS_REMOVE_DONE, IDS_REMOVE_DONE_REBOOT, false, true},
        // Folders that stay are news of their own, before the question.
        {262, false, kBox, IDS_REMOVED_FOLDERS_KEPT, 0, false, false},
        {262, true, kBox, IDS_REMOVED_FOLDERS_KEPT, IDS_REMOVE_DONE_REBOOT, false, true},
        {262, true, kPage, IDS_REMOVED_FOLDERS_KEPT, IDS_REMOVE_DONE_REBOOT, false, true},
        {257, true, kBox, IDS_REMOVE_FAILED, 0, false, false},
        {257, true, kPage, IDS_REMOVE_FAILED, 0, false, false},
        {259, true, kBox, 0, 0, false, false},
        {259, true, kPage, 0, 0, false, false},
    };
    for (const Case& c : cases)
        ExpectText(RemovalOutcomeText(c.code, c.restart, c.view), c);
}

}  // namespace
